/*
 * Checks the in-process provider from both ends of a call: small handlers play the method, and a
 * recording callback plays the caller. Many tests keep a copy of the guarded callback outside the
 * handler, then answer through it or release it after Invoke has returned, which exposes the rules
 * for late, nested, concurrent and absent answers. The others cover registration, dispatch by
 * name, the activation handed to the method and the provider's own lifetime. Where a second thread
 * takes part it is joined before results are read, so the recorders need no lock.
 */
#include "kestro/provider/local_api_provider.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/stub/api_stub.hpp>

#include "framework/core/src/test_api_method.hpp"
#include "framework/core/src/test_watchdog.hpp"

namespace {

using Kestro::Progress;
using Kestro::Core::AsyncActivation;
using Kestro::Core::AsyncApiResultCb;
using Kestro::Core::MethodResult;
using Kestro::Data::DataValue;
using Kestro::Data::StringValue;
using Kestro::Provider::LocalApiProvider;
using Kestro::Testing::MakeMethodId;
using Kestro::Testing::MakeTestInterface;
using Handler = Kestro::Testing::TestApiMethod::Handler;

// A null result marks a progress answer; a non-null one is final.
struct Answer {
  std::shared_ptr<const MethodResult> result;
  Progress progress;
};

// The caller's side: every answer the provider gives.
struct Caller {
  std::vector<Answer> answers;

  // The callback points back at this object, which must therefore stay in place and outlive every
  // copy of it.
  AsyncApiResultCb Callback() {
    return AsyncApiResultCb([this](const std::shared_ptr<const MethodResult>& result,
                                   const Progress& progress, AsyncApiResultCb::Continuation&&) {
      answers.push_back(Answer{result, progress});
    });
  }

  // A progress or an error yields a placeholder instead of a null dereference, so a wrong answer
  // shows up as a failed comparison. An index with no answer throws from at(). String outputs come
  // back in quotes, hence the escaped quotes in the expected texts.
  std::string OutputText(std::size_t i) const {
    const auto& result = answers.at(i).result;
    if (!result || !result->success()) return "<no output>";
    return result->output()->ToString();
  }
  std::string ErrorType(std::size_t i) const {
    const auto& result = answers.at(i).result;
    return result && result->error() ? result->error()->errorType() : "<no error>";
  }
  // Empty both when there is no error and when the error carries no message.
  std::string FirstMessageId(std::size_t i) const {
    const auto& result = answers.at(i).result;
    if (!result || !result->error() || result->error()->messages().empty()) return "";
    return result->error()->messages().front().id;
  }
};

// The text is captured by value because the handler outlives this call. It answers before it
// returns, so tests can read the result right after Invoke.
Handler AnswerWith(const std::string& text) {
  return [text](const std::shared_ptr<const DataValue>&, const std::shared_ptr<AsyncActivation>&,
                const AsyncApiResultCb& result) {
    result(MethodResult::GetInstance(StringValue::GetInstance(text)), Progress::complete(), {});
  };
}

class LocalApiProviderTest : public testing::Test {
 protected:
  // The callback is passed as a temporary, so once Invoke returns only copies kept by the provider
  // or the method can still reach caller_.
  void Invoke(const std::string& service, const std::string& method,
              const std::shared_ptr<AsyncActivation>& activation = AsyncActivation::GetInstance()) {
    provider_->Invoke(MakeMethodId(service, method), StringValue::GetInstance("input"), activation,
                      caller_.Callback());
  }

  std::shared_ptr<LocalApiProvider> provider_ = LocalApiProvider::GetInstance();
  Caller caller_;
};

// Both services have a "get", so a lookup by method name alone would fail here. The calls
// alternate between services to show that no earlier choice sticks.
TEST_F(LocalApiProviderTest, DispatchesToTheMethodOfThatNameInThatService) {
  ASSERT_TRUE(provider_->Register(
      MakeTestInterface("svc.a", {{"get", AnswerWith("a.get")}, {"list", AnswerWith("a.list")}})));
  ASSERT_TRUE(provider_->Register(MakeTestInterface("svc.b", {{"get", AnswerWith("b.get")}})));

  Invoke("svc.a", "list");
  Invoke("svc.b", "get");
  Invoke("svc.a", "get");
  ASSERT_EQ(caller_.answers.size(), 3u);
  EXPECT_EQ(caller_.OutputText(0), "\"a.list\"");
  EXPECT_EQ(caller_.OutputText(1), "\"b.get\"");
  EXPECT_EQ(caller_.OutputText(2), "\"a.get\"");
  EXPECT_EQ(caller_.answers[0].progress, Progress::complete());
  EXPECT_EQ(provider_->GetInterfaceIdentifiers().size(), 2u);
}

TEST_F(LocalApiProviderTest, UnknownServiceOrOperationIsAnsweredAtOnce) {
  ASSERT_TRUE(provider_->Register(MakeTestInterface("svc", {{"get", AnswerWith("x")}})));
  Invoke("other", "get");
  Invoke("svc", "cancel");
  // A null method is looked up under an empty service name and answered as an unknown service. The
  // call ends before the null input or activation is used.
  provider_->Invoke(nullptr, nullptr, nullptr, caller_.Callback());

  ASSERT_EQ(caller_.answers.size(), 3u);
  const char* const messages[] = {"kestro.provider.service.unknown",
                                  "kestro.provider.method.unknown",
                                  "kestro.provider.service.unknown"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(caller_.ErrorType(i), Kestro::Core::kNotFoundError);
    EXPECT_EQ(caller_.FirstMessageId(i), messages[i]);
    EXPECT_EQ(caller_.answers[i].progress, Progress::complete());
  }
}

TEST_F(LocalApiProviderTest, RegistrationRulesAndUnregister) {
  const auto first = MakeTestInterface("svc", {{"get", AnswerWith("first")}});
  EXPECT_TRUE(provider_->Register(first));
  // A taken name is refused and the first interface stays in place, which the "first" answer below
  // confirms.
  EXPECT_FALSE(provider_->Register(MakeTestInterface("svc", {{"get", AnswerWith("second")}})));
  EXPECT_FALSE(provider_->Register(nullptr));
  // An interface without an identifier has no name to be filed under, so it is refused like a null
  // one.
  EXPECT_FALSE(provider_->Register(Kestro::Provider::AsyncApiInterface::GetInstance(nullptr, {})));

  Invoke("svc", "get");
  EXPECT_TRUE(provider_->Unregister("svc"));
  EXPECT_FALSE(provider_->Unregister("svc"));
  // After Unregister the same call is answered as an unknown service.
  Invoke("svc", "get");
  EXPECT_TRUE(provider_->Register(first)) << "the name is free again";

  ASSERT_EQ(caller_.answers.size(), 2u);
  EXPECT_EQ(caller_.OutputText(0), "\"first\"");
  EXPECT_EQ(caller_.FirstMessageId(1), "kestro.provider.service.unknown");
}

TEST_F(LocalApiProviderTest, FirstFinalAnswerWinsAndLaterOnesAreDroppedAndCounted) {
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc", {{"get", [](const std::shared_ptr<const DataValue>&,
                         const std::shared_ptr<AsyncActivation>&, const AsyncApiResultCb& result) {
                 // Copies share one guard, so an answer through the copy counts against the same
                 // call as one through the original.
                 const AsyncApiResultCb copy = result;
                 // A progress leaves the call open, so the final answer after it is still
                 // delivered.
                 result(nullptr, Progress(0, 3, 1), {});
                 result(MethodResult::GetInstance(StringValue::GetInstance("first")),
                        Progress::complete(), {});
                 copy(MethodResult::GetInstance(StringValue::GetInstance("second")),
                      Progress::complete(), {});
                 copy(nullptr, Progress(0, 3, 2), {});
               }}})));
  Invoke("svc", "get");
  ASSERT_EQ(caller_.answers.size(), 2u);
  EXPECT_EQ(caller_.answers[0].result, nullptr);
  EXPECT_EQ(caller_.answers[0].progress, Progress(0, 3, 1));
  EXPECT_EQ(caller_.OutputText(1), "\"first\"");
  // The second final answer and the progress after it make two: once a final answer is taken,
  // progress is dropped too.
  EXPECT_EQ(provider_->droppedAnswers(), 2u);
}

// The guard marks the final answer as taken before it runs the caller's callback, so the nested
// one finds the call closed. If it were marked only afterwards, the nested answer would be
// delivered as well and calls would reach 2.
TEST_F(LocalApiProviderTest, AnswerFromInsideTheCallersCallbackIsDropped) {
  AsyncApiResultCb kept;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc", {{"get", [&kept](const std::shared_ptr<const DataValue>&,
                              const std::shared_ptr<AsyncActivation>&,
                              const AsyncApiResultCb& result) { kept = result; }}})));
  int calls = 0;
  provider_->Invoke(MakeMethodId("svc", "get"), nullptr, nullptr,
                    AsyncApiResultCb([&](const std::shared_ptr<const MethodResult>&,
                                         const Progress&, AsyncApiResultCb::Continuation&&) {
                      if (++calls == 1) {
                        kept(MethodResult::GetTerminationInstance(), Progress::complete(), {});
                      }
                    }));
  kept(MethodResult::GetInstance(StringValue::GetInstance("x")), Progress::complete(), {});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(provider_->droppedAnswers(), 1u);
  // Releases the last copy, which destroys the guard. It finds the call answered and adds no
  // abandoned answer.
  kept = AsyncApiResultCb();
  EXPECT_EQ(calls, 1) << "a finished call is not abandoned";
}

// The caller, told of a progress, has the method end the call and let go of its only copy
// of the callback: the guard that the progress runs under, and its lock, outlive it.
TEST_F(LocalApiProviderTest, FinalAnswerFromInsideAProgressAnswerMayReleaseTheLastCopy) {
  AsyncApiResultCb kept;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc", {{"get", [&kept](const std::shared_ptr<const DataValue>&,
                              const std::shared_ptr<AsyncActivation>&,
                              const AsyncApiResultCb& result) { kept = result; }}})));
  // The caller's callback owns a share of this record, so a use count of 1 at the end shows that
  // the guard and the callback inside it were destroyed.
  auto heard = std::make_shared<std::vector<std::string>>();
  provider_->Invoke(
      MakeMethodId("svc", "get"), nullptr, nullptr,
      AsyncApiResultCb([heard, &kept](const std::shared_ptr<const MethodResult>& result,
                                      const Progress&, AsyncApiResultCb::Continuation&&) {
        if (result) {
          heard->push_back("final");
          return;
        }
        heard->push_back("progress");
        {
          // Takes the only outside copy into a local that dies at the closing brace, while the
          // progress callback is still running. The assignment after it makes sure that kept is
          // empty, whatever the move left behind.
          const AsyncApiResultCb last = std::move(kept);
          kept = AsyncApiResultCb();
          last(MethodResult::GetTerminationInstance(), Progress::complete(), {});
        }
        // Reads a capture of the running callback after the last outside copy is gone, so it works
        // only if the call in progress keeps the guard alive.
        heard->push_back("after the nested answer");
      }));

  kept(nullptr, Progress(0, 2, 1), {});

  EXPECT_EQ(*heard, (std::vector<std::string>{"progress", "final", "after the nested answer"}));
  EXPECT_EQ(heard.use_count(), 1) << "the call is gone";
  EXPECT_EQ(provider_->droppedAnswers(), 0u);
}

// No lock is held while the caller's callback runs: a final answer that another thread
// gives meanwhile is left to the delivering thread, and heard once the callback returns,
// on that thread. Under a lock the other thread would wait for the callback, which waits
// for it.
TEST_F(LocalApiProviderTest, FinalAnswerFromAnotherThreadDuringAProgressIsHeardAfterIt) {
  AsyncApiResultCb kept;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc", {{"get", [&kept](const std::shared_ptr<const DataValue>&,
                              const std::shared_ptr<AsyncActivation>&,
                              const AsyncApiResultCb& result) { kept = result; }}})));
  std::vector<std::string> heard;
  std::thread::id finalThread;
  provider_->Invoke(MakeMethodId("svc", "get"), nullptr, nullptr,
                    AsyncApiResultCb([&](const std::shared_ptr<const MethodResult>& result,
                                         const Progress&, AsyncApiResultCb::Continuation&&) {
                      if (result) {
                        heard.push_back("final " + result->output()->ToString());
                        finalThread = std::this_thread::get_id();
                        return;
                      }
                      heard.push_back("progress");
                      // The thread is joined inside the callback, so its answer has to return
                      // while the progress is still being delivered. The guard sees another thread
                      // delivering, queues the final answer and returns at once.
                      std::thread([copy = kept] {
                        copy(MethodResult::GetInstance(StringValue::GetInstance("done")),
                             Progress::complete(), {});
                      }).join();
                      heard.push_back("the other thread returned");
                    }));

  {
    const Kestro::Testing::Watchdog watchdog("a progress that waits for a final");
    const AsyncApiResultCb copy = kept;
    copy(nullptr, Progress(0, 2, 1), {});
  }

  // The final answer comes after the last line of the progress callback, which shows that it was
  // queued and not delivered in the middle.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"progress", "the other thread returned", "final \"done\""}));
  // Compares with the thread that gave the progress: it drained the queue, although another thread
  // gave the final answer.
  EXPECT_EQ(finalThread, std::this_thread::get_id());
  EXPECT_EQ(provider_->droppedAnswers(), 0u);
}

TEST_F(LocalApiProviderTest, CallWhoseLastCallbackCopyDiesUnansweredIsAnsweredAsAbandoned) {
  std::vector<AsyncApiResultCb> kept;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc",
      {{"forget", [](const std::shared_ptr<const DataValue>&,
                     const std::shared_ptr<AsyncActivation>&, const AsyncApiResultCb&) {}},
       {"keep", [&kept](const std::shared_ptr<const DataValue>&,
                        const std::shared_ptr<AsyncActivation>&, const AsyncApiResultCb& result) {
          // Two copies are kept, so that dropping one can be shown to change nothing and dropping
          // the other to end the call.
          kept.push_back(result);
          kept.push_back(result);
          result(nullptr, Progress(0, 2, 1), {});
        }}})));

  Invoke("svc", "forget");
  // The "forget" handler keeps no copy, so the last ones die inside Invoke, and the abandoned
  // answer is there when it returns.
  ASSERT_EQ(caller_.answers.size(), 1u) << "answered before Invoke returned";
  EXPECT_EQ(caller_.ErrorType(0), Kestro::Core::kInternalServerError);
  EXPECT_EQ(caller_.FirstMessageId(0), "kestro.provider.call.abandoned");
  EXPECT_EQ(caller_.answers[0].result->error()->messages().front().args,
            (std::list<std::string>{"svc", "forget"}));

  Invoke("svc", "keep");
  // A progress does not settle a call, so it can still be abandoned after one.
  ASSERT_EQ(caller_.answers.size(), 2u) << "only the progress so far";
  kept.pop_back();
  EXPECT_EQ(caller_.answers.size(), 2u) << "one copy is still alive";
  // The last copy dies on another thread, and the abandoned answer is delivered there. The join
  // makes it visible to the checks below.
  std::thread([&kept] { kept.clear(); }).join();
  ASSERT_EQ(caller_.answers.size(), 3u);
  EXPECT_EQ(caller_.FirstMessageId(2), "kestro.provider.call.abandoned");
}

TEST_F(LocalApiProviderTest, EachCallGetsItsOwnDupOfTheActivation) {
  // Holding every activation keeps the objects alive, so different pointers really mean different
  // objects and not a reused address.
  std::vector<std::shared_ptr<AsyncActivation>> seen;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc", {{"get", [&seen](const std::shared_ptr<const DataValue>&,
                              const std::shared_ptr<AsyncActivation>& activation,
                              const AsyncApiResultCb& result) {
                 seen.push_back(activation);
                 // Writes to the activation the method was given. The caller's own must still read
                 // "caller" at the end, which fails if the two are one object.
                 activation->resourceId("set by the method");
                 result(MethodResult::GetInstance(nullptr), Progress::complete(), {});
               }}})));
  const auto localizer = std::make_shared<const Kestro::L10n::Localizer>();
  const auto callers = AsyncActivation::GetInstance(localizer);
  callers->resourceId("caller");
  Invoke("svc", "get", callers);
  Invoke("svc", "get", callers);
  // With no activation from the caller the method still gets a new one, never null.
  Invoke("svc", "get", nullptr);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0], callers);
  EXPECT_NE(seen[0], seen[1]);
  // The duplicate is a separate object but carries the same localizer.
  EXPECT_EQ(seen[0]->localizer(), localizer);
  EXPECT_NE(seen[2], nullptr);
  EXPECT_EQ(callers->resourceId(), "caller");
}

TEST_F(LocalApiProviderTest, ExceptionOfTheMethodPassesThroughAndStandsForTheAnswer) {
  AsyncApiResultCb kept;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc",
      {{"get", [&kept](const std::shared_ptr<const DataValue>&,
                       const std::shared_ptr<AsyncActivation>&, const AsyncApiResultCb& result) {
          // Kept before the throw, so that the callback outlives the failed call and can be tried
          // afterwards.
          kept = result;
          throw std::runtime_error("method failed");
        }}})));
  EXPECT_THROW(Invoke("svc", "get"), std::runtime_error);
  // The exception already stood for the answer, so this late one is dropped and counted.
  kept(MethodResult::GetInstance(nullptr), Progress::complete(), {});
  // Releasing the last copy must not produce an abandoned answer either, or the caller would learn
  // of two outcomes for one call.
  kept = AsyncApiResultCb();
  EXPECT_TRUE(caller_.answers.empty());
  EXPECT_EQ(provider_->droppedAnswers(), 1u);
}

// The method drops the last outside reference to the provider while it runs.
TEST_F(LocalApiProviderTest, KeepsItselfAliveWhileDispatching) {
  std::weak_ptr<LocalApiProvider> watch = provider_;
  ASSERT_TRUE(provider_->Register(MakeTestInterface(
      "svc",
      {{"get", [this](const std::shared_ptr<const DataValue>&,
                      const std::shared_ptr<AsyncActivation>&, const AsyncApiResultCb& result) {
          // Drops the test's only owning reference in the middle of the dispatch. From here the
          // shared pointer that Invoke took to itself at its start keeps the provider alive.
          provider_.reset();
          result(MethodResult::GetInstance(nullptr), Progress::complete(), {});
        }}})));
  // Called through a plain reference because provider_ is emptied during the call. The reference
  // dangles once Invoke returns, so it is not used again.
  LocalApiProvider& provider = *provider_;
  provider.Invoke(MakeMethodId("svc", "get"), nullptr, nullptr, caller_.Callback());
  // The provider is destroyed as Invoke returns, so the call left no owner behind.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(caller_.answers.size(), 1u);
}

// The same dispatch reached through the stub: the answer has to arrive unchanged and exactly once.
TEST_F(LocalApiProviderTest, ServesClientsThroughAnApiStub) {
  ASSERT_TRUE(provider_->Register(MakeTestInterface("svc", {{"get", AnswerWith("via stub")}})));
  const auto stub = Kestro::Stub::AsyncApiStub::GetInstance(provider_);
  stub->Invoke(MakeMethodId("svc", "get"), nullptr, nullptr, caller_.Callback());
  ASSERT_EQ(caller_.answers.size(), 1u);
  EXPECT_EQ(caller_.OutputText(0), "\"via stub\"");
}

}  // namespace
