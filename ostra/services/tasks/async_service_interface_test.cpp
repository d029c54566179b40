#include "ostra/services/tasks/async_service_interface.hpp"

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include <kestro/core/activation.hpp>

namespace {

using Com::Tarnwick::Ostra::TasksSvc::AsyncServiceInterface;
using Com::Tarnwick::Ostra::TasksSvc::FilterSpec;
using Com::Tarnwick::Ostra::TasksSvc::GetSpec;
using ::Kestro::AsyncResult;
using ::Kestro::AsyncResultTerminateCbPolicy;
using ::Kestro::OptionalPtr;
using ::Kestro::Void;
using ::Kestro::Core::AsyncActivation;
using Activation = std::shared_ptr<AsyncActivation>;
using InfoPtr = std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info>;
template <class T>
using Handle = AsyncResult<T, AsyncResultTerminateCbPolicy>;

static_assert(std::is_abstract<AsyncServiceInterface>::value, "implemented by the host");
static_assert(std::has_virtual_destructor<AsyncServiceInterface>::value,
              "implementations are destroyed through the interface");
// The method builders take pointers of exactly these types.
static_assert(std::is_same<decltype(&AsyncServiceInterface::Get),
                           void (AsyncServiceInterface::*)(
                               const std::string&, const OptionalPtr<const GetSpec>&,
                               const Activation&, const Handle<InfoPtr>&)>::value,
              "");
static_assert(
    std::is_same<decltype(&AsyncServiceInterface::List),
                 void (AsyncServiceInterface::*)(
                     const OptionalPtr<const FilterSpec>&, const OptionalPtr<const GetSpec>&,
                     const Activation&, const Handle<std::map<std::string, InfoPtr>>&)>::value,
    "");
static_assert(std::is_same<decltype(&AsyncServiceInterface::Cancel),
                           void (AsyncServiceInterface::*)(const std::string&, const Activation&,
                                                           const Handle<Void>&)>::value,
              "");

// Cancel reports progress and ends through a copy of the handle.
class Implementation final : public AsyncServiceInterface {
 public:
  void Get(const std::string&, const OptionalPtr<const GetSpec>&, const Activation&,
           const Handle<InfoPtr>& result) override {
    result(nullptr);
  }
  void List(const OptionalPtr<const FilterSpec>&, const OptionalPtr<const GetSpec>&,
            const Activation&, const Handle<std::map<std::string, InfoPtr>>& result) override {
    result(std::map<std::string, InfoPtr>());
  }
  void Cancel(const std::string& task, const Activation& activation,
              const Handle<Void>& result) override {
    activation->resourceId(task);
    const Handle<Void> mine(result);
    mine.progress(::Kestro::Progress(0, 2, 1));
    mine(Void());
  }
};

static_assert(std::is_default_constructible<Implementation>::value &&
                  std::is_copy_constructible<Implementation>::value,
              "the interface's default and copy constructors are usable");

TEST(TasksServiceInterfaceTest, TypeNameIsTheServiceIdentifier) {
  EXPECT_EQ(::Kestro::Data::TypeInfo<AsyncServiceInterface>::name(), "com.tarnwick.ostra.tasks");
}

TEST(TasksServiceInterfaceTest, CallThroughAMemberPointerRunsTheOverride) {
  const std::shared_ptr<AsyncServiceInterface> implementation = std::make_shared<Implementation>();
  const auto activation = AsyncActivation::GetInstance();
  int progressCalls = 0;
  int values = 0;
  const Handle<Void> handle([&](const boost::optional<Void>& value, const auto&, const auto&) {
    (value ? values : progressCalls) += 1;
  });
  (*implementation.*&AsyncServiceInterface::Cancel)("abc", activation, handle);
  EXPECT_EQ(activation->resourceId(), "abc");
  EXPECT_EQ(progressCalls, 1);
  EXPECT_EQ(values, 1);
  // The implementation's final delivery went through its own copy: the caller's handle
  // object is still open.
  handle.progress(::Kestro::Progress(0, 2, 2));
  EXPECT_EQ(progressCalls, 2);
}

}  // namespace
