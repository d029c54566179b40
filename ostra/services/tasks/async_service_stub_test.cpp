#include "ostra/services/tasks/async_service_stub.hpp"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>
#include <kestro/core/activation.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/data/value.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/provider/api_interface.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/equality.hpp"
#include "testing/result_recorder.hpp"
#include "testing/scripted_method.hpp"
#include "testing/scripted_provider.hpp"

namespace {

namespace Core = ::Kestro::Core;
namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
namespace Testing = ::Com::Tarnwick::Ostra::Testing;
namespace TasksSvc = ::Com::Tarnwick::Ostra::TasksSvc;
using ::Kestro::OptionalPtr;
using ::Kestro::Progress;
using ::Kestro::Stub::AsyncApiStub;
using TasksSvc::AsyncServiceStub;
using Testing::ResultRecorder;
using Testing::ScriptedCall;
using Testing::ScriptedProvider;
using TaskPtr = std::shared_ptr<const Ostra::Task::Info>;

constexpr const char kService[] = "com.tarnwick.ostra.tasks";

template <class T>
Data::DataValuePtr ValueOf(const T& native) {
  Data::DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(native, value, messages));
  return value;
}

OptionalPtr<const TasksSvc::GetSpec> SampleSpec() {
  return OptionalPtr<const TasksSvc::GetSpec>(
      std::make_shared<const TasksSvc::GetSpec>(Testing::SampleGetSpec()));
}

OptionalPtr<const TasksSvc::FilterSpec> SampleFilter() {
  return OptionalPtr<const TasksSvc::FilterSpec>(
      std::make_shared<const TasksSvc::FilterSpec>(Testing::SampleFilterSpec()));
}

template <class T>
::testing::AssertionResult OneValue(
    const ResultRecorder<T>& recorder,
    const std::function<::testing::AssertionResult(const T&)>& check) {
  const auto deliveries = recorder.deliveries();
  if (deliveries.size() != 1) {
    return ::testing::AssertionFailure() << deliveries.size() << " deliveries";
  }
  if (deliveries[0].error) {
    return ::testing::AssertionFailure() << "error " << deliveries[0].error->ToString();
  }
  if (!deliveries[0].value) return ::testing::AssertionFailure() << "no value";
  if (deliveries[0].progress != Progress::complete()) {
    return ::testing::AssertionFailure() << "progress";
  }
  return check(*deliveries[0].value);
}

// One operation call: the input value the provider must see, the output it answers, and
// the check of the one delivery that the caller's handle must receive.
struct OperationRow {
  const char* name;
  const char* method;
  Data::DataValuePtr expectedInput;
  Data::DataValuePtr output;
  std::function<::testing::AssertionResult(AsyncServiceStub& stub)> callAndCheck;
};

std::vector<OperationRow> Rows() {
  return {
      {"get", "get", ValueOf(TasksSvc::GetMethod::Input("task-7", SampleSpec())),
       ValueOf(Testing::SampleTaskInfo()),
       [](AsyncServiceStub& stub) {
         ResultRecorder<TaskPtr> recorder;
         stub.Get("task-7", SampleSpec(), nullptr, recorder.handle());
         return OneValue<TaskPtr>(recorder, [](const TaskPtr& task) {
           if (!task) return ::testing::AssertionFailure() << "null task";
           return Testing::SameNative(Testing::SampleTaskInfo(), *task);
         });
       }},
      {"get without spec", "get",
       ValueOf(TasksSvc::GetMethod::Input("", OptionalPtr<const TasksSvc::GetSpec>())),
       ValueOf(Testing::SampleTaskInfo("other")),
       [](AsyncServiceStub& stub) {
         ResultRecorder<TaskPtr> recorder;
         stub.Get("", OptionalPtr<const TasksSvc::GetSpec>(), nullptr, recorder.handle());
         return OneValue<TaskPtr>(recorder, [](const TaskPtr& task) {
           if (!task) return ::testing::AssertionFailure() << "null task";
           return Testing::SameNative(Testing::SampleTaskInfo("other"), *task);
         });
       }},
      {"list", "list", ValueOf(TasksSvc::ListMethod::Input(SampleFilter(), SampleSpec())),
       ValueOf(Testing::SampleTasksMap()),
       [](AsyncServiceStub& stub) {
         ResultRecorder<Testing::TasksMap> recorder;
         stub.List(SampleFilter(), SampleSpec(), nullptr, recorder.handle());
         return OneValue<Testing::TasksMap>(recorder, [](const Testing::TasksMap& tasks) {
           return Testing::SameNative(Testing::SampleTasksMap(), tasks);
         });
       }},
      {"cancel", "cancel", ValueOf(TasksSvc::CancelMethod::Input("task-9")),
       Data::StringValue::GetInstance(""),
       [](AsyncServiceStub& stub) {
         ResultRecorder<::Kestro::Void> recorder;
         stub.Cancel("task-9", nullptr, recorder.handle());
         return OneValue<::Kestro::Void>(
             recorder, [](const ::Kestro::Void&) { return ::testing::AssertionSuccess(); });
       }},
  };
}

TEST(TasksStubTest, OperationsThroughAScriptedProvider) {
  for (const OperationRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    const auto provider =
        ScriptedProvider::GetInstance([&](const ScriptedCall& call) { call.Succeed(row.output); });
    AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));
    EXPECT_TRUE(row.callAndCheck(stub));

    const auto calls = provider->TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].service(), kService);
    EXPECT_EQ(calls[0].methodName(), row.method);
    EXPECT_TRUE(Testing::SameValueTree(row.expectedInput, calls[0].input));
  }
}

TEST(TasksStubTest, OperationsThroughTheInProcessProvider) {
  const std::vector<OperationRow> rows = Rows();
  std::vector<Data::DataValuePtr> inputs;
  Data::DataValuePtr output;
  ::Kestro::Provider::AsyncApiInterface::Methods methods;
  for (const char* method : {"get", "list", "cancel"}) {
    methods.push_back(std::make_shared<Testing::ScriptedMethod>(
        method, [&inputs, &output](const Data::DataValuePtr& input,
                                   const std::shared_ptr<Core::AsyncActivation>& /*activation*/,
                                   const Core::AsyncApiResultCb& result) {
          inputs.push_back(input);
          result(Core::MethodResult::GetInstance(output), Progress::complete(),
                 Core::AsyncApiResultCb::Continuation());
        }));
  }
  const auto provider = ::Kestro::Provider::LocalApiProvider::GetInstance();
  ASSERT_TRUE(provider->Register(::Kestro::Provider::AsyncApiInterface::GetInstance(
      std::make_shared<const Core::InterfaceIdentifier>(kService), methods)));
  const auto stub = AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider));
  for (const OperationRow& row : rows) {
    SCOPED_TRACE(row.name);
    inputs.clear();
    output = row.output;
    EXPECT_TRUE(row.callAndCheck(*stub));
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_TRUE(Testing::SameValueTree(row.expectedInput, inputs[0]));
  }
}

TasksSvc::FilterSpec FilterWithNullTarget() {
  TasksSvc::FilterSpec filter = Testing::SampleFilterSpec();
  auto targets = filter.targets().value_or(
      std::list<std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::DynamicID>>());
  targets.push_back(nullptr);
  filter.targets(targets);
  return filter;
}

// The input record does not convert: the caller's handle object receives the error before
// List returns, and the framework is not called.
TEST(TasksStubTest, InputThatDoesNotConvertIsAnsweredAtOnce) {
  const auto filter = OptionalPtr<const TasksSvc::FilterSpec>(
      std::make_shared<const TasksSvc::FilterSpec>(FilterWithNullTarget()));
  Data::DataValuePtr unused;
  std::list<::Kestro::BaseMessage> expected;
  ASSERT_FALSE(Testing::Send(TasksSvc::ListMethod::Input(filter, SampleSpec()), unused, expected));
  ASSERT_FALSE(expected.empty());

  const auto provider = ScriptedProvider::GetInstance();
  AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));
  ResultRecorder<Testing::TasksMap> recorder;
  stub.List(filter, SampleSpec(), nullptr, recorder.handle());

  EXPECT_EQ(provider->invocations(), 0u);
  const auto deliveries = recorder.deliveries();
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_FALSE(deliveries[0].value);
  ASSERT_TRUE(deliveries[0].error);
  EXPECT_EQ(deliveries[0].error->name(), "com.tarnwick.kestro.std.errors.invalid_argument");
  EXPECT_TRUE(Testing::detail::SameMessages(expected, deliveries[0].error->messages()));
  EXPECT_EQ(deliveries[0].progress, Progress::complete());
}

// Answers from another thread after Get has returned: progress updates first, then the
// value, all on the answering thread.
TEST(TasksStubTest, ProgressThenSuccessFromAnotherThread) {
  const auto provider = ScriptedProvider::GetInstance();
  ResultRecorder<TaskPtr> recorder;
  AsyncServiceStub(AsyncApiStub::GetInstance(provider))
      .Get("task-1", SampleSpec(), nullptr, recorder.handle());
  ASSERT_TRUE(provider->WaitForCalls(1));
  std::thread::id answering;
  std::thread answer([&] {
    answering = std::this_thread::get_id();
    const auto calls = provider->TakeCalls();
    calls[0].Update(Progress(0, 5, 2));
    calls[0].Update(Progress(0, 5, 4));
    calls[0].Succeed(ValueOf(Testing::SampleTaskInfo()));
  });
  answer.join();

  const auto deliveries = recorder.deliveries();
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[0].progress, Progress(0, 5, 2));
  EXPECT_EQ(deliveries[1].progress, Progress(0, 5, 4));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(deliveries[i].value);
    EXPECT_FALSE(deliveries[i].error);
  }
  ASSERT_TRUE(deliveries[2].value);
  ASSERT_TRUE(*deliveries[2].value);
  EXPECT_TRUE(Testing::SameNative(Testing::SampleTaskInfo(), **deliveries[2].value));
  for (const auto& delivery : deliveries) EXPECT_EQ(delivery.thread, answering);
}

TEST(TasksStubTest, FailedResultAndUnreadableOutput) {
  const std::shared_ptr<const Data::ErrorValue> notFound = Data::ErrorValue::GetInstance(
      "com.tarnwick.kestro.std.errors.not_found",
      {::Kestro::CoreMessage("kestro.data.unset.field", std::string("task"))});
  const auto provider = ScriptedProvider::GetInstance([&](const ScriptedCall& call) {
    if (call.methodName() == "cancel") {
      call.Fail(notFound);
    } else {
      call.Succeed(Data::StringValue::GetInstance("no task"));
    }
  });
  AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));

  ResultRecorder<::Kestro::Void> cancelled;
  stub.Cancel("task-1", nullptr, cancelled.handle());
  ASSERT_EQ(cancelled.count(), 1u);
  EXPECT_EQ(cancelled.deliveries()[0].error, notFound);
  EXPECT_FALSE(cancelled.deliveries()[0].value);
  EXPECT_EQ(cancelled.deliveries()[0].progress, Progress::complete());

  TaskPtr native;
  std::list<::Kestro::BaseMessage> expected;
  ASSERT_FALSE(Testing::Receive(Data::StringValue::GetInstance("no task"), native, expected));
  ResultRecorder<TaskPtr> got;
  stub.Get("task-1", SampleSpec(), nullptr, got.handle());
  ASSERT_EQ(got.count(), 1u);
  const auto delivery = got.deliveries()[0];
  EXPECT_FALSE(delivery.value);
  ASSERT_TRUE(delivery.error);
  EXPECT_EQ(delivery.error->name(), "invalid_argument");
  EXPECT_TRUE(Testing::detail::SameMessages(expected, delivery.error->messages()));
  EXPECT_EQ(delivery.progress, Progress::complete());
}

// The conversion failure arms the caller's own handle object.
TEST(TasksStubDeathTest, HandleAnsweredForUnconvertibleInputIsArmed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto filter = OptionalPtr<const TasksSvc::FilterSpec>(
      std::make_shared<const TasksSvc::FilterSpec>(FilterWithNullTarget()));
  AsyncServiceStub stub(AsyncApiStub::GetInstance(ScriptedProvider::GetInstance()));
  ResultRecorder<Testing::TasksMap> recorder;
  const auto handle = recorder.handle();
  stub.List(filter, OptionalPtr<const TasksSvc::GetSpec>(), nullptr, handle);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_DEATH(handle.progress(Progress(0, 1, 0)), "");
}

}  // namespace
