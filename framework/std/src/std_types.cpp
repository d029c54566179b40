/*
 * Holds the constructors, setters, wire names and validation of the standard bound types. Setters
 * copy their argument and return the object, so calls can be chained. They check nothing: an empty
 * message identifier is accepted on construction and is found only when Validator::isValid runs.
 * The names returned by TypeInfo also name the structures in the type definitions, so changing one
 * changes what the type is called there too.
 */
#include <kestro/std/types.hpp>

#include <list>
#include <memory>
#include <string>

#include <kestro/data/extra_fields.hpp>

namespace Com {
namespace Tarnwick {
namespace Kestro {
namespace Std {

DynamicID::DynamicID() = default;

// Both parameters are strings, so swapped arguments compile without complaint; the type comes
// first, then the identifier.
DynamicID::DynamicID(const std::string& type, const std::string& id) : type_(type), id_(id) {}

// Setter and getter share a name and are told apart by the argument: type("t") sets, type() reads.
DynamicID& DynamicID::type(const std::string& value) {
  type_ = value;
  return *this;
}

DynamicID& DynamicID::id(const std::string& value) {
  id_ = value;
  return *this;
}

LocalizableMessage::LocalizableMessage() = default;

// The arguments are stored as given, with no check that the default text and the number of args
// fit together.
LocalizableMessage::LocalizableMessage(const std::string& id, const std::string& defaultMessage,
                                       const std::list<std::string>& args)
    : id_(id), defaultMessage_(defaultMessage), args_(args) {}

LocalizableMessage& LocalizableMessage::id(const std::string& value) {
  id_ = value;
  return *this;
}

LocalizableMessage& LocalizableMessage::defaultMessage(const std::string& value) {
  defaultMessage_ = value;
  return *this;
}

LocalizableMessage& LocalizableMessage::args(const std::list<std::string>& value) {
  args_ = value;
  return *this;
}

namespace Errors {

// Starts with no messages and with data unset.
StandardError::StandardError() = default;

// Copies the list but not the messages, which stay shared with the caller. The return type is the
// base class: after NotFound().messages(...) the expression is a StandardError&, so initialising a
// variable by value from the chain would lose the derived type.
StandardError& StandardError::messages(
    const std::list<std::shared_ptr<const LocalizableMessage>>& value) {
  messages_ = value;
  return *this;
}

// Passing an empty optional clears data that was set before.
StandardError& StandardError::data(const boost::optional<::Kestro::Data::Opaque>& value) {
  data_ = value;
  return *this;
}

}  // namespace Errors
}  // namespace Std
}  // namespace Kestro
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

namespace Std = Com::Tarnwick::Kestro::Std;

std::string TypeInfo<Std::DynamicID>::name() { return "com.tarnwick.kestro.std.dynamic_id"; }

// Makes a new object on every call, so a caller may fill the result without affecting another one.
std::shared_ptr<Std::DynamicID> TypeInfo<Std::DynamicID>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Std::DynamicID>();
}

std::string TypeInfo<Std::LocalizableMessage>::name() {
  return "com.tarnwick.kestro.std.localizable_message";
}

std::shared_ptr<Std::LocalizableMessage> TypeInfo<Std::LocalizableMessage>::defaultInstance(
    const std::shared_ptr<const DataValue>& /*value*/) {
  return std::make_shared<Std::LocalizableMessage>();
}

// Joins two adjacent string literals, so wireName must be a literal: "not_found" gives
// "com.tarnwick.kestro.std.errors.not_found".
#define KESTRO_STD_ERROR_NAME(E, wireName)             \
  std::string TypeInfo<Std::Errors::E>::name() {       \
    return "com.tarnwick.kestro.std.errors." wireName; \
  }
KESTRO_STD_ERROR_NAME(Error, "error")
KESTRO_STD_ERROR_NAME(InvalidArgument, "invalid_argument")
KESTRO_STD_ERROR_NAME(NotAllowedInCurrentState, "not_allowed_in_current_state")
KESTRO_STD_ERROR_NAME(NotFound, "not_found")
KESTRO_STD_ERROR_NAME(ResourceInaccessible, "resource_inaccessible")
KESTRO_STD_ERROR_NAME(ServiceUnavailable, "service_unavailable")
KESTRO_STD_ERROR_NAME(Unauthenticated, "unauthenticated")
KESTRO_STD_ERROR_NAME(Unauthorized, "unauthorized")
KESTRO_STD_ERROR_NAME(Unsupported, "unsupported")
#undef KESTRO_STD_ERROR_NAME

// Extra fields are checked first; when there are none the member rule still applies, so
// a message with an empty identifier never passes because it also carried unknown fields.
template <>
bool Validator::isValid<Std::LocalizableMessage>(const Std::LocalizableMessage& value,
                                                 Policy policy, std::list<BaseMessage>& messages) {
  // The policy is tested first, so under any other policy the unknown fields are not looked at.
  // When extra fields are found the function returns at once, and an empty identifier in the same
  // message goes unreported until they are gone.
  if (policy == kRejectUnknownFields &&
      !CheckExtraFields(UnknownFieldsAccess::Of(value),
                        "::Com::Tarnwick::Kestro::Std::LocalizableMessage", messages)) {
    return false;
  }
  if (value.id().empty()) {
    // Appends to the caller's list without clearing it, so success is told by the return value and
    // not by an empty list.
    messages.push_back(CoreMessage("kestro.std.localizable.message.empty.id"));
    return false;
  }
  return true;
}

}  // namespace Data
}  // namespace Kestro
