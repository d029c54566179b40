// Base class of every bound enumeration and the templates that look names up in an
// enumeration's string table.
//
// A bound enumeration E derives from Kestro::Enum, has a nested plain enumeration
// E::EnumType whose last enumerator is _UNKNOWN, and a nested E::Strings::values table:
// the listed names, then "_UNKNOWN", then a null pointer. A name received from outside
// that is in no table is kept as the text of an _UNKNOWN value and written back as is.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace Kestro {

class Enum {
 public:
  explicit Enum(int value) : value_(value) {}
  Enum(int value, const std::string& text) : value_(value), text_(text) {}

  Enum(const Enum&) = default;
  Enum(Enum&&) = default;
  Enum& operator=(const Enum&) = default;
  Enum& operator=(Enum&&) = default;
  ~Enum() = default;

  std::int32_t value() const { return value_; }
  const std::string& text() const { return text_; }

  // Orders by value, then by text, so that two different names from outside any table
  // (both _UNKNOWN) stay two different elements of an ordered set.
  bool operator<(const Enum& other) const {
    if (value_ != other.value_) return value_ < other.value_;
    return text_ < other.text_;
  }

 private:
  std::int32_t value_;
  std::string text_;
};

// Clamps a 32-bit value, read as unsigned, to the range of E: every value above the
// index of _UNKNOWN, and every negative value, gives _UNKNOWN.
template <class E>
typename E::EnumType toEnumType(std::uint32_t value) {
  constexpr auto kUnknown = static_cast<std::uint32_t>(E::EnumType::_UNKNOWN);
  return static_cast<typename E::EnumType>(value < kUnknown ? value : kUnknown);
}

// Looks a name up in E::Strings::values by exact length and bytes. A name that is in no
// entry gives _UNKNOWN carrying the name; "_UNKNOWN" itself gives _UNKNOWN without text.
template <class E>
E enumFromString(const std::string& text) {
  for (int i = 0; E::Strings::values[i] != nullptr; ++i) {
    const char* entry = E::Strings::values[i];
    const std::size_t length = std::strlen(entry);
    if (length == text.size() && std::memcmp(entry, text.data(), length) == 0) return E(i);
  }
  return E(text);
}

// The name to write for a value: the kept text of an _UNKNOWN value that came from
// outside, otherwise the table entry. The pointer leads into the table or into the
// object, so callers copy it before the object changes or goes away.
template <class E>
const char* enumToString(const E& value) {
  constexpr auto kUnknown = static_cast<std::int32_t>(E::EnumType::_UNKNOWN);
  if (value.value() == kUnknown && !value.text().empty()) return value.text().c_str();
  return E::Strings::values[value.value()];
}

}  // namespace Kestro
