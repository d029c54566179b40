#include "ostra/services/async_result_wrapper.hpp"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/value.hpp>
#include <kestro/progress.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/equality.hpp"
#include "testing/result_recorder.hpp"

namespace {

namespace Data = ::Kestro::Data;
namespace Core = ::Kestro::Core;
namespace Ostra = ::Com::Tarnwick::Ostra;
namespace Testing = ::Com::Tarnwick::Ostra::Testing;
using ::Kestro::Progress;
using ::Kestro::Stub::AsyncResultWrapper::ResultWrapper;

template <class T>
using Wrapper = ResultWrapper<T, typename Testing::ResultRecorder<T>::Handle>;

template <class T>
void Answer(const Wrapper<T>& wrapper, const std::shared_ptr<const Core::MethodResult>& result,
            const Progress& progress = Progress::complete()) {
  wrapper(result, progress, Core::AsyncApiResultCb::Continuation());
}

std::shared_ptr<const Core::MethodResult> Success(const Data::DataValuePtr& output) {
  return Core::MethodResult::GetInstance(output);
}

TEST(ResultWrapperTest, ProgressUpdatesKeepTheHandleOpenForTheFinalAnswer) {
  Testing::ResultRecorder<::Kestro::SecretString> recorder;
  const Wrapper<::Kestro::SecretString> wrapper(recorder.handle());
  Answer(wrapper, nullptr, Progress(0, 5, 2));
  Answer(wrapper, nullptr, Progress(0, 5, 5));
  Answer(wrapper, Success(Data::StringValue::GetInstance("token")));

  const auto deliveries = recorder.deliveries();
  ASSERT_EQ(deliveries.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(deliveries[i].value);
    EXPECT_FALSE(deliveries[i].error);
  }
  EXPECT_EQ(deliveries[0].progress, Progress(0, 5, 2));
  EXPECT_EQ(deliveries[1].progress, Progress(0, 5, 5));
  ASSERT_TRUE(deliveries[2].value);
  EXPECT_EQ(deliveries[2].value->value(), "token");
  EXPECT_EQ(deliveries[2].progress, Progress::complete());
}

TEST(ResultWrapperTest, FailedResultDeliversItsOwnErrorObject) {
  Testing::ResultRecorder<std::shared_ptr<const Ostra::Task::Info>> recorder;
  const Wrapper<std::shared_ptr<const Ostra::Task::Info>> wrapper(recorder.handle());
  const std::shared_ptr<const Data::ErrorValue> error =
      Data::ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found",
                                    {::Kestro::CoreMessage("kestro.data.invalid.type")});
  Answer(wrapper, Core::MethodResult::GetErrorInstance(error), Progress(0, 7, 3));

  const auto deliveries = recorder.deliveries();
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_FALSE(deliveries[0].value);
  EXPECT_EQ(deliveries[0].error, error);
  // A final delivery carries {0, 1, 1}, whatever progress came with the answer.
  EXPECT_EQ(deliveries[0].progress, Progress::complete());
}

// The void and secret outputs: a string value is read from its text, any other value as
// a value of the primitive's own kind.
TEST(ResultWrapperTest, PrimitiveOutputsReadStringValuesFromTheirText) {
  struct Case {
    const char* name;
    Data::DataValuePtr output;
    const char* voidFailure;  // the message of a void output that does not read, else null
    const char* secret;       // the text a secret output reads as, else null
    const char* secretFailure;
  };
  const Case cases[] = {
      {"empty string", Data::StringValue::GetInstance(""), nullptr, "", nullptr},
      {"string", Data::StringValue::GetInstance("s3cr3t"), "kestro.data.value.parse.failed",
       "s3cr3t", nullptr},
      {"void value", Data::VoidValue::GetInstance(), nullptr, nullptr,
       "kestro.data.value.kind.mismatch"},
      {"secret value", Data::SecretValue::GetInstance(::Kestro::SecretString("hidden")),
       "kestro.data.value.kind.mismatch", "hidden", nullptr},
      {"integer", Data::IntegerValue::GetInstance(5), "kestro.data.value.kind.mismatch", nullptr,
       "kestro.data.value.kind.mismatch"},
      {"null output", nullptr, "kestro.data.value.missing", nullptr, "kestro.data.value.missing"},
  };
  const auto expectFailure = [](const auto& delivery, const char* messageId) {
    EXPECT_FALSE(delivery.value);
    ASSERT_TRUE(delivery.error);
    EXPECT_EQ(delivery.error->name(), "invalid_argument");
    EXPECT_EQ(Testing::MessageIds(delivery.error->messages()), std::vector<std::string>{messageId});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::ResultRecorder<::Kestro::Void> voids;
    Answer(Wrapper<::Kestro::Void>(voids.handle()), Success(c.output));
    ASSERT_EQ(voids.count(), 1u);
    if (c.voidFailure == nullptr) {
      EXPECT_TRUE(voids.deliveries()[0].value);
    } else {
      expectFailure(voids.deliveries()[0], c.voidFailure);
    }

    Testing::ResultRecorder<::Kestro::SecretString> secrets;
    Answer(Wrapper<::Kestro::SecretString>(secrets.handle()), Success(c.output));
    ASSERT_EQ(secrets.count(), 1u);
    if (c.secret != nullptr) {
      ASSERT_TRUE(secrets.deliveries()[0].value);
      EXPECT_EQ(secrets.deliveries()[0].value->value(), c.secret);
    } else {
      expectFailure(secrets.deliveries()[0], c.secretFailure);
    }
  }
}

TEST(ResultWrapperTest, StructuredOutputsAreReadIntoFreshNativeValues) {
  const Ostra::Task::Info task = Testing::SampleTaskInfo();
  Data::DataValuePtr taskValue;
  std::list<::Kestro::BaseMessage> messages;
  ASSERT_TRUE(Testing::Send(task, taskValue, messages));
  Testing::ResultRecorder<std::shared_ptr<const Ostra::Task::Info>> tasks;
  Answer(Wrapper<std::shared_ptr<const Ostra::Task::Info>>(tasks.handle()), Success(taskValue));
  ASSERT_EQ(tasks.count(), 1u);
  ASSERT_TRUE(tasks.deliveries()[0].value);
  ASSERT_TRUE(*tasks.deliveries()[0].value);
  EXPECT_TRUE(Testing::SameNative(task, **tasks.deliveries()[0].value));

  const Testing::TasksMap map = Testing::SampleTasksMap();
  Data::DataValuePtr mapValue;
  ASSERT_TRUE(Testing::Send(map, mapValue, messages));
  Testing::ResultRecorder<Testing::TasksMap> maps;
  const Wrapper<Testing::TasksMap> mapWrapper(maps.handle());
  Answer(mapWrapper, Success(mapValue));
  ASSERT_EQ(maps.count(), 1u);
  ASSERT_TRUE(maps.deliveries()[0].value);
  EXPECT_TRUE(Testing::SameNative(map, *maps.deliveries()[0].value));
}

// An output that does not read: the short error type, with the read's own messages.
TEST(ResultWrapperTest, UnreadableOutputIsAShortInvalidArgumentWithTheReadsMessages) {
  const Data::DataValuePtr outputs[] = {
      Data::StringValue::GetInstance("not a task"),
      Data::IntegerValue::GetInstance(3),
      Testing::StructOf("com.tarnwick.ostra.task.info", {}),
      nullptr,
  };
  for (const Data::DataValuePtr& output : outputs) {
    SCOPED_TRACE(output ? output->ToString() : "null");
    std::shared_ptr<const Ostra::Task::Info> native;
    std::list<::Kestro::BaseMessage> expected;
    ASSERT_FALSE(Testing::Receive(output, native, expected));
    ASSERT_FALSE(expected.empty());

    Testing::ResultRecorder<std::shared_ptr<const Ostra::Task::Info>> recorder;
    Answer(Wrapper<std::shared_ptr<const Ostra::Task::Info>>(recorder.handle()), Success(output));
    ASSERT_EQ(recorder.count(), 1u);
    const auto delivery = recorder.deliveries()[0];
    EXPECT_FALSE(delivery.value);
    ASSERT_TRUE(delivery.error);
    EXPECT_EQ(delivery.error->name(), "invalid_argument");
    EXPECT_EQ(delivery.error->GetType().kind, Data::kErrorKind);
    EXPECT_TRUE(Testing::detail::SameMessages(expected, delivery.error->messages()));
    EXPECT_EQ(delivery.progress, Progress::complete());
  }
}

// The wrapper's handle is its own copy: its final answer leaves the caller's handle object
// open, and the continuation of an answer is left as it came.
TEST(ResultWrapperTest, FinalAnswerArmsOnlyTheWrappersCopy) {
  Testing::ResultRecorder<::Kestro::Void> recorder;
  const auto handle = recorder.handle();
  const Wrapper<::Kestro::Void> wrapper(handle);
  bool continued = false;
  Core::AsyncApiResultCb::Continuation next = [&](const std::shared_ptr<Core::AsyncApiResultCb>&) {
    continued = true;
  };
  wrapper(Success(Data::VoidValue::GetInstance()), Progress::complete(), std::move(next));
  EXPECT_FALSE(continued);
  EXPECT_TRUE(next);  // NOLINT(bugprone-use-after-move): the wrapper must not take it

  handle(::Kestro::Void());  // would end the process if the wrapper had armed it
  EXPECT_EQ(recorder.count(), 2u);
}

}  // namespace
