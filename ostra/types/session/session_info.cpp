/*
 * Defines the members of Info and of its TypeInfo traits in one source file, so that the library
 * holds their bodies. The setters write into the object and return it, while the traits supply the
 * wire type name and fresh default instances.
 */
#include "ostra/types/session/session_info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

Info::Info() = default;

// The unknown fields are left out of the list and so start default-constructed.
Info::Info(const std::string& user, const ::Kestro::DateTime& createdTime,
           const ::Kestro::DateTime& lastAccessedTime)
    : user_(user), createdTime_(createdTime), lastAccessedTime_(lastAccessedTime) {}

Info::Info(const Info& other) = default;
// Being noexcept lets a std::vector move its elements on growth instead of copying them.
Info::Info(Info&& other) noexcept = default;
Info& Info::operator=(const Info& other) = default;
Info& Info::operator=(Info&& other) noexcept = default;
Info::~Info() = default;

// Returns the object itself so that setters chain; the reference lives no longer than the object.
Info& Info::user(const std::string& value) {
  user_ = value;
  return *this;
}

Info& Info::createdTime(const ::Kestro::DateTime& value) {
  createdTime_ = value;
  return *this;
}

Info& Info::lastAccessedTime(const ::Kestro::DateTime& value) {
  lastAccessedTime_ = value;
  return *this;
}

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::SessionSvc::Info>::name() {
  return "com.tarnwick.ostra.session.info";
}

std::shared_ptr<Com::Tarnwick::Ostra::SessionSvc::Info>
TypeInfo<Com::Tarnwick::Ostra::SessionSvc::Info>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Com::Tarnwick::Ostra::SessionSvc::Info>();
}

}  // namespace Data
}  // namespace Kestro
