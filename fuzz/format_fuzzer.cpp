// Fuzzes the format engine with any template and arguments of every writer's kind.
//
// Input: a byte count % (kMaxArgs + 1) of arguments, each a kind byte % 5 and its bytes,
// then the rest of the input as the template (a missing byte reads as 0):
//   0 int: 4 bytes, little endian
//   1 C string: length byte % 64, that many bytes, then a terminating zero
//   2 std::string: the same, its bytes whole (zero bytes included)
//   3 text view: the same, without a terminating zero
//   4 character array: a byte picks its size N of 1, 3, 8 and 64, then N bytes
// Every value is alone on the heap with nothing after it, so a writer that reads past it
// is caught by AddressSanitizer.
//
// Each argument's writer runs behind a measuring one that writes through its own stream,
// so every placeholder is checked on its own as the engine formats it:
//   - it writes at most kMaxWidthOrPrecision characters, plus what "{}" writes for its
//     value, plus the length of its specification (a sign, "0x", the text after the
//     precision);
//   - it never drops its value: without a precision, an integer writes a digit at least
//     and a text its characters up to the first zero byte.
// The engine's error, when it sets one, is code 3 of its category.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <kestro/messages/format.hpp>

namespace {

using ::Kestro::FormatArg;
using ::Kestro::StringView;

constexpr std::size_t kMaxArgs = 8;
constexpr std::size_t kMaxTextLength = 64;

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

  // length bytes; what the input lacks reads as zeros.
  std::vector<char> Bytes(std::size_t length) {
    std::vector<char> bytes(length, '\0');
    for (char& byte : bytes) byte = static_cast<char>(Byte());
    return bytes;
  }

  StringView Rest() const {
    return StringView(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "format_fuzzer: %s\n", rule);
  std::abort();
}

void WriteViewArg(std::ostream& out, const StringView& spec, const void* value) {
  ::Kestro::WriteTextArg(out, spec, *static_cast<const StringView*>(value));
}

// One argument: its storage, its own writer, and what the measuring writer checks.
struct Argument {
  std::unique_ptr<char[]> bytes;  // the text of the text kinds, alone on the heap
  int number = 0;
  std::string string;
  StringView view;
  const void* value = nullptr;
  FormatArg::Writer writer = nullptr;
  bool text = true;
  std::size_t plainLength = 0;  // what "{}" writes
  std::size_t leastLength = 0;  // the least that a specification without precision writes
};

std::unique_ptr<char[]> HeapCopy(const std::vector<char>& bytes, bool terminated) {
  std::unique_ptr<char[]> copy(new char[bytes.size() + (terminated ? 1 : 0)]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  if (terminated) copy[bytes.size()] = '\0';
  return copy;
}

std::size_t UpToZero(const char* text, std::size_t size) {
  const void* zero = std::memchr(text, '\0', size);
  return zero == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(zero) - text);
}

// An array of N bytes, read as a string literal's FormatArg reads it.
template <std::size_t N>
void ReadCharArray(Reader& reader, Argument& argument) {
  argument.bytes = HeapCopy(reader.Bytes(N), false);
  argument.value = argument.bytes.get();
  argument.writer = &::Kestro::WriteCharArrayArg<N>;
}

void ReadArgument(Reader& reader, Argument& argument) {
  const unsigned kind = reader.Byte() % 5;
  if (kind == 0) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(reader.Byte()) << (8 * i);
    std::memcpy(&argument.number, &bits, sizeof bits);
    argument.value = &argument.number;
    argument.writer = &::Kestro::WriteIntArg;
    argument.text = false;
    return;
  }
  if (kind == 4) {
    switch (reader.Byte() % 4) {
      case 0:
        ReadCharArray<1>(reader, argument);
        break;
      case 1:
        ReadCharArray<3>(reader, argument);
        break;
      case 2:
        ReadCharArray<8>(reader, argument);
        break;
      default:
        ReadCharArray<64>(reader, argument);
        break;
    }
    return;
  }
  const std::vector<char> bytes = reader.Bytes(reader.Byte() % kMaxTextLength);
  if (kind == 1) {
    argument.bytes = HeapCopy(bytes, true);
    argument.value = argument.bytes.get();
    argument.writer = &::Kestro::WriteCStringArg;
  } else if (kind == 2) {
    argument.string.assign(bytes.data(), bytes.size());
    argument.value = &argument.string;
    argument.writer = &::Kestro::WriteStringArg;
  } else {
    argument.bytes = HeapCopy(bytes, false);
    argument.view = StringView(argument.bytes.get(), bytes.size());
    argument.value = &argument.view;
    argument.writer = &WriteViewArg;
  }
}

std::string Written(const Argument& argument, const StringView& spec) {
  std::ostringstream out;
  argument.writer(out, spec, argument.value);
  return out.str();
}

void MeasureArg(std::ostream& out, const StringView& spec, const void* value) {
  const Argument& argument = *static_cast<const Argument*>(value);
  const std::string written = Written(argument, spec);
  Require(written.size() <= ::Kestro::kMaxWidthOrPrecision + argument.plainLength + spec.size(),
          "a placeholder wrote more than the limit, its value and its specification");
  // A precision may cut a text or, for a zero, write no digit ("%.0d").
  Require(spec.find('.') != StringView::npos || written.size() >= argument.leastLength,
          "a placeholder without precision dropped its value");
  out.write(written.data(), static_cast<std::streamsize>(written.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  std::vector<Argument> arguments(reader.Byte() % (kMaxArgs + 1));
  for (Argument& argument : arguments) {
    ReadArgument(reader, argument);
    const std::string plain = Written(argument, StringView());
    argument.plainLength = plain.size();
    // A conversion reads a text up to its first zero byte; a number writes a digit at least.
    argument.leastLength = argument.text ? UpToZero(plain.data(), plain.size()) : 1;
  }
  // The measuring writers; the engine passes each the address of its argument. The
  // constructor's choice is replaced at once: no constructor takes a writer.
  std::vector<FormatArg> args;
  args.reserve(arguments.size());
  for (Argument& argument : arguments) {
    FormatArg arg(argument.number);
    arg.value = &argument;
    arg.writer = &MeasureArg;
    args.push_back(arg);
  }

  const StringView pattern = reader.Rest();
  std::error_code ec = std::make_error_code(std::errc::io_error);
  const std::string text = ::Kestro::Format(pattern, args.data(), args.size(), ec);
  Require(ec == std::make_error_code(std::errc::io_error) ||
              ec == ::Kestro::make_error_code(::Kestro::FormatError::kMoreSpecifiersThanExpected),
          "the engine set an error other than its own code 3");
  return 0;
}
