// Value types of the framework core: date and time, secret text, the empty result and
// the generic operation input.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <boost/utility/string_view.hpp>

#include <kestro/core_export.hpp>

namespace Kestro {

// An instant in UTC with millisecond precision. The text form is ISO 8601 with
// milliseconds and the zone designator Z, such as "2026-12-26T07:13:25.000Z". A
// default-constructed value is the Unix epoch.
class KESTRO_CORE_EXPORT DateTime {
 public:
  DateTime() = default;

  static DateTime FromMilliseconds(std::int64_t millisecondsSinceEpoch);

  // Parses "YYYY-MM-DDTHH:MM:SS[.fraction]Z" (years 0000 to 9999, fraction of 1 to 9
  // digits, cut to milliseconds). Returns false and leaves out unchanged for any other
  // text, including dates that do not exist.
  static bool Parse(boost::string_view text, DateTime& out);

  std::int64_t millisecondsSinceEpoch() const { return ms_; }
  std::string ToString() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ms_ == b.ms_; }
  friend bool operator!=(const DateTime& a, const DateTime& b) { return a.ms_ != b.ms_; }
  friend bool operator<(const DateTime& a, const DateTime& b) { return a.ms_ < b.ms_; }

 private:
  std::int64_t ms_ = 0;
};

KESTRO_CORE_EXPORT std::ostream& operator<<(std::ostream& out, const DateTime& value);

// Secret text such as a session token. It is never shown: the stream output and the text
// form of a secret data value are a fixed mask, whatever the secret holds.
class KESTRO_CORE_EXPORT SecretString {
 public:
  SecretString() = default;
  SecretString(const std::string& text) : text_(text) {}  // NOLINT: implicit by design
  SecretString(const SecretString&) = default;
  SecretString(SecretString&&) = default;
  SecretString& operator=(const SecretString&) = default;
  SecretString& operator=(SecretString&&) = default;
  virtual ~SecretString();

  // The secret itself, for the code that has to use it.
  const std::string& value() const { return text_; }

  friend bool operator==(const SecretString& a, const SecretString& b) {
    return a.text_ == b.text_;
  }
  friend bool operator!=(const SecretString& a, const SecretString& b) { return !(a == b); }

  static constexpr const char* kMask = "********";

 private:
  std::string text_;
};

KESTRO_CORE_EXPORT std::ostream& operator<<(std::ostream& out, const SecretString& value);

// The result of an operation that returns nothing.
struct Void {
  friend bool operator==(const Void&, const Void&) { return true; }
  friend bool operator!=(const Void&, const Void&) { return false; }
};

// The framework's generic operation input, taken by operations without parameters. The
// flag is 1 after default construction; reading an input value that is not a plain
// structure without set fields clears it.
struct KESTRO_CORE_EXPORT OperationInput {
  OperationInput();
  std::uint8_t flag;
};

}  // namespace Kestro
