// The floor of the data model: a hand-written, recursive conversion of the benchmarked
// types into the very data values that the converters build (the same value classes,
// shapes and names), and back with direct casts: the tightest hand-written conversion. On
// receipt each structure's fields are found by one merge walk of its sorted field names
// with the received fields; on sending each structure keeps a type name made once and
// gets its fields in name order, each inserted at the end.
//
// It is a yardstick for the converters, not a replacement: it reads only the shapes that
// it writes, checks kinds and required fields but reports nothing beyond a false result,
// keeps no unknown fields, and recurses (a deep tree would exhaust the stack).
#pragma once

#include <kestro/data/value.hpp>

#include "bench/bench_values.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/tasks/filter_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {
namespace Direct {

::Kestro::Data::DataValuePtr ToValue(const Task::Info& info);
::Kestro::Data::DataValuePtr ToValue(const TasksMap& tasks);
::Kestro::Data::DataValuePtr ToValue(const TasksSvc::FilterSpec& spec);

// Fill a default-constructed object; false when the value has another shape. The object
// is then partly filled.
bool FromValue(const ::Kestro::Data::DataValuePtr& value, Task::Info& info);
bool FromValue(const ::Kestro::Data::DataValuePtr& value, TasksMap& tasks);
bool FromValue(const ::Kestro::Data::DataValuePtr& value, TasksSvc::FilterSpec& spec);

}  // namespace Direct
}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
