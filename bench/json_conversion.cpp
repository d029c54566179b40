/*
 * Turns the benchmarked types into json trees and back through nlohmann's serializer hooks.
 * Assigning or reading a top-level value makes nlohmann call the serializer of each nested member,
 * so a task map leads to its tasks, and those to their progress, status and held values. Held
 * values have no fixed type, so a pair of recursive helpers picks the form from the runtime kind
 * on writing and from the json type on reading. Failures surface as exceptions, and an object
 * whose reading throws may be partly filled.
 */
#include "bench/json_conversion.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

#include <kestro/data/value.hpp>
#include <kestro/enum.hpp>

namespace {

namespace Data = ::Kestro::Data;
using ::Com::Tarnwick::Ostra::Bench::Mutable;
using nlohmann::json;

// Shared by both helpers below: the writer stores the structure's name under this key, and the
// reader takes the name from it and leaves it out of the fields.
const char* const kTypeMember = "@type";

// The held data values of the samples as json: structures (name in "@type"), strings,
// integers and booleans.
json HeldToJson(const Data::DataValuePtr& value) {
  // A null pointer is switched on as 0 instead of being dereferenced. The kind is tested before
  // each static_cast below, which is what makes the downcasts valid.
  switch (value ? value->GetType().kind : 0) {
    case Data::kStructKind: {
      const auto& structure = static_cast<const Data::StructValue&>(*value);
      json object = json::object();
      object[kTypeMember] = structure.name();
      // Recurses once per nesting level: a structure named "s" with field "n" holding 7 becomes
      // {"@type": "s", "n": 7}.
      for (const auto& field : structure.fields()) object[field.first] = HeldToJson(field.second);
      return object;
    }
    case Data::kStringKind:
      return static_cast<const Data::StringValue&>(*value).value();
    case Data::kIntegerKind:
      return static_cast<const Data::IntegerValue&>(*value).value();
    case Data::kBooleanKind:
      return static_cast<const Data::BooleanValue&>(*value).value();
    default:
      throw std::invalid_argument("no json form for this held value");
  }
}

// Inverse of HeldToJson. An object without "@type" throws nlohmann's out_of_range, and one whose
// "@type" is not a string throws its type_error.
Data::DataValuePtr HeldFromJson(const json& j) {
  switch (j.type()) {
    case json::value_t::object: {
      auto structure =
          Data::StructValue::GetInstance(j.at(kTypeMember).get_ref<const std::string&>());
      for (const auto& field : j.items()) {
        // Without this test the rebuilt structure would gain a string field called "@type" that
        // the original did not have.
        if (field.key() != kTypeMember)
          structure->FieldSlot(field.key()) = HeldFromJson(field.value());
      }
      return structure;
    }
    case json::value_t::string:
      return Data::StringValue::GetInstance(j.get_ref<const std::string&>());
    case json::value_t::number_integer:
    // The nlohmann parser marks non-negative integers as unsigned and negative ones as signed, so
    // 5 and -5 arrive under different labels and both must lead to an IntegerValue.
    case json::value_t::number_unsigned:
      return Data::IntegerValue::GetInstance(j.get<std::int64_t>());
    case json::value_t::boolean:
      return Data::BooleanValue::GetInstance(j.get<bool>());
    // Null, arrays and floating-point numbers such as 2.5 end here.
    default:
      throw std::invalid_argument("no held value for this json");
  }
}

}  // namespace

namespace nlohmann {

using ::Com::Tarnwick::Kestro::Std::DynamicID;
using ::Com::Tarnwick::Kestro::Std::LocalizableMessage;
using ::Com::Tarnwick::Ostra::Bench::TasksMap;
using ::Com::Tarnwick::Ostra::Task::Info;
using ::Com::Tarnwick::Ostra::Task::Progress;
using ::Com::Tarnwick::Ostra::Task::Status;
using ::Com::Tarnwick::Ostra::TasksSvc::FilterSpec;

void adl_serializer<::Kestro::DateTime>::to_json(json& j, const ::Kestro::DateTime& value) {
  j = value.millisecondsSinceEpoch();
}
void adl_serializer<::Kestro::DateTime>::from_json(const json& j, ::Kestro::DateTime& value) {
  // The count is read as a 64-bit integer in the unit that to_json wrote: 1500 means one and a
  // half seconds after the epoch.
  value = ::Kestro::DateTime::FromMilliseconds(j.get<std::int64_t>());
}

void adl_serializer<Data::Opaque>::to_json(json& j, const Data::Opaque& value) {
  // An unset optional around this type is written as null by the optional's own serializer and
  // does not get here.
  j = HeldToJson(value.value());
}
void adl_serializer<Data::Opaque>::from_json(const json& j, Data::Opaque& value) {
  // The whole tree is built before the setter runs, so a throw in HeldFromJson leaves the old
  // value in place.
  value.value(HeldFromJson(j));
}

void adl_serializer<Data::DynamicError>::to_json(json& j, const Data::DynamicError& value) {
  j = HeldToJson(value.value());
}
void adl_serializer<Data::DynamicError>::from_json(const json& j, Data::DynamicError& value) {
  value.value(HeldFromJson(j));
}

void adl_serializer<LocalizableMessage>::to_json(json& j, const LocalizableMessage& value) {
  // A default-constructed json is null, and the first operator[] with a key turns it into an
  // object.
  j["id"] = value.id();
  j["default_message"] = value.defaultMessage();
  j["args"] = value.args();
}
void adl_serializer<LocalizableMessage>::from_json(const json& j, LocalizableMessage& value) {
  // Mutable works only because the getter returns a reference to the member itself; with a getter
  // returning by value, get_to would fill a temporary and the result would be lost.
  j.at("id").get_to(Mutable(value.id()));
  j.at("default_message").get_to(Mutable(value.defaultMessage()));
  j.at("args").get_to(Mutable(value.args()));
}

void adl_serializer<DynamicID>::to_json(json& j, const DynamicID& value) {
  j["type"] = value.type();
  j["id"] = value.id();
}
void adl_serializer<DynamicID>::from_json(const json& j, DynamicID& value) {
  j.at("type").get_to(Mutable(value.type()));
  j.at("id").get_to(Mutable(value.id()));
}

void adl_serializer<Status>::to_json(json& j, const Status& value) {
  j = ::Kestro::enumToString(value);
}
void adl_serializer<Status>::from_json(const json& j, Status& value) {
  // get_ref does not convert: json of another type than string throws type_error before the name
  // is looked up.
  value = ::Kestro::enumFromString<Status>(j.get_ref<const std::string&>());
}

void adl_serializer<Progress>::to_json(json& j, const Progress& value) {
  j["total"] = value.total();
  j["completed"] = value.completed();
  j["message"] = value.message();
}
void adl_serializer<Progress>::from_json(const json& j, Progress& value) {
  j.at("total").get_to(Mutable(value.total()));
  j.at("completed").get_to(Mutable(value.completed()));
  j.at("message").get_to(Mutable(value.message()));
}

void adl_serializer<Info>::to_json(json& j, const Info& value) {
  j["progress"] = value.progress();
  j["result"] = value.result();
  j["description"] = value.description();
  j["service"] = value.service();
  j["operation"] = value.operation();
  j["parent"] = value.parent();
  j["target"] = value.target();
  j["status"] = value.status();
  j["cancelable"] = value.cancelable();
  j["error"] = value.error();
  j["start_time"] = value.startTime();
  j["end_time"] = value.endTime();
  j["user"] = value.user();
}
void adl_serializer<Info>::from_json(const json& j, Info& value) {
  // Lookups go through at(), which throws on a missing key. An unset optional must therefore be
  // present as null; leaving its key out is an error. Members read before a throw keep their new
  // values.
  j.at("progress").get_to(Mutable(value.progress()));
  j.at("result").get_to(Mutable(value.result()));
  j.at("description").get_to(Mutable(value.description()));
  j.at("service").get_to(Mutable(value.service()));
  j.at("operation").get_to(Mutable(value.operation()));
  j.at("parent").get_to(Mutable(value.parent()));
  j.at("target").get_to(Mutable(value.target()));
  j.at("status").get_to(Mutable(value.status()));
  j.at("cancelable").get_to(Mutable(value.cancelable()));
  j.at("error").get_to(Mutable(value.error()));
  j.at("start_time").get_to(Mutable(value.startTime()));
  j.at("end_time").get_to(Mutable(value.endTime()));
  j.at("user").get_to(Mutable(value.user()));
}

void adl_serializer<FilterSpec>::to_json(json& j, const FilterSpec& value) {
  j["tasks"] = value.tasks();
  j["services"] = value.services();
  j["operations"] = value.operations();
  j["status"] = value.status();
  j["targets"] = value.targets();
  j["users"] = value.users();
}
void adl_serializer<FilterSpec>::from_json(const json& j, FilterSpec& value) {
  // Null and an empty array stay distinct for an optional set: null reads as unset, [] as a set
  // with no elements.
  j.at("tasks").get_to(Mutable(value.tasks()));
  j.at("services").get_to(Mutable(value.services()));
  j.at("operations").get_to(Mutable(value.operations()));
  j.at("status").get_to(Mutable(value.status()));
  j.at("targets").get_to(Mutable(value.targets()));
  j.at("users").get_to(Mutable(value.users()));
}

void adl_serializer<TasksMap>::to_json(json& j, const TasksMap& value) {
  // Set before the loop so that an empty map is written as [] and not left as null.
  j = json::array();
  for (const auto& task : value) {
    json entry;
    entry["key"] = task.first;
    entry["value"] = task.second;
    j.push_back(std::move(entry));
  }
}
void adl_serializer<TasksMap>::from_json(const json& j, TasksMap& value) {
  // Entries already in the map are dropped first, so they can neither survive the reading nor
  // count as repeated keys.
  value.clear();
  for (const json& entry : j) {
    auto info = std::make_shared<Info>();
    // The task is read completely before it is inserted, so an entry that fails to convert never
    // enters the map.
    entry.at("value").get_to(*info);
    // emplace keeps the existing entry and returns false in second when the key is taken. With
    // keys "a", "b", "a" the third entry throws, and the map still holds the first two.
    if (!value.emplace(entry.at("key").get_ref<const std::string&>(), std::move(info)).second) {
      throw std::invalid_argument("repeated task key");
    }
  }
}

}  // namespace nlohmann
