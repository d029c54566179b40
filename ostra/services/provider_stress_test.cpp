// Both roads under load: many client threads call the six operations through one stub
// per service and one in-process provider, while the implementations answer half of the
// calls from a worker pool. Run under ThreadSanitizer (ctest --preset tsan).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "framework/core/src/test_watchdog.hpp"
#include "ostra/services/session/async_service_binder.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "tests/stress/barrier.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::OptionalPtr;
using ::Kestro::Progress;
using ::Kestro::Data::ErrorValue;
using ActivationPtr = std::shared_ptr<::Kestro::Core::AsyncActivation>;
template <class T>
using Result = ::Kestro::AsyncResult<T, ::Kestro::AsyncResultTerminateCbPolicy>;
using TaskPtr = std::shared_ptr<const Task::Info>;
using TasksMap = std::map<std::string, TaskPtr>;
using SessionInfoPtr = std::shared_ptr<const SessionSvc::Info>;

// Sixteen threads with 10000 calls each make 160000 calls, enough to keep the pool and the clients
// busy at the same time.
constexpr int kClientThreads = 16;
constexpr int kCallsPerThread = 10000;
constexpr int kWorkers = 4;

// A fixed pool of threads that run posted jobs in order.
class WorkerPool {
 public:
  explicit WorkerPool(int size) {
    for (int i = 0; i < size; ++i) threads_.emplace_back([this] { Run(); });
  }
  // Finishes the queued jobs before it returns: a worker leaves its loop only when the queue is
  // empty. The flag changes under the mutex, so a worker about to sleep cannot miss it.
  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Post(std::function<void()> job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // The wait also ends for a non-empty queue, so an empty one here means that the pool is
        // stopping.
        if (jobs_.empty()) return;
        // Jobs are taken in posting order, but with several workers they overlap and may finish in
        // another order.
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without the lock, so other workers can go on and a job may post another. The job
      // object dies at the end of this round of the loop, which releases what it captured before
      // the worker waits again.
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // Declared last, so the mutex, the queue and the flag exist before the constructor starts a
  // thread that uses them.
  std::vector<std::thread> threads_;
};

// Answers every other call at once and the rest from the pool, after a progress update.
class Answerer {
 public:
  // Keeps a reference, so the pool has to outlive the answerer and whoever owns it.
  explicit Answerer(WorkerPool& pool) : pool_(pool) {}

  template <class T>
  void Answer(const Result<T>& result, T value) {
    // fetch_add gives the number before the addition: calls 0, 2, 4 are answered on the caller's
    // thread and calls 1, 3, 5 go to the pool. For n calls that makes n / 2 progress updates,
    // rounded down. The counter needs no ordering with other memory.
    if (next_.fetch_add(1, std::memory_order_relaxed) % 2 == 0) {
      result(value);
      return;
    }
    // Captures copies, because Answer and the client's call may have returned before a worker gets
    // to the job. The update Progress(0, 2, 1) is not final, as 1 differs from 2, so the value can
    // still follow.
    pool_.Post([result, value] {
      result.progress(Progress(0, 2, 1));
      result(value);
    });
  }

 private:
  WorkerPool& pool_;
  std::atomic<std::uint64_t> next_{0};
};

Task::Info SmallTask() {
  Task::Info info(std::make_shared<const Com::Tarnwick::Kestro::Std::LocalizableMessage>(
                      "com.example.work", "Working", std::list<std::string>{}),
                  "com.example.service", "work", Task::Status::PENDING, true);
  return info;
}

class StressTasks : public TasksSvc::AsyncServiceInterface {
 public:
  explicit StressTasks(WorkerPool& pool)
      : answerer_(pool), task_(std::make_shared<const Task::Info>(SmallTask())) {}

  void Get(const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
           const Result<TaskPtr>& result) override {
    answerer_.Answer(result, task_);
  }
  void List(const OptionalPtr<const TasksSvc::FilterSpec>&,
            const OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
            const Result<TasksMap>& result) override {
    // The map is new for each call, while both entries point to the one task shared by all
    // answers; it is const, so threads can read it together.
    answerer_.Answer(result, TasksMap{{"a", task_}, {"b", task_}});
  }
  void Cancel(const std::string&, const ActivationPtr&,
              const Result<::Kestro::Void>& result) override {
    answerer_.Answer(result, ::Kestro::Void());
  }

 private:
  Answerer answerer_;
  const TaskPtr task_;
};

class StressSession : public SessionSvc::AsyncServiceInterface {
 public:
  explicit StressSession(WorkerPool& pool)
      : answerer_(pool),
        info_(std::make_shared<const SessionSvc::Info>(
            "someone@example.com", ::Kestro::DateTime::FromMilliseconds(1000),
            ::Kestro::DateTime::FromMilliseconds(2000))) {}

  void Create(const ActivationPtr&, const Result<::Kestro::SecretString>& result) override {
    answerer_.Answer(result, ::Kestro::SecretString("token"));
  }
  void Delete(const ActivationPtr&, const Result<::Kestro::Void>& result) override {
    answerer_.Answer(result, ::Kestro::Void());
  }
  void Get(const ActivationPtr&, const Result<SessionInfoPtr>& result) override {
    answerer_.Answer(result, info_);
  }

 private:
  Answerer answerer_;
  const SessionInfoPtr info_;
};

// Counts the final answers that reach the clients, and the errors among them.
struct Tally {
  // Changed under the mutex, though atomic, because WaitFor sleeps on it; the other two counters
  // are not waited for.
  std::atomic<std::uint64_t> finals{0};
  std::atomic<std::uint64_t> errors{0};
  std::atomic<std::uint64_t> progress{0};
  std::mutex mutex;
  std::condition_variable done;

  // Makes a client handle that counts instead of storing. It captures a plain this, so the tally
  // must outlive every handle that can still deliver.
  template <class T>
  Result<T> Handle() {
    return Result<T>([this](const boost::optional<T>& value,
                            const std::shared_ptr<const ::Kestro::Data::ErrorValue>& error,
                            const Progress&) {
      if (!value && !error) {
        progress.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      // Counted before the final, so once the waiter sees the full number of finals their errors
      // are included. Progress is counted in time as well, since the pool sends it before the
      // value.
      if (error) errors.fetch_add(1, std::memory_order_relaxed);
      {
        // With the lock held, the count cannot change between the waiter's test and its sleep,
        // which would lose the wakeup.
        const std::lock_guard<std::mutex> lock(mutex);
        finals.fetch_add(1, std::memory_order_relaxed);
      }
      done.notify_all();
    });
  }

  bool WaitFor(std::uint64_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    // Gives false when five minutes pass without enough answers, so a lost answer fails the test
    // instead of hanging it.
    return done.wait_for(lock, std::chrono::minutes(5), [&] { return finals.load() >= count; });
  }
};

TEST(ProviderStressTest, ManyClientsOneStubOneProvider) {
  // Declared before the pool, so it is destroyed after it: the pool's destructor joins the
  // workers, one of which may still be inside a handle when WaitFor returns.
  Tally tally;
  WorkerPool pool(kWorkers);
  const auto provider = ::Kestro::Provider::LocalApiProvider::GetInstance();
  ASSERT_TRUE(provider->Register(
      TasksSvc::AsyncServiceBinder::BindImplementation(std::make_shared<StressTasks>(pool))));
  ASSERT_TRUE(provider->Register(
      SessionSvc::AsyncServiceBinder::BindImplementation(std::make_shared<StressSession>(pool))));
  const auto apiStub = ::Kestro::Stub::AsyncApiStub::GetInstance(provider);
  const auto tasks = TasksSvc::AsyncServiceStub::GetInstance(apiStub);
  const auto session = SessionSvc::AsyncServiceStub::GetInstance(apiStub);
  const auto spec = std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true));

  std::vector<std::thread> clients;
  for (int t = 0; t < kClientThreads; ++t) {
    // The thread number is copied because the loop changes it. The rest is captured by reference
    // and stays valid until the join below.
    clients.emplace_back([&, t] {
      for (int i = 0; i < kCallsPerThread; ++i) {
        // Shifts the sequence by the thread number, so that threads start on different operations:
        // thread 0 with tasks "get", thread 1 with "list", and thread 6 with "get" again.
        switch ((i + t) % 6) {
          case 0:
            tasks->Get("task-" + std::to_string(i), spec, nullptr, tally.Handle<TaskPtr>());
            break;
          case 1:
            tasks->List(nullptr, spec, nullptr, tally.Handle<TasksMap>());
            break;
          case 2:
            tasks->Cancel("task-" + std::to_string(i), nullptr, tally.Handle<::Kestro::Void>());
            break;
          case 3:
            session->Create(nullptr, tally.Handle<::Kestro::SecretString>());
            break;
          case 4:
            session->Delete(nullptr, tally.Handle<::Kestro::Void>());
            break;
          default:
            session->Get(nullptr, tally.Handle<SessionInfoPtr>());
            break;
        }
      }
    });
  }
  for (auto& client : clients) client.join();

  const std::uint64_t calls = std::uint64_t{kClientThreads} * kCallsPerThread;
  // Joining the clients is not enough, because about half of the answers come from the pool and
  // may still be on their way.
  ASSERT_TRUE(tally.WaitFor(calls));
  // WaitFor is content with more than the expected number, so the equality catches a call that was
  // counted twice.
  EXPECT_EQ(tally.finals.load(), calls);
  EXPECT_EQ(tally.errors.load(), 0u);
  // Each implementation sends every other call, from its second on, through the pool.
  std::uint64_t tasksCalls = 0;
  for (int t = 0; t < kClientThreads; ++t) {
    // Ten thousand calls are 1666 full rounds of six and four more, so thread 0 makes 4998 + 3 =
    // 5001 tasks calls. Over sixteen threads the sum is 79999, which leaves 80001 session calls.
    for (int i = 0; i < kCallsPerThread; ++i) tasksCalls += (i + t) % 6 < 3 ? 1 : 0;
  }
  // Each service has a counter of its own, so each half is rounded down separately: 39999 + 40000
  // = 79999, where half of the 160000 calls together would give 80000.
  EXPECT_EQ(tally.progress.load(), tasksCalls / 2 + (calls - tasksCalls) / 2);
  EXPECT_EQ(provider->droppedAnswers(), 0u);
}

// Keeps every "get" pending; "cancel" answers, then ends that task's pending "get" with an
// error through the kept handle, outside its own lock.
class CancellingTasks : public TasksSvc::AsyncServiceInterface {
 public:
  void Get(const std::string& task, const OptionalPtr<const TasksSvc::GetSpec>&,
           const ActivationPtr&, const Result<TaskPtr>& result) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Keeps a copy of the handle and gives no answer. emplace does not replace an entry, so a
    // second pending call needs another task name.
    pending_.emplace(task, result);
  }
  void List(const OptionalPtr<const TasksSvc::FilterSpec>&,
            const OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
            const Result<TasksMap>& result) override {
    result(TasksMap());
  }
  void Cancel(const std::string& task, const ActivationPtr&,
              const Result<::Kestro::Void>& result) override {
    // The cancel call is answered first, and with success even when no "get" is pending under that
    // name.
    result(::Kestro::Void());
    boost::optional<Result<TaskPtr>> cancelled;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      const auto found = pending_.find(task);
      if (found == pending_.end()) return;
      // Moved out before the erase, so the handle lives on in the local after its entry is gone
      // and can be used once the lock is released.
      cancelled = std::move(found->second);
      pending_.erase(found);
    }
    // This may run the client's callback on the current thread. With mutex_ still held, a callback
    // that calls the service again would block on it.
    cancelled->error(::Kestro::Data::ErrorValue::GetInstance(::Kestro::Core::kNotFoundError));
  }

  // A copy of the pending handle of task, to answer through on another thread.
  Result<TaskPtr> PendingCopy(const std::string& task) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The copy is made while the lock is still held. A task that is not pending makes at throw
    // std::out_of_range.
    return pending_.at(task);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, Result<TaskPtr>> pending_;
};

// Two calls whose progress callbacks cancel each other's task, the two progress updates
// given on two threads at once: each thread is inside its call's progress callback while
// the other ends that call. Neither may wait for the other's callback; each call ends
// once, after its progress callback returned.
TEST(ProviderStressTest, CallsThatEndEachOtherFromTwoThreads) {
  constexpr int kRounds = 300;
  const auto tasks = std::make_shared<CancellingTasks>();
  const auto provider = ::Kestro::Provider::LocalApiProvider::GetInstance();
  ASSERT_TRUE(provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks)));
  const auto stub =
      TasksSvc::AsyncServiceStub::GetInstance(::Kestro::Stub::AsyncApiStub::GetInstance(provider));
  // Both barriers serve all rounds: start lines up the two threads before they send progress,
  // inside lines up the two callbacks before they cancel.
  Testing::SpinBarrier start(2);
  Testing::SpinBarrier inside(2);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // The round number keeps names unique, for example "a-7" and "b-7" in round 7.
    const std::string names[2] = {"a-" + std::to_string(round), "b-" + std::to_string(round)};
    std::atomic<int> getFinals[2] = {{0}, {0}};
    std::atomic<int> cancelFinals{0};
    std::atomic<int> cancelErrors{0};
    for (int i = 0; i < 2; ++i) {
      // Each call is to end the other one: the callback of names[0] cancels names[1], and the
      // reverse.
      const std::string other = names[1 - i];
      stub->Get(names[i], nullptr, nullptr,
                Result<TaskPtr>([&, i, other](const boost::optional<TaskPtr>& value,
                                              const std::shared_ptr<const ErrorValue>& error,
                                              const Progress&) {
                  // The final answer is counted and returns at once. Going on from here would wait
                  // at the barrier for a partner that does not come.
                  if (value || error) {
                    getFinals[i].fetch_add(1);
                    return;
                  }
                  // Both progress callbacks run before either cancels.
                  inside.Wait();
                  stub->Cancel(
                      other, nullptr,
                      Result<::Kestro::Void>([&](const boost::optional<::Kestro::Void>&,
                                                 const std::shared_ptr<const ErrorValue>& e,
                                                 const Progress&) {
                        cancelFinals.fetch_add(1);
                        if (e) cancelErrors.fetch_add(1);
                      }));
                }));
    }
    // Taken before the threads start, because a cancel removes the entry and PendingCopy would
    // then throw.
    const Result<TaskPtr> copies[2] = {tasks->PendingCopy(names[0]), tasks->PendingCopy(names[1])};
    {
      // The inner scope covers the threads and their joins, so the watchdog is gone before the
      // counts are checked.
      const ::Kestro::Testing::Watchdog watchdog("round " + std::to_string(round));
      std::thread threads[2];
      for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
          start.Wait();
          // Not final, as 1 differs from 2, so it reaches the client's callback as progress. That
          // callback then cancels the other task on this thread.
          copies[i].progress(Progress(0, 2, 1));
        });
      }
      for (std::thread& thread : threads) thread.join();
    }
    // The counts are read right after the joins, so the final answers of all four calls must have
    // been delivered by the two threads before they ended.
    EXPECT_EQ(getFinals[0].load(), 1);
    EXPECT_EQ(getFinals[1].load(), 1);
    EXPECT_EQ(cancelFinals.load(), 2);
    EXPECT_EQ(cancelErrors.load(), 0);
  }
  EXPECT_EQ(provider->droppedAnswers(), 0u);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
