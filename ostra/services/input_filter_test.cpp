#include "ostra/services/input_filter.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/data/type_info.hpp>

#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/provider.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::Progress;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::ErrorValue;
using ::Kestro::Provider::AsyncApiMethod;
using ::Kestro::Provider::AsyncApiMethodFilter;
using ::Kestro::Provider::DirectFilterBinder;
using Testing::Result;
using Testing::TaskPtr;

// What reached the result function.
struct Delivered {
  bool hasValue;
  std::shared_ptr<const ErrorValue> error;
  Progress progress;
};

struct Sink {
  std::vector<Delivered> calls;
  AsyncApiMethod::ResultCb::ResultFunction Function() {
    return [this](const boost::optional<DataValuePtr>& value,
                  const std::shared_ptr<const ErrorValue>& error, const Progress& progress,
                  AsyncApiMethod::ResultCb::Continuation&&) {
      calls.push_back(Delivered{static_cast<bool>(value), error, progress});
    };
  }
};

// An invoke closure that records the record it was given and delivers a value at once.
template <class Input, class T>
struct RecordingClosure {
  std::shared_ptr<std::vector<Input>> received;
  T answer;
  void operator()(const Input& input, const std::shared_ptr<AsyncActivation>& /*activation*/,
                  const Result<T>& result) const {
    received->push_back(input);
    result(answer);
  }
};

template <class Input, class T>
using Filter = AsyncApiMethodFilter<RecordingClosure<Input, T>, T, Input, DirectFilterBinder>;

template <class Input>
DataValuePtr Sent(const Input& input) {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(input, value, messages));
  return value;
}

TEST(InputFilterTest, AcceptedRecordReachesTheClosureAndItsAnswerTheResultFunction) {
  auto received = std::make_shared<std::vector<TasksSvc::GetMethod::Input>>();
  const Filter<TasksSvc::GetMethod::Input, TaskPtr> filter(
      RecordingClosure<TasksSvc::GetMethod::Input, TaskPtr>{received, Testing::ValidTask()});
  Sink sink;
  const auto spec = std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true));

  filter(Sent(TasksSvc::GetMethod::Input("abc", spec)), AsyncActivation::GetInstance(),
         sink.Function());

  ASSERT_EQ(received->size(), 1u);
  EXPECT_EQ((*received)[0].task, "abc");
  ASSERT_TRUE((*received)[0].spec.isSet());
  EXPECT_TRUE(Testing::SameNative(*spec, *(*received)[0].spec));
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_TRUE(sink.calls[0].hasValue);
  EXPECT_EQ(sink.calls[0].error, nullptr);
}

TEST(InputFilterTest, SessionInputIsTheGenericOperationInput) {
  auto received = std::make_shared<std::vector<::Kestro::OperationInput>>();
  const Filter<::Kestro::OperationInput, ::Kestro::SecretString> filter(
      RecordingClosure<::Kestro::OperationInput, ::Kestro::SecretString>{
          received, ::Kestro::SecretString("token")});

  Sink accepted;
  filter(Sent(::Kestro::OperationInput()), AsyncActivation::GetInstance(), accepted.Function());
  ASSERT_EQ(received->size(), 1u);
  ASSERT_EQ(accepted.calls.size(), 1u);
  EXPECT_TRUE(accepted.calls[0].hasValue);

  // A set field is an argument that an operation without parameters cannot take.
  Sink refused;
  filter(Testing::StructOf(::Kestro::Data::TypeInfo<::Kestro::OperationInput>::name(),
                           {{"extra", Testing::OptionalOf(Testing::Text("x"))}}),
         AsyncActivation::GetInstance(), refused.Function());
  EXPECT_EQ(received->size(), 1u);
  ASSERT_EQ(refused.calls.size(), 1u);
  ASSERT_NE(refused.calls[0].error, nullptr);
  EXPECT_EQ(refused.calls[0].error->errorType(), ::Kestro::Core::kInvalidArgumentError);
  EXPECT_EQ(Testing::MessageIds(refused.calls[0].error->messages()),
            std::vector<std::string>{"kestro.data.operation.input.unexpected.field"});
}

// Input that is refused never reaches the closure; the error carries the messages of
// the step that refused it.
TEST(InputFilterTest, RefusedInputIsAnsweredWithInvalidArgument) {
  TasksSvc::GetMethod::Input withExtraFields("abc", nullptr);
  Testing::AddUnknownFields(withExtraFields, "get");
  struct Case {
    const char* name;
    DataValuePtr input;
    std::vector<std::string> messageIds;
  };
  const Case cases[] = {
      // The conversion fails: the validator does not run.
      {"not a structure", Testing::Text("abc"), {"kestro.data.bad.cast1"}},
      {"missing task",
       Testing::StructOf(TasksSvc::GetMethod::methodName(), {}),
       {"kestro.data.compound.field.missing"}},
      // The conversion succeeds, the validator refuses the extra field that carries a value.
      {"extra field",
       Sent(withExtraFields),
       {"kestro.invoke.invalid.input", "kestro.data.compound.field.extra"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto received = std::make_shared<std::vector<TasksSvc::GetMethod::Input>>();
    const Filter<TasksSvc::GetMethod::Input, TaskPtr> filter(
        RecordingClosure<TasksSvc::GetMethod::Input, TaskPtr>{received, Testing::ValidTask()});
    Sink sink;

    filter(c.input, AsyncActivation::GetInstance(), sink.Function());

    EXPECT_TRUE(received->empty());
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.calls[0].hasValue);
    ASSERT_NE(sink.calls[0].error, nullptr);
    EXPECT_EQ(sink.calls[0].error->errorType(), ::Kestro::Core::kInvalidArgumentError);
    EXPECT_EQ(Testing::MessageIds(sink.calls[0].error->messages()), c.messageIds);
    EXPECT_EQ(sink.calls[0].progress, Progress::complete());
  }
}

// The handle that the binding policy builds leads every kind of delivery to the result
// filter, and through it to the result function.
TEST(InputFilterTest, DirectFilterBinderBuildsTheHandleFromTheResultFilter) {
  Sink sink;
  const ::Kestro::Provider::AsyncApiMethodResultFilter<::Kestro::Void> resultFilter(
      sink.Function(), AsyncActivation::GetInstance());
  const auto closure = [](const TasksSvc::CancelMethod::Input& /*input*/,
                          const std::shared_ptr<AsyncActivation>& /*activation*/,
                          const Result<::Kestro::Void>& result) {
    result.progress(Progress(0, 5, 1));
    result(::Kestro::Void());
  };
  DirectFilterBinder()(closure, TasksSvc::CancelMethod::Input("abc"),
                       AsyncActivation::GetInstance(), resultFilter);
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0].progress, Progress(0, 5, 1));
  EXPECT_TRUE(sink.calls[1].hasValue);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
