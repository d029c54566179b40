// Uses each installed library: a bound type, its conversion and validator from the
// bindings, a standard type from the standard bindings, and data values from the core.
#include <iostream>
#include <list>
#include <memory>

#include <ostra/session.hpp>
#include <ostra/task.hpp>
#include <ostra/tasks.hpp>

int main() {
  namespace Task = Com::Tarnwick::Ostra::Task;
  const Task::Progress progress(
      3, 1,
      std::make_shared<const Com::Tarnwick::Kestro::Std::LocalizableMessage>(
          "com.example.step", "Step 1 of 3", std::list<std::string>{}));
  std::list<Kestro::BaseMessage> messages;
  Kestro::Data::DataValuePtr value;
  const bool sent = Kestro::Data::NativeToValueAdapter::Adapt(
      Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input("task-1"), &value, messages);
  const bool valid = Kestro::Data::Validator::isValid(
      progress, Kestro::Data::Validator::kRejectUnknownFields, messages);
  if (!sent || !valid || value->GetType().kind != Kestro::Data::kStructKind ||
      Com::Tarnwick::Ostra::TasksSvc::CancelMethod::methodName() != "cancel") {
    std::cerr << "consumer: unexpected results\n";
    return 1;
  }
  std::cout << "consumer: ok, sent " << value->ToString() << "\n";
  return 0;
}
