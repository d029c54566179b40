// Sample values for the conversion benchmarks: fully populated task infos, maps of them,
// and a filter specification whose six containers are large.
//
// Every member that can be set is set; the held result and error are small structure
// values. No object carries unknown fields, since the two yardsticks that the converters
// are measured against have nothing to keep them in. The same arguments always give equal
// values, and each call builds new objects.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <kestro/data/value.hpp>

#include "ostra/types/task/info.hpp"
#include "ostra/types/tasks/filter_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {

using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;

// A task info with every member set; index varies its texts and numbers.
Task::Info MakeTaskInfo(int index);

// size entries keyed "task-000000", "task-000001", ..., each a task info of its index.
TasksMap MakeTasksMap(int size);

// Every container set, each with setSize distinct elements (the status set holds the five
// listed statuses and statuses of names outside the table).
TasksSvc::FilterSpec MakeFilterSpec(int setSize);

// The key of the entry of index in MakeTasksMap.
std::string TaskKey(int index);

// A new tree equal to value, built the way a decoder builds what it reads off the wire:
// depth first in wire order, each structure's fields inserted one by one in the order of
// its declaration (a field after the value it holds), so that the heap holds the tree in
// wire order. Structures of other types keep their fields' order.
::Kestro::Data::DataValuePtr WireOrderTree(const ::Kestro::Data::DataValuePtr& value);

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
