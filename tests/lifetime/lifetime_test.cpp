// What hosts do at the edges of a lifetime: static objects built before main that answer,
// call, format and unregister from their destructors at exit; a thread-local object that
// converts at thread exit; callbacks that release or replace the object their answer is
// delivered through; a call ended by a complete progress.
//
// Each case runs in a child process that ends with std::exit, so that the process's static
// and thread-local destructors run as they do when a host ends, and a crash fails the case,
// not the program. A case prints its marker when everything it checks held, after the last
// destructor it exercises; anything else it prints names what went wrong.
//
// Nothing in this file touches the libraries before main: their objects made on first use
// are made after the static objects below, and so destroyed before them, as in a host.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/messages/format.hpp>
#include <kestro/provider/api_method.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/services/session/async_service_binder.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "testing/conversion.hpp"
#include "testing/provider.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::OptionalPtr;
using ::Kestro::Progress;
using ::Kestro::Data::ErrorValue;
using ::Kestro::Provider::LocalApiProvider;
using ::Kestro::Stub::AsyncApiStub;
using Testing::ActivationPtr;
using Testing::Result;
using Testing::ScriptedSession;
using Testing::ScriptedTasks;
using Testing::TaskPtr;
using Testing::TasksResultMap;
using ResultCb = ::Kestro::Provider::AsyncApiMethod::ResultCb;
using ErrorPtr = std::shared_ptr<const ErrorValue>;

void Say(const std::string& text) {
  std::fputs((text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// Counts the final answers that a caller's handle hears.
template <class T = TaskPtr>
Result<T> CountingHandle(int& finals) {
  return Result<T>(
      [&finals](const boost::optional<T>& value, const ErrorPtr& error, const Progress&) {
        if (value || error) ++finals;
      });
}

std::string TasksServiceName() {
  return ::Kestro::Data::TypeInfo<TasksSvc::AsyncServiceInterface>::name();
}

// A tasks service kept by a host with static storage. At exit it answers one pending call
// with a value and one with an error, drops the third (the caller hears it abandoned), and
// unregisters.
class StaticTasksHost {
 public:
  StaticTasksHost() = default;
  StaticTasksHost(const StaticTasksHost&) = delete;
  StaticTasksHost& operator=(const StaticTasksHost&) = delete;

  void Start() {
    tasks_ = std::make_shared<ScriptedTasks>();
    tasks_->get = [this](const std::string& task, const OptionalPtr<const TasksSvc::GetSpec>&,
                         const ActivationPtr&, const Result<TaskPtr>& result) {
      if (task == "now") {
        result(Testing::ValidTask(task));
      } else {
        pending_.push_back(result);
      }
    };
    provider_ = LocalApiProvider::GetInstance();
    provider_->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks_));
    stub_ = TasksSvc::AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider_));
    // One call answered at once, as a host answers while it runs: what the libraries make
    // on first use is made now, after this object.
    for (const char* task : {"now", "one", "two", "three"}) {
      stub_->Get(task, nullptr, nullptr, CountingHandle(finals_));
    }
  }

  ~StaticTasksHost() {
    if (!provider_) return;
    pending_.at(0)(Testing::ValidTask("one"));
    pending_.at(1).error(ErrorValue::GetInstance(::Kestro::Core::kNotFoundError));
    pending_.clear();
    const bool unregistered = provider_->Unregister(TasksServiceName());
    if (finals_ == 4 && unregistered) Say("host finished at exit");
  }

 private:
  std::shared_ptr<ScriptedTasks> tasks_;
  std::shared_ptr<LocalApiProvider> provider_;
  std::shared_ptr<TasksSvc::AsyncServiceStub> stub_;
  std::vector<Result<TaskPtr>> pending_;
  int finals_ = 0;
};

// A client with static storage that cancels a task and logs out in its destructor.
class StaticClient {
 public:
  StaticClient() = default;
  StaticClient(const StaticClient&) = delete;
  StaticClient& operator=(const StaticClient&) = delete;

  void Start() {
    auto tasks = std::make_shared<ScriptedTasks>();
    tasks->cancel = [](const std::string&, const ActivationPtr&,
                       const Result<::Kestro::Void>& result) { result(::Kestro::Void()); };
    auto session = std::make_shared<ScriptedSession>();
    session->create = [](const ActivationPtr&, const Result<::Kestro::SecretString>& result) {
      result(::Kestro::SecretString("s3cret"));
    };
    session->remove = [](const ActivationPtr&, const Result<::Kestro::Void>& result) {
      result(::Kestro::Void());
    };
    provider_ = LocalApiProvider::GetInstance();
    provider_->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks));
    provider_->Register(SessionSvc::AsyncServiceBinder::BindImplementation(session));
    const std::shared_ptr<AsyncApiStub> apiStub = AsyncApiStub::GetInstance(provider_);
    tasksStub_ = TasksSvc::AsyncServiceStub::GetInstance(apiStub);
    sessionStub_ = SessionSvc::AsyncServiceStub::GetInstance(apiStub);
    // Logging in makes what the stubs keep for the process, after this object.
    sessionStub_->Create(nullptr, CountingHandle<::Kestro::SecretString>(finals_));
  }

  ~StaticClient() {
    if (!provider_) return;
    tasksStub_->Cancel("running", nullptr, CountingHandle<::Kestro::Void>(finals_));
    sessionStub_->Delete(nullptr, CountingHandle<::Kestro::Void>(finals_));
    if (finals_ == 3) Say("client finished at exit");
  }

 private:
  std::shared_ptr<LocalApiProvider> provider_;
  std::shared_ptr<TasksSvc::AsyncServiceStub> tasksStub_;
  std::shared_ptr<SessionSvc::AsyncServiceStub> sessionStub_;
  int finals_ = 0;
};

// A logger with static storage that formats a last line at exit and reads the error's text.
class StaticLogger {
 public:
  void Start() { Line(); }
  ~StaticLogger() {
    if (started_) Say(Line());
  }

 private:
  std::string Line() {
    started_ = true;
    const int task = 7;
    const ::Kestro::FormatArg args[] = {::Kestro::FormatArg(task)};
    std::error_code ec;
    const std::string text = ::Kestro::Format("task {} of {}", args, 1, ec);
    return text + ": " + ec.message() + " (" + ec.category().name() + ")";
  }

  bool started_ = false;
};

StaticTasksHost staticTasksHost;
StaticClient staticClient;
StaticLogger staticLogger;

TasksResultMap SomeTasks(int count) {
  TasksResultMap tasks;
  for (int i = 0; i < count; ++i) {
    const std::string id = "task-" + std::to_string(i);
    tasks.emplace(id, Testing::ValidTask(id));
  }
  return tasks;
}

// Sends and reads back a map of tasks large enough that the converters' work stacks leave
// the thread a spare block.
bool ConvertTasks() {
  const TasksResultMap tasks = SomeTasks(100);
  ::Kestro::Data::DataValuePtr value;
  std::list<::Kestro::BaseMessage> messages;
  TasksResultMap received;
  return Testing::Send(tasks, value, messages) && Testing::Receive(value, received, messages) &&
         received.size() == tasks.size();
}

// A host's thread-local object made before the thread's first conversion, and so destroyed
// after what the converters keep for the thread; it converts again from its destructor.
class ThreadExitConverter {
 public:
  void Arm() { armed_ = true; }
  ~ThreadExitConverter() {
    if (armed_ && ConvertTasks()) Say("converted at thread exit");
  }

 private:
  bool armed_ = false;
};

void ThreadLocalConvertsAtThreadExit() {
  std::thread([] {
    static thread_local ThreadExitConverter converter;
    converter.Arm();
    if (!ConvertTasks()) Say("the first conversion failed");
  }).join();
}

// The final callback releases the handle object it is delivered through, then throws.
void FinalCallbackReleasesItsHandleAndThrows() {
  std::unique_ptr<Result<TaskPtr>> owner;
  int finals = 0;
  owner =
      std::make_unique<Result<TaskPtr>>([&owner, &finals](const boost::optional<TaskPtr>& value,
                                                          const ErrorPtr& error, const Progress&) {
        if (!value && !error) return;
        ++finals;
        owner.reset();
        throw std::runtime_error("gave up");
      });
  try {
    (*owner)(Testing::ValidTask());
  } catch (const std::runtime_error&) {
    if (finals == 1 && !owner) Say("released and threw");
  }
}

// The same on both roads: the caller's final callback cancels, which makes the
// implementation drop the handle that is delivering, and throws; the implementation hears
// the exception.
void CallerReleasesTheImplementationsHandleAndThrows() {
  auto tasks = std::make_shared<ScriptedTasks>();
  std::map<std::string, std::unique_ptr<Result<TaskPtr>>> pending;
  tasks->get = [&pending](const std::string& id, const OptionalPtr<const TasksSvc::GetSpec>&,
                          const ActivationPtr&, const Result<TaskPtr>& result) {
    pending[id] = std::make_unique<Result<TaskPtr>>(result);
  };
  tasks->cancel = [&pending](const std::string& id, const ActivationPtr&,
                             const Result<::Kestro::Void>& result) {
    pending.erase(id);
    result(::Kestro::Void());
  };
  const std::shared_ptr<LocalApiProvider> provider = LocalApiProvider::GetInstance();
  provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks));
  const auto stub = TasksSvc::AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider));

  int finals = 0;
  int cancelled = 0;
  stub->Get("one", nullptr, nullptr,
            Result<TaskPtr>(
                [&](const boost::optional<TaskPtr>& value, const ErrorPtr& error, const Progress&) {
                  if (!value && !error) return;
                  ++finals;
                  stub->Cancel("one", nullptr, CountingHandle<::Kestro::Void>(cancelled));
                  throw std::runtime_error("gave up");
                }));
  try {
    (*pending.at("one"))(Testing::ValidTask("one"));
  } catch (const std::runtime_error&) {
    if (finals == 1 && cancelled == 1 && pending.empty()) Say("released and threw");
  }
}

// A host filter keeps the result callbacks of its pending calls in a vector; the final
// answer of one starts the next call, whose callback the vector takes, which moves the
// first. Then a holder that takes the next result's callback in the same object.
void ResultCbMovedOrReplacedDuringItsCall() {
  std::vector<ResultCb> held;
  held.reserve(1);
  int heard = 0;
  const auto counting = [&heard](const boost::optional<::Kestro::Data::DataValuePtr>&,
                                 const ErrorPtr&, const Progress&,
                                 ResultCb::Continuation&&) { ++heard; };
  held.emplace_back([&](const boost::optional<::Kestro::Data::DataValuePtr>&, const ErrorPtr&,
                        const Progress&, ResultCb::Continuation&&) {
    ++heard;
    held.emplace_back(counting);
  });
  held[0](boost::none, ErrorValue::GetInstance("e"), Progress::complete(),
          ResultCb::Continuation());
  held.at(1)(boost::none, ErrorValue::GetInstance("e"), Progress::complete(),
             ResultCb::Continuation());

  ResultCb holder;
  holder = ResultCb([&](const boost::optional<::Kestro::Data::DataValuePtr>&, const ErrorPtr&,
                        const Progress&, ResultCb::Continuation&&) {
    ++heard;
    holder = ResultCb(counting);
  });
  holder(boost::none, ErrorValue::GetInstance("e"), Progress::complete(), ResultCb::Continuation());
  const bool kept = static_cast<bool>(holder);
  holder(boost::none, ErrorValue::GetInstance("e"), Progress::complete(), ResultCb::Continuation());
  if (heard == 4 && kept && !holder) Say("moved and replaced");
}

// The implementation keeps its handle and ends the call with a complete progress; once the
// host lets go, the implementation is released, though it still holds the handle.
class KeepingTasks : public ScriptedTasks {
 public:
  std::vector<Result<TaskPtr>> kept;
};

void CompleteProgressReleasesTheChain() {
  auto tasks = std::make_shared<KeepingTasks>();
  tasks->get = [self = tasks.get()](const std::string&, const OptionalPtr<const TasksSvc::GetSpec>&,
                                    const ActivationPtr&, const Result<TaskPtr>& result) {
    self->kept.push_back(result);
    self->kept.back().progress(Progress::complete());
  };
  const std::weak_ptr<KeepingTasks> watch = tasks;
  std::shared_ptr<LocalApiProvider> provider = LocalApiProvider::GetInstance();
  provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(tasks));
  auto stub = TasksSvc::AsyncServiceStub::GetInstance(AsyncApiStub::GetInstance(provider));
  int finals = 0;
  stub->Get("one", nullptr, nullptr, CountingHandle(finals));
  const std::size_t keptHandles = tasks->kept.size();

  provider->Unregister(TasksServiceName());
  stub.reset();
  provider.reset();
  tasks.reset();
  if (finals == 1 && keptHandles == 1 && watch.expired()) Say("implementation released");
}

struct LifetimeCase {
  const char* name;
  void (*run)();
  const char* marker;
};

const LifetimeCase kLifetimeCases[] = {
    {"static host completes and unregisters at exit", [] { staticTasksHost.Start(); },
     "host finished at exit"},
    {"static client calls both services at exit", [] { staticClient.Start(); },
     "client finished at exit"},
    {"static logger formats at exit", [] { staticLogger.Start(); },
     "task 7 of : More specifiers than expected. \\(Kestro Format Error\\)"},
    {"thread-local converts at thread exit", ThreadLocalConvertsAtThreadExit,
     "converted at thread exit"},
    {"final callback releases its handle, then throws", FinalCallbackReleasesItsHandleAndThrows,
     "released and threw"},
    {"caller releases the implementation's handle, then throws",
     CallerReleasesTheImplementationsHandleAndThrows, "released and threw"},
    {"result callback moved or replaced during its call", ResultCbMovedOrReplacedDuringItsCall,
     "moved and replaced"},
    {"complete progress releases the chain", CompleteProgressReleasesTheChain,
     "implementation released"},
};

TEST(LifetimeTest, EdgesOfALifetime) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const LifetimeCase& c : kLifetimeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          c.run();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), c.marker);
  }
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
