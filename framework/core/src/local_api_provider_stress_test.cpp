// The in-process provider under concurrent invokes, answers from other threads,
// registration changes and shared activations.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "framework/core/src/test_api_method.hpp"

namespace {

using Kestro::Progress;
using Kestro::Core::AsyncActivation;
using Kestro::Core::AsyncApiResultCb;
using Kestro::Core::MethodResult;
using Kestro::Data::DataValue;
using Kestro::Data::IntegerValue;
using Kestro::Data::StringValue;
using Kestro::Provider::LocalApiProvider;
using Kestro::Testing::MakeMethodId;
using Kestro::Testing::MakeTestInterface;

// Together 16 × 1000 = 16000 calls, numbered from 0. The number is also the input, so its
// remainder by 3 picks how the call is answered.
constexpr int kCallerThreads = 16;
constexpr int kCallsPerThread = 1000;
constexpr int kWorkers = 4;

// Callbacks handed over to worker threads, which answer them later.
class Backlog {
 public:
  struct Item {
    // True has the worker answer twice; false has it only let go of the callback.
    bool answer;
    AsyncApiResultCb result;
  };

  void Push(bool answer, const AsyncApiResultCb& result) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      pending_.push_back(Item{answer, result});
    }
    // Notified after the lock is released, so the woken worker does not run straight into a held
    // mutex.
    ready_.notify_one();
  }
  // False once closed and drained.
  bool Pop(Item& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also covers a Push or Close that came before this wait, whose notification
    // nobody heard.
    ready_.wait(lock, [this] { return closed_ || !pending_.empty(); });
    // Tests the queue and not closed_, so items still pending at Close are handed out before
    // workers are told to end.
    if (pending_.empty()) return false;
    out = std::move(pending_.front());
    pending_.pop_front();
    return true;
  }
  void Close() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    // Wakes all waiting workers, since each has to see closed_ for its join to return.
    ready_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Item> pending_;
  bool closed_ = false;
};

TEST(LocalApiProviderStressTest, ConcurrentInvokesGetExactlyOneFinalAnswerEach) {
  const auto provider = LocalApiProvider::GetInstance();
  Backlog backlog;

  // The input says how to answer: 0 at once, 1 later from a worker (twice, the second
  // dropped), 2 never (the worker drops the callback: abandoned).
  ASSERT_TRUE(provider->Register(MakeTestInterface(
      "svc", {{"run", [&backlog](const std::shared_ptr<const DataValue>& input,
                                 const std::shared_ptr<AsyncActivation>& activation,
                                 const AsyncApiResultCb& result) {
                 activation->resourceId("task");
                 const auto localizer = activation->requestLocalizer();
                 EXPECT_NE(localizer.localizer, nullptr);
                 const auto mode = std::static_pointer_cast<const IntegerValue>(input)->value() % 3;
                 // Given before the callback is handed over, so no worker can end the call first
                 // and cause this progress to be dropped. The check for exactly one progress per
                 // call rests on this order.
                 result(nullptr, Progress(0, 2, 1), {});
                 if (mode == 0) {
                   result(MethodResult::GetInstance(StringValue::GetInstance("done")),
                          Progress::complete(), {});
                 } else {
                   backlog.Push(mode == 1, result);
                 }
               }}})));

  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&backlog] {
      // The item outlives each round of the loop, so its callback must be emptied by hand below.
      // Otherwise an unanswered call would stay open while the worker waits in Pop.
      Backlog::Item item{false, AsyncApiResultCb()};
      while (backlog.Pop(item)) {
        if (item.answer) {
          item.result(MethodResult::GetInstance(StringValue::GetInstance("late")),
                      Progress::complete(), {});
          item.result(MethodResult::GetTerminationInstance(), Progress::complete(), {});
        }
        item.result = AsyncApiResultCb();  // the last copy of a call left unanswered
      }
    });
  }

  // Registration changes and reads while calls run.
  std::atomic<bool> stop{false};
  // Works on a name of its own, so "svc" stays registered while the map that Invoke searches keeps
  // changing.
  std::thread registrar([&] {
    while (!stop.load()) {
      provider->Register(MakeTestInterface("other", {}));
      provider->GetInterfaceIdentifiers();
      provider->Unregister("other");
    }
  });

  const auto shared = AsyncActivation::GetInstance();
  std::thread activationWriter([&] {
    while (!stop.load()) {
      shared->resourceId("caller");
      shared->localizer(std::make_shared<const Kestro::L10n::Localizer>());
    }
  });

  const int totalCalls = kCallerThreads * kCallsPerThread;
  // One slot per call, sized once because atomics cannot be moved. The callback counts a non-null
  // result in finals and a null one in progress.
  std::vector<std::atomic<int>> finals(totalCalls);
  std::vector<std::atomic<int>> progress(totalCalls);
  const auto stub = Kestro::Stub::AsyncApiStub::GetInstance(provider);

  std::vector<std::thread> callers;
  for (int t = 0; t < kCallerThreads; ++t) {
    callers.emplace_back([&, t] {
      const auto method = MakeMethodId("svc", "run");
      for (int i = 0; i < kCallsPerThread; ++i) {
        // Gives each call its own number: thread 2 at i = 5 makes call 2005, whose remainder by 3
        // is 1, so a worker answers it late and twice.
        const int call = t * kCallsPerThread + i;
        stub->Invoke(method, IntegerValue::GetInstance(call), i % 2 == 0 ? shared : nullptr,
                     AsyncApiResultCb([&finals, &progress, call](
                                          const std::shared_ptr<const MethodResult>& result,
                                          const Progress&, AsyncApiResultCb::Continuation&&) {
                       (result ? finals : progress)[call].fetch_add(1);
                     }));
      }
    });
  }
  // The order matters. Once the callers are joined nothing more is pushed, so Close lets the
  // workers drain the backlog and end, and only then are the counts final. The registrar and the
  // activation writer stop last, to keep interfering until every call is answered.
  for (auto& caller : callers) caller.join();
  backlog.Close();
  for (auto& worker : workers) worker.join();
  stop.store(true);
  registrar.join();
  activationWriter.join();

  // Asserts rather than expects, so one broken call ends the test instead of printing up to 16000
  // failures.
  for (int call = 0; call < totalCalls; ++call) {
    ASSERT_EQ(finals[call].load(), 1) << "call " << call;
    ASSERT_EQ(progress[call].load(), 1) << "call " << call;
  }
  // The second answers to calls 1, 4, 7 and so on must have been counted as dropped.
  EXPECT_GT(provider->droppedAnswers(), 0u);
}

}  // namespace
