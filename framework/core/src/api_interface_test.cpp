#include "kestro/provider/api_interface.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/src/test_api_method.hpp"

namespace {

using Kestro::Provider::AsyncApiInterface;
using Kestro::Testing::TestApiMethod;

std::shared_ptr<const TestApiMethod> Method(const std::string& name) {
  return std::make_shared<const TestApiMethod>(name, TestApiMethod::Handler());
}

TEST(AsyncApiInterfaceTest, KeepsIdentifierAndMethodsInOrderAndFindsByName) {
  const auto id = std::make_shared<const Kestro::Core::InterfaceIdentifier>("svc");
  const auto get = Method("get");
  const auto list = Method("list");
  const auto secondGet = Method("get");
  const auto iface = AsyncApiInterface::GetInstance(id, {get, nullptr, list, secondGet});

  EXPECT_EQ(iface->identifier(), id);
  EXPECT_EQ(std::vector<std::shared_ptr<const Kestro::Provider::AsyncApiMethod>>(
                iface->methods().begin(), iface->methods().end()),
            (std::vector<std::shared_ptr<const Kestro::Provider::AsyncApiMethod>>{
                get, nullptr, list, secondGet}));
  EXPECT_EQ(iface->method("get"), get) << "the first of a name";
  EXPECT_EQ(iface->method("list"), list);
  EXPECT_EQ(iface->method("cancel"), nullptr);
  EXPECT_EQ(iface->method(""), nullptr);
}

}  // namespace
