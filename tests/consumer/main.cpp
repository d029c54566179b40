// Calls the bindings alone (a format call and a conversion of a bound type), so that it
// starts only when the installed bindings find the framework libraries beside themselves.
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
  if (line != "consumer: 1 of 3" || !sent || !value) {
    std::cerr << "consumer: unexpected results\n";
    return 1;
  }
  std::cout << line << ", sent a cancel input\n";
  return 0;
}
