/*
 * Builds the identifier-field metadata of three structures. Each StructInfo::Create specialization
 * passes its metadata name and a list of field name and resource type pairs to MakeStructInfo,
 * which turns them into records; nothing is cached between calls.
 */
#include "ostra/types/struct_info.hpp"

#include <initializer_list>
#include <utility>

namespace Kestro {
namespace Metadata {

namespace {

using FieldResource = std::pair<const char*, const char*>;

constexpr const char* kOperationType = "com.tarnwick.kestro.operation";
constexpr const char* kServiceType = "com.tarnwick.kestro.service";
constexpr const char* kTaskType = "com.tarnwick.ostra.task";

std::shared_ptr<StructInfo> MakeStructInfo(const std::string& name,
                                           std::initializer_list<FieldResource> fields) {
  FieldInfoMap records;
  for (const FieldResource& field : fields) {
    // Assignment through operator[] means that a field name listed twice would keep its last
    // resource type.
    records[field.first] = std::make_shared<const FieldInfo>(0, false, field.second, boost::none);
  }
  // StructInfo copies the map, but the copied entries point to the same FieldInfo objects.
  return std::make_shared<StructInfo>(0, name, records);
}

}  // namespace

template <>
std::shared_ptr<StructInfo> StructInfo::Create<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>() {
  return MakeStructInfo(
      "com.tarnwick.ostra.Tasks.FilterSpec",
      {{"operations", kOperationType}, {"services", kServiceType}, {"tasks", kTaskType}});
}

template <>
std::shared_ptr<StructInfo> StructInfo::Create<Com::Tarnwick::Ostra::Task::CommonInfo>() {
  // The parent of a task is itself a task, so that field takes the task type.
  return MakeStructInfo(
      "com.tarnwick.ostra.task.CommonInfo",
      {{"operation", kOperationType}, {"parent", kTaskType}, {"service", kServiceType}});
}

template <>
std::shared_ptr<StructInfo> StructInfo::Create<Com::Tarnwick::Ostra::Task::Info>() {
  return MakeStructInfo(
      "com.tarnwick.ostra.task.Info",
      {{"operation", kOperationType}, {"parent", kTaskType}, {"service", kServiceType}});
}

}  // namespace Metadata
}  // namespace Kestro
