// TasksSvc::GetSpec, "com.tarnwick.ostra.tasks.get_spec": what a tasks "get" or "list"
// returns for each task. Both members are optional; unset leaves the choice to the
// provider.
//
// A plain value type. Copies share the unknown fields; moves take them over.
#pragma once

#include <memory>
#include <string>

#include <boost/optional.hpp>

#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

class OSTRA_EXPORT GetSpec {
 public:
  GetSpec();
  GetSpec(const GetSpec& other);
  GetSpec(GetSpec&& other) noexcept;
  GetSpec& operator=(const GetSpec& other);
  GetSpec& operator=(GetSpec&& other) noexcept;
  ~GetSpec();

  GetSpec& returnAll(const boost::optional<bool>& value);
  const boost::optional<bool>& returnAll() const { return returnAll_; }
  GetSpec& excludeResult(const boost::optional<bool>& value);
  const boost::optional<bool>& excludeResult() const { return excludeResult_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  boost::optional<bool> returnAll_;
  boost::optional<bool> excludeResult_;
};

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetSpec> {
  static std::string name();
  // A new default GetSpec on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::TasksSvc::GetSpec> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
