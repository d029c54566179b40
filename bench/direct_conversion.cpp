#include "bench/direct_conversion.hpp"

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/enum.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "types/task/progress.hpp"
#include "types/task/status.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {
namespace Direct {

namespace {

namespace Data = ::Kestro::Data;
using ::Com::Tarnwick::Kestro::Std::DynamicID;
using ::Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Data::DataValuePtr;
using Fields = Data::CompoundValue::Fields;

// Names are made once, as a hand-written binding keeps them.
const std::string kInfoName = "com.tarnwick.ostra.task.info";
const std::string kProgressName = "com.tarnwick.ostra.task.progress";
const std::string kMessageName = "com.tarnwick.kestro.std.localizable_message";
const std::string kDynamicIdName = "com.tarnwick.kestro.std.dynamic_id";
const std::string kFilterSpecName = "com.tarnwick.ostra.tasks.filter_spec";
const std::string kMapEntryName = "map-entry";

const std::string kArgs = "args";
const std::string kCancelable = "cancelable";
const std::string kCompleted = "completed";
const std::string kDefaultMessage = "default_message";
const std::string kDescription = "description";
const std::string kEndTime = "end_time";
const std::string kError = "error";
const std::string kId = "id";
const std::string kKey = "key";
const std::string kMessage = "message";
const std::string kOperation = "operation";
const std::string kOperations = "operations";
const std::string kParent = "parent";
const std::string kProgress = "progress";
const std::string kResult = "result";
const std::string kService = "service";
const std::string kServices = "services";
const std::string kStartTime = "start_time";
const std::string kStatus = "status";
const std::string kTarget = "target";
const std::string kTargets = "targets";
const std::string kTasks = "tasks";
const std::string kTotal = "total";
const std::string kType = "type";
const std::string kUser = "user";
const std::string kUsers = "users";
const std::string kValue = "value";

// ---- Sending ---------------------------------------------------------------------------

DataValuePtr Text(const std::string& text) { return Data::StringValue::GetInstance(text); }

DataValuePtr StatusText(const Task::Status& status) {
  return Data::StringValue::GetInstance(std::string(::Kestro::enumToString(status)));
}

// An optional value holding make() when set is true, else nothing.
template <class Make>
DataValuePtr Optional(bool set, Make make) {
  auto optional = Data::OptionalValue::GetInstance();
  if (set) optional->value(nullptr) = make();
  return optional;
}

DataValuePtr Strings(const std::set<std::string>& strings) {
  auto list = Data::ListValueString::GetInstance();
  for (const std::string& text : strings) list->Append(text);
  return list;
}

DataValuePtr MessageValue(const LocalizableMessage& message) {
  auto value = Data::StructValue::GetInstance(kMessageName);
  value->FieldSlot(kId) = Text(message.id());
  value->FieldSlot(kDefaultMessage) = Text(message.defaultMessage());
  auto args = Data::ListValueString::GetInstance();
  for (const std::string& arg : message.args()) args->Append(arg);
  value->FieldSlot(kArgs) = std::move(args);
  return value;
}

DataValuePtr DynamicIdValue(const DynamicID& id) {
  auto value = Data::StructValue::GetInstance(kDynamicIdName);
  value->FieldSlot(kType) = Text(id.type());
  value->FieldSlot(kId) = Text(id.id());
  return value;
}

DataValuePtr ProgressValue(const Task::Progress& progress) {
  if (!progress.message()) return nullptr;
  auto value = Data::StructValue::GetInstance(kProgressName);
  value->FieldSlot(kTotal) = Data::IntegerValue::GetInstance(progress.total());
  value->FieldSlot(kCompleted) = Data::IntegerValue::GetInstance(progress.completed());
  value->FieldSlot(kMessage) = MessageValue(*progress.message());
  return value;
}

DataValuePtr TimeValue(const ::Kestro::DateTime& time) {
  return Data::DateTimeValue::GetInstance(time);
}

// ---- Receiving -------------------------------------------------------------------------

template <class T>
T& Mutable(const T& member) {
  return const_cast<T&>(member);
}

template <class V>
const V* As(const DataValuePtr& value, std::uint32_t kind) {
  return value && value->GetType().kind == kind ? static_cast<const V*>(value.get()) : nullptr;
}

const Fields* FieldsOf(const DataValuePtr& value) {
  const auto* structure = As<Data::StructValue>(value, Data::kStructKind);
  return structure == nullptr ? nullptr : &structure->fields();
}

// The value of a field, null when the field is absent or empty.
const DataValuePtr* Field(const Fields& fields, const std::string& name) {
  const auto found = fields.find(name);
  return found == fields.end() || !found->second ? nullptr : &found->second;
}

// The payload of an optional field, null when the field is absent or holds nothing.
const DataValuePtr* Payload(const Fields& fields, const std::string& name) {
  const DataValuePtr* field = Field(fields, name);
  if (field == nullptr) return nullptr;
  const auto* optional = As<Data::OptionalValue>(*field, Data::kOptionalKind);
  if (optional == nullptr || !optional->isSet() || !optional->value()) return nullptr;
  return &optional->value();
}

bool ReadText(const DataValuePtr* value, std::string& out) {
  if (value == nullptr) return false;
  const auto* text = As<Data::StringValue>(*value, Data::kStringKind);
  if (text == nullptr) return false;
  out = text->value();
  return true;
}

bool ReadInteger(const DataValuePtr* value, std::int64_t& out) {
  if (value == nullptr) return false;
  const auto* integer = As<Data::IntegerValue>(*value, Data::kIntegerKind);
  if (integer == nullptr) return false;
  out = integer->value();
  return true;
}

bool ReadTime(const DataValuePtr* value, boost::optional<::Kestro::DateTime>& out) {
  if (value == nullptr) return true;
  const auto* time = As<Data::DateTimeValue>(*value, Data::kDateTimeKind);
  if (time == nullptr) return false;
  out = time->value();
  return true;
}

bool ReadOptionalText(const DataValuePtr* value, boost::optional<std::string>& out) {
  if (value == nullptr) return true;
  const auto* text = As<Data::StringValue>(*value, Data::kStringKind);
  if (text == nullptr) return false;
  out.emplace(text->value());
  return true;
}

bool ReadStatus(const DataValuePtr* value, Task::Status& out) {
  if (value == nullptr) return false;
  const auto* text = As<Data::StringValue>(*value, Data::kStringKind);
  if (text == nullptr) return false;
  out = ::Kestro::enumFromString<Task::Status>(text->value());
  return true;
}

bool ReadStrings(const DataValuePtr* value, boost::optional<std::set<std::string>>& out) {
  if (value == nullptr) return true;
  const auto* list = As<Data::ListValueString>(*value, Data::kStringListKind);
  if (list == nullptr) return false;
  out.emplace();
  std::set<std::string>& strings = *out;
  for (const std::string& text : list->values()) {
    const std::size_t size = strings.size();
    strings.insert(strings.end(), text);
    if (strings.size() == size) return false;
  }
  return true;
}

bool ReadMessage(const DataValuePtr* value, std::shared_ptr<const LocalizableMessage>& out) {
  if (value == nullptr) return false;
  const Fields* fields = FieldsOf(*value);
  if (fields == nullptr) return false;
  auto message = std::make_shared<LocalizableMessage>();
  if (!ReadText(Field(*fields, kId), Mutable(message->id())) ||
      !ReadText(Field(*fields, kDefaultMessage), Mutable(message->defaultMessage()))) {
    return false;
  }
  const DataValuePtr* args = Field(*fields, kArgs);
  if (args == nullptr) return false;
  const auto* list = As<Data::ListValueString>(*args, Data::kStringListKind);
  if (list == nullptr) return false;
  Mutable(message->args()).assign(list->values().begin(), list->values().end());
  out = std::move(message);
  return true;
}

std::shared_ptr<DynamicID> ReadDynamicId(const DataValuePtr& value) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return nullptr;
  auto id = std::make_shared<DynamicID>();
  if (!ReadText(Field(*fields, kType), Mutable(id->type())) ||
      !ReadText(Field(*fields, kId), Mutable(id->id()))) {
    return nullptr;
  }
  return id;
}

bool ReadProgress(const DataValuePtr& value, Task::Progress& progress) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  return ReadInteger(Field(*fields, kTotal), Mutable(progress.total())) &&
         ReadInteger(Field(*fields, kCompleted), Mutable(progress.completed())) &&
         ReadMessage(Field(*fields, kMessage), Mutable(progress.message()));
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------

DataValuePtr ToValue(const Task::Info& info) {
  if (!info.description()) return nullptr;
  DataValuePtr progress;
  if (info.progress()) {
    progress = ProgressValue(*info.progress());
    if (!progress) return nullptr;
  }
  auto value = Data::StructValue::GetInstance(kInfoName);
  value->FieldSlot(kProgress) = Optional(progress != nullptr, [&] { return std::move(progress); });
  value->FieldSlot(kResult) =
      Optional(info.result().has_value(), [&] { return info.result()->value(); });
  value->FieldSlot(kDescription) = MessageValue(*info.description());
  value->FieldSlot(kService) = Text(info.service());
  value->FieldSlot(kOperation) = Text(info.operation());
  value->FieldSlot(kParent) =
      Optional(info.parent().has_value(), [&] { return Text(*info.parent()); });
  value->FieldSlot(kTarget) =
      Optional(info.target().isSet(), [&] { return DynamicIdValue(*info.target()); });
  value->FieldSlot(kStatus) = StatusText(info.status());
  value->FieldSlot(kCancelable) = Data::BooleanValue::GetInstance(info.cancelable());
  value->FieldSlot(kError) =
      Optional(info.error().has_value(), [&] { return info.error()->value(); });
  value->FieldSlot(kStartTime) =
      Optional(info.startTime().has_value(), [&] { return TimeValue(*info.startTime()); });
  value->FieldSlot(kEndTime) =
      Optional(info.endTime().has_value(), [&] { return TimeValue(*info.endTime()); });
  value->FieldSlot(kUser) = Optional(info.user().has_value(), [&] { return Text(*info.user()); });
  return value;
}

DataValuePtr ToValue(const TasksMap& tasks) {
  auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kMap);
  for (const auto& task : tasks) {
    if (!task.second) return nullptr;
    DataValuePtr info = ToValue(*task.second);
    if (!info) return nullptr;
    auto entry = Data::StructValue::GetInstance(kMapEntryName);
    entry->FieldSlot(kKey) = Text(task.first);
    entry->FieldSlot(kValue) = std::move(info);
    list->elements().push_back(std::move(entry));
  }
  return list;
}

DataValuePtr ToValue(const TasksSvc::FilterSpec& spec) {
  auto value = Data::StructValue::GetInstance(kFilterSpecName);
  value->FieldSlot(kTasks) =
      Optional(spec.tasks().has_value(), [&] { return Strings(*spec.tasks()); });
  value->FieldSlot(kServices) =
      Optional(spec.services().has_value(), [&] { return Strings(*spec.services()); });
  value->FieldSlot(kOperations) =
      Optional(spec.operations().has_value(), [&] { return Strings(*spec.operations()); });
  value->FieldSlot(kStatus) = Optional(spec.status().has_value(), [&] {
    auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kSet);
    for (const Task::Status& status : *spec.status())
      list->elements().push_back(StatusText(status));
    return list;
  });
  if (spec.targets()) {
    for (const auto& target : *spec.targets()) {
      if (!target) return nullptr;
    }
  }
  value->FieldSlot(kTargets) = Optional(spec.targets().has_value(), [&] {
    auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kList);
    for (const auto& target : *spec.targets()) list->elements().push_back(DynamicIdValue(*target));
    return list;
  });
  value->FieldSlot(kUsers) =
      Optional(spec.users().has_value(), [&] { return Strings(*spec.users()); });
  return value;
}

bool FromValue(const DataValuePtr& value, Task::Info& info) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  if (const DataValuePtr* payload = Payload(*fields, kProgress)) {
    auto progress = std::make_shared<Task::Progress>();
    if (!ReadProgress(*payload, *progress)) return false;
    Mutable(info.progress()) = ::Kestro::OptionalPtr<const Task::Progress>(std::move(progress));
  }
  if (const DataValuePtr* payload = Payload(*fields, kResult)) {
    Mutable(info.result()) = Data::Opaque(*payload);
  }
  if (!ReadMessage(Field(*fields, kDescription), Mutable(info.description())) ||
      !ReadText(Field(*fields, kService), Mutable(info.service())) ||
      !ReadText(Field(*fields, kOperation), Mutable(info.operation())) ||
      !ReadOptionalText(Payload(*fields, kParent), Mutable(info.parent()))) {
    return false;
  }
  if (const DataValuePtr* payload = Payload(*fields, kTarget)) {
    std::shared_ptr<DynamicID> target = ReadDynamicId(*payload);
    if (!target) return false;
    Mutable(info.target()) = ::Kestro::OptionalPtr<const DynamicID>(std::move(target));
  }
  if (!ReadStatus(Field(*fields, kStatus), Mutable(info.status()))) return false;
  const DataValuePtr* cancelable = Field(*fields, kCancelable);
  if (cancelable == nullptr) return false;
  const auto* flag = As<Data::BooleanValue>(*cancelable, Data::kBooleanKind);
  if (flag == nullptr) return false;
  Mutable(info.cancelable()) = flag->value();
  if (const DataValuePtr* payload = Payload(*fields, kError)) {
    Mutable(info.error()) = Data::DynamicError(*payload);
  }
  return ReadTime(Payload(*fields, kStartTime), Mutable(info.startTime())) &&
         ReadTime(Payload(*fields, kEndTime), Mutable(info.endTime())) &&
         ReadOptionalText(Payload(*fields, kUser), Mutable(info.user()));
}

bool FromValue(const DataValuePtr& value, TasksMap& tasks) {
  const auto* list = As<Data::ListValue>(value, Data::kListKind);
  if (list == nullptr) return false;
  for (const DataValuePtr& element : list->elements()) {
    const Fields* fields = FieldsOf(element);
    if (fields == nullptr) return false;
    const DataValuePtr* key = Field(*fields, kKey);
    const DataValuePtr* mapped = Field(*fields, kValue);
    if (key == nullptr || mapped == nullptr) return false;
    const auto* text = As<Data::StringValue>(*key, Data::kStringKind);
    if (text == nullptr) return false;
    auto info = std::make_shared<Task::Info>();
    if (!FromValue(*mapped, *info)) return false;
    const std::size_t size = tasks.size();
    tasks.emplace_hint(tasks.end(), text->value(), std::move(info));
    if (tasks.size() == size) return false;
  }
  return true;
}

bool FromValue(const DataValuePtr& value, TasksSvc::FilterSpec& spec) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  if (!ReadStrings(Payload(*fields, kTasks), Mutable(spec.tasks())) ||
      !ReadStrings(Payload(*fields, kServices), Mutable(spec.services())) ||
      !ReadStrings(Payload(*fields, kOperations), Mutable(spec.operations()))) {
    return false;
  }
  if (const DataValuePtr* payload = Payload(*fields, kStatus)) {
    const auto* list = As<Data::ListValue>(*payload, Data::kListKind);
    if (list == nullptr) return false;
    Mutable(spec.status()).emplace();
    std::set<Task::Status>& statuses = *Mutable(spec.status());
    for (const DataValuePtr& element : list->elements()) {
      Task::Status status;
      if (!ReadStatus(&element, status)) return false;
      const std::size_t size = statuses.size();
      statuses.insert(statuses.end(), std::move(status));
      if (statuses.size() == size) return false;
    }
  }
  if (const DataValuePtr* payload = Payload(*fields, kTargets)) {
    const auto* list = As<Data::ListValue>(*payload, Data::kListKind);
    if (list == nullptr) return false;
    Mutable(spec.targets()).emplace();
    auto& targets = *Mutable(spec.targets());
    for (const DataValuePtr& element : list->elements()) {
      std::shared_ptr<DynamicID> target = ReadDynamicId(element);
      if (!target) return false;
      targets.push_back(std::move(target));
    }
  }
  return ReadStrings(Payload(*fields, kUsers), Mutable(spec.users()));
}

}  // namespace Direct
}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
