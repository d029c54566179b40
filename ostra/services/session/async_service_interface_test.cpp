#include "ostra/services/session/async_service_interface.hpp"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/activation.hpp>

namespace {

using Com::Tarnwick::Ostra::SessionSvc::AsyncServiceInterface;
using Com::Tarnwick::Ostra::SessionSvc::Info;
using ::Kestro::AsyncResult;
using ::Kestro::AsyncResultTerminateCbPolicy;
using ::Kestro::SecretString;
using ::Kestro::Void;
using ::Kestro::Core::AsyncActivation;
using Activation = std::shared_ptr<AsyncActivation>;
template <class T>
using Handle = AsyncResult<T, AsyncResultTerminateCbPolicy>;

static_assert(std::is_abstract<AsyncServiceInterface>::value, "implemented by the host");
static_assert(std::has_virtual_destructor<AsyncServiceInterface>::value,
              "implementations are destroyed through the interface");
// The method builders take pointers of exactly these types.
static_assert(std::is_same<decltype(&AsyncServiceInterface::Create),
                           void (AsyncServiceInterface::*)(const Activation&,
                                                           const Handle<SecretString>&)>::value,
              "");
static_assert(
    std::is_same<decltype(&AsyncServiceInterface::Delete),
                 void (AsyncServiceInterface::*)(const Activation&, const Handle<Void>&)>::value,
    "");
static_assert(
    std::is_same<decltype(&AsyncServiceInterface::Get),
                 void (AsyncServiceInterface::*)(
                     const Activation&, const Handle<std::shared_ptr<const Info>>&)>::value,
    "");

// Answers Create at once, and Get later through the copy it keeps.
class Implementation final : public AsyncServiceInterface {
 public:
  void Create(const Activation&, const Handle<SecretString>& result) override {
    result(SecretString("token"));
  }
  void Delete(const Activation&, const Handle<Void>& result) override { result.error(nullptr); }
  void Get(const Activation&, const Handle<std::shared_ptr<const Info>>& result) override {
    pendingGets.push_back(result);
  }

  std::vector<Handle<std::shared_ptr<const Info>>> pendingGets;
};

static_assert(std::is_default_constructible<Implementation>::value &&
                  std::is_copy_constructible<Implementation>::value,
              "the interface's default and copy constructors are usable");

TEST(SessionServiceInterfaceTest, TypeNameIsTheServiceIdentifier) {
  EXPECT_EQ(::Kestro::Data::TypeInfo<AsyncServiceInterface>::name(), "com.tarnwick.ostra.session");
}

TEST(SessionServiceInterfaceTest, CallsThroughMemberPointersRunTheOverrideAndLaterAnswersArrive) {
  const std::shared_ptr<AsyncServiceInterface> implementation = std::make_shared<Implementation>();
  std::string token;
  const auto ignoreNative = [](const auto&...) {};
  (*implementation.*&AsyncServiceInterface::Create)(
      AsyncActivation::GetInstance(),
      Handle<SecretString>([&token](const boost::optional<SecretString>& value, const auto&,
                                    const auto&) { token = value->value(); },
                           ignoreNative));
  EXPECT_EQ(token, "token");

  bool infoArrived = false;
  {
    const Handle<std::shared_ptr<const Info>> handle(
        [&infoArrived](const boost::optional<std::shared_ptr<const Info>>& value, const auto&,
                       const auto&) { infoArrived = value && *value; });
    (*implementation.*&AsyncServiceInterface::Get)(AsyncActivation::GetInstance(), handle);
  }  // the caller's handle is gone; the implementation answers through its copy
  auto& pending = static_cast<Implementation&>(*implementation).pendingGets;
  ASSERT_EQ(pending.size(), 1u);
  pending.front()(std::make_shared<const Info>());
  EXPECT_TRUE(infoArrived);
}

}  // namespace
