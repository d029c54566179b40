// Fully populated sample values of every bound type for tests: every optional member set,
// sets and lists with several elements, statuses outside the status table, held data
// values of several kinds, and unknown fields whose names sort before, between and after
// the declared names. Each call builds new objects.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"
#include "testing/equality.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

using ::Kestro::Data::DataValuePtr;

// A structure value with the given fields, as a peer would send it.
inline std::shared_ptr<::Kestro::Data::StructValue> StructOf(
    const std::string& name,
    std::initializer_list<std::pair<const char*, ::Kestro::Data::DataValuePtr>> fields) {
  auto value = ::Kestro::Data::StructValue::GetInstance(name);
  for (const auto& field : fields) value->SetField(field.first, field.second);
  return value;
}

inline ::Kestro::Data::DataValuePtr Text(const std::string& text) {
  return ::Kestro::Data::StringValue::GetInstance(text);
}

inline ::Kestro::Data::DataValuePtr Integer(std::int64_t value) {
  return ::Kestro::Data::IntegerValue::GetInstance(value);
}

inline ::Kestro::Data::DataValuePtr Boolean(bool value) {
  return ::Kestro::Data::BooleanValue::GetInstance(value);
}

inline ::Kestro::Data::DataValuePtr OptionalOf(const ::Kestro::Data::DataValuePtr& held) {
  auto optional = ::Kestro::Data::OptionalValue::GetInstance();
  optional->value(held);
  return optional;
}

inline ::Kestro::Data::DataValuePtr ListOf(
    ::Kestro::Data::ListValue::Kind kind,
    std::initializer_list<::Kestro::Data::DataValuePtr> elements) {
  auto list = ::Kestro::Data::ListValue::GetInstance(kind);
  for (const auto& element : elements) list->elements().push_back(element);
  return list;
}

inline ::Kestro::Data::DataValuePtr StringsOf(std::initializer_list<std::string> strings) {
  auto list = ::Kestro::Data::ListValueString::GetInstance();
  for (const auto& text : strings) list->Append(text);
  return list;
}

// The identifiers of messages, in order.
inline std::vector<std::string> MessageIds(const std::list<::Kestro::BaseMessage>& messages) {
  std::vector<std::string> ids;
  for (const auto& message : messages) ids.push_back(message.id);
  return ids;
}

inline ::Kestro::DateTime SampleTime(std::int64_t offsetSeconds) {
  return ::Kestro::DateTime::FromMilliseconds(1766733205000 + offsetSeconds * 1000 + 123);
}

// Extra fields as a peer would send them: an empty name and names before, between and
// after any declared name, with a string, a set optional value and a nested structure.
inline std::shared_ptr<::Kestro::Data::StructValue> SampleUnknownFields(const std::string& tag) {
  namespace Data = ::Kestro::Data;
  auto fields = Data::StructValue::GetInstance("unknownFields");
  fields->SetField("", Data::StringValue::GetInstance("empty name " + tag));
  fields->SetField("aaa_" + tag, Data::IntegerValue::GetInstance(7));
  auto optional = Data::OptionalValue::GetInstance();
  optional->value(Data::BooleanValue::GetInstance(true));
  fields->SetField("m_extra", optional);
  auto nested = Data::StructValue::GetInstance("com.example.nested");
  nested->SetField("depth", Data::StringValue::GetInstance(tag));
  fields->SetField("zzz", nested);
  return fields;
}

template <class T>
void AddUnknownFields(T& object, const std::string& tag) {
  ::Kestro::Data::UnknownFieldsAccess::Of(object) = SampleUnknownFields(tag);
}

inline std::shared_ptr<const Com::Tarnwick::Kestro::Std::LocalizableMessage> SampleMessage(
    const std::string& id) {
  auto message = std::make_shared<Com::Tarnwick::Kestro::Std::LocalizableMessage>(
      id, "Message " + id + " about {1}, {2} and {1}", std::list<std::string>{"b", "a", "b"});
  AddUnknownFields(*message, "message");
  return message;
}

inline std::shared_ptr<const Com::Tarnwick::Kestro::Std::DynamicID> SampleDynamicId(
    const std::string& id) {
  auto identifier =
      std::make_shared<Com::Tarnwick::Kestro::Std::DynamicID>("com.example.resource", id);
  AddUnknownFields(*identifier, "id");
  return identifier;
}

inline ::Kestro::Data::DataValuePtr SampleErrorValue() {
  namespace Data = ::Kestro::Data;
  auto error = Data::StructValue::GetInstance("com.example.failure");
  error->SetField("code", Data::IntegerValue::GetInstance(42));
  auto list = Data::ListValueString::GetInstance();
  list->Append("first");
  list->Append("second");
  error->SetField("details", list);
  return error;
}

inline ::Kestro::Data::DataValuePtr SampleResultValue() {
  namespace Data = ::Kestro::Data;
  auto result = Data::ListValue::GetInstance(Data::ListValue::Kind::kList);
  result->elements().push_back(Data::StringValue::GetInstance("done"));
  result->elements().push_back(Data::DateTimeValue::GetInstance(SampleTime(5)));
  auto inner = Data::DynamicStructValue::GetInstance("com.example.result");
  inner->SetField("size", Data::IntegerValue::GetInstance(-3));
  result->elements().push_back(inner);
  return result;
}

inline Task::Progress SampleProgress() {
  Task::Progress progress(10, 4, SampleMessage("progress.message"));
  AddUnknownFields(progress, "progress");
  return progress;
}

template <class I>
void FillCommonMembers(I& info, const std::string& tag) {
  info.description(SampleMessage(tag + ".description"))
      .service("com.example.service." + tag)
      .operation("operation_" + tag)
      .parent(std::string("parent-" + tag))
      .target(::Kestro::OptionalPtr<const Com::Tarnwick::Kestro::Std::DynamicID>(
          SampleDynamicId("target-" + tag)))
      .status(Task::Status("PAUSED_" + tag))
      .cancelable(true)
      .error(::Kestro::Data::DynamicError(SampleErrorValue()))
      .startTime(SampleTime(1))
      .endTime(SampleTime(2))
      .user(std::string("user-" + tag));
}

inline Task::CommonInfo SampleCommonInfo() {
  Task::CommonInfo info;
  FillCommonMembers(info, "common");
  AddUnknownFields(info, "common");
  return info;
}

inline Task::Info SampleTaskInfo(const std::string& tag = "task") {
  Task::Info info;
  FillCommonMembers(info, tag);
  info.progress(::Kestro::OptionalPtr<const Task::Progress>(
                    std::make_shared<const Task::Progress>(SampleProgress())))
      .result(::Kestro::Data::Opaque(SampleResultValue()));
  AddUnknownFields(info, tag);
  return info;
}

inline SessionSvc::Info SampleSessionInfo() {
  SessionSvc::Info info("someone@example.com", SampleTime(-100), SampleTime(100));
  AddUnknownFields(info, "session");
  return info;
}

inline TasksSvc::GetSpec SampleGetSpec() {
  TasksSvc::GetSpec spec;
  spec.returnAll(true).excludeResult(false);
  AddUnknownFields(spec, "get");
  return spec;
}

inline TasksSvc::FilterSpec SampleFilterSpec() {
  TasksSvc::FilterSpec spec;
  spec.tasks(std::set<std::string>{"task-2", "task-1", ""})
      .services(std::set<std::string>{"com.example.a", "com.example.b"})
      .operations(std::set<std::string>{"create", "delete"})
      .status(std::set<Task::Status>{Task::Status::RUNNING, Task::Status::FAILED,
                                     Task::Status("paused"), Task::Status("zombie")})
      .targets(std::list<std::shared_ptr<const Com::Tarnwick::Kestro::Std::DynamicID>>{
          SampleDynamicId("b"), SampleDynamicId("a"), SampleDynamicId("b")})
      .users(std::set<std::string>{"alice", "bob"});
  AddUnknownFields(spec, "filter");
  return spec;
}

inline TasksSvc::GetMethod::Input SampleGetInput() {
  TasksSvc::GetMethod::Input input("task-7",
                                   ::Kestro::OptionalPtr<const TasksSvc::GetSpec>(
                                       std::make_shared<const TasksSvc::GetSpec>(SampleGetSpec())));
  AddUnknownFields(input, "get_input");
  return input;
}

inline TasksSvc::ListMethod::Input SampleListInput() {
  TasksSvc::ListMethod::Input input(
      ::Kestro::OptionalPtr<const TasksSvc::FilterSpec>(
          std::make_shared<const TasksSvc::FilterSpec>(SampleFilterSpec())),
      ::Kestro::OptionalPtr<const TasksSvc::GetSpec>(
          std::make_shared<const TasksSvc::GetSpec>(SampleGetSpec())));
  AddUnknownFields(input, "list_input");
  return input;
}

inline TasksSvc::CancelMethod::Input SampleCancelInput() {
  TasksSvc::CancelMethod::Input input("task-9");
  AddUnknownFields(input, "cancel_input");
  return input;
}

inline TasksMap SampleTasksMap() {
  TasksMap tasks;
  tasks["task-1"] = std::make_shared<const Task::Info>(SampleTaskInfo("one"));
  tasks["task-2"] = std::make_shared<const Task::Info>(SampleTaskInfo("two"));
  tasks[""] = std::make_shared<const Task::Info>(SampleTaskInfo("empty"));
  return tasks;
}

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
