#include "ostra/services/session/async_service_binder.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/data/type_info.hpp>

#include "ostra/types/method_descriptors.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/provider.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {
namespace {

using ::Kestro::Progress;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Provider::AsyncApiInterface;
using Testing::ActivationPtr;
using Testing::AnswerRecorder;
using Testing::Result;
using Testing::ScriptedSession;
using InfoPtr = std::shared_ptr<const Info>;

DataValuePtr NoInput() {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(::Kestro::OperationInput(), value, messages));
  return value;
}

void Call(const std::shared_ptr<AsyncApiInterface>& iface, const std::string& name,
          const DataValuePtr& input, const ActivationPtr& activation,
          const AnswerRecorder& framework) {
  const auto method = iface->method(name);
  ASSERT_NE(method, nullptr) << name;
  method->Invoke(input, activation, framework.Callback());
}

TEST(SessionBinderTest, InterfaceHoldsOneSignalPerOperationInOrder) {
  const auto iface = AsyncServiceBinder::BindImplementation(std::make_shared<ScriptedSession>());
  EXPECT_EQ(iface->identifier()->name(), "com.tarnwick.ostra.session");
  std::vector<std::string> names;
  for (const auto& method : iface->methods()) {
    names.push_back(method->methodName());
    EXPECT_EQ(method->inputDefinition()->ToString(), CreateMethod::inputDef()->ToString());
    EXPECT_EQ(method->errorDefinitions().size(), 2u);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"create", "delete", "get"}));
  EXPECT_EQ(iface->method("create")->outputDefinition()->ToString(),
            CreateMethod::outputDef()->ToString());
  EXPECT_EQ(iface->method("get")->outputDefinition()->ToString(),
            GetMethod::outputDef()->ToString());
}

TEST(SessionBinderTest, OperationsRoundTripWithTheBindingsLocalizer) {
  const auto implementation = std::make_shared<ScriptedSession>();
  std::vector<ActivationPtr> activations;
  const InfoPtr info = std::make_shared<const Info>(Testing::SampleSessionInfo());
  implementation->create = [&](const ActivationPtr& activation,
                               const Result<::Kestro::SecretString>& result) {
    activations.push_back(activation);
    result(::Kestro::SecretString("token"));
  };
  implementation->remove = [&](const ActivationPtr& activation,
                               const Result<::Kestro::Void>& result) {
    activations.push_back(activation);
    result(::Kestro::Void());
  };
  implementation->get = [&](const ActivationPtr& activation, const Result<InfoPtr>& result) {
    activations.push_back(activation);
    result(info);
  };
  const auto localizer = std::make_shared<::Kestro::L10n::Localizer>();
  const auto iface = AsyncServiceBinder::BindImplementation(implementation, localizer);

  AnswerRecorder framework;
  for (const char* name : {"create", "delete", "get"}) {
    Call(iface, name, NoInput(), AsyncActivation::GetInstance(), framework);
  }

  ASSERT_EQ(activations.size(), 3u);
  for (const auto& activation : activations) {
    EXPECT_EQ(activation->localizer(), localizer);
    EXPECT_EQ(activation->resourceId(), "");
  }
  ASSERT_EQ(framework.size(), 3u);
  for (const auto& answer : framework.answers()) {
    ASSERT_NE(answer.result, nullptr);
    EXPECT_TRUE(answer.result->success()) << answer.errorType();
  }
  ::Kestro::SecretString token;
  std::list<::Kestro::BaseMessage> messages;
  ASSERT_TRUE(::Kestro::Data::ValueToNativeAdapter::Adapt(framework.answers()[0].result->output(),
                                                          &token, messages));
  EXPECT_EQ(token, ::Kestro::SecretString("token"));
  InfoPtr received;
  ASSERT_TRUE(Testing::Receive(framework.answers()[2].result->output(), received, messages));
  EXPECT_TRUE(Testing::SameNative(info, received));
}

TEST(SessionBinderTest, RefusedInputAndUnconvertibleResults) {
  const auto implementation = std::make_shared<ScriptedSession>();
  int calls = 0;
  implementation->get = [&](const ActivationPtr&, const Result<InfoPtr>& result) {
    ++calls;
    result(InfoPtr());
  };
  const auto iface = AsyncServiceBinder::BindImplementation(implementation);
  AnswerRecorder framework;

  Call(iface, "get",
       Testing::StructOf(::Kestro::Data::TypeInfo<::Kestro::OperationInput>::name(),
                         {{"extra", Testing::OptionalOf(Testing::Text("x"))}}),
       AsyncActivation::GetInstance(), framework);
  Call(iface, "get", NoInput(), AsyncActivation::GetInstance(), framework);

  EXPECT_EQ(calls, 1);
  ASSERT_EQ(framework.size(), 2u);
  EXPECT_EQ(framework.answers()[0].errorType(), ::Kestro::Core::kInvalidArgumentError);
  EXPECT_EQ(framework.answers()[1].errorType(), ::Kestro::Core::kInternalServerError);
  EXPECT_TRUE(framework.answers()[1].result->error()->messages().empty());
}

#ifndef NDEBUG
class SessionBinderDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SessionBinderDeathTest, NullImplementationIsRefusedInDebugBuilds) {
  EXPECT_DEATH(AsyncServiceBinder::BindImplementation(nullptr), "implementation");
  EXPECT_DEATH(
      AsyncServiceBinderHelper::GetMethodBuilder()(&AsyncServiceInterface::Get, nullptr,
                                                   std::make_shared<::Kestro::L10n::Localizer>()),
      "implementation");
}
#endif

}  // namespace
}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
