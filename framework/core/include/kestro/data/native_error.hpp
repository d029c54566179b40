// Errors in native form, as an implementation may report them beside or instead of an
// error value.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include <boost/optional.hpp>

#include <kestro/core_export.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/locale_spec.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

// An error type identifier (such as "com.tarnwick.kestro.std.errors.not_found"), the
// messages that explain it and further named fields, held as plain values.
struct KESTRO_CORE_EXPORT NativeError {
  explicit NativeError(const std::string& errorType,
                       const std::list<BaseMessage>& messages = std::list<BaseMessage>(),
                       const std::map<std::string, std::shared_ptr<const DataValue>>& fields =
                           std::map<std::string, std::shared_ptr<const DataValue>>());

  std::string errorType;
  std::list<BaseMessage> messages;
  std::map<std::string, std::shared_ptr<const DataValue>> fields;
};

struct KESTRO_CORE_EXPORT NativeErrorHelper {
  // The error to deliver: error itself when it is not null; else, when nativeError is
  // engaged, a new error value of its type with its messages and fields, written under
  // localizer (the stand-in has no translations, so the messages keep their default
  // texts); else null.
  static std::shared_ptr<const ErrorValue> GetError(const std::shared_ptr<const ErrorValue>& error,
                                                    const boost::optional<NativeError>& nativeError,
                                                    const L10n::RequestLocalizer& localizer);
};

}  // namespace Data
}  // namespace Kestro
