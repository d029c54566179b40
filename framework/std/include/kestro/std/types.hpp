// Standard bound types of the framework: the dynamic identifier, the localizable message
// and the standard error structures.
//
// Inside namespace Com::Tarnwick the name Kestro means Com::Tarnwick::Kestro; the
// framework core is therefore always named ::Kestro here.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <boost/optional.hpp>

#include <kestro/core.hpp>
#include <kestro/std/std_export.hpp>

namespace Com {
namespace Tarnwick {
namespace Kestro {
namespace Std {

// Identifies a resource of any type: "com.tarnwick.kestro.std.dynamic_id" with the fields
// "type" (the resource type) and "id".
class KESTRO_STD_EXPORT DynamicID {
 public:
  DynamicID();
  DynamicID(const std::string& type, const std::string& id);

  DynamicID& type(const std::string& value);
  const std::string& type() const { return type_; }
  DynamicID& id(const std::string& value);
  const std::string& id() const { return id_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::string type_;
  std::string id_;
};

// A message that a client can show or localise: "com.tarnwick.kestro.std.localizable_message"
// with the fields "id", "default_message" and "args" (a list of strings).
class KESTRO_STD_EXPORT LocalizableMessage {
 public:
  LocalizableMessage();
  LocalizableMessage(const std::string& id, const std::string& defaultMessage,
                     const std::list<std::string>& args);

  LocalizableMessage& id(const std::string& value);
  const std::string& id() const { return id_; }
  LocalizableMessage& defaultMessage(const std::string& value);
  const std::string& defaultMessage() const { return defaultMessage_; }
  LocalizableMessage& args(const std::list<std::string>& value);
  const std::list<std::string>& args() const { return args_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::string id_;
  std::string defaultMessage_;
  std::list<std::string> args_;
};

namespace Errors {

// The fields every standard error carries: "messages", a list of localizable messages,
// and the optional "data".
class KESTRO_STD_EXPORT StandardError {
 public:
  StandardError();

  StandardError& messages(const std::list<std::shared_ptr<const LocalizableMessage>>& value);
  const std::list<std::shared_ptr<const LocalizableMessage>>& messages() const { return messages_; }
  StandardError& data(const boost::optional<::Kestro::Data::Opaque>& value);
  const boost::optional<::Kestro::Data::Opaque>& data() const { return data_; }

 private:
  friend struct ::Kestro::Data::UnknownFieldsAccess;
  ::Kestro::Data::UnknownFieldsHolder unknownFields;
  std::list<std::shared_ptr<const LocalizableMessage>> messages_;
  boost::optional<::Kestro::Data::Opaque> data_;
};

class KESTRO_STD_EXPORT Error : public StandardError {};
class KESTRO_STD_EXPORT InvalidArgument : public StandardError {};
class KESTRO_STD_EXPORT NotAllowedInCurrentState : public StandardError {};
class KESTRO_STD_EXPORT NotFound : public StandardError {};
class KESTRO_STD_EXPORT ResourceInaccessible : public StandardError {};
class KESTRO_STD_EXPORT ServiceUnavailable : public StandardError {};
class KESTRO_STD_EXPORT Unauthenticated : public StandardError {};
class KESTRO_STD_EXPORT Unauthorized : public StandardError {};
class KESTRO_STD_EXPORT Unsupported : public StandardError {};

}  // namespace Errors
}  // namespace Std
}  // namespace Kestro
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct KESTRO_STD_EXPORT TypeInfo<Com::Tarnwick::Kestro::Std::DynamicID> {
  static std::string name();
  static std::shared_ptr<Com::Tarnwick::Kestro::Std::DynamicID> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

template <>
struct KESTRO_STD_EXPORT TypeInfo<Com::Tarnwick::Kestro::Std::LocalizableMessage> {
  static std::string name();
  static std::shared_ptr<Com::Tarnwick::Kestro::Std::LocalizableMessage> defaultInstance(
      const std::shared_ptr<const DataValue>& value);
};

// The wire names of the standard errors: "com.tarnwick.kestro.std.errors." followed by
// the snake_case name ("invalid_argument", "not_found", ...).
#define KESTRO_STD_ERROR_TYPE_INFO(E)                                        \
  template <>                                                                \
  struct KESTRO_STD_EXPORT TypeInfo<Com::Tarnwick::Kestro::Std::Errors::E> { \
    static std::string name();                                               \
  };
KESTRO_STD_ERROR_TYPE_INFO(Error)
KESTRO_STD_ERROR_TYPE_INFO(InvalidArgument)
KESTRO_STD_ERROR_TYPE_INFO(NotAllowedInCurrentState)
KESTRO_STD_ERROR_TYPE_INFO(NotFound)
KESTRO_STD_ERROR_TYPE_INFO(ResourceInaccessible)
KESTRO_STD_ERROR_TYPE_INFO(ServiceUnavailable)
KESTRO_STD_ERROR_TYPE_INFO(Unauthenticated)
KESTRO_STD_ERROR_TYPE_INFO(Unauthorized)
KESTRO_STD_ERROR_TYPE_INFO(Unsupported)
#undef KESTRO_STD_ERROR_TYPE_INFO

// A localizable message is valid when its identifier is not empty; otherwise
// "kestro.std.localizable.message.empty.id" is reported. Under kRejectUnknownFields the
// fields it received without declaring them are reported first, as for every bound
// structure.
template <>
KESTRO_STD_EXPORT bool Validator::isValid<Com::Tarnwick::Kestro::Std::LocalizableMessage>(
    const Com::Tarnwick::Kestro::Std::LocalizableMessage& value, Policy policy,
    std::list<BaseMessage>& messages);

}  // namespace Data
}  // namespace Kestro
