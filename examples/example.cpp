// A tour of the bindings: build a task, send it as a data value the way a provider answers
// tasks "get", check that value against the operation's output definition, receive it
// back, validate it, and show what a peer's bad input produces.
#include <iostream>
#include <list>
#include <memory>

#include <ostra/session.hpp>
#include <ostra/task.hpp>
#include <ostra/tasks.hpp>

namespace {

namespace Std = Com::Tarnwick::Kestro::Std;
namespace Task = Com::Tarnwick::Ostra::Task;
namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;
using Kestro::Data::DataValuePtr;
using Kestro::Data::NativeToValueAdapter;
using Kestro::Data::ValueToNativeAdapter;

void Print(const std::list<Kestro::BaseMessage>& messages) {
  for (const auto& message : messages) {
    std::cout << "  " << message.id << ": " << message.defaultMessage << "\n";
  }
}

}  // namespace

int main() {
  Task::Info task(std::make_shared<const Std::LocalizableMessage>(
                      "com.example.backup", "Backing up the archive", std::list<std::string>{}),
                  "com.example.storage", "backup", Task::Status::RUNNING, true);
  task.startTime(Kestro::DateTime::FromMilliseconds(1798269205000))
      .progress(Kestro::OptionalPtr<const Task::Progress>(std::make_shared<const Task::Progress>(
          40, 10,
          std::make_shared<const Std::LocalizableMessage>("com.example.copied", "10 of 40 copied",
                                                          std::list<std::string>{}))));

  std::list<Kestro::BaseMessage> messages;
  DataValuePtr value;
  if (!NativeToValueAdapter::Adapt(
          std::shared_ptr<const Task::Info>(std::make_shared<const Task::Info>(task)), &value,
          messages)) {
    Print(messages);
    return 1;
  }
  std::cout << "sent: " << value->ToString() << "\n";

  const auto definition = TasksSvc::GetMethod::outputDef();
  std::cout << "matches the output definition of tasks \"" << TasksSvc::GetMethod::methodName()
            << "\": " << std::boolalpha
            << Kestro::Data::MatchesDefinition(value, definition, messages) << "\n";

  std::shared_ptr<const Task::Info> received;
  if (!ValueToNativeAdapter::Adapt(value, &received, messages)) {
    Print(messages);
    return 1;
  }
  std::cout << "received status: " << Kestro::enumToString(received->status()) << ", valid: "
            << Kestro::Data::Validator::isValid(
                   *received, Kestro::Data::Validator::kRejectUnknownFields, messages)
            << "\n";

  // A peer sends a progress whose "total" is not a number.
  auto bad = Kestro::Data::StructValue::GetInstance("com.tarnwick.ostra.task.progress");
  bad->SetField("total", Kestro::Data::StringValue::GetInstance("many"));
  bad->SetField("completed", Kestro::Data::IntegerValue::GetInstance(1));
  bad->SetField("message", Kestro::Data::StringValue::GetInstance(""));
  Task::Progress progress;
  messages.clear();
  const bool ok = ValueToNativeAdapter::Adapt(
      DataValuePtr(bad), ValueToNativeAdapter::AdaptMethod<Task::Progress>::Get(&progress),
      Kestro::NativePtr(&progress), messages);
  std::cout << "bad progress accepted: " << ok << "\n";
  Print(messages);
  return 0;
}
