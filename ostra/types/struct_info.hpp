// Structure metadata: for a structure, which of its fields hold identifiers of which
// resource type.
//
// Records exist for the tasks filter specification, the common task information and the
// task information. Fields that hold no identifier, and fields whose identifiers carry
// their own type (a dynamic identifier), get no record. The metadata names are upper camel
// case ("com.tarnwick.ostra.Tasks.FilterSpec"), unlike the wire type names. Both records
// are plain values; the number, the flag, the nested field records and the optional text
// are kept for the framework and are 0, false, empty and unset in every record made here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <boost/optional.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/tasks/filter_spec.hpp"

namespace Kestro {
namespace Metadata {

class FieldInfo;

using FieldInfoMap = std::map<std::string, std::shared_ptr<const FieldInfo>>;

// The metadata of one field. The nested field records start empty.
class FieldInfo {
 public:
  FieldInfo(std::int64_t number, bool flag, const std::string& resourceType,
            const boost::optional<std::string>& text)
      : number_(number), flag_(flag), resourceType_(resourceType), text_(text) {}

  std::int64_t number() const { return number_; }
  bool flag() const { return flag_; }
  // The resource type of the identifiers that the field holds.
  const std::string& resourceType() const { return resourceType_; }
  const FieldInfoMap& fields() const { return fields_; }
  const boost::optional<std::string>& text() const { return text_; }

 private:
  std::int64_t number_;
  bool flag_;
  std::string resourceType_;
  FieldInfoMap fields_;
  boost::optional<std::string> text_;
};

// The metadata of one structure: its metadata name and the field records by wire field
// name. The optional text stays unset.
class StructInfo {
 public:
  StructInfo(std::int64_t number, const std::string& name, const FieldInfoMap& fields)
      : number_(number), name_(name), fields_(fields) {}

  std::int64_t number() const { return number_; }
  const std::string& name() const { return name_; }
  const boost::optional<std::string>& text() const { return text_; }
  const FieldInfoMap& fields() const { return fields_; }

  // A new record for T on every call.
  template <class T>
  static std::shared_ptr<StructInfo> Create();

 private:
  std::int64_t number_;
  std::string name_;
  boost::optional<std::string> text_;
  FieldInfoMap fields_;
};

template <>
OSTRA_EXPORT std::shared_ptr<StructInfo>
StructInfo::Create<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>();
template <>
OSTRA_EXPORT std::shared_ptr<StructInfo>
StructInfo::Create<Com::Tarnwick::Ostra::Task::CommonInfo>();
template <>
OSTRA_EXPORT std::shared_ptr<StructInfo> StructInfo::Create<Com::Tarnwick::Ostra::Task::Info>();

}  // namespace Metadata
}  // namespace Kestro
