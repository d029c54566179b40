// TasksSvc::FilterSpec, "com.tarnwick.ostra.tasks.filter_spec": which tasks a tasks
// "list" returns. Every member is optional, and an unset member is not the same as a set
// that is present and empty.
//
// The string sets are ordered by bytes, the status set by Kestro::Enum::operator<;
// targets is a list and keeps order and repetitions. A plain value type: copies share
// the unknown fields and the targets; moves take the unknown fields over and move the
// contents of set optionals, which stay set in the source.
#pragma once

#include <list>
#include <memory>
#include <set>
#include <string>

#include <boost/optional.hpp>

#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/task/status.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

class OSTRA_EXPORT FilterSpec {
 public:
  FilterSpec();
  FilterSpec(const FilterSpec& other);
  FilterSpec(FilterSpec&& other) noexcept;
  FilterSpec& operator=(const FilterSpec& other);
  FilterSpec& operator=(FilterSpec&& other) noexcept;
  ~FilterSpec();

  FilterSpec& tasks(const boost::optional<std::set<std::string>>& value);
  const boost::optional<std::set<std::string>>& tasks() const { return tasks_; }
  FilterSpec& services(const boost::optional<std::set<std::string>>& value);
  const boost::optional<std::set<std::string>>& services() const { return services_; }
  FilterSpec& operations(const boost::optional<std::set<std::string>>& value);
  const boost::optional<std::set<std::string>>& operations() const { return operations_; }
  FilterSpec& status(const boost::optional<std::set<::Com::Tarnwick::Ostra::Task::Status>>& value);
  const boost::optional<std::set<::Com::Tarnwick::Ostra::Task::Status>>& status() const {
    return status_;
  }
  FilterSpec& targets(
      const boost::optional<
          std::list<std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::DynamicID>>>& value);
  const boost::optional<std::list<std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::DynamicID>>>&
  targets() const {
    return targets_;
  }
  FilterSpec& users(const boost::optional<std::set<std::string>>& value);
  const boost::optional<std::set<std::string>>& users() const { return users_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  boost::optional<std::set<std::string>> tasks_;
  boost::optional<std::set<std::string>> services_;
  boost::optional<std::set<std::string>> operations_;
  boost::optional<std::set<::Com::Tarnwick::Ostra::Task::Status>> status_;
  boost::optional<std::list<std::shared_ptr<const ::Com::Tarnwick::Kestro::Std::DynamicID>>>
      targets_;
  boost::optional<std::set<std::string>> users_;
};

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::TasksSvc::FilterSpec> {
  static std::string name();
  // A new default FilterSpec on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::TasksSvc::FilterSpec> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
