// Calls the bindings alone (a format call, a conversion of a bound type and a call through
// a client stub's exported virtual table), so that it starts only when the installed
// bindings find the framework libraries beside themselves.
#include <iostream>
#include <list>
#include <memory>
#include <string>

#include <ostra/tasks.hpp>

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

  if (line != "consumer: 1 of 3" || !sent || !value ||
      answer != "com.tarnwick.kestro.std.errors.internal_server_error") {
    std::cerr << "consumer: unexpected results\n";
    return 1;
  }
  std::cout << line << ", sent a cancel input, called a stub\n";
  return 0;
}
