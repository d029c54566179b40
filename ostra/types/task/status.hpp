// The state of a task, "com.tarnwick.ostra.task.status" on the wire (a plain string).
//
// A status received from a peer under a name that this version does not know is kept as
// the _UNKNOWN value carrying that name, and is written back under the same name. The
// value streams as its integer (through the conversion to EnumType).
#pragma once

#include <string>

#include <kestro/data/type_info.hpp>
#include <kestro/enum.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

class OSTRA_EXPORT Status : public ::Kestro::Enum {
 public:
  enum EnumType : int { PENDING, RUNNING, BLOCKED, SUCCEEDED, FAILED, _UNKNOWN };

  struct OSTRA_EXPORT Strings {
    // The wire names by EnumType value, then "_UNKNOWN", then a null pointer.
    static const char* values[_UNKNOWN + 2];

    Strings() = default;
    Strings(const Strings&) = default;
    Strings(Strings&&) = default;
    ~Strings() = default;
    // There is nothing to assign: the table is shared.
    Strings& operator=(const Strings& other);
    Strings& operator=(Strings&& other) noexcept;
  };

  // _UNKNOWN without text.
  Status();
  // _UNKNOWN carrying the text. No lookup: use Kestro::enumFromString for a wire name.
  explicit Status(const std::string& text);
  // Only valid EnumType values may be passed; the value is not checked.
  Status(const EnumType& value);  // NOLINT: implicit like the enumerator itself
  // Values outside PENDING..FAILED, negative ones included, give _UNKNOWN.
  explicit Status(int value);
  Status(const Status& other);
  Status(Status&& other) noexcept;
  Status& operator=(const Status& other);
  Status& operator=(Status&& other) noexcept;
  ~Status();

  operator EnumType() const;  // NOLINT: compared and switched on as the plain enumeration
};

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::Task::Status> {
  static std::string name();
};

}  // namespace Data
}  // namespace Kestro
