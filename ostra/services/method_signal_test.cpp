/*
 * Tests the signal and its result check against the real definitions of the tasks "get" operation.
 * The signal tests connect a RecordingFilter, which stores what the handler receives in a shared
 * HandlerRecord, and look at the framework's side through an AnswerRecorder. The result check
 * tests skip Invoke and call a ValidateResultWrapper directly, so that each kind of delivery can
 * be tried alone. Several tests follow lifetimes with weak pointers, because releasing the
 * callback and the signal at the right moment is part of the behaviour.
 */
#include "ostra/services/method_signal.hpp"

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
namespace {

using ::Kestro::Progress;
using ::Kestro::Core::AsyncActivation;
using ::Kestro::Core::AsyncApiResultCb;
using ::Kestro::Core::InterfaceIdentifier;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::ErrorValue;
using ::Kestro::Provider::AsyncApiMethod;
using ::Kestro::Provider::AsyncApiMethodSignal;
using Testing::AnswerRecorder;
using ResultCb = AsyncApiMethod::ResultCb;
using Wrapper = AsyncApiMethodSignal::ValidateResultWrapper;

// The signal of tasks "get", with its real definitions.
std::shared_ptr<AsyncApiMethodSignal> MakeSignal(
    std::shared_ptr<::Kestro::L10n::Localizer> localizer =
        std::make_shared<::Kestro::L10n::Localizer>()) {
  return AsyncApiMethodSignal::GetInstance(
      TasksSvc::GetMethod::methodName(), TasksSvc::GetMethod::inputDef(),
      TasksSvc::GetMethod::outputDef(), TasksSvc::GetMethod::errorDefs(), localizer);
}

// Builds the generic input value that Invoke expects from the typed input of "get". A failed
// conversion fails the test but does not stop it, and the value is returned as it stands.
DataValuePtr GetInput(const std::string& task) {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(TasksSvc::GetMethod::Input(task, nullptr), value, messages));
  return value;
}

DataValuePtr TaskValue() {
  DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(Testing::ValidTask(), value, messages));
  return value;
}

// A handler that records what it was given and keeps the result callbacks.
struct HandlerRecord {
  std::vector<DataValuePtr> inputs;
  std::vector<std::shared_ptr<AsyncActivation>> activations;
  // A kept callback holds its signal, and the signal's handler holds this record, so a callback
  // that has not had its final answer forms a reference cycle until the vector is cleared.
  std::vector<ResultCb> results;
};

struct RecordingFilter {
  // Shared because connect copies the filter into the handler: the copy must write to the record
  // that the test reads. The pointer also lets the const call operator change the record.
  std::shared_ptr<HandlerRecord> record;
  void operator()(const DataValuePtr& input, const std::shared_ptr<AsyncActivation>& activation,
                  const ResultCb::ResultFunction& result) const {
    record->inputs.push_back(input);
    record->activations.push_back(activation);
    // Makes a ResultCb around the function it was given, so the call can be answered after Invoke
    // has returned.
    record->results.emplace_back(result);
  }
};

TEST(MethodSignalTest, QueriesReturnWhatItWasMadeOf) {
  const auto errors = TasksSvc::GetMethod::errorDefs();
  const auto input = TasksSvc::GetMethod::inputDef();
  const auto output = TasksSvc::GetMethod::outputDef();
  const auto signal = AsyncApiMethodSignal::GetInstance(
      "get", input, output, errors, std::make_shared<::Kestro::L10n::Localizer>());

  EXPECT_EQ(signal->methodName(), "get");
  EXPECT_EQ(signal->inputDefinition(), input);
  EXPECT_EQ(signal->outputDefinition(), output);
  const AsyncApiMethodSignal& constSignal = *signal;
  EXPECT_EQ(constSignal.errorDefinitions(), errors);
  // Equal addresses show that the const overload gives out the signal's own list and not a new one
  // per call.
  EXPECT_EQ(&constSignal.errorDefinitions(), &constSignal.errorDefinitions());
  // The pointer is to a non-const signal, so this picks the overload that returns a copy; the
  // contents are what is compared.
  EXPECT_EQ(signal->errorDefinitions(), errors);

  // definition uses the identifier that the caller gives and is new on every call.
  const auto identifier = std::make_shared<const InterfaceIdentifier>("com.example.other");
  const auto first = signal->definition(identifier);
  const auto second = signal->definition(identifier);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->identifier()->interfaceIdentifier(), identifier);
  EXPECT_EQ(first->identifier()->methodName(), "get");
  EXPECT_EQ(first->inputDefinition(), input);
  EXPECT_EQ(first->outputDefinition(), output);
}

TEST(MethodSignalTest, WithoutHandlerAnswersNotConnected) {
  const auto signal = MakeSignal();
  const auto activation = AsyncActivation::GetInstance();
  AnswerRecorder framework;

  // Not even the input is looked at.
  signal->Invoke(nullptr, activation, framework.Callback());

  ASSERT_EQ(framework.size(), 1u);
  EXPECT_EQ(framework.last().errorType(), ::Kestro::Core::kInternalServerError);
  EXPECT_EQ(Testing::MessageIds(framework.last().result->error()->messages()),
            std::vector<std::string>{"kestro.provider.method.signal.not.connected"});
  EXPECT_EQ(framework.last().progress, Progress::complete());
  EXPECT_FALSE(framework.last().hasContinuation);
  // The activation starts without a localizer and must still have none, since Invoke returns
  // before it sets one.
  EXPECT_EQ(activation->localizer(), nullptr);
}

TEST(MethodSignalTest, InputThatFailsItsDefinitionIsRefused) {
  const auto signal = MakeSignal();
  auto record = std::make_shared<HandlerRecord>();
  signal->connect(RecordingFilter{record});
  const auto activation = AsyncActivation::GetInstance();
  AnswerRecorder framework;

  // A plain text value cannot match the structure that the input definition describes, so the
  // refusal comes from the input check, with the handler connected but not called.
  signal->Invoke(Testing::Text("not a structure"), activation, framework.Callback());

  ASSERT_EQ(framework.size(), 1u);
  EXPECT_EQ(framework.last().errorType(), ::Kestro::Core::kInvalidArgumentError);
  EXPECT_EQ(framework.last().progress, Progress::complete());
  EXPECT_TRUE(record->inputs.empty());
  EXPECT_EQ(activation->localizer(), nullptr);
}

TEST(MethodSignalTest, InvokeGivesTheLocalizerAndHoldsTheSignalForTheCall) {
  const auto localizer = std::make_shared<::Kestro::L10n::Localizer>();
  auto signal = MakeSignal(localizer);
  auto record = std::make_shared<HandlerRecord>();
  signal->connect(RecordingFilter{record});
  const auto activation = AsyncActivation::GetInstance();
  AnswerRecorder framework;
  const DataValuePtr input = GetInput("abc");

  signal->Invoke(input, activation, framework.Callback());

  EXPECT_EQ(activation->localizer(), localizer);
  ASSERT_EQ(record->inputs.size(), 1u);
  EXPECT_EQ(record->inputs[0], input);
  EXPECT_EQ(record->activations[0], activation);
  // The filter kept the result callback without using it, so the call is pending and the framework
  // has heard nothing.
  EXPECT_EQ(framework.size(), 0u);

  // The pending call keeps the signal alive after its owner lets go.
  const std::weak_ptr<AsyncApiMethodSignal> watch = signal;
  // Drops the test's own reference. What still holds the signal is the result check inside
  // record->results[0].
  signal.reset();
  EXPECT_FALSE(watch.expired());
  record->results[0](TaskValue(), nullptr, Progress::complete(), ResultCb::Continuation());
  ASSERT_EQ(framework.size(), 1u);
  EXPECT_TRUE(framework.last().result->success());
  // The final answer released the chain, and with it the last reference to the signal.
  EXPECT_TRUE(watch.expired());
}

TEST(MethodSignalTest, ASignalThatNoSharedPointerOwnsCannotBeInvoked) {
  // Built directly on the stack, so the weak self-reference of enable_shared_from_this is not
  // linked to an owner.
  AsyncApiMethodSignal signal("get", TasksSvc::GetMethod::inputDef(),
                              TasksSvc::GetMethod::outputDef(), TasksSvc::GetMethod::errorDefs(),
                              std::make_shared<::Kestro::L10n::Localizer>());
  auto record = std::make_shared<HandlerRecord>();
  signal.connect(RecordingFilter{record});
  const auto activation = AsyncActivation::GetInstance();
  AnswerRecorder framework;

  EXPECT_THROW(signal.Invoke(GetInput("abc"), activation, framework.Callback()), std::bad_weak_ptr);
  // The localizer is already there because Invoke sets it just before it asks for the shared
  // pointer that fails.
  EXPECT_NE(activation->localizer(), nullptr);
  EXPECT_TRUE(record->inputs.empty());
  EXPECT_EQ(framework.size(), 0u);
}

TEST(MethodSignalTest, ConnectReplacesTheHandler) {
  const auto signal = MakeSignal();
  auto first = std::make_shared<HandlerRecord>();
  auto second = std::make_shared<HandlerRecord>();
  signal->connect(RecordingFilter{first});
  // After the reset below, the filter copy inside the handler is the record's last owner, so the
  // weak pointer expires exactly when connect destroys that handler.
  const std::weak_ptr<HandlerRecord> watch = first;
  first.reset();
  signal->connect(RecordingFilter{second});
  EXPECT_TRUE(watch.expired());

  AnswerRecorder framework;
  signal->Invoke(GetInput("abc"), AsyncActivation::GetInstance(), framework.Callback());
  EXPECT_EQ(second->inputs.size(), 1u);
  // The kept result callback holds the signal, whose handler holds the record.
  second->results.clear();
}

// The result check, row by row: what the framework hears for each delivery, and whether
// the check is closed afterwards.
TEST(ResultCheckTest, AnswersTheFramework) {
  // The first error type is among the error definitions of "get" and keeps its type through the
  // check; the second is not, and the framework hears an internal server error in its place.
  const auto notFound = ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found");
  const auto undeclared = ErrorValue::GetInstance("com.example.undeclared");
  struct Case {
    const char* name;
    boost::optional<DataValuePtr> value;
    std::shared_ptr<const ErrorValue> error;
    Progress progress;
    // Whether this delivery closes the check. It sets how many answers the second delivery below
    // leaves: one when closed, two when still open.
    bool final;
    // Expected answer: no method result, success, or the error type.
    bool nullResult;
    bool success;
    std::string errorType;
  };
  // The last two rows differ in their counters alone: in Progress(0, 4, 4) the third equals the
  // second and the call ends, while Progress(0, 5, 2) is passed on without a result.
  const Case cases[] = {
      {"declared error", boost::none, notFound, Progress::complete(), true, false, false,
       notFound->errorType()},
      {"undeclared error", boost::none, undeclared, Progress::complete(), true, false, false,
       ::Kestro::Core::kInternalServerError},
      {"error wins over a value", TaskValue(), notFound, Progress::complete(), true, false, false,
       notFound->errorType()},
      {"value", TaskValue(), nullptr, Progress::complete(), true, false, true, ""},
      {"value that fails the output definition", Testing::Text("nonsense"), nullptr,
       Progress::complete(), true, false, false, ::Kestro::Core::kInternalServerError},
      {"complete progress", boost::none, nullptr, Progress(0, 4, 4), true, false, false,
       ::Kestro::Core::kInternalServerError},
      {"progress", boost::none, nullptr, Progress(0, 5, 2), false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerRecorder framework;
    // A new check for each row, since a final delivery closes it for good.
    Wrapper check(MakeSignal(), framework.Callback());

    check(c.value, c.error, c.progress, ResultCb::Continuation());

    ASSERT_EQ(framework.size(), 1u);
    const Testing::Answer& answer = framework.last();
    EXPECT_EQ(answer.progress, c.progress);
    EXPECT_FALSE(answer.hasContinuation);
    if (c.nullResult) {
      EXPECT_EQ(answer.result, nullptr);
    } else {
      ASSERT_NE(answer.result, nullptr);
      EXPECT_EQ(answer.result->success(), c.success);
      EXPECT_EQ(answer.errorType(), c.errorType);
    }

    // A second, valid delivery probes the state of the check. After a final row the no-op swallows
    // it and the count stays at 1; after the "progress" row it is the real final answer and the
    // count becomes 2.
    check(TaskValue(), nullptr, Progress::complete(), ResultCb::Continuation());
    EXPECT_EQ(framework.size(), c.final ? 1u : 2u);
  }
}

TEST(ResultCheckTest, CompleteProgressEndsWithTheTerminationResult) {
  AnswerRecorder framework;
  Wrapper check(MakeSignal(), framework.Callback());
  check(boost::none, nullptr, Progress(0, 4, 4), ResultCb::Continuation());
  ASSERT_EQ(framework.size(), 1u);
  // The error type alone would not tell this ending from a failed validation, as both are internal
  // server errors, so the message identifiers are compared with those of the termination result.
  EXPECT_EQ(Testing::MessageIds(framework.last().result->error()->messages()),
            Testing::MessageIds(
                ::Kestro::Core::MethodResult::GetTerminationInstance()->error()->messages()));
}

TEST(ResultCheckTest, FinalAnswerReleasesTheFrameworkCallback) {
  // Stands for whatever the framework's callback owns. The lambda captures it, so the weak pointer
  // shows when the last copy of the callback is gone.
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  Wrapper check(MakeSignal(), AsyncApiResultCb([token](const auto&, const auto&, auto&&) {}));
  token.reset();
  check(boost::none, nullptr, Progress(0, 5, 2), ResultCb::Continuation());
  // A progress leaves the callback in place, because a final answer still has to go through it.
  EXPECT_FALSE(watch.expired());
  check(boost::none, ErrorValue::GetInstance("e"), Progress::complete(), ResultCb::Continuation());
  // The check itself is still alive here, so the release comes from exchanging the callback and
  // not from the check's destructor.
  EXPECT_TRUE(watch.expired());
}

// The framework's callback, told of a progress, ends the call through the same check.
TEST(ResultCheckTest, FinalAnswerFromInsideAProgressAnswer) {
  auto heard = std::make_shared<std::vector<std::string>>();
  const std::weak_ptr<std::vector<std::string>> watch = heard;
  // The callback has to reach the check that is being built around it. It captures this pointer by
  // reference, and the pointer is filled in before the first delivery.
  Wrapper* self = nullptr;
  Wrapper check(
      MakeSignal(),
      AsyncApiResultCb([heard, &self](
                           const std::shared_ptr<const ::Kestro::Core::MethodResult>& result,
                           const Progress&, AsyncApiResultCb::Continuation&&) {
        // A method result marks the nested final answer. The return keeps it from delivering
        // again.
        if (result) {
          heard->push_back(result->error()->errorType());
          return;
        }
        heard->push_back("progress");
        (*self)(boost::none, ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found"),
                Progress::complete(), ResultCb::Continuation());
        heard->push_back("after the nested answer");
      }));
  self = &check;
  // A second owner, so that the vector can be read after the callback is gone. Once heard is
  // reset, the other owners are the callback's own captures.
  const std::shared_ptr<std::vector<std::string>> record = heard;
  heard.reset();

  check(boost::none, nullptr, Progress(0, 5, 2), ResultCb::Continuation());

  // The middle entry is the nested answer, heard while the progress answer is still running. The
  // last entry is written through the callback's capture, which must therefore outlive the nested
  // answer.
  EXPECT_EQ(*record,
            (std::vector<std::string>{"progress", "com.tarnwick.kestro.std.errors.not_found",
                                      "after the nested answer"}));
  // One owner is left, the local record, so no copy of the framework's callback remains.
  EXPECT_EQ(watch.use_count(), 1) << "the framework's callback went when the progress returned";
  // The nested answer closed the check, so this value adds nothing to the three entries.
  check(TaskValue(), nullptr, Progress::complete(), ResultCb::Continuation());
  EXPECT_EQ(record->size(), 3u) << "closed";
}

// A value with a result-callback continuation reaches the framework with a continuation;
// the framework's next callback is led through a result check of its own.
TEST(ResultCheckTest, ContinuationLeadsTheNextResultThroughANewCheck) {
  AnswerRecorder framework;
  ::Kestro::Core::AsyncApiResultCb::Continuation forwarded;
  // Keeps the continuation it is given and ignores the result, so that the test can play the
  // framework asking for more.
  Wrapper check(MakeSignal(), AsyncApiResultCb([&forwarded](const auto&, const auto&,
                                                            AsyncApiResultCb::Continuation&& next) {
                  forwarded = std::move(next);
                }));
  std::vector<std::shared_ptr<ResultCb>> received;
  check(TaskValue(), nullptr, Progress::complete(),
        [&received](std::shared_ptr<ResultCb> next) { received.push_back(std::move(next)); });

  ASSERT_TRUE(forwarded);
  // A null callback must arrive as null and not as a check wrapped around nothing.
  forwarded(nullptr);
  forwarded(std::make_shared<AsyncApiResultCb>(framework.Callback()));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], nullptr);
  ASSERT_NE(received[1], nullptr);
  (*received[1])(boost::none, ErrorValue::GetInstance("com.example.undeclared"),
                 Progress::complete(), ResultCb::Continuation());
  ASSERT_EQ(framework.size(), 1u);
  // The undeclared error turned into an internal server error, which shows that the second
  // callback is checked against the signal's definitions too.
  EXPECT_EQ(framework.last().errorType(), ::Kestro::Core::kInternalServerError);

  // Without a continuation from the implementation's side nothing is forwarded.
  AnswerRecorder plain;
  Wrapper plainCheck(MakeSignal(), plain.Callback());
  plainCheck(TaskValue(), nullptr, Progress::complete(), ResultCb::Continuation());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain.last().hasContinuation);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
