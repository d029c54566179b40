// Helpers for the tests of the provider side: a framework callback that records what it
// hears, and implementations of both services whose operations are scripted per test.
//
// Nothing here is synchronised: a recorder and a scripted implementation belong to one
// test thread, or to a test that serialises its deliveries itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <kestro/basic_types.hpp>
#include <kestro/core/activation.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/value.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/services/session/async_service_interface.hpp"
#include "ostra/services/tasks/async_service_interface.hpp"
#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/info.hpp"
#include "testing/builders.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

template <class T>
using Result = ::Kestro::AsyncResult<T, ::Kestro::AsyncResultTerminateCbPolicy>;
using TaskPtr = std::shared_ptr<const Task::Info>;
using TasksResultMap = std::map<std::string, TaskPtr>;
using ActivationPtr = std::shared_ptr<::Kestro::Core::AsyncActivation>;

// A fully populated task info that passes the output definition of tasks "get": a failed
// task, the one status under which every member may be set.
inline Task::Info ValidTaskInfo(const std::string& tag = "task") {
  Task::Info info = SampleTaskInfo(tag);
  info.status(Task::Status::FAILED);
  return info;
}

inline TaskPtr ValidTask(const std::string& tag = "task") {
  return std::make_shared<const Task::Info>(ValidTaskInfo(tag));
}

// One answer that reached the framework.
struct Answer {
  std::shared_ptr<const ::Kestro::Core::MethodResult> result;
  ::Kestro::Progress progress;
  bool hasContinuation;

  // The error type of a failed result; empty for a success or a progress update.
  std::string errorType() const {
    return result && result->error() ? result->error()->errorType() : std::string();
  }
};

// Records every answer given to the callbacks it makes. The recorder's answers outlive the
// callbacks (they share the list), so a test can read them after the chain is gone.
class AnswerRecorder {
 public:
  AnswerRecorder() : answers_(std::make_shared<std::vector<Answer>>()) {}

  ::Kestro::Core::AsyncApiResultCb Callback() const {
    auto answers = answers_;
    return ::Kestro::Core::AsyncApiResultCb(
        [answers](const std::shared_ptr<const ::Kestro::Core::MethodResult>& result,
                  const ::Kestro::Progress& progress,
                  ::Kestro::Core::AsyncApiResultCb::Continuation&& next) {
          answers->push_back(Answer{result, progress, static_cast<bool>(next)});
        });
  }

  const std::vector<Answer>& answers() const { return *answers_; }
  std::size_t size() const { return answers_->size(); }
  const Answer& last() const { return answers_->back(); }

 private:
  std::shared_ptr<std::vector<Answer>> answers_;
};

// A tasks implementation whose operations run the functions a test sets; an operation
// without a function keeps nothing and answers nothing.
class ScriptedTasks : public TasksSvc::AsyncServiceInterface {
 public:
  using GetFunction =
      std::function<void(const std::string&, const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
                         const ActivationPtr&, const Result<TaskPtr>&)>;
  using ListFunction = std::function<void(const ::Kestro::OptionalPtr<const TasksSvc::FilterSpec>&,
                                          const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
                                          const ActivationPtr&, const Result<TasksResultMap>&)>;
  using CancelFunction =
      std::function<void(const std::string&, const ActivationPtr&, const Result<::Kestro::Void>&)>;

  void Get(const std::string& task, const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>& spec,
           const ActivationPtr& activation, const Result<TaskPtr>& result) override {
    if (get) get(task, spec, activation, result);
  }
  void List(const ::Kestro::OptionalPtr<const TasksSvc::FilterSpec>& filterSpec,
            const ::Kestro::OptionalPtr<const TasksSvc::GetSpec>& resultSpec,
            const ActivationPtr& activation, const Result<TasksResultMap>& result) override {
    if (list) list(filterSpec, resultSpec, activation, result);
  }
  void Cancel(const std::string& task, const ActivationPtr& activation,
              const Result<::Kestro::Void>& result) override {
    if (cancel) cancel(task, activation, result);
  }

  GetFunction get;
  ListFunction list;
  CancelFunction cancel;
};

// The same for the session service.
class ScriptedSession : public SessionSvc::AsyncServiceInterface {
 public:
  using CreateFunction =
      std::function<void(const ActivationPtr&, const Result<::Kestro::SecretString>&)>;
  using DeleteFunction = std::function<void(const ActivationPtr&, const Result<::Kestro::Void>&)>;
  using GetFunction = std::function<void(const ActivationPtr&,
                                         const Result<std::shared_ptr<const SessionSvc::Info>>&)>;

  void Create(const ActivationPtr& activation,
              const Result<::Kestro::SecretString>& result) override {
    if (create) create(activation, result);
  }
  void Delete(const ActivationPtr& activation, const Result<::Kestro::Void>& result) override {
    if (remove) remove(activation, result);
  }
  void Get(const ActivationPtr& activation,
           const Result<std::shared_ptr<const SessionSvc::Info>>& result) override {
    if (get) get(activation, result);
  }

  CreateFunction create;
  DeleteFunction remove;
  GetFunction get;
};

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
