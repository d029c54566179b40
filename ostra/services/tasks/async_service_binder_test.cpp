#include "ostra/services/tasks/async_service_binder.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>

#include "ostra/types/method_descriptors.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/provider.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {
namespace {

using ::Kestro::OptionalPtr;
using ::Kestro::Progress;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Provider::AsyncApiInterface;
using Testing::ActivationPtr;
using Testing::AnswerRecorder;
using Testing::Result;
using Testing::ScriptedTasks;
using Testing::TaskPtr;
using Testing::TasksResultMap;

template <class Input>
DataValuePtr Sent(const Input& input) {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(input, value, messages));
  return value;
}

// Invokes one operation of iface as the framework would.
void Call(const std::shared_ptr<AsyncApiInterface>& iface, const std::string& name,
          const DataValuePtr& input, const ActivationPtr& activation,
          const AnswerRecorder& framework) {
  const auto method = iface->method(name);
  ASSERT_NE(method, nullptr) << name;
  method->Invoke(input, activation, framework.Callback());
}

std::vector<std::string> Texts(
    const std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>>& definitions) {
  std::vector<std::string> texts;
  for (const auto& definition : definitions) texts.push_back(definition->ToString());
  return texts;
}

TEST(TasksBinderTest, InterfaceHoldsOneSignalPerOperationInOrder) {
  const auto iface = AsyncServiceBinder::BindImplementation(std::make_shared<ScriptedTasks>());
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->identifier()->name(), "com.tarnwick.ostra.tasks");

  struct Row {
    std::string name;
    std::shared_ptr<const ::Kestro::Data::DataDefinition> input, output;
    std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errors;
  };
  const Row rows[] = {
      {GetMethod::methodName(), GetMethod::inputDef(), GetMethod::outputDef(),
       GetMethod::errorDefs()},
      {ListMethod::methodName(), ListMethod::inputDef(), ListMethod::outputDef(),
       ListMethod::errorDefs()},
      {CancelMethod::methodName(), CancelMethod::inputDef(), CancelMethod::outputDef(),
       CancelMethod::errorDefs()},
  };
  ASSERT_EQ(iface->methods().size(), 3u);
  auto method = iface->methods().begin();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& signal = *method++;
    EXPECT_EQ(signal->methodName(), row.name);
    EXPECT_EQ(signal->inputDefinition()->ToString(), row.input->ToString());
    EXPECT_EQ(signal->outputDefinition()->ToString(), row.output->ToString());
    EXPECT_EQ(Texts(signal->errorDefinitions()), Texts(row.errors));
  }
}

// The localizer that each signal gives the activations of its calls.
std::vector<std::shared_ptr<const ::Kestro::L10n::Localizer>> LocalizersOf(
    const std::shared_ptr<AsyncApiInterface>& iface) {
  std::vector<std::shared_ptr<const ::Kestro::L10n::Localizer>> localizers;
  const AnswerRecorder framework;
  const std::pair<const char*, DataValuePtr> calls[] = {
      {"get", Sent(GetMethod::Input("t", nullptr))},
      {"list", Sent(ListMethod::Input())},
      {"cancel", Sent(CancelMethod::Input("t"))},
  };
  for (const auto& call : calls) {
    const auto activation = AsyncActivation::GetInstance();
    Call(iface, call.first, call.second, activation, framework);
    localizers.push_back(activation->localizer());
  }
  return localizers;
}

TEST(TasksBinderTest, OneLocalizerPerBindingSharedByItsSignals) {
  const auto implementation = std::make_shared<ScriptedTasks>();
  const auto first = LocalizersOf(AsyncServiceBinder::BindImplementation(implementation));
  const auto second = LocalizersOf(AsyncServiceBinder::BindImplementation(implementation));
  ASSERT_NE(first[0], nullptr);
  EXPECT_EQ(first[1], first[0]);
  EXPECT_EQ(first[2], first[0]);
  EXPECT_NE(second[0], first[0]);

  const auto given = std::make_shared<::Kestro::L10n::Localizer>();
  const auto bound = LocalizersOf(AsyncServiceBinder::BindImplementation(implementation, given));
  for (const auto& localizer : bound) EXPECT_EQ(localizer, given);
}

TEST(TasksBinderTest, OperationsReachTheImplementationAndAnswerTheFramework) {
  const auto implementation = std::make_shared<ScriptedTasks>();
  std::vector<std::string> seen;
  const TaskPtr task = Testing::ValidTask();
  implementation->get = [&](const std::string& id, const OptionalPtr<const GetSpec>& spec,
                            const ActivationPtr& activation, const Result<TaskPtr>& result) {
    seen.push_back("get " + id + (spec.isSet() ? " with spec" : "") + " at " +
                   activation->resourceId());
    result(task);
  };
  implementation->list =
      [&](const OptionalPtr<const FilterSpec>& filter, const OptionalPtr<const GetSpec>& spec,
          const ActivationPtr& activation, const Result<TasksResultMap>& result) {
        seen.push_back(std::string("list") + (filter.isSet() ? " with filter" : "") +
                       (spec.isSet() ? " with spec" : "") + " at " + activation->resourceId());
        result(TasksResultMap{{"t1", task}, {"t2", task}});
      };
  implementation->cancel = [&](const std::string& id, const ActivationPtr& activation,
                               const Result<::Kestro::Void>& result) {
    seen.push_back("cancel " + id + " at " + activation->resourceId());
    result(::Kestro::Void());
  };
  const auto iface = AsyncServiceBinder::BindImplementation(implementation);
  const auto spec = std::make_shared<const GetSpec>(GetSpec().returnAll(true));
  const auto filter = std::make_shared<const FilterSpec>();

  AnswerRecorder framework;
  Call(iface, "get", Sent(GetMethod::Input("abc", spec)), AsyncActivation::GetInstance(),
       framework);
  Call(iface, "list", Sent(ListMethod::Input(filter, nullptr)), AsyncActivation::GetInstance(),
       framework);
  Call(iface, "cancel", Sent(CancelMethod::Input("")), AsyncActivation::GetInstance(), framework);

  EXPECT_EQ(seen, (std::vector<std::string>{"get abc with spec at com.tarnwick.ostra.task.abc",
                                            "list with filter at ",
                                            "cancel  at com.tarnwick.ostra.task."}));
  ASSERT_EQ(framework.size(), 3u);
  for (const auto& answer : framework.answers()) {
    ASSERT_NE(answer.result, nullptr);
    EXPECT_TRUE(answer.result->success()) << answer.errorType();
    EXPECT_EQ(answer.progress, Progress::complete());
  }
  EXPECT_TRUE(Testing::SameValueTree(Sent(task), framework.answers()[0].result->output()));
  TasksResultMap listed;
  std::list<::Kestro::BaseMessage> messages;
  ASSERT_TRUE(Testing::Receive(framework.answers()[1].result->output(), listed, messages));
  EXPECT_EQ(listed.size(), 2u);
}

TEST(TasksBinderTest, RefusedInputNeverReachesTheImplementation) {
  const auto implementation = std::make_shared<ScriptedTasks>();
  int calls = 0;
  implementation->get = [&](const std::string&, const OptionalPtr<const GetSpec>&,
                            const ActivationPtr&, const Result<TaskPtr>&) { ++calls; };
  const auto iface = AsyncServiceBinder::BindImplementation(implementation);
  GetMethod::Input input("abc", nullptr);
  Testing::AddUnknownFields(input, "x");
  const auto activation = AsyncActivation::GetInstance();
  AnswerRecorder framework;

  Call(iface, "get", Sent(input), activation, framework);

  EXPECT_EQ(calls, 0);
  EXPECT_EQ(activation->resourceId(), "");
  ASSERT_EQ(framework.size(), 1u);
  EXPECT_EQ(framework.last().errorType(), ::Kestro::Core::kInvalidArgumentError);
}

// What the implementation delivers, as the framework hears it.
TEST(TasksBinderTest, DeliveriesOfTheImplementation) {
  struct Case {
    const char* name;
    std::function<void(const Result<TaskPtr>&)> deliver;
    std::vector<std::string> heard;  // "progress", "success" or the error type
  };
  const Case cases[] = {
      {"declared error",
       [](const Result<TaskPtr>& r) {
         r.error(::Kestro::Data::ErrorValue::GetInstance(::Kestro::Core::kNotFoundError));
       },
       {::Kestro::Core::kNotFoundError}},
      {"native error",
       [](const Result<TaskPtr>& r) {
         r(boost::none, nullptr,
           ::Kestro::Data::NativeError("com.tarnwick.kestro.std.errors.unauthorized"),
           Progress::complete());
       },
       {"com.tarnwick.kestro.std.errors.unauthorized"}},
      {"undeclared error",
       [](const Result<TaskPtr>& r) {
         r.error(::Kestro::Data::ErrorValue::GetInstance("com.example.undeclared"));
       },
       {::Kestro::Core::kInternalServerError}},
      {"null task",
       [](const Result<TaskPtr>& r) { r(TaskPtr()); },
       {::Kestro::Core::kInternalServerError}},
      {"progress, then a value",
       [](const Result<TaskPtr>& r) {
         r.progress(Progress(0, 5, 2));
         r(Testing::ValidTask());
       },
       {"progress", "success"}},
      // A complete progress ends the call; the value after it is dropped.
      {"complete progress, then a value",
       [](const Result<TaskPtr>& r) {
         r.progress(Progress(0, 4, 4));
         r(Testing::ValidTask());
       },
       {::Kestro::Core::kInternalServerError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto implementation = std::make_shared<ScriptedTasks>();
    implementation->get = [&c](const std::string&, const OptionalPtr<const GetSpec>&,
                               const ActivationPtr&,
                               const Result<TaskPtr>& result) { c.deliver(result); };
    AnswerRecorder framework;
    Call(AsyncServiceBinder::BindImplementation(implementation), "get",
         Sent(GetMethod::Input("abc", nullptr)), AsyncActivation::GetInstance(), framework);
    std::vector<std::string> heard;
    for (const auto& answer : framework.answers()) {
      heard.push_back(!answer.result             ? "progress"
                      : answer.result->success() ? "success"
                                                 : answer.errorType());
    }
    EXPECT_EQ(heard, c.heard);
  }
}

// A pending call keeps the implementation alive, even after the interface is gone, until
// its handle has delivered the final result or is dropped.
TEST(TasksBinderTest, PendingCallsKeepTheImplementationAlive) {
  auto implementation = std::make_shared<ScriptedTasks>();
  std::vector<Result<::Kestro::Void>> pending;
  implementation->cancel = [&pending](const std::string&, const ActivationPtr&,
                                      const Result<::Kestro::Void>& result) {
    pending.push_back(result);
  };
  const std::weak_ptr<ScriptedTasks> watch = implementation;
  AnswerRecorder framework;
  {
    const auto iface = AsyncServiceBinder::BindImplementation(implementation);
    implementation.reset();
    for (int i = 0; i < 2; ++i) {
      Call(iface, "cancel", Sent(CancelMethod::Input("abc")), AsyncActivation::GetInstance(),
           framework);
    }
  }
  ASSERT_EQ(pending.size(), 2u);
  pending[0](::Kestro::Void());
  ASSERT_EQ(framework.size(), 1u);
  EXPECT_TRUE(framework.last().result->success());
  EXPECT_FALSE(watch.expired());
  // The armed first handle holds nothing; dropping the second releases the last chain.
  pending.pop_back();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(framework.size(), 1u);
}

class TasksBinderDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// After a final delivery, any delivery through the same handle ends the process.
TEST_F(TasksBinderDeathTest, DeliveryAfterTheFinalOneEndsTheProcess) {
  const std::function<void(const Result<TaskPtr>&)> twice[] = {
      [](const Result<TaskPtr>& r) {
        r(Testing::ValidTask());
        r(Testing::ValidTask());
      },
      [](const Result<TaskPtr>& r) {
        r.error(::Kestro::Data::ErrorValue::GetInstance(::Kestro::Core::kNotFoundError));
        r(Testing::ValidTask());
      },
      [](const Result<TaskPtr>& r) {
        r(TaskPtr());
        r.progress(Progress(0, 5, 2));
      },
  };
  for (const auto& deliver : twice) {
    const auto implementation = std::make_shared<ScriptedTasks>();
    implementation->get = [&deliver](const std::string&, const OptionalPtr<const GetSpec>&,
                                     const ActivationPtr&,
                                     const Result<TaskPtr>& result) { deliver(result); };
    const auto iface = AsyncServiceBinder::BindImplementation(implementation);
    EXPECT_DEATH(Call(iface, "get", Sent(GetMethod::Input("abc", nullptr)),
                      AsyncActivation::GetInstance(), AnswerRecorder()),
                 "");
  }
}

#ifndef NDEBUG
TEST_F(TasksBinderDeathTest, NullImplementationIsRefusedInDebugBuilds) {
  EXPECT_DEATH(AsyncServiceBinder::BindImplementation(nullptr), "implementation");
}
#endif

}  // namespace
}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
