// SessionSvc::Info, "com.tarnwick.ostra.session.info": the user of a session and when
// it was created and last used; the result of the session operation "get".
//
// A plain value type. Copies share the unknown fields; moves take them over.
#pragma once

#include <memory>
#include <string>

#include <kestro/basic_types.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

class OSTRA_EXPORT Info {
 public:
  Info();
  Info(const std::string& user, const ::Kestro::DateTime& createdTime,
       const ::Kestro::DateTime& lastAccessedTime);
  Info(const Info& other);
  Info(Info&& other) noexcept;
  Info& operator=(const Info& other);
  Info& operator=(Info&& other) noexcept;
  ~Info();

  Info& user(const std::string& value);
  const std::string& user() const { return user_; }
  Info& createdTime(const ::Kestro::DateTime& value);
  const ::Kestro::DateTime& createdTime() const { return createdTime_; }
  Info& lastAccessedTime(const ::Kestro::DateTime& value);
  const ::Kestro::DateTime& lastAccessedTime() const { return lastAccessedTime_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::string user_;
  ::Kestro::DateTime createdTime_;
  ::Kestro::DateTime lastAccessedTime_;
};

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::SessionSvc::Info> {
  static std::string name();
  // A new default Info on every call; the value is not read.
  static std::shared_ptr<Com::Tarnwick::Ostra::SessionSvc::Info> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

}  // namespace Data
}  // namespace Kestro
