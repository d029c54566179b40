// The placeholder format engine.
//
// A pattern holds literal text and placeholders: "{}" takes the next argument (the
// running position), "{N}" argument N counted from 1 ("{0}" behaves as "{}"), and text
// after a colon ("{1:5}") is the writer's specification. "{{" and "}}" write one brace;
// a single brace opens a placeholder. A placeholder that selects no argument ends the
// text with error 3 of FormatCategory, and the text written so far is the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>

#include <boost/utility/string_view.hpp>

#include <kestro/messages/messages_export.hpp>

namespace Kestro {

using StringView = boost::basic_string_view<char>;

// The writers take a printf-like specification: flags from "-+ #0", a width and a
// precision, and for WriteIntArg one letter of "diouxX". A specification counts as empty,
// and the value is written as "{}" writes it, when the integer writer cannot use it, when
// its conversion would need more than 15 characters, or when its width or precision is
// above kMaxWidthOrPrecision: templates come from outside, and a few bytes of one must not
// ask for gigabytes. A value that the C library fails to convert is written the same way,
// never dropped. The text writers write whatever follows the precision as plain text
// after the value ("5s" pads to 5, then writes "s"); a specification that counts as empty
// is dropped whole, that text with it. So one placeholder writes at most
// kMaxWidthOrPrecision characters, plus the length of its value and of its specification.
constexpr std::size_t kMaxWidthOrPrecision = 65536;

OSTRA_MESSAGES_EXPORT void WriteIntArg(std::ostream& out, const StringView& spec,
                                       const void* value);
OSTRA_MESSAGES_EXPORT void WriteCStringArg(std::ostream& out, const StringView& spec,
                                           const void* value);
OSTRA_MESSAGES_EXPORT void WriteStringArg(std::ostream& out, const StringView& spec,
                                          const void* value);

// Writes text as WriteStringArg writes a std::string.
OSTRA_MESSAGES_EXPORT void WriteTextArg(std::ostream& out, const StringView& spec, StringView text);

// Writes a character array of N bytes: its text ends at the first zero byte, or with the
// array when it holds none. Nothing beyond the array is read.
template <std::size_t N>
void WriteCharArrayArg(std::ostream& out, const StringView& spec, const void* value) {
  const char* text = static_cast<const char*>(value);
  std::size_t length = 0;
  while (length < N && text[length] != '\0') ++length;
  WriteTextArg(out, spec, StringView(text, length));
}

// Writes any value that has a stream insertion operator; the specification is ignored.
template <class T>
void WriteStreamArg(std::ostream& out, const StringView& /*spec*/, const void* value) {
  out << *static_cast<const T*>(value);
}

// One argument of a formatting call: the address of the caller's value, which must stay
// valid for the call, and the writer chosen by the value's type.
struct FormatArg {
  using Writer = void (*)(std::ostream&, const StringView&, const void*);

  template <std::size_t N>
  FormatArg(const char (&text)[N]) : value(text), writer(&WriteCharArrayArg<N>) {}  // NOLINT
  FormatArg(const int& number) : value(&number), writer(&WriteIntArg) {}            // NOLINT
  FormatArg(const std::string& text) : value(&text), writer(&WriteStringArg) {}     // NOLINT
  template <class T>
  FormatArg(const T& other) : value(&other), writer(&WriteStreamArg<T>) {}  // NOLINT

  void operator()(std::ostream& out, const StringView& spec) const { writer(out, spec, value); }

  const void* value;
  Writer writer;
};

enum class FormatError : int {
  kNamedArgumentNotFound = 1,
  kEmptyNamedSpecifier = 2,
  kMoreSpecifiersThanExpected = 3,
};

// The error category of message formatting. One instance exists; formatCategory()
// creates it on first use, safely when several threads get there at once, and it is never
// destroyed: a host's static logger may format and read error texts at exit.
struct OSTRA_MESSAGES_EXPORT FormatCategory : std::error_category {
  ~FormatCategory() override;
  const char* name() const noexcept override;
  std::string message(int code) const override;
};

OSTRA_MESSAGES_EXPORT const FormatCategory& formatCategory();
OSTRA_MESSAGES_EXPORT std::error_code make_error_code(FormatError code);

// Formats pattern with count arguments. ec is written only on failure. The text is whole
// or not returned: when a write fails (memory runs out), the exception it met, such as
// std::bad_alloc, leaves Format.
OSTRA_MESSAGES_EXPORT std::string Format(StringView pattern, const FormatArg* args,
                                         std::size_t count, std::error_code& ec);

// The engine: writes to out and consumes rest from the front as it goes. A failed write
// is the stream's affair: it sets the stream's state, or throws when the stream's
// exception mask asks for it.
OSTRA_MESSAGES_EXPORT void FormatTo(std::ostream& out, StringView& rest, const FormatArg* args,
                                    std::size_t count, std::error_code& ec);

// Convenience forms that drop the error code.
template <class A1>
std::string Format(StringView pattern, const A1& a1) {
  const FormatArg args[] = {FormatArg(a1)};
  std::error_code ec(0, std::system_category());
  return Format(pattern, static_cast<const FormatArg*>(args), std::size_t{1}, ec);
}
template <class A1, class A2>
std::string Format(StringView pattern, const A1& a1, const A2& a2) {
  const FormatArg args[] = {FormatArg(a1), FormatArg(a2)};
  std::error_code ec(0, std::system_category());
  return Format(pattern, static_cast<const FormatArg*>(args), std::size_t{2}, ec);
}
// An error code as the last argument means the engine call above: without this
// restriction a count given as an int would select this template and format the error.
template <class A1, class A2, class A3,
          class = typename std::enable_if<!std::is_same<A3, std::error_code>::value>::type>
std::string Format(StringView pattern, const A1& a1, const A2& a2, const A3& a3) {
  const FormatArg args[] = {FormatArg(a1), FormatArg(a2), FormatArg(a3)};
  std::error_code ec(0, std::system_category());
  return Format(pattern, static_cast<const FormatArg*>(args), std::size_t{3}, ec);
}

// Formats one value alone with the pattern "{}".
template <class T>
std::string FormatValue(const T& value) {
  return Format(StringView("{}"), value);
}

struct Placeholder {
  std::uint64_t index;
  StringView spec;
};

// Splits placeholder text (what stands between the braces) into index and specification.
OSTRA_MESSAGES_EXPORT Placeholder ParsePlaceholder(StringView text);

// Reads at most the first 20 characters of text as a decimal number the way strtoull
// does; used, when not null, receives the number of characters consumed.
OSTRA_MESSAGES_EXPORT std::uint64_t ParseIndex(StringView text, std::size_t* used);

}  // namespace Kestro

namespace std {
template <>
struct is_error_code_enum<Kestro::FormatError> : true_type {};
}  // namespace std
