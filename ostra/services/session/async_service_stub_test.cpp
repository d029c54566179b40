/*
 * Drives the session client stub with providers scripted by the test and checks both what goes out
 * and what comes back. A stub call becomes an invocation on an AsyncApiStub, which hands it to the
 * provider; the answer returns through the caller's handle, where a ResultRecorder or a lambda
 * picks it up. The table from Rows feeds two tests, one for each kind of provider, so both are
 * held to the same expectations. The other tests cover activations, ownership and lifetime, and
 * repeated answers. No test waits: answers are given inside the stub call or by the test itself,
 * so deliveries can be counted at once.
 */
#include "ostra/services/session/async_service_stub.hpp"

#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>
#include <kestro/core/activation.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/data/value.hpp>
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
namespace Testing = ::Com::Tarnwick::Ostra::Testing;
using ::Com::Tarnwick::Ostra::SessionSvc::AsyncServiceStub;
using ::Com::Tarnwick::Ostra::SessionSvc::Info;
using ::Kestro::Progress;
using ::Kestro::Stub::AsyncApiStub;
using Testing::ResultRecorder;
using Testing::ScriptedCall;
using Testing::ScriptedProvider;

// Serves both as the service name expected in recorded calls and as the identifier the in-process
// interface is registered under, so a stub that calls any other name fails in both tests.
constexpr const char kService[] = "com.tarnwick.ostra.session";

// A failed conversion is only recorded here and the value is returned as it stands: ASSERT_TRUE
// would not compile in a function that returns a value.
Data::DataValuePtr SessionInfoValue() {
  Data::DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(Testing::SampleSessionInfo(), value, messages));
  return value;
}

// The three operations have no parameters of their own, so the input each must send is the
// converted form of an empty OperationInput.
Data::DataValuePtr OperationInputValue() {
  Data::DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(::Kestro::OperationInput(), value, messages));
  return value;
}

// One operation: how to call it, the output the provider answers, and the check of the one
// delivery that the caller's handle must receive.
struct OperationRow {
  // Used three ways: the name expected in the recorded call, the name of the in-process method,
  // and the trace label of a failure.
  const char* method;
  Data::DataValuePtr output;
  // The recorder lives inside this function, so the answer has to arrive before the stub call
  // returns; otherwise OneValue reports 0 deliveries.
  std::function<::testing::AssertionResult(AsyncServiceStub& stub)> callAndCheck;
};

// Passes only for a single delivery that has no error, has a value and has complete progress;
// check then judges the value. The first condition that fails names itself in the message.
template <class T>
::testing::AssertionResult OneValue(
    const ResultRecorder<T>& recorder,
    const std::function<::testing::AssertionResult(const T&)>& check) {
  const auto deliveries = recorder.deliveries();
  // Has to come first, because the tests below read deliveries[0].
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

std::vector<OperationRow> Rows() {
  return {
      {"create", Data::StringValue::GetInstance("token-1"),
       [](AsyncServiceStub& stub) {
         ResultRecorder<::Kestro::SecretString> recorder;
         stub.Create(nullptr, recorder.handle());
         return OneValue<::Kestro::SecretString>(recorder, [](const ::Kestro::SecretString& v) {
           // The << binds tighter than ?:, so the text is attached to the failure alone. It leaves
           // out the value received.
           return v.value() == "token-1" ? ::testing::AssertionSuccess()
                                         : ::testing::AssertionFailure() << "secret";
         });
       }},
      {"delete", Data::VoidValue::GetInstance(),
       [](AsyncServiceStub& stub) {
         ResultRecorder<::Kestro::Void> recorder;
         stub.Delete(nullptr, recorder.handle());
         // Void carries nothing to compare; what counts is the single complete delivery that
         // OneValue has already established.
         return OneValue<::Kestro::Void>(
             recorder, [](const ::Kestro::Void&) { return ::testing::AssertionSuccess(); });
       }},
      {"get", SessionInfoValue(),
       [](AsyncServiceStub& stub) {
         ResultRecorder<std::shared_ptr<const Info>> recorder;
         stub.Get(nullptr, recorder.handle());
         return OneValue<std::shared_ptr<const Info>>(
             recorder, [](const std::shared_ptr<const Info>& info) {
               // The delivered value is itself a pointer. OneValue has shown that a value is
               // present, not that this pointer is non-null.
               if (!info) return ::testing::AssertionFailure() << "null info";
               return Testing::SameNative(Testing::SampleSessionInfo(), *info);
             });
       }},
  };
}

TEST(SessionStubTest, OperationsThroughAScriptedProvider) {
  for (const OperationRow& row : Rows()) {
    SCOPED_TRACE(row.method);
    // Each row gets its own provider, so the calls taken below belong to this row alone. The
    // script refers to row, which outlives the provider because the table lives until the loop
    // ends.
    const auto provider =
        ScriptedProvider::GetInstance([&](const ScriptedCall& call) { call.Succeed(row.output); });
    AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));
    EXPECT_TRUE(row.callAndCheck(stub));

    const auto calls = provider->TakeCalls();
    // Fatal on purpose: calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].service(), kService);
    EXPECT_EQ(calls[0].methodName(), row.method);
    EXPECT_TRUE(Testing::SameValueTree(OperationInputValue(), calls[0].input));
  }
}

// All three methods sit in one registered interface and one stub calls them, so the provider must
// find the right method by service and name. A wrong choice shows up as an output of the wrong
// kind.
TEST(SessionStubTest, OperationsThroughTheInProcessProvider) {
  // The methods write to this vector by reference, so it is declared before them and before the
  // provider and is destroyed after both.
  std::vector<Data::DataValuePtr> inputs;
  ::Kestro::Provider::AsyncApiInterface::Methods methods;
  const std::vector<OperationRow> rows = Rows();
  for (const OperationRow& row : rows) {
    const Data::DataValuePtr output = row.output;
    methods.push_back(std::make_shared<Testing::ScriptedMethod>(
        row.method, [&inputs, output](const Data::DataValuePtr& input,
                                      const std::shared_ptr<Core::AsyncActivation>& /*activation*/,
                                      const Core::AsyncApiResultCb& result) {
          inputs.push_back(input);
          // Answered within the invocation, so callAndCheck finds its delivery as soon as the stub
          // call returns.
          result(Core::MethodResult::GetInstance(output), Progress::complete(),
                 Core::AsyncApiResultCb::Continuation());
        }));
  }
  const auto provider = ::Kestro::Provider::LocalApiProvider::GetInstance();
  ASSERT_TRUE(provider->Register(::Kestro::Provider::AsyncApiInterface::GetInstance(
      std::make_shared<const Core::InterfaceIdentifier>(kService), methods)));
  const auto stub = AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider));
  for (const OperationRow& row : rows) {
    SCOPED_TRACE(row.method);
    // The methods share the vector: without this, the second row would find two inputs and fail
    // the size check.
    inputs.clear();
    EXPECT_TRUE(row.callAndCheck(*stub));
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_TRUE(Testing::SameValueTree(OperationInputValue(), inputs[0]));
  }
  EXPECT_EQ(provider->droppedAnswers(), 0u);
}

// A null activation is replaced for the call by a duplicate of the API stub's default
// one; a given activation reaches the provider as the same object.
TEST(SessionStubTest, ActivationOfTheCall) {
  const auto provider = ScriptedProvider::GetInstance(
      [](const ScriptedCall& call) { call.Succeed(Data::VoidValue::GetInstance()); });
  const auto defaultActivation = Core::AsyncActivation::GetInstance();
  // A recognisable value: the duplicate must be a different object and still carry this
  // identifier.
  defaultActivation->resourceId("com.tarnwick.ostra.task.default");
  AsyncServiceStub stub(AsyncApiStub::GetInstance(provider, defaultActivation));
  ResultRecorder<::Kestro::Void> recorder;

  stub.Delete(nullptr, recorder.handle());
  const auto given = Core::AsyncActivation::GetInstance();
  stub.Delete(given, recorder.handle());

  const auto calls = provider->TakeCalls();
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_TRUE(calls[0].activation);
  // Compares pointers, not contents. If the default object itself were passed, a change made to it
  // during one call would show in the next.
  EXPECT_NE(calls[0].activation, defaultActivation);
  EXPECT_EQ(calls[0].activation->resourceId(), "com.tarnwick.ostra.task.default");
  EXPECT_EQ(calls[0].activation->localizer(), defaultActivation->localizer());
  EXPECT_EQ(calls[0].activation->localeSpec(), defaultActivation->localeSpec());
  EXPECT_EQ(calls[1].activation, given);
  EXPECT_EQ(recorder.count(), 2u);
}

TEST(SessionStubTest, AnswerAfterTheStubIsGoneIsDelivered) {
  // Without a script nothing is answered on arrival; the call stays pending until the test answers
  // it through the recorded call.
  const auto provider = ScriptedProvider::GetInstance();
  ResultRecorder<std::shared_ptr<const Info>> recorder;
  {
    auto stub = AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider));
    stub->Get(nullptr, recorder.handle());
  }
  // Dropping the stub neither answers the pending call nor ends it with an error.
  EXPECT_EQ(recorder.count(), 0u);
  const auto calls = provider->TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  calls[0].Update(Progress(0, 4, 1));
  calls[0].Succeed(SessionInfoValue());
  const auto deliveries = recorder.deliveries();
  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[0].progress, Progress(0, 4, 1));
  ASSERT_TRUE(deliveries[1].value);
  // The value is an optional that holds a shared pointer. The line above checks the optional, this
  // one the pointer, and the comparison below dereferences both.
  ASSERT_TRUE(*deliveries[1].value);
  EXPECT_TRUE(Testing::SameNative(Testing::SampleSessionInfo(), **deliveries[1].value));
}

// A caller's callback may release the stub, or assign another API stub to it, while the
// framework answers at once; the call keeps what it runs on until the invoke returns.
// The stub is the only owner of its API stub, and the API stub of its provider.
TEST(SessionStubTest, CallbackMayReleaseTheStubDuringASynchronousAnswer) {
  for (const bool reassign : {false, true}) {
    SCOPED_TRACE(reassign ? "assigned" : "released");
    // Weak pointers watch the two objects without keeping them alive, so they can show when the
    // last owner lets go.
    std::weak_ptr<ScriptedProvider> providerAlive;
    std::weak_ptr<AsyncApiStub> apiStubAlive;
    std::shared_ptr<AsyncServiceStub> stub;
    const auto other = AsyncApiStub::GetInstance(ScriptedProvider::GetInstance());
    {
      // The scope ends the local strong references. If they lived on, the checks for expiry would
      // fail whatever the stub did.
      const auto provider = ScriptedProvider::GetInstance(
          [](const ScriptedCall& call) { call.Succeed(Data::StringValue::GetInstance("t")); });
      const auto apiStub = AsyncApiStub::GetInstance(provider);
      providerAlive = provider;
      apiStubAlive = apiStub;
      stub = AsyncServiceStub::GetInstance(apiStub);
    }
    int delivered = 0;
    const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>
        handle([&](const boost::optional<::Kestro::SecretString>& value,
                   const std::shared_ptr<const Data::ErrorValue>& /*error*/,
                   const Progress& /*progress*/) {
          ++delivered;
          EXPECT_TRUE(value);
          // Either branch takes the API stub away while Create is still on the call stack.
          // InvokeOperation allows for this by copying the API stub pointer before it invokes.
          if (reassign) {
            *stub = AsyncServiceStub(other);
          } else {
            stub.reset();
          }
        });
    // Called through a raw pointer because the callback changes the shared pointer itself. In the
    // released case raw dangles once the callback has run and is not used again.
    AsyncServiceStub* const raw = stub.get();
    raw->Create(nullptr, handle);
    EXPECT_EQ(delivered, 1);
    // Released once the call has returned: the provider recorded the call first.
    EXPECT_TRUE(apiStubAlive.expired());
    EXPECT_TRUE(providerAlive.expired());
    // In the released case stub is null and must not be dereferenced.
    if (reassign) {
      EXPECT_EQ(stub->apiStub(), other);
    }
  }
}

// Stubs from GetInstance are separate objects that share the API stub they were given. Copying a
// stub shares it too, while moving hands it over and leaves null behind.
TEST(SessionStubTest, ConstructionAssignmentAndSharing) {
  const auto first = AsyncApiStub::GetInstance(ScriptedProvider::GetInstance());
  const auto a = AsyncServiceStub::GetInstance(first);
  const auto b = AsyncServiceStub::GetInstance(first);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->apiStub(), first);
  EXPECT_EQ(b->apiStub(), first);

  AsyncServiceStub copy(*a);
  EXPECT_EQ(copy.apiStub(), first);
  AsyncServiceStub moved(std::move(copy));
  EXPECT_EQ(moved.apiStub(), first);
  EXPECT_EQ(copy.apiStub(), nullptr);  // NOLINT(bugprone-use-after-move): moves empty it

  std::weak_ptr<AsyncApiStub> replaced;
  {
    auto second = AsyncApiStub::GetInstance(ScriptedProvider::GetInstance());
    replaced = second;
    AsyncServiceStub target(second);
    // Leaves target as the only owner, so the assignment below is what frees the API stub.
    second.reset();
    target = *a;  // releases the only reference to second
    EXPECT_TRUE(replaced.expired());
    EXPECT_EQ(target.apiStub(), first);

    auto third = AsyncApiStub::GetInstance(ScriptedProvider::GetInstance());
    AsyncServiceStub source(third);
    target = std::move(source);
    EXPECT_EQ(target.apiStub(), third);
    EXPECT_EQ(source.apiStub(), nullptr);  // NOLINT(bugprone-use-after-move)
  }
  // copy does not count, as it gave its reference to moved, nor does target, which exchanged first
  // for third and then left its scope.
  EXPECT_EQ(first.use_count(), 4);  // first, a, b, moved
}

// A stub without API stub answers every call at once with an internal-server error on the
// caller's handle object.
TEST(SessionStubTest, StubWithoutApiStubAnswersNotConnected) {
  AsyncServiceStub fromNull(nullptr);
  // This stub starts with a working API stub, so the error it gives later comes from the move
  // alone.
  AsyncServiceStub source(AsyncApiStub::GetInstance(ScriptedProvider::GetInstance()));
  AsyncServiceStub movedTo(std::move(source));
  // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from stub is the case under test
  for (AsyncServiceStub* stub : {&fromNull, &source}) {
    ResultRecorder<::Kestro::SecretString> created;
    ResultRecorder<::Kestro::Void> deleted;
    ResultRecorder<std::shared_ptr<const Info>> got;
    stub->Create(nullptr, created.handle());
    stub->Delete(Core::AsyncActivation::GetInstance(), deleted.handle());
    stub->Get(nullptr, got.handle());
    // The count is tested before indexing: with no delivery, or with more than one, the entry
    // becomes null and the ASSERT_TRUE below fails instead of an out-of-range read.
    const std::shared_ptr<const Data::ErrorValue> errors[] = {
        created.count() == 1 ? created.deliveries()[0].error : nullptr,
        deleted.count() == 1 ? deleted.deliveries()[0].error : nullptr,
        got.count() == 1 ? got.deliveries()[0].error : nullptr,
    };
    for (const auto& error : errors) {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->name(), "com.tarnwick.kestro.std.errors.internal_server_error");
      EXPECT_EQ(Testing::MessageIds(error->messages()),
                std::vector<std::string>{"kestro.stub.no.provider"});
    }
  }
}

// The framework's answers go to a copy of the caller's handle: after a final answer the
// same handle object may be passed to the next call.
TEST(SessionStubTest, CallersHandleStaysOpenAcrossCalls) {
  const auto provider = ScriptedProvider::GetInstance(
      [](const ScriptedCall& call) { call.Succeed(Data::VoidValue::GetInstance()); });
  AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));
  ResultRecorder<::Kestro::Void> recorder;
  const auto handle = recorder.handle();
  stub.Delete(nullptr, handle);
  stub.Delete(nullptr, handle);
  // Called directly, without the stub. The two final answers before it armed copies, so this one
  // is still delivered: 2 through the stub and 1 here make 3.
  handle(::Kestro::Void());
  EXPECT_EQ(recorder.count(), 3u);
}

// The first success arms only the wrapper's copy: in between the two answers the caller's
// own handle object still delivers.
TEST(SessionStubDeathTest, SecondSuccessThroughOneCallbackEndsTheProcess) {
  // In this style the child process runs the test from its start instead of continuing from a fork
  // in the middle of it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using Handle =
      ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>;
  const Handle handle(
      [](const Handle::Value& value, const Handle::Error& /*error*/, const Progress& /*progress*/) {
        // EXPECT_DEATH matches its pattern against the child's stderr, so each delivery leaves its
        // mark there; "-" stands for one without a value.
        std::fprintf(stderr, "[%s]", value ? value->value().c_str() : "-");
      });
  const auto provider = ScriptedProvider::GetInstance([&handle](const ScriptedCall& call) {
    call.Succeed(Data::StringValue::GetInstance("first"));
    handle(::Kestro::SecretString("own"));
    call.Succeed(Data::StringValue::GetInstance("second"));
  });
  AsyncServiceStub stub(AsyncApiStub::GetInstance(provider));
  // The pattern is searched for within the output, so text printed as the process ends does not
  // disturb the match. The test also fails if the call returns normally.
  EXPECT_DEATH(stub.Create(nullptr, handle), "\\[first\\]\\[own\\]");
}

}  // namespace
