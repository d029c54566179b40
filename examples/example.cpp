// Both ends of the two services in one process: an in-memory tasks service and a session
// service are bound with the binders and registered with the in-process provider, then
// driven through the client stubs as a remote caller would drive them.
//
// The tasks service answers "get" at once and "list" and "cancel" later, from a worker
// thread; "cancel" moves a running task to a final state.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>
#include <ostra/session.hpp>
#include <ostra/task.hpp>
#include <ostra/tasks.hpp>

namespace {

namespace Std = Com::Tarnwick::Kestro::Std;
namespace Task = Com::Tarnwick::Ostra::Task;
namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;
namespace SessionSvc = Com::Tarnwick::Ostra::SessionSvc;
using ActivationPtr = std::shared_ptr<Kestro::Core::AsyncActivation>;
// A method answers through such a handle: calling it with a value delivers that value, and error()
// delivers a failure instead. Handles are copied into posted jobs, so an answer may come after the
// method has returned.
template <class T>
using Result = Kestro::AsyncResult<T, Kestro::AsyncResultTerminateCbPolicy>;
using TaskPtr = std::shared_ptr<const Task::Info>;
using TasksMap = std::map<std::string, TaskPtr>;

// Counts from a fixed instant, so the printed program does not depend on the clock. At(42) lies
// 2,520,000 ms after At(0). The LL suffix makes the product 64 bits wide; as a 32-bit int it would
// overflow from 35,792 minutes on.
Kestro::DateTime At(int minutes) {
  return Kestro::DateTime::FromMilliseconds(1798269205000 + minutes * 60000LL);
}

std::shared_ptr<const Std::LocalizableMessage> Text(const std::string& text) {
  return std::make_shared<const Std::LocalizableMessage>("com.example.text", text,
                                                         std::list<std::string>{});
}

// The total is fixed at 100, so ProgressOf(40) is printed as "40 of 100 blocks copied".
Kestro::OptionalPtr<const Task::Progress> ProgressOf(std::int64_t completed) {
  return std::make_shared<const Task::Progress>(100, completed, Text("blocks copied"));
}

// Runs posted jobs one after the other on its own thread, until it is destroyed.
class Worker {
 public:
  Worker() : thread_([this] { Run(); }) {}
  // The empty job goes to the end of the queue, so jobs posted earlier still run before Run
  // returns. The join is required: destroying a thread that is still joinable terminates the
  // process.
  ~Worker() {
    Post(nullptr);
    thread_.join();
  }
  // The thread holds this, so the object must stay at its address for as long as it lives.
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // May be called from any thread, also from within a job. An empty function is the stop signal,
  // so callers must not post one as work.
  void Post(std::function<void()> job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers spurious wakeups and also a job posted before this thread began to
        // wait.
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      if (!job) return;
      // Runs with the mutex free, so that others can post meanwhile. An exception that left a job
      // would end the process, as nothing on this thread catches it.
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  // Declared last because it starts running in its initializer and uses the three members above,
  // which must exist by then.
  std::thread thread_;
};

// The tasks of one storage service, in memory.
class InMemoryTasks : public TasksSvc::AsyncServiceInterface {
 public:
  // Fills the map without the lock, since no other thread knows the object yet.
  explicit InMemoryTasks(Worker& worker) : worker_(worker) {
    Add("backup-1", Task::Status::SUCCEEDED, "Back up the archive",
        [](Task::Info& info) { info.startTime(At(0)).endTime(At(42)).progress(ProgressOf(100)); });
    Add("copy-2", Task::Status::RUNNING, "Copy the archive to the second site",
        [](Task::Info& info) { info.startTime(At(50)).progress(ProgressOf(40)); });
    // With nothing filled in, this task has no start time and no progress, and PrintTask leaves
    // out the part in parentheses.
    Add("report-3", Task::Status::PENDING, "Send the weekly report", [](Task::Info&) {});
  }

  void Get(const std::string& task, const Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
           const ActivationPtr&, const Result<TaskPtr>& result) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = tasks_.find(task);
    if (found == tasks_.end()) {
      // An unknown id is answered with an error, never with a null task; "nightly-9" in main takes
      // this path.
      result.error(Kestro::Data::ErrorValue::GetInstance(
          "com.tarnwick.kestro.std.errors.not_found",
          {Kestro::BaseMessage("com.example.task.unknown", "There is no task '" + task + "'.",
                               {task})}));
      return;
    }
    result(found->second);
  }

  // Answered from the worker: only the tasks whose status the filter names.
  void List(const Kestro::OptionalPtr<const TasksSvc::FilterSpec>& filter,
            const Kestro::OptionalPtr<const TasksSvc::GetSpec>&, const ActivationPtr&,
            const Result<TasksMap>& result) override {
    // The filter and the handle are captured by copy because the references end when List returns.
    // The job keeps a plain this, so the object must live until the job has run.
    worker_.Post([this, filter, result] {
      TasksMap listed;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& entry : tasks_) {
          // No filter, or a filter without a status set, lets every task through, while an empty
          // set lets none through. With RUNNING and PENDING, copy-2 and report-3 stay and backup-1
          // drops out.
          if (!filter || !filter->status() || filter->status()->count(entry.second->status()) > 0) {
            // Copies the id and the shared pointer, not the task itself.
            listed.insert(entry);
          }
        }
      }
      result(listed);
    });
  }

  // Answered from the worker: a running task fails as cancelled; any other task is left
  // alone.
  void Cancel(const std::string& task, const ActivationPtr&,
              const Result<Kestro::Void>& result) override {
    worker_.Post([this, task, result] {
      // A unique_lock, because both outcomes release it before they answer: a receiver that calls
      // the service again from its callback would otherwise block on this mutex.
      std::unique_lock<std::mutex> lock(mutex_);
      const auto found = tasks_.find(task);
      // The test for end() must come first, as the second operand dereferences found. Unknown ids
      // and tasks that are not running get the same error.
      if (found == tasks_.end() ||
          std::string(Kestro::enumToString(found->second->status())) != "RUNNING") {
        lock.unlock();
        result.error(Kestro::Data::ErrorValue::GetInstance(
            "com.tarnwick.kestro.std.errors.not_allowed_in_current_state",
            {Kestro::BaseMessage("com.example.task.not.running",
                                 "Task '" + task + "' is not running.", {task})}));
        return;
      }
      // Stored tasks are const and may be shared with earlier answers, so the change is made on a
      // copy. What is not set again is kept: copy-2 ends as FAILED, still with 40 of 100.
      Task::Info cancelled(*found->second);
      cancelled.status(Task::Status::FAILED)
          .endTime(At(61))
          .error(Kestro::Data::DynamicError(
              Kestro::Data::StructValue::GetInstance("com.example.cancelled")));
      // Swaps the pointer in the map; a caller that got the task earlier keeps the old state
      // unchanged.
      found->second = std::make_shared<const Task::Info>(std::move(cancelled));
      lock.unlock();
      result(Kestro::Void());
    });
  }

 private:
  template <class Fill>
  void Add(const std::string& id, Task::Status status, const std::string& what, Fill fill) {
    // The task can be changed only until it is stored as const, so fill gets its chance here.
    // emplace does not overwrite: a second task with the same id would be dropped.
    Task::Info info(Text(what), "com.example.storage", "archive", status, true);
    fill(info);
    tasks_.emplace(id, std::make_shared<const Task::Info>(std::move(info)));
  }

  // Not owned; the worker must outlive this object.
  Worker& worker_;
  // Guards tasks_, which Get reads on the caller's thread while List and Cancel use it on the
  // worker's.
  std::mutex mutex_;
  TasksMap tasks_;
};

// Answers each call at once with fixed values and keeps no state, so it needs neither a lock nor
// the worker.
class Sessions : public SessionSvc::AsyncServiceInterface {
 public:
  void Create(const ActivationPtr&, const Result<Kestro::SecretString>& result) override {
    result(Kestro::SecretString("c2Vzc2lvbi0x"));
  }
  void Delete(const ActivationPtr&, const Result<Kestro::Void>& result) override {
    result(Kestro::Void());
  }
  void Get(const ActivationPtr&,
           const Result<std::shared_ptr<const SessionSvc::Info>>& result) override {
    result(std::make_shared<const SessionSvc::Info>("operator@example.com", At(0), At(480)));
  }
};

// A result handle, and a wait for its final answer (the worker may deliver it later).
template <class T>
class Answer {
 public:
  Result<T> handle() {
    // The callback shares ownership of the promise, so a late answer still finds it when the
    // Answer itself is gone.
    auto promise = promise_;
    return Result<T>([promise](const boost::optional<T>& value,
                               const std::shared_ptr<const Kestro::Data::ErrorValue>& error,
                               const Kestro::Progress&) {
      // A call with neither value nor error only reports progress and is passed over. A promise
      // can be set once, a second time throws, so one Answer serves one call.
      if (value || error) promise->set_value({value, error});
    });
  }

  // Prints the error and returns false when the call failed.
  bool Wait(T& value) {
    // Blocks until the final answer and empties the future, so Wait may be called only once per
    // Answer.
    const auto outcome = future_.get();
    if (outcome.second) {
      std::cout << "  error " << outcome.second->errorType() << "\n";
      for (const auto& message : outcome.second->messages()) {
        std::cout << "    " << message.defaultMessage << "\n";
      }
      return false;
    }
    // Without an error there must be a value, since the callback stores nothing otherwise. On
    // failure the caller's variable stays untouched.
    value = *outcome.first;
    return true;
  }

 private:
  using Outcome = std::pair<boost::optional<T>, std::shared_ptr<const Kestro::Data::ErrorValue>>;
  std::shared_ptr<std::promise<Outcome>> promise_ = std::make_shared<std::promise<Outcome>>();
  // Must follow promise_, from which it is initialized.
  std::future<Outcome> future_ = promise_->get_future();
};

// The description must be set, as it is dereferenced unchecked; progress is optional, but needs a
// message when present. The widths pad the id to 10 and the status to 11 characters.
void PrintTask(const std::string& id, const Task::Info& info) {
  std::cout << "  " << std::left << std::setw(10) << id << std::setw(11)
            << Kestro::enumToString(info.status()) << info.description()->defaultMessage();
  if (info.progress()) {
    std::cout << " (" << info.progress()->completed() << " of " << info.progress()->total() << " "
              << info.progress()->message()->defaultMessage() << ")";
  }
  std::cout << "\n";
}

void GetAndPrint(TasksSvc::AsyncServiceStub& tasks, const std::string& id) {
  std::cout << "tasks \"get\" " << id << "\n";
  Answer<TaskPtr> got;
  tasks.Get(id, nullptr, nullptr, got.handle());
  TaskPtr task;
  if (got.Wait(task)) PrintTask(id, *task);
}

}  // namespace

int main() {
  // Declared first and so destroyed last, because the tasks service below holds a reference to it.
  Worker worker;
  const auto provider = Kestro::Provider::LocalApiProvider::GetInstance();
  provider->Register(
      TasksSvc::AsyncServiceBinder::BindImplementation(std::make_shared<InMemoryTasks>(worker)));
  provider->Register(
      SessionSvc::AsyncServiceBinder::BindImplementation(std::make_shared<Sessions>()));

  const auto apiStub = Kestro::Stub::AsyncApiStub::GetInstance(provider);
  const auto session = SessionSvc::AsyncServiceStub::GetInstance(apiStub);
  const auto tasks = TasksSvc::AsyncServiceStub::GetInstance(apiStub);

  std::cout << "session \"create\"\n";
  Answer<Kestro::SecretString> created;
  session->Create(nullptr, created.handle());
  Kestro::SecretString token;
  if (created.Wait(token))
    std::cout << "  token " << token << " (" << token.value().size() << " characters)\n";

  std::cout << "tasks \"list\", running or pending\n";
  TasksSvc::FilterSpec filter;
  filter.status(std::set<Task::Status>{Task::Status::RUNNING, Task::Status::PENDING});
  Answer<TasksMap> listed;
  tasks->List(std::make_shared<const TasksSvc::FilterSpec>(filter), nullptr, nullptr,
              listed.handle());
  TasksMap found;
  if (listed.Wait(found)) {
    // The map is ordered by id, so copy-2 is printed before report-3.
    for (const auto& entry : found) PrintTask(entry.first, *entry.second);
  }

  GetAndPrint(*tasks, "backup-1");

  std::cout << "tasks \"cancel\" copy-2\n";
  Answer<Kestro::Void> cancelled;
  tasks->Cancel("copy-2", nullptr, cancelled.handle());
  Kestro::Void done;
  // The wait also fixes the order: "get" is answered at once, and without waiting it could still
  // show copy-2 as RUNNING.
  if (cancelled.Wait(done)) std::cout << "  cancelled\n";
  GetAndPrint(*tasks, "copy-2");

  GetAndPrint(*tasks, "nightly-9");

  // The stubs convert only what they can send. A peer that sends tasks "get" without its
  // task is refused by the provider before the implementation sees the call.
  std::cout << "tasks \"get\" from a peer that leaves out the task\n";
  const Kestro::Core::AsyncApiResultCb answer(
      [](const std::shared_ptr<const Kestro::Core::MethodResult>& result, const Kestro::Progress&,
         Kestro::Core::AsyncApiResultCb::Continuation&&) {
        // Only a failed result is printed; a call without a result or with a successful one passes
        // silently.
        if (!result || result->success()) return;
        std::cout << "  error " << result->error()->errorType() << "\n";
        for (const auto& message : result->error()->messages()) {
          std::cout << "    " << message.defaultMessage << "\n";
        }
      });
  // Goes past the tasks stub, whose Get cannot be called without an id, and names the interface
  // and method itself. The struct value bears the name of the input type but has no fields, so
  // "task" is missing.
  apiStub->Invoke(Kestro::Core::MethodIdentifier::GetInstance(
                      std::make_shared<const Kestro::Core::InterfaceIdentifier>(
                          Kestro::Data::TypeInfo<TasksSvc::AsyncServiceInterface>::name()),
                      TasksSvc::GetMethod::methodName()),
                  Kestro::Data::StructValue::GetInstance(
                      Kestro::Data::TypeInfo<TasksSvc::GetMethod::Input>::name()),
                  nullptr, answer);
  return 0;
}
