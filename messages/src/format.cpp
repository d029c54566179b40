#include "kestro/messages/format.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <kestro/no_destructor.hpp>

namespace Kestro {
namespace detail {
namespace {

// The longest printf conversion that a writer builds, without its terminating zero.
constexpr std::size_t kMaxConversionLength = 15;

// The digits of the index text that are read; the rest is ignored.
constexpr std::size_t kMaxIndexDigits = 20;

// A specification split by the printf grammar that the writers accept:
// flags [-+ #0]*, width [0-9]*, precision (\.[0-9]*)?, then whatever is left over.
// usable is false when the specification counts as empty, for every writer: the conversion
// it makes ('%', flags, width, precision, one letter) is longer than kMaxConversionLength,
// or its width or precision is above kMaxWidthOrPrecision.
struct SpecParts {
  bool leftAlign = false;
  bool plusSign = false;
  bool spaceSign = false;
  bool alternate = false;
  bool zeroPad = false;
  StringView width;
  bool hasPrecision = false;
  StringView precision;
  StringView tail;
  bool usable = false;
};

StringView TakeDigits(StringView& text) {
  std::size_t length = 0;
  while (length < text.size() && std::isdigit(static_cast<unsigned char>(text[length])) != 0) {
    ++length;
  }
  const StringView digits = text.substr(0, length);
  text.remove_prefix(length);
  return digits;
}

// Reads decimal digits only as far as it takes to tell that they exceed the limit; the
// short runs of everyday widths are not read at all.
bool WithinLimit(StringView digits) {
  static_assert(kMaxWidthOrPrecision >= 9999, "four digits are within the limit");
  if (digits.size() <= 4) {
    return true;
  }
  std::size_t value = 0;
  for (const char digit : digits) {
    value = value * 10 + static_cast<std::size_t>(digit - '0');
    if (value > kMaxWidthOrPrecision) {
      return false;
    }
  }
  return true;
}

SpecParts SplitSpec(StringView spec) {
  SpecParts parts;
  const std::size_t specSize = spec.size();
  while (!spec.empty()) {
    const char flag = spec.front();
    if (flag == '-') {
      parts.leftAlign = true;
    } else if (flag == '+') {
      parts.plusSign = true;
    } else if (flag == ' ') {
      parts.spaceSign = true;
    } else if (flag == '#') {
      parts.alternate = true;
    } else if (flag == '0') {
      parts.zeroPad = true;
    } else {
      break;
    }
    spec.remove_prefix(1);
  }
  parts.width = TakeDigits(spec);
  if (!spec.empty() && spec.front() == '.') {
    spec.remove_prefix(1);
    parts.hasPrecision = true;
    parts.precision = TakeDigits(spec);
  }
  parts.tail = spec;
  // The tail is never part of a conversion: the text writers write it as plain text, and
  // for the integer writer it is the letter that stands in for "d".
  const std::size_t conversionLength = 1 + (specSize - parts.tail.size()) + 1;
  parts.usable = conversionLength <= kMaxConversionLength && WithinLimit(parts.width) &&
                 WithinLimit(parts.precision);
  return parts;
}

// Builds '%', flags, width, precision and the conversion letter from validated parts.
// Flags whose effect the C library leaves undefined for the letter are dropped; the C
// library here ignores them anyway, so the output is the same.
std::string BuildConversion(const SpecParts& parts, char letter) {
  const bool numeric = letter != 's';
  const bool alternateDefined = letter == 'o' || letter == 'x' || letter == 'X';
  std::string conversion = "%";
  if (parts.leftAlign) {
    conversion += '-';
  }
  if (parts.plusSign) {
    conversion += '+';
  }
  if (parts.spaceSign) {
    conversion += ' ';
  }
  if (parts.alternate && alternateDefined) {
    conversion += '#';
  }
  if (parts.zeroPad && numeric) {
    conversion += '0';
  }
  conversion.append(parts.width.data(), parts.width.size());
  if (parts.hasPrecision) {
    conversion += '.';
    conversion.append(parts.precision.data(), parts.precision.size());
  }
  conversion += letter;
  return conversion;
}

// Converts one value with a conversion that BuildConversion made. The format is not a
// literal, but it is safe: one conversion whose letter matches T, a bounded width and
// precision, and nothing that writes memory or reads another argument. Returns false,
// having written nothing, when snprintf fails (a result beyond INT_MAX characters, or no
// memory inside the C library); the caller then writes the value as "{}" does.
template <class T>
bool WriteConverted(std::ostream& out, const std::string& conversion, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int length = std::snprintf(nullptr, 0, conversion.c_str(), value);
  if (length < 0) {
    return false;
  }
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int written = std::snprintf(buffer.data(), buffer.size(), conversion.c_str(), value);
#pragma GCC diagnostic pop
  if (written < 0) {
    return false;
  }
  out.write(buffer.data(), std::min(written, length));
  return true;
}

// Writes text and the specification's tail when the specification is usable and the C
// library converts it; otherwise writes nothing and returns false.
bool WriteConvertedText(std::ostream& out, const StringView& spec, const char* text) {
  const SpecParts parts = SplitSpec(spec);
  if (!parts.usable || !WriteConverted(out, BuildConversion(parts, 's'), text)) {
    return false;
  }
  out.write(parts.tail.data(), static_cast<std::streamsize>(parts.tail.size()));
  return true;
}

// The same for a number: the tail must be empty or one letter of "diouxX".
bool WriteConvertedInt(std::ostream& out, const StringView& spec, int number) {
  const SpecParts parts = SplitSpec(spec);
  const bool letterOk =
      parts.tail.empty() ||
      (parts.tail.size() == 1 && StringView("diouxX").find(parts.tail[0]) != StringView::npos);
  if (!parts.usable || !letterOk) {
    return false;
  }
  const char letter = parts.tail.empty() ? 'd' : parts.tail[0];
  const std::string conversion = BuildConversion(parts, letter);
  if (letter == 'd' || letter == 'i') {
    return WriteConverted(out, conversion, number);
  }
  // The unsigned conversions read an unsigned int; the same bits are passed as one.
  return WriteConverted(out, conversion, static_cast<unsigned int>(number));
}

}  // namespace
}  // namespace detail

FormatCategory::~FormatCategory() = default;

const char* FormatCategory::name() const noexcept { return "Kestro Format Error"; }

std::string FormatCategory::message(int code) const {
  switch (static_cast<FormatError>(code)) {
    case FormatError::kNamedArgumentNotFound:
      return "Named argument not found.";
    case FormatError::kEmptyNamedSpecifier:
      return "Empty Named specifier found.";
    case FormatError::kMoreSpecifiersThanExpected:
      return "More specifiers than expected.";
  }
  return "format error";
}

const FormatCategory& formatCategory() {
  // Function-local so that the first use initialises it, once, whichever thread gets
  // there first; never destroyed, so that a host's static logger may still format and
  // read error texts at exit.
  static const detail::NoDestructor<FormatCategory> instance;
  return *instance;
}

std::error_code make_error_code(FormatError code) {
  return std::error_code(static_cast<int>(code), formatCategory());
}

std::uint64_t ParseIndex(StringView text, std::size_t* used) {
  char buffer[detail::kMaxIndexDigits + 1] = {};
  const std::size_t length = std::min(text.size(), detail::kMaxIndexDigits);
  std::copy_n(text.data(), length, buffer);
  char* end = buffer;
  const unsigned long long value = std::strtoull(buffer, &end, 10);
  if (used != nullptr) {
    *used = static_cast<std::size_t>(end - buffer);
  }
  return static_cast<std::uint64_t>(value);
}

Placeholder ParsePlaceholder(StringView text) {
  const std::size_t colon = text.find(':');
  if (colon == StringView::npos) {
    return Placeholder{ParseIndex(text, nullptr), StringView()};
  }
  return Placeholder{ParseIndex(text.substr(0, colon), nullptr), text.substr(colon + 1)};
}

void FormatTo(std::ostream& out, StringView& rest, const FormatArg* args, std::size_t count,
              std::error_code& ec) {
  if (rest.empty()) {
    return;
  }
  std::uint64_t position = 0;
  while (!rest.empty()) {
    const char first = rest.front();
    if (first != '{' && first != '}') {
      const std::size_t literal = std::min(rest.find_first_of("{}"), rest.size());
      out.write(rest.data(), static_cast<std::streamsize>(literal));
      rest.remove_prefix(literal);
      continue;
    }
    if (rest.size() > 1 && rest[1] == first) {
      out.put(first);
      rest.remove_prefix(2);
      continue;
    }
    // A single brace of either kind opens a placeholder. One that is not closed by a
    // later '}' (a lone '}' finds itself) takes the rest of the pattern as its text.
    const std::size_t close = rest.find('}');
    const bool runsToEnd = close == 0 || close == StringView::npos;
    const StringView text = runsToEnd ? rest.substr(1) : rest.substr(1, close - 1);
    const Placeholder placeholder = ParsePlaceholder(text);
    rest.remove_prefix(runsToEnd ? rest.size() : close + 1);

    const std::uint64_t selected = placeholder.index >= 1 ? placeholder.index - 1 : position;
    if (selected >= count) {
      ec = make_error_code(FormatError::kMoreSpecifiersThanExpected);
      return;
    }
    args[selected](out, placeholder.spec);
    ++position;
  }
}

std::string Format(StringView pattern, const FormatArg* args, std::size_t count,
                   std::error_code& ec) {
  std::ostringstream out;
  // A write that fails (the stream's text cannot grow) rethrows what it caught instead of
  // leaving a cut text behind a bad stream.
  out.exceptions(std::ios_base::badbit);
  StringView rest = pattern;
  FormatTo(out, rest, args, count, ec);
  return out.str();
}

void WriteIntArg(std::ostream& out, const StringView& spec, const void* value) {
  const int number = *static_cast<const int*>(value);
  if (!spec.empty() && detail::WriteConvertedInt(out, spec, number)) {
    return;
  }
  // What "%d" writes, without the C library's two passes.
  char digits[16];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
  out.write(digits, written.ptr - digits);
}

void WriteCStringArg(std::ostream& out, const StringView& spec, const void* value) {
  const char* text = static_cast<const char*>(value);
  if (spec.empty() || spec == "s" || !detail::WriteConvertedText(out, spec, text)) {
    out << text;
  }
}

void WriteTextArg(std::ostream& out, const StringView& spec, StringView text) {
  if (spec.empty() || spec == "s") {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  // The C library's conversion reads up to a zero byte, which the copy ends with.
  const std::string copy(text.data(), text.size());
  if (!detail::WriteConvertedText(out, spec, copy.c_str())) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void WriteStringArg(std::ostream& out, const StringView& spec, const void* value) {
  const std::string& text = *static_cast<const std::string*>(value);
  // A conversion reads up to the first zero byte; "{}" writes the whole string.
  if (spec.empty() || spec == "s" || !detail::WriteConvertedText(out, spec, text.c_str())) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

}  // namespace Kestro
