// Calls the bindings alone (a format call, a conversion of a bound type, a call through a
// client stub's exported virtual table, and one through an implementation bound with the
// exported binder), so that it starts only when the installed bindings find the framework
// libraries beside themselves.
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <kestro/core.hpp>
#include <kestro/provider/local_api_provider.hpp>
#include <kestro/std.hpp>
#include <ostra/session.hpp>
#include <ostra/task.hpp>
#include <ostra/tasks.hpp>

namespace {

namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;
template <class T>
using Result = Kestro::AsyncResult<T, Kestro::AsyncResultTerminateCbPolicy>;

// Answers "cancel" at once; nothing else is called here.
class Tasks : public TasksSvc::AsyncServiceInterface {
 public:
  void Get(const std::string&, const Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
           const std::shared_ptr<Kestro::Core::AsyncActivation>&,
           const Result<std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info>>&) override {}
  void List(
      const Kestro::OptionalPtr<const TasksSvc::FilterSpec>&,
      const Kestro::OptionalPtr<const TasksSvc::GetSpec>&,
      const std::shared_ptr<Kestro::Core::AsyncActivation>&,
      const Result<std::map<std::string, std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info>>>&)
      override {}
  void Cancel(const std::string&, const std::shared_ptr<Kestro::Core::AsyncActivation>&,
              const Result<Kestro::Void>& result) override {
    result(Kestro::Void());
  }
};

}  // namespace

int main() {
  const std::string line = Kestro::Format("consumer: {} of {}", 1, 3);
  std::list<Kestro::BaseMessage> messages;
  Kestro::Data::DataValuePtr value;
  const bool sent = Kestro::Data::NativeToValueAdapter::Adapt(
      Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input("task-1"), &value, messages);

  // An API stub without provider answers at once with an internal-server error.
  std::string answer;
  const auto stub = Com::Tarnwick::Ostra::TasksSvc::AsyncServiceStub::GetInstance(
      Kestro::Stub::AsyncApiStub::GetInstance(nullptr));
  Com::Tarnwick::Ostra::TasksSvc::AsyncServiceInterface& service = *stub;
  service.Cancel("task-1", nullptr,
                 Kestro::AsyncResult<Kestro::Void, Kestro::AsyncResultTerminateCbPolicy>(
                     [&answer](const boost::optional<Kestro::Void>& /*value*/,
                               const std::shared_ptr<const Kestro::Data::ErrorValue>& error,
                               const Kestro::Progress& /*progress*/) {
                       answer = error ? error->name() : "no error";
                     }));

  // The same call answered by a bound implementation through the in-process provider.
  const auto provider = Kestro::Provider::LocalApiProvider::GetInstance();
  provider->Register(TasksSvc::AsyncServiceBinder::BindImplementation(std::make_shared<Tasks>()));
  bool cancelled = false;
  TasksSvc::AsyncServiceStub::GetInstance(Kestro::Stub::AsyncApiStub::GetInstance(provider))
      ->Cancel(
          "task-1", nullptr,
          Result<Kestro::Void>(
              [&cancelled](const boost::optional<Kestro::Void>& value,
                           const std::shared_ptr<const Kestro::Data::ErrorValue>&,
                           const Kestro::Progress&) { cancelled = static_cast<bool>(value); }));

  if (line != "consumer: 1 of 3" || !sent || !value ||
      answer != "com.tarnwick.kestro.std.errors.internal_server_error" || !cancelled) {
    std::cerr << "consumer: unexpected results\n";
    return 1;
  }
  std::cout << line << ", sent a cancel input, called a stub, cancelled through a binding\n";
  return 0;
}
