/*
 * Feeds hand-made deliveries into the result filter and checks what reaches the result function
 * behind it. A recording sink stands at that far end and keeps one entry per call, so tests can
 * prove that a late delivery was dropped as well as inspect one that passed. Release of the chain
 * is observed through a token that the sink's function owns: the test moves its own pointer away
 * and keeps a weak one, which expires once the filter lets the function go. The recording function
 * points back at its sink, so a sink must outlive the deliveries made to it.
 */
#include "ostra/services/result_filter.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>

#include "testing/builders.hpp"
#include "testing/conversion.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::Progress;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::ErrorValue;
using ::Kestro::Data::NativeError;
using ::Kestro::Provider::AsyncApiMethod;
using ::Kestro::Provider::AsyncApiMethodResultFilter;

using TaskPtr = std::shared_ptr<const Task::Info>;
using TasksMap = std::map<std::string, TaskPtr>;
using ErrorPtr = std::shared_ptr<const ErrorValue>;

// What a result function received, one entry per call.
struct Delivered {
  // Two levels: an unset optional means that no value was delivered, while a set one could still
  // hold a null pointer. Tests of converted values therefore look at both.
  boost::optional<std::shared_ptr<const ::Kestro::Data::DataValue>> value;
  ErrorPtr error;
  Progress progress;
  // Empty when the delivery had no continuation. It is kept so that a test can run it after the
  // filter has returned.
  AsyncApiMethod::ResultCb::Continuation next;
};

// Entries stay in order of arrival. The sink must keep its address while a function made from it
// is in use, because that function captures this.
struct Sink {
  std::vector<Delivered> calls;

  // A result function that records into this sink; it also holds token, so a test can
  // tell when the filter has released it.
  AsyncApiMethod::ResultCb::ResultFunction Function(std::shared_ptr<int> token = nullptr) {
    // The token is captured by value, so every copy of this function is one more owner; a weak
    // pointer to it expires only when the last copy is destroyed.
    return [this, token](
               const boost::optional<std::shared_ptr<const ::Kestro::Data::DataValue>>& value,
               const ErrorPtr& error, const Progress& progress,
               AsyncApiMethod::ResultCb::Continuation&& next) {
      calls.push_back(Delivered{value, error, progress, std::move(next)});
    };
  }
};

template <class T>
AsyncApiMethodResultFilter<T> MakeFilter(Sink& sink, std::shared_ptr<int> token = nullptr) {
  // The token is moved on and the temporary function dies with this statement, so afterwards the
  // filter's stored function is what keeps the token alive.
  return AsyncApiMethodResultFilter<T>(sink.Function(std::move(token)),
                                       AsyncActivation::GetInstance());
}

TaskPtr MakeTask() { return std::make_shared<const Task::Info>(Testing::SampleTaskInfo()); }

// Builds the reference value through the testing helper instead of the filter. A failed conversion
// is only recorded here, since gtest's fatal ASSERT macros cannot be used in a function that
// returns a value.
DataValuePtr Expected(const TaskPtr& task) {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(task, value, messages));
  return value;
}

TEST(ResultFilterTest, ValueIsConvertedAndClosesTheFilter) {
  Sink sink;
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  // The move matters: had the test kept its own strong pointer, watch could not expire below,
  // whatever the filter did.
  auto filter = MakeFilter<TaskPtr>(sink, std::move(token));
  const TaskPtr task = MakeTask();

  filter(task, nullptr, boost::none, Progress::complete());

  ASSERT_EQ(sink.calls.size(), 1u);
  ASSERT_TRUE(sink.calls[0].value);
  EXPECT_TRUE(Testing::SameValueTree(Expected(task), *sink.calls[0].value));
  EXPECT_EQ(sink.calls[0].error, nullptr);
  EXPECT_EQ(sink.calls[0].progress, Progress::complete());
  // The four-argument form passes an empty next-result callback, so no continuation is made.
  EXPECT_FALSE(sink.calls[0].next);
  // The chain behind the filter is gone once the final result has passed.
  EXPECT_TRUE(watch.expired());

  // Later deliveries through the closed filter go nowhere.
  filter(task, nullptr, boost::none, Progress::complete());
  // With the value above and the progress below, this covers the three kinds of late delivery; all
  // of them land in the do-nothing function that took the sink's place.
  filter(boost::none, ErrorValue::GetInstance("x"), boost::none, Progress::complete());
  filter(boost::none, nullptr, boost::none, Progress(0, 5, 2));
  EXPECT_EQ(sink.calls.size(), 1u);
}

// One row per kind of delivery that is not a plain convertible value.
TEST(ResultFilterTest, ErrorsAndUnconvertibleValues) {
  // The two errors differ in type and in message id, so the row that gives both shows which one
  // won.
  const ErrorPtr declared = ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found",
                                                    {::Kestro::CoreMessage("kestro.test.one")});
  const NativeError native("com.tarnwick.kestro.std.errors.unauthorized",
                           {::Kestro::CoreMessage("kestro.test.two")});
  struct Case {
    const char* name;
    // boost::none is no value at all, while a set optional holding a null TaskPtr is a value that
    // fails to convert. The last row needs the second form; with boost::none and a complete
    // progress it would end as a progress update without an error.
    boost::optional<TaskPtr> value;
    ErrorPtr error;
    boost::optional<NativeError> nativeError;
    Progress progress;
    std::string errorType;
    std::vector<std::string> messageIds;
  };
  const Case cases[] = {
      {"error",
       boost::none,
       declared,
       boost::none,
       Progress::complete(),
       declared->errorType(),
       {"kestro.test.one"}},
      {"native error",
       boost::none,
       nullptr,
       native,
       Progress::complete(),
       native.errorType,
       {"kestro.test.two"}},
      {"error given with a native error",
       boost::none,
       declared,
       native,
       Progress::complete(),
       declared->errorType(),
       {"kestro.test.one"}},
      {"error given with a value",
       MakeTask(),
       declared,
       boost::none,
       Progress::complete(),
       declared->errorType(),
       {"kestro.test.one"}},
      {"native error with a progress",
       boost::none,
       nullptr,
       native,
       Progress(0, 5, 2),
       native.errorType,
       {"kestro.test.two"}},
      // The conversion's messages are not passed on.
      {"null task",
       TaskPtr(),
       nullptr,
       boost::none,
       Progress::complete(),
       ::Kestro::Core::kInternalServerError,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own sink and filter, because its first delivery closes the filter.
    Sink sink;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    auto filter = MakeFilter<TaskPtr>(sink, std::move(token));

    filter(c.value, c.error, c.nativeError, c.progress);

    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.calls[0].value);
    ASSERT_NE(sink.calls[0].error, nullptr);
    EXPECT_EQ(sink.calls[0].error->errorType(), c.errorType);
    // Compares the whole list, so the empty list of the null task row proves that nothing the
    // conversion reported leaks out.
    EXPECT_EQ(Testing::MessageIds(sink.calls[0].error->messages()), c.messageIds);
    EXPECT_EQ(sink.calls[0].progress, c.progress);
    EXPECT_FALSE(sink.calls[0].next);
    EXPECT_TRUE(watch.expired());
    // A value that would convert is dropped too: the failed delivery was final, and an
    // implementation cannot follow it with a better answer.
    filter(MakeTask(), nullptr, boost::none, Progress::complete());
    EXPECT_EQ(sink.calls.size(), 1u);
  }
}

TEST(ResultFilterTest, ProgressPassesAndLeavesTheFilterOpen) {
  // In each update the third counter differs from the second: 2 and 5, 0 and 4, 7 and 10. The last
  // one also shows that the first counter takes no part, since 10 - 3 is 7 and the update still
  // counts as incomplete.
  for (const Progress progress : {Progress(0, 5, 2), Progress(0, 4, 0), Progress(3, 10, 7)}) {
    SCOPED_TRACE(progress.third);
    Sink sink;
    auto filter = MakeFilter<::Kestro::Void>(sink);

    filter(boost::none, nullptr, boost::none, progress);
    filter(boost::none, nullptr, boost::none, progress);
    // Reaches the sink as the third call, which proves that neither update closed the filter.
    filter(::Kestro::Void(), nullptr, boost::none, Progress::complete());

    ASSERT_EQ(sink.calls.size(), 3u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(sink.calls[i].value);
      EXPECT_EQ(sink.calls[i].error, nullptr);
      EXPECT_EQ(sink.calls[i].progress, progress);
    }
    EXPECT_TRUE(sink.calls[2].value);
  }
}

// A complete progress ends the call: it passes on once, and the filter closes and releases
// the chain behind it, though the handle that holds the filter stays open.
TEST(ResultFilterTest, CompleteProgressPassesOnceAndClosesTheFilter) {
  // Completeness compares the second and third counters only: 4 equals 4, and in (7, 0, 0) 0
  // equals 0 although the first counter is 7.
  for (const Progress progress : {Progress(0, 4, 4), Progress::complete(), Progress(7, 0, 0)}) {
    SCOPED_TRACE(progress.second);
    Sink sink;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    auto filter = MakeFilter<::Kestro::Void>(sink, std::move(token));

    filter(boost::none, nullptr, boost::none, progress);
    // Checked while filter is still in scope, so it is the exchange that released the chain and
    // not the filter's destructor.
    EXPECT_TRUE(watch.expired());
    filter(boost::none, nullptr, boost::none, Progress(0, 5, 2));
    filter(::Kestro::Void(), nullptr, boost::none, Progress::complete());

    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_FALSE(sink.calls[0].value);
    EXPECT_EQ(sink.calls[0].error, nullptr);
    EXPECT_EQ(sink.calls[0].progress, progress);
  }
}

// A final delivery from inside a progress update (a caller that cancels when told of
// progress): the function that the progress runs in is released only when it returns.
TEST(ResultFilterTest, FinalDeliveryFromInsideAProgressUpdate) {
  using Filter = AsyncApiMethodResultFilter<::Kestro::Void>;
  auto heard = std::make_shared<std::vector<std::string>>();
  const std::weak_ptr<std::vector<std::string>> watch = heard;
  // The function must call the filter that stores it, which does not exist yet while the lambda is
  // written. The pointer is captured by reference and set once the filter is built, before the
  // first delivery.
  Filter* self = nullptr;
  Filter filter(
      [heard, &self](const boost::optional<std::shared_ptr<const ::Kestro::Data::DataValue>>&,
                     const ErrorPtr& error, const Progress&,
                     AsyncApiMethod::ResultCb::Continuation&&) {
        // The nested error re-enters this same function; returning here ends the recursion at the
        // second level.
        if (error) {
          heard->push_back("error");
          return;
        }
        heard->push_back("progress");
        (*self)(boost::none, ErrorValue::GetInstance("e"), boost::none, Progress::complete());
        // Reads heard from the captures of a function that the nested delivery has already swapped
        // out of the filter. It works only because the running progress call keeps that function
        // alive.
        heard->push_back("after the nested delivery");
      },
      AsyncActivation::GetInstance());
  self = &filter;
  // A second owner, so the record can be read after the function is gone. With heard reset, the
  // owners are record and the function; a use count of 1 later means that the function has been
  // released.
  const std::shared_ptr<std::vector<std::string>> record = heard;
  heard.reset();

  filter(boost::none, nullptr, boost::none, Progress(0, 5, 2));

  EXPECT_EQ(*record, (std::vector<std::string>{"progress", "error", "after the nested delivery"}));
  EXPECT_EQ(watch.use_count(), 1) << "the function was released when the progress returned";
  filter(::Kestro::Void(), nullptr, boost::none, Progress::complete());
  EXPECT_EQ(record->size(), 3u) << "closed";
}

// Every result type converts with its own adapt function.
TEST(ResultFilterTest, EveryResultTypeConverts) {
  // One sink serves all four filters, so the order of the calls fixes the indexes used below: 1 is
  // the secret string and 3 the tasks map.
  Sink sink;
  MakeFilter<::Kestro::Void>(sink)(::Kestro::Void(), nullptr, boost::none, Progress::complete());
  MakeFilter<::Kestro::SecretString>(sink)(::Kestro::SecretString("token"), nullptr, boost::none,
                                           Progress::complete());
  MakeFilter<std::shared_ptr<const SessionSvc::Info>>(sink)(
      std::make_shared<const SessionSvc::Info>(Testing::SampleSessionInfo()), nullptr, boost::none,
      Progress::complete());
  const TasksMap tasks = Testing::SampleTasksMap();
  MakeFilter<TasksMap>(sink)(tasks, nullptr, boost::none, Progress::complete());

  ASSERT_EQ(sink.calls.size(), 4u);
  for (const Delivered& call : sink.calls) {
    ASSERT_TRUE(call.value);
    EXPECT_NE(*call.value, nullptr);
    EXPECT_EQ(call.error, nullptr);
  }
  ::Kestro::SecretString token;
  std::list<::Kestro::BaseMessage> messages;
  // Converts back to the native type, which shows that the content survived and not merely that
  // some value was produced.
  ASSERT_TRUE(::Kestro::Data::ValueToNativeAdapter::Adapt(*sink.calls[1].value, &token, messages));
  EXPECT_EQ(token, ::Kestro::SecretString("token"));
  TasksMap received;
  ASSERT_TRUE(Testing::Receive(*sink.calls[3].value, received, messages));
  EXPECT_EQ(received.size(), tasks.size());
}

// A result handle built from the filter: each copy has its own chain.
TEST(ResultFilterTest, CopiesOfAHandleRunTheirOwnChains) {
  Sink sink;
  using Handle = ::Kestro::AsyncResult<TaskPtr, ::Kestro::AsyncResultTerminateCbPolicy>;
  const Handle original(MakeFilter<TaskPtr>(sink));
  // Copied before any delivery, while the filter is still open, so both handles lead to the sink.
  const Handle copy(original);

  original(MakeTask());
  copy.error(ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found"));

  // If the copies shared one filter, the first answer would have closed it and the error would be
  // missing here.
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_TRUE(sink.calls[0].value);
  ASSERT_NE(sink.calls[1].error, nullptr);
  EXPECT_EQ(sink.calls[1].error->errorType(), "com.tarnwick.kestro.std.errors.not_found");
}

// The stream form: a converted value carries a continuation that hands the next-result
// callback a stream handle leading to the given result callback.
TEST(ResultFilterTest, ContinuationBuildsTheNextStreamHandle) {
  using Filter = AsyncApiMethodResultFilter<TaskPtr>;
  Sink sink;
  auto filter = MakeFilter<TaskPtr>(sink);
  std::vector<::Kestro::OptionalPtr<Filter::StreamResult>> handed;
  Filter::NextResultCallback nextResult =
      [&handed](::Kestro::OptionalPtr<Filter::StreamResult> next) { handed.push_back(next); };

  filter(MakeTask(), nullptr, boost::none, Progress::complete(), std::move(nextResult));

  ASSERT_EQ(sink.calls.size(), 1u);
  ASSERT_TRUE(sink.calls[0].next);
  // A null result callback still runs the next-result callback, with an unset pointer, so the
  // implementation hears that no further result is wanted.
  sink.calls[0].next(nullptr);
  Sink nextSink;
  // The same continuation runs a second time; it keeps its callback and activation between calls.
  sink.calls[0].next(std::make_shared<AsyncApiMethod::ResultCb>(nextSink.Function()));
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_FALSE(handed[0].isSet());
  ASSERT_TRUE(handed[1].isSet());
  EXPECT_FALSE(handed[1]->hasFirst());
  EXPECT_TRUE(handed[1]->hasSecond());

  // An error never carries a continuation, even when a next-result callback came.
  Sink errorSink;
  auto errorFilter = MakeFilter<TaskPtr>(errorSink);
  errorFilter(boost::none, ErrorValue::GetInstance("e"), boost::none, Progress::complete(),
              [](::Kestro::OptionalPtr<Filter::StreamResult>) {});
  ASSERT_EQ(errorSink.calls.size(), 1u);
  EXPECT_FALSE(errorSink.calls[0].next);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
