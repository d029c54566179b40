/*
 * Converts task infos, tasks maps and filter specifications to data value trees and back, with
 * code written out for each structure. Sending appends the fields in name order into reserved
 * slots. Receiving lets Match walk the fields in that same order to collect pointers to their
 * values, and small readers then check the kind of a value before copying from it. Failure travels
 * upward as a null value when sending and as false or null when receiving, without a message. The
 * name constants tie the directions together, being the slot names of one and the search names of
 * the other.
 */
#include "bench/direct_conversion.hpp"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/adapt_traits.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/enum.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"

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

// Names are made once, as a hand-written binding keeps them; structure values keep only
// their address (they live for the whole program).
const std::string kInfoName = "com.tarnwick.ostra.task.info";
const std::string kProgressName = "com.tarnwick.ostra.task.progress";
const std::string kMessageName = "com.tarnwick.kestro.std.localizable_message";
const std::string kDynamicIdName = "com.tarnwick.kestro.std.dynamic_id";
const std::string kFilterSpecName = "com.tarnwick.ostra.tasks.filter_spec";
const std::string kMapEntryName = "map-entry";

// Some structures share a name, such as kId for messages and identifiers or kStatus for infos and
// filters, so changing one text changes the format of all its users, in both directions.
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
  // make runs only when set is true, which lets callers dereference an optional member inside
  // their lambda. The call value(nullptr) gives access to the payload slot that the result is then
  // assigned to.
  auto optional = Data::OptionalValue::GetInstance();
  if (set) optional->value(nullptr) = make();
  return optional;
}

DataValuePtr Strings(const std::set<std::string>& strings) {
  auto list = Data::ListValueString::GetInstance();
  for (const std::string& text : strings) list->Append(text);
  return list;
}

// A structure value of a lasting type name. Fields are added in name order, each at the end.
std::shared_ptr<Data::StructValue> Structure(const std::string& name) {
  // The name has to outlive the structure, as the constants above do; a temporary would leave a
  // dangling address behind.
  return Data::StructValue::GetInstanceWithLastingName(name);
}

DataValuePtr MessageValue(const LocalizableMessage& message) {
  auto value = Structure(kMessageName);
  // Three slots for the three appends below. A new field needs a higher count and its own place in
  // name order, here args, default_message, id.
  value->ReserveFields(3);
  auto args = Data::ListValueString::GetInstance();
  for (const std::string& arg : message.args()) args->Append(arg);
  value->AppendFieldSlot(kArgs) = std::move(args);
  value->AppendFieldSlot(kDefaultMessage) = Text(message.defaultMessage());
  value->AppendFieldSlot(kId) = Text(message.id());
  return value;
}

DataValuePtr DynamicIdValue(const DynamicID& id) {
  auto value = Structure(kDynamicIdName);
  value->ReserveFields(2);
  value->AppendFieldSlot(kId) = Text(id.id());
  value->AppendFieldSlot(kType) = Text(id.type());
  return value;
}

DataValuePtr ProgressValue(const Task::Progress& progress) {
  // A progress without a message cannot be sent, and the null makes ToValue give up on the whole
  // info.
  if (!progress.message()) return nullptr;
  auto value = Structure(kProgressName);
  value->ReserveFields(3);
  value->AppendFieldSlot(kCompleted) = Data::IntegerValue::GetInstance(progress.completed());
  value->AppendFieldSlot(kMessage) = MessageValue(*progress.message());
  value->AppendFieldSlot(kTotal) = Data::IntegerValue::GetInstance(progress.total());
  return value;
}

DataValuePtr TimeValue(const ::Kestro::DateTime& time) {
  return Data::DateTimeValue::GetInstance(time);
}

// ---- Receiving -------------------------------------------------------------------------

template <class T>
T& Mutable(const T& member) {
  // Opens for writing a member that its accessor hands out as const. This is valid only where the
  // accessor refers to the member itself and the object was not created const; the readers
  // therefore create their objects as non-const and turn them into pointers to const afterwards.
  return const_cast<T&>(member);
}

// Compares the kind before casting, so an empty pointer and a value of another kind both give
// null. V and kind must belong together, since nothing here checks the pair.
template <class V>
const V* As(const DataValuePtr& value, std::uint32_t kind) {
  return value && value->kindCode() == kind ? static_cast<const V*>(value.get()) : nullptr;
}

const Fields* FieldsOf(const DataValuePtr& value) {
  const auto* structure = As<Data::StructValue>(value, Data::kStructKind);
  return structure == nullptr ? nullptr : &structure->fields();
}

// One merge walk of names (sorted) with the fields (kept in the same order): found[i] is
// the value of names[i], null when the field is absent or empty.
template <std::size_t N>
void Match(const Fields& fields, const std::string* const (&names)[N],
           const DataValuePtr* (&found)[N]) {
  // Names without a field are never written to found, so callers pass it zeroed. With the names
  // args, default_message, id and the fields args, extra, id, the walk matches args, gives up
  // default_message because it sorts before extra, skips extra, and matches id into found[2].
  std::size_t i = 0;
  for (auto field = fields.begin(); field != fields.end() && i < N;) {
    const int order = ::Kestro::Data::detail::CompareFieldName(*names[i], field->first);
    if (order == 0) {
      if (field->second) found[i] = &field->second;
      ++i;
      ++field;
    } else if (order < 0) {
      ++i;
    } else {
      // A field that is not among the names is ignored, not rejected.
      ++field;
    }
  }
}

// The payload of an optional field's value, null when the field is absent or holds nothing.
const DataValuePtr* Payload(const DataValuePtr* field) {
  if (field == nullptr) return nullptr;
  const auto* optional = As<Data::OptionalValue>(*field, Data::kOptionalKind);
  if (optional == nullptr || !optional->isSet() || !optional->value()) return nullptr;
  return &optional->value();
}

// Reads a required text: an absent field is a failure, unlike in ReadOptionalText. out changes
// only on success.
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

// Callers pass the result of Payload, so null means that no time was given; that succeeds and
// leaves out as it was. A payload of another kind fails.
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

// The text is not compared with the listed statuses; whatever enumFromString returns for it is
// taken.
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
  // Set before the loop, so that an empty list gives an empty set and not an unset member.
  out.emplace();
  std::set<std::string>& strings = *out;
  for (const std::string& text : list->values()) {
    const std::size_t size = strings.size();
    // The end is the right hint for ascending input and spares the search; unsorted input still
    // lands in its place, only more slowly. A size that did not grow reveals a duplicate: for a,
    // b, b the third insertion leaves it at 2 and the read fails.
    strings.insert(strings.end(), text);
    if (strings.size() == size) return false;
  }
  return true;
}

bool ReadMessage(const DataValuePtr* value, std::shared_ptr<const LocalizableMessage>& out) {
  if (value == nullptr) return false;
  const Fields* fields = FieldsOf(*value);
  if (fields == nullptr) return false;
  // In name order, as Match needs, which fixes the indexes: found[0] is args, found[1]
  // default_message and found[2] id.
  static const std::string* const kNames[] = {&kArgs, &kDefaultMessage, &kId};
  const DataValuePtr* found[3] = {};
  Match(*fields, kNames, found);
  // Filled separately and handed to out only at the end, so a failure leaves out untouched.
  auto message = std::make_shared<LocalizableMessage>();
  if (!ReadText(found[2], Mutable(message->id())) ||
      !ReadText(found[1], Mutable(message->defaultMessage()))) {
    return false;
  }
  // The arguments are required even when there are none: an empty list passes, an absent field
  // fails.
  if (found[0] == nullptr) return false;
  const auto* list = As<Data::ListValueString>(*found[0], Data::kStringListKind);
  if (list == nullptr) return false;
  Mutable(message->args()).assign(list->values().begin(), list->values().end());
  out = std::move(message);
  return true;
}

std::shared_ptr<DynamicID> ReadDynamicId(const DataValuePtr& value) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return nullptr;
  static const std::string* const kNames[] = {&kId, &kType};
  const DataValuePtr* found[2] = {};
  Match(*fields, kNames, found);
  auto id = std::make_shared<DynamicID>();
  if (!ReadText(found[1], Mutable(id->type())) || !ReadText(found[0], Mutable(id->id()))) {
    return nullptr;
  }
  return id;
}

bool ReadProgress(const DataValuePtr& value, Task::Progress& progress) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  static const std::string* const kNames[] = {&kCompleted, &kMessage, &kTotal};
  const DataValuePtr* found[3] = {};
  Match(*fields, kNames, found);
  // Stops at the first field that fails, which can leave progress partly filled; FromValue then
  // drops the object.
  return ReadInteger(found[2], Mutable(progress.total())) &&
         ReadInteger(found[0], Mutable(progress.completed())) &&
         ReadMessage(found[1], Mutable(progress.message()));
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------

DataValuePtr ToValue(const Task::Info& info) {
  // The description is required, so its absence fails before anything is built.
  if (!info.description()) return nullptr;
  DataValuePtr progress;
  if (info.progress()) {
    // Converted ahead of the other fields because null means failure here. Inside Optional the
    // same null would be stored as a payload instead of stopping the conversion.
    progress = ProgressValue(*info.progress());
    if (!progress) return nullptr;
  }
  auto value = Structure(kInfoName);
  // Thirteen appends follow, sorted by field name and not in wire order. One out of place would
  // upset the walk in Match, which could then miss a field that is there.
  value->ReserveFields(13);
  value->AppendFieldSlot(kCancelable) = Data::BooleanValue::GetInstance(info.cancelable());
  value->AppendFieldSlot(kDescription) = MessageValue(*info.description());
  value->AppendFieldSlot(kEndTime) =
      Optional(info.endTime().has_value(), [&] { return TimeValue(*info.endTime()); });
  value->AppendFieldSlot(kError) =
      Optional(info.error().has_value(), [&] { return info.error()->value(); });
  value->AppendFieldSlot(kOperation) = Text(info.operation());
  value->AppendFieldSlot(kParent) =
      Optional(info.parent().has_value(), [&] { return Text(*info.parent()); });
  // The comparison is evaluated before Optional calls make, so moving the pointer away inside the
  // lambda cannot affect it.
  value->AppendFieldSlot(kProgress) =
      Optional(progress != nullptr, [&] { return std::move(progress); });
  value->AppendFieldSlot(kResult) =
      Optional(info.result().has_value(), [&] { return info.result()->value(); });
  value->AppendFieldSlot(kService) = Text(info.service());
  value->AppendFieldSlot(kStartTime) =
      Optional(info.startTime().has_value(), [&] { return TimeValue(*info.startTime()); });
  value->AppendFieldSlot(kStatus) = StatusText(info.status());
  value->AppendFieldSlot(kTarget) =
      Optional(info.target().isSet(), [&] { return DynamicIdValue(*info.target()); });
  value->AppendFieldSlot(kUser) =
      Optional(info.user().has_value(), [&] { return Text(*info.user()); });
  return value;
}

// Sends the map as a list of key and value structures, in key order. One null info, or one that
// cannot be converted, makes the whole result null.
DataValuePtr ToValue(const TasksMap& tasks) {
  auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kMap);
  for (const auto& task : tasks) {
    if (!task.second) return nullptr;
    DataValuePtr info = ToValue(*task.second);
    if (!info) return nullptr;
    auto entry = Structure(kMapEntryName);
    entry->ReserveFields(2);
    entry->AppendFieldSlot(kKey) = Text(task.first);
    entry->AppendFieldSlot(kValue) = std::move(info);
    list->elements().push_back(std::move(entry));
  }
  return list;
}

DataValuePtr ToValue(const TasksSvc::FilterSpec& spec) {
  // Checked up front because the lambda for the targets dereferences each pointer and has no way
  // to report a failure.
  if (spec.targets()) {
    for (const auto& target : *spec.targets()) {
      if (!target) return nullptr;
    }
  }
  auto value = Structure(kFilterSpecName);
  value->ReserveFields(6);
  value->AppendFieldSlot(kOperations) =
      Optional(spec.operations().has_value(), [&] { return Strings(*spec.operations()); });
  value->AppendFieldSlot(kServices) =
      Optional(spec.services().has_value(), [&] { return Strings(*spec.services()); });
  // Statuses travel as a list of kind kSet with one string value each, while the plain string sets
  // use ListValueString; FromValue expects the same split.
  value->AppendFieldSlot(kStatus) = Optional(spec.status().has_value(), [&] {
    auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kSet);
    for (const Task::Status& status : *spec.status())
      list->elements().push_back(StatusText(status));
    return list;
  });
  value->AppendFieldSlot(kTargets) = Optional(spec.targets().has_value(), [&] {
    auto list = Data::ListValue::GetInstance(Data::ListValue::Kind::kList);
    for (const auto& target : *spec.targets()) list->elements().push_back(DynamicIdValue(*target));
    return list;
  });
  value->AppendFieldSlot(kTasks) =
      Optional(spec.tasks().has_value(), [&] { return Strings(*spec.tasks()); });
  value->AppendFieldSlot(kUsers) =
      Optional(spec.users().has_value(), [&] { return Strings(*spec.users()); });
  return value;
}

// Meant for a newly constructed info: absent optional fields leave their members as they were, and
// a failure can leave the members read so far in place.
bool FromValue(const DataValuePtr& value, Task::Info& info) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  // Indexes into kNames and found, in name order. A new member has to take the same sorted
  // position here and in kNames; kCount, now 13, follows by itself and sizes both arrays.
  enum {
    kCancelableAt,
    kDescriptionAt,
    kEndTimeAt,
    kErrorAt,
    kOperationAt,
    kParentAt,
    kProgressAt,
    kResultAt,
    kServiceAt,
    kStartTimeAt,
    kStatusAt,
    kTargetAt,
    kUserAt,
    kCount
  };
  static const std::string* const kNames[kCount] = {
      &kCancelable, &kDescription, &kEndTime,   &kError,  &kOperation, &kParent, &kProgress,
      &kResult,     &kService,     &kStartTime, &kStatus, &kTarget,    &kUser};
  const DataValuePtr* found[kCount] = {};
  Match(*fields, kNames, found);
  if (const DataValuePtr* payload = Payload(found[kProgressAt])) {
    auto progress = std::make_shared<Task::Progress>();
    if (!ReadProgress(*payload, *progress)) return false;
    Mutable(info.progress()) = ::Kestro::OptionalPtr<const Task::Progress>(std::move(progress));
  }
  if (const DataValuePtr* payload = Payload(found[kResultAt])) {
    Mutable(info.result()) = Data::Opaque(*payload);
  }
  // The first three are required and are read from the field itself; parent is optional and goes
  // through Payload first, so a missing one passes.
  if (!ReadMessage(found[kDescriptionAt], Mutable(info.description())) ||
      !ReadText(found[kServiceAt], Mutable(info.service())) ||
      !ReadText(found[kOperationAt], Mutable(info.operation())) ||
      !ReadOptionalText(Payload(found[kParentAt]), Mutable(info.parent()))) {
    return false;
  }
  if (const DataValuePtr* payload = Payload(found[kTargetAt])) {
    std::shared_ptr<DynamicID> target = ReadDynamicId(*payload);
    if (!target) return false;
    Mutable(info.target()) = ::Kestro::OptionalPtr<const DynamicID>(std::move(target));
  }
  if (!ReadStatus(found[kStatusAt], Mutable(info.status()))) return false;
  // The flag is required as well: an absent field fails the info instead of counting as false.
  const DataValuePtr* cancelable = found[kCancelableAt];
  if (cancelable == nullptr) return false;
  const auto* flag = As<Data::BooleanValue>(*cancelable, Data::kBooleanKind);
  if (flag == nullptr) return false;
  Mutable(info.cancelable()) = flag->value();
  if (const DataValuePtr* payload = Payload(found[kErrorAt])) {
    Mutable(info.error()) = Data::DynamicError(*payload);
  }
  return ReadTime(Payload(found[kStartTimeAt]), Mutable(info.startTime())) &&
         ReadTime(Payload(found[kEndTimeAt]), Mutable(info.endTime())) &&
         ReadOptionalText(Payload(found[kUserAt]), Mutable(info.user()));
}

// Adds to tasks without clearing it, so a key that the caller's map already holds counts as a
// duplicate too.
bool FromValue(const DataValuePtr& value, TasksMap& tasks) {
  const auto* list = As<Data::ListValue>(value, Data::kListKind);
  if (list == nullptr) return false;
  static const std::string* const kNames[] = {&kKey, &kValue};
  for (const DataValuePtr& element : list->elements()) {
    const Fields* fields = FieldsOf(element);
    if (fields == nullptr) return false;
    // Declared inside the loop so that each element starts from null pointers; otherwise a missing
    // key would be hidden by the one of the element before.
    const DataValuePtr* found[2] = {};
    Match(*fields, kNames, found);
    const DataValuePtr* key = found[0];
    const DataValuePtr* mapped = found[1];
    if (key == nullptr || mapped == nullptr) return false;
    const auto* text = As<Data::StringValue>(*key, Data::kStringKind);
    if (text == nullptr) return false;
    auto info = std::make_shared<Task::Info>();
    if (!FromValue(*mapped, *info)) return false;
    // A size that stays the same means that the key was present: of two entries named
    // "task-000001" the second fails the read. The end hint suits the ascending keys that ToValue
    // writes.
    const std::size_t size = tasks.size();
    tasks.emplace_hint(tasks.end(), text->value(), std::move(info));
    if (tasks.size() == size) return false;
  }
  return true;
}

bool FromValue(const DataValuePtr& value, TasksSvc::FilterSpec& spec) {
  const Fields* fields = FieldsOf(value);
  if (fields == nullptr) return false;
  // The sorted names give the indexes used below: 0 operations, 1 services, 2 status, 3 targets, 4
  // tasks, 5 users.
  static const std::string* const kNames[] = {&kOperations, &kServices, &kStatus,
                                              &kTargets,    &kTasks,    &kUsers};
  const DataValuePtr* found[6] = {};
  Match(*fields, kNames, found);
  if (!ReadStrings(Payload(found[4]), Mutable(spec.tasks())) ||
      !ReadStrings(Payload(found[1]), Mutable(spec.services())) ||
      !ReadStrings(Payload(found[0]), Mutable(spec.operations()))) {
    return false;
  }
  if (const DataValuePtr* payload = Payload(found[2])) {
    const auto* list = As<Data::ListValue>(*payload, Data::kListKind);
    if (list == nullptr) return false;
    Mutable(spec.status()).emplace();
    std::set<Task::Status>& statuses = *Mutable(spec.status());
    for (const DataValuePtr& element : list->elements()) {
      Task::Status status;
      // The address of an element is never null; an empty element is caught by the kind check in
      // ReadStatus.
      if (!ReadStatus(&element, status)) return false;
      const std::size_t size = statuses.size();
      statuses.insert(statuses.end(), std::move(status));
      if (statuses.size() == size) return false;
    }
  }
  if (const DataValuePtr* payload = Payload(found[3])) {
    const auto* list = As<Data::ListValue>(*payload, Data::kListKind);
    if (list == nullptr) return false;
    Mutable(spec.targets()).emplace();
    auto& targets = *Mutable(spec.targets());
    for (const DataValuePtr& element : list->elements()) {
      // Targets form a list, so repeated ones are kept in their order, but one malformed target
      // fails the whole specification.
      std::shared_ptr<DynamicID> target = ReadDynamicId(element);
      if (!target) return false;
      targets.push_back(std::move(target));
    }
  }
  // An absent field succeeds here as in the reads above, so a structure with no fields at all
  // leaves spec unchanged and gives true.
  return ReadStrings(Payload(found[5]), Mutable(spec.users()));
}

}  // namespace Direct
}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
