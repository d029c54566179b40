/*
 * Builds the native objects that the conversion benchmarks run on, and rebuilds data value trees
 * so that their parts are created in a chosen order. The varying texts and numbers derive from an
 * index through Numbered, Time or plain arithmetic, with no clock or random source. MakeTasksMap
 * fills its entries with MakeTaskInfo and keys them with TaskKey, which MakeFilterSpec uses as
 * well. WireOrderTree stands apart: it walks a finished tree recursively and looks up the field
 * order of a structure in WireOrders.
 */
#include "bench/bench_values.hpp"

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/value.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {

namespace {

namespace Data = ::Kestro::Data;
using ::Com::Tarnwick::Kestro::Std::DynamicID;
using ::Com::Tarnwick::Kestro::Std::LocalizableMessage;

// Pads to six digits, so that for indexes from 0 to 999999 the texts sort like the numbers: 9 and
// 10 give "000009" and "000010", where an unpadded "10" would sort before "9".
std::string Numbered(const char* prefix, int index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", index);
  return prefix + std::string(digits);
}

::Kestro::DateTime Time(std::int64_t offsetSeconds) {
  // The offset is scaled to milliseconds, and the added 123 gives each time a part below the
  // second: an offset of 60 adds 60000 and the sum still ends in 123.
  return ::Kestro::DateTime::FromMilliseconds(1766733205000 + offsetSeconds * 1000 + 123);
}

std::shared_ptr<const LocalizableMessage> Message(const std::string& id, const std::string& text,
                                                  const std::list<std::string>& args) {
  return std::make_shared<const LocalizableMessage>(id, text, args);
}

}  // namespace

std::string TaskKey(int index) { return Numbered("task-", index); }

// For index 7 the size is 1031, the progress 7 of 100, and the volume "vol-000007" in both the
// description and the target.
Task::Info MakeTaskInfo(int index) {
  auto result = Data::StructValue::GetInstance("com.example.volume.created");
  result->SetField("size", Data::IntegerValue::GetInstance(1024 + index));
  result->SetField("state", Data::StringValue::GetInstance("available"));
  auto error = Data::StructValue::GetInstance("com.example.failure");
  error->SetField("code", Data::IntegerValue::GetInstance(42));

  // The remainder keeps the completed count of a non-negative index below the total of 100: index
  // 250 gives 50. The message arguments are fixed and do not follow it.
  auto progress = std::make_shared<const Task::Progress>(
      100, index % 100,
      Message("com.example.volume.progress", "Copied {1} of {2} blocks", {"17", "100"}));

  Task::Info info;
  // The user repeats after a thousand infos, so index 1007 has "user-000007" but "parent-001007".
  info.progress(::Kestro::OptionalPtr<const Task::Progress>(progress))
      .result(Data::Opaque(result))
      .description(
          Message("com.example.volume.create", "Creating volume {1}", {Numbered("vol-", index)}))
      .service("com.example.storage")
      .operation("create_volume")
      .parent(Numbered("parent-", index))
      .target(::Kestro::OptionalPtr<const DynamicID>(
          std::make_shared<const DynamicID>("com.example.volume", Numbered("vol-", index))))
      .status(Task::Status::RUNNING)
      .cancelable(true)
      .error(Data::DynamicError(error))
      .startTime(Time(index))
      .endTime(Time(index + 60))
      .user(Numbered("user-", index % 1000));
  return info;
}

TasksMap MakeTasksMap(int size) {
  TasksMap tasks;
  for (int index = 0; index < size; ++index) {
    // The padded keys arrive in ascending order, so the end is the right hint and spares a search
    // for each entry. A wrong hint would cost time, not correctness.
    tasks.emplace_hint(tasks.end(), TaskKey(index),
                       std::make_shared<const Task::Info>(MakeTaskInfo(index)));
  }
  return tasks;
}

TasksSvc::FilterSpec MakeFilterSpec(int setSize) {
  std::set<std::string> tasks;
  std::set<std::string> services;
  std::set<std::string> operations;
  std::set<std::string> users;
  std::set<Task::Status> statuses{Task::Status::PENDING, Task::Status::RUNNING,
                                  Task::Status::BLOCKED, Task::Status::SUCCEEDED,
                                  Task::Status::FAILED};
  std::list<std::shared_ptr<const DynamicID>> targets;
  for (int index = 0; index < setSize; ++index) {
    tasks.insert(TaskKey(index));
    services.insert(Numbered("com.example.service.", index));
    operations.insert(Numbered("operation_", index));
    users.insert(Numbered("user-", index));
    targets.push_back(
        std::make_shared<const DynamicID>("com.example.volume", Numbered("vol-", index)));
  }
  // Tops up the set from its five listed statuses: a setSize of 100 adds 95 more, "PAUSED_000000"
  // to "PAUSED_000094".
  for (int index = 0; static_cast<int>(statuses.size()) < setSize; ++index) {
    statuses.insert(Task::Status(Numbered("PAUSED_", index)));
  }
  TasksSvc::FilterSpec spec;
  spec.tasks(tasks)
      .services(services)
      .operations(operations)
      .status(statuses)
      .targets(targets)
      .users(users);
  return spec;
}

namespace {

// The declared fields of the sampled structures, in wire order.
const std::map<std::string, std::vector<std::string>>& WireOrders() {
  // Built on the first call and kept, so iterators into it stay valid. The spelling matters: a
  // structure name that is not found here keeps its existing field order, and a field name missing
  // from its list is left out of the copy.
  static const std::map<std::string, std::vector<std::string>> orders = {
      {"com.tarnwick.ostra.task.info",
       {"progress", "result", "description", "service", "operation", "parent", "target", "status",
        "cancelable", "error", "start_time", "end_time", "user"}},
      {"com.tarnwick.ostra.task.progress", {"total", "completed", "message"}},
      {"com.tarnwick.kestro.std.localizable_message", {"id", "default_message", "args"}},
      {"com.tarnwick.kestro.std.dynamic_id", {"type", "id"}},
      {"com.tarnwick.ostra.tasks.filter_spec",
       {"tasks", "services", "operations", "status", "targets", "users"}},
      {"map-entry", {"key", "value"}}};
  return orders;
}

}  // namespace

Data::DataValuePtr WireOrderTree(const Data::DataValuePtr& value) {
  if (!value) return nullptr;
  // The kind decides which static_cast is valid, so each case must cast to the class of its own
  // kind.
  switch (value->GetType().kind) {
    case Data::kStructKind: {
      const auto& structure = static_cast<const Data::StructValue&>(*value);
      auto copy = Data::StructValue::GetInstance(structure.name());
      const auto& fields = structure.fields();
      const auto order = WireOrders().find(structure.name());
      if (order == WireOrders().end()) {
        for (const auto& field : fields) {
          Data::DataValuePtr child = WireOrderTree(field.second);
          copy->SetField(field.first, child);
        }
      } else {
        // Walks the declared names instead of the stored fields, which is what puts the fields in
        // order; a name that the structure lacks is skipped.
        for (const std::string& name : order->second) {
          const auto field = fields.find(name);
          if (field == fields.end()) continue;
          Data::DataValuePtr child = WireOrderTree(field->second);
          copy->SetField(name, child);
        }
      }
      return copy;
    }
    case Data::kOptionalKind: {
      const auto& optional = static_cast<const Data::OptionalValue&>(*value);
      auto copy = Data::OptionalValue::GetInstance();
      if (optional.isSet()) copy->value(WireOrderTree(optional.value()));
      return copy;
    }
    case Data::kListKind: {
      const auto& list = static_cast<const Data::ListValue&>(*value);
      auto copy = Data::ListValue::GetInstance(list.kind());
      for (const Data::DataValuePtr& element : list.elements()) {
        copy->elements().push_back(WireOrderTree(element));
      }
      return copy;
    }
    // String lists are a kind of their own, with plain texts in values() instead of element
    // values.
    case Data::kStringListKind: {
      auto copy = Data::ListValueString::GetInstance();
      for (const std::string& text : static_cast<const Data::ListValueString&>(*value).values()) {
        copy->Append(text);
      }
      return copy;
    }
    case Data::kStringKind:
      return Data::StringValue::GetInstance(static_cast<const Data::StringValue&>(*value).value());
    case Data::kIntegerKind:
      return Data::IntegerValue::GetInstance(
          static_cast<const Data::IntegerValue&>(*value).value());
    case Data::kBooleanKind:
      return Data::BooleanValue::GetInstance(
          static_cast<const Data::BooleanValue&>(*value).value());
    case Data::kDateTimeKind:
      return Data::DateTimeValue::GetInstance(
          static_cast<const Data::DateTimeValue&>(*value).value());
    // Kinds without a case are left to Clone, which decides the order of its own allocations.
    default:
      return value->Clone();
  }
}

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
