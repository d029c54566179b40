#include "kestro/messages/format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace Kestro {
namespace {

// An error code that the engine never produces, to see whether it was written.
std::error_code Untouched() { return std::make_error_code(std::errc::io_error); }

std::vector<FormatArg> TextArgs(const std::vector<std::string>& texts) {
  std::vector<FormatArg> args;
  args.reserve(texts.size());
  for (const std::string& text : texts) {
    args.emplace_back(text);
  }
  return args;
}

struct EngineCase {
  const char* pattern;
  std::vector<std::string> args;
  std::string expected;
  bool fails;
};

TEST(FormatEngineTest, PatternsWithTextArguments) {
  const std::string twentyZerosThenOne = "{2}{" + std::string(20, '0') + "1}";
  const std::string twentyNines = "{" + std::string(20, '9') + "}";
  static const EngineCase kCases[] = {
      {"", {}, "", false},
      {"", {"A"}, "", false},
      {"no braces at all", {}, "no braces at all", false},
      {"{{}}", {}, "{}", false},
      {"a{{b", {}, "a{b", false},
      {"a}}b", {}, "a}b", false},
      {"{} and {}", {"A", "B"}, "A and B", false},
      {"{2} {1}", {"A", "B"}, "B A", false},
      {"{2}{}", {"A", "B"}, "BB", false},
      {"{1}{}", {"A"}, "A", true},
      {"{0}", {"A"}, "A", false},
      {"{0}{0}", {"A", "B"}, "AB", false},
      {"{1}{1}", {"A"}, "AA", false},
      {"x{}y{}z", {"A"}, "xAy", true},
      {"{3}", {"A", "B"}, "", true},
      {"{}", {}, "", true},
      {"a}b", {"A"}, "aA", false},
      {"a}b}c", {"A"}, "aA", false},
      {"{}}", {"A", "B"}, "AB", false},
      {"ab{", {"A"}, "abA", false},
      {"ab{", {}, "ab", true},
      {"{1", {"A"}, "A", false},
      {"{2:5", {"A", "B"}, "    B", false},
      {"{:}", {"A"}, "A", false},
      {"{x}", {"A"}, "A", false},
      {"{ 2}", {"A", "B"}, "B", false},
      {"{+2}", {"A", "B"}, "B", false},
      {"{2x}", {"A", "B"}, "B", false},
      {"{-1}", {"A"}, "", true},
      {"{2:}", {"A", "B"}, "B", false},
      {"[{}]", {""}, "[]", false},
  };
  std::vector<EngineCase> cases(std::begin(kCases), std::end(kCases));
  cases.push_back({twentyZerosThenOne.c_str(), {"A", "B"}, "BB", false});
  cases.push_back({twentyNines.c_str(), {"A"}, "", true});

  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    const std::vector<FormatArg> args = TextArgs(c.args);
    std::error_code ec = Untouched();
    EXPECT_EQ(Format(StringView(c.pattern), args.data(), args.size(), ec), c.expected);
    if (c.fails) {
      EXPECT_EQ(ec, make_error_code(FormatError::kMoreSpecifiersThanExpected));
    } else {
      EXPECT_EQ(ec, Untouched());
    }
  }
}

TEST(FormatEngineTest, FormatToConsumesTheViewUpToTheFailingPlaceholder) {
  const std::string a = "A";
  const FormatArg args[] = {FormatArg(a)};
  std::ostringstream out;
  StringView rest("x{}y{}z");
  std::error_code ec;
  FormatTo(out, rest, args, 1, ec);
  EXPECT_EQ(out.str(), "xAy");
  EXPECT_EQ(rest, StringView("z"));
  EXPECT_EQ(ec, make_error_code(FormatError::kMoreSpecifiersThanExpected));

  std::ostringstream complete;
  StringView whole("{}-{1}");
  std::error_code untouched = Untouched();
  FormatTo(complete, whole, args, 1, untouched);
  EXPECT_EQ(complete.str(), "A-A");
  EXPECT_TRUE(whole.empty());
  EXPECT_EQ(untouched, Untouched());
}

TEST(FormatEngineTest, FormatLeavesTheCallersPatternAlone) {
  const StringView pattern("{}!");
  std::error_code ec;
  const std::string a = "A";
  const FormatArg args[] = {FormatArg(a)};
  EXPECT_EQ(Format(pattern, args, 1, ec), "A!");
  EXPECT_EQ(pattern, StringView("{}!"));
}

TEST(FormatEngineTest, ConvenienceFormsDropTheError) {
  EXPECT_EQ(Format(StringView("<{}>"), "t"), "<t>");
  EXPECT_EQ(Format(StringView("{2}{1}"), "a", "b"), "ba");
  EXPECT_EQ(Format(StringView("{}{}{}"), "a", std::string("b"), "c"), "abc");
  EXPECT_EQ(Format(StringView("{1:3}"), 7), "  7");
  EXPECT_EQ(Format(StringView("{}/{}"), -3, std::string("x")), "-3/x");
  EXPECT_EQ(Format(StringView("{} and {}"), std::string("only")), "only and ");
  EXPECT_EQ(FormatValue(std::string("value")), "value");
}

struct Streamed {
  int n;
};
std::ostream& operator<<(std::ostream& out, const Streamed& value) {
  return out << "streamed " << value.n;
}

TEST(FormatEngineTest, OtherTypesUseTheirStreamOperatorAndIgnoreTheSpecification) {
  const Streamed value{4};
  EXPECT_EQ(Format(StringView("{1:-20x}|"), value), "streamed 4|");
  EXPECT_EQ(FormatValue(value), "streamed 4");
}

struct IntCase {
  int value;
  const char* spec;
  std::string expected;
};

TEST(FormatWriterTest, IntegerSpecifications) {
  static const IntCase kCases[] = {
      {42, "", "42"},
      {-5, "", "-5"},
      {std::numeric_limits<int>::min(), "", "-2147483648"},
      {std::numeric_limits<int>::max(), "", "2147483647"},
      {42, "5", "   42"},
      {42, "-5", "42   "},
      {42, "08", "00000042"},
      {-42, "08", "-0000042"},
      {42, ".4", "0042"},
      {42, "+d", "+42"},
      {42, " i", " 42"},
      {42, "5i", "   42"},
      {255, "x", "ff"},
      {255, "X", "FF"},
      {255, "#x", "0xff"},
      {8, "o", "10"},
      {-1, "u", "4294967295"},
      {-1, "x", "ffffffff"},
      {42, "#d", "42"},
      {42, "d", "42"},
      // The conversion text "%" + specification is 15 characters: still accepted.
      {42, "0000000000005d", "00042"},
  };
  for (const IntCase& c : kCases) {
    SCOPED_TRACE(c.spec);
    std::ostringstream out;
    WriteIntArg(out, StringView(c.spec), &c.value);
    EXPECT_EQ(out.str(), c.expected);
  }
}

// Each of these would make a printf conversion write memory, read a missing or mistyped
// argument; the writer formats the value as with no specification.
TEST(FormatWriterTest, HostileIntegerSpecificationsAreTreatedAsEmpty) {
  static const char* const kSpecs[] = {
      "n",
      "*",
      "5l",
      "%n",
      "10$",
      "1$d",
      "999999999999999999d",
      "s",
      "f",
      "p",
      "c",
      "hhd",
      "ld",
      "%d",
      "xx",
      "5 d",
      "5.2.3",
      "00000000000005d",  // 16 characters of conversion text
      "---------------5",
  };
  for (const char* spec : kSpecs) {
    SCOPED_TRACE(spec);
    const int value = 42;
    std::ostringstream out;
    WriteIntArg(out, StringView(spec), &value);
    EXPECT_EQ(out.str(), "42");
  }
}

TEST(FormatWriterTest, WidthAtTheLimitIsHonoured) {
  const int value = 42;
  std::ostringstream out;
  WriteIntArg(out, StringView("4096"), &value);
  EXPECT_EQ(out.str(), std::string(4094, ' ') + "42");
}

// Every writer that takes a specification, each with a value whose "{}" text is plain.
struct WriterKind {
  const char* name;
  std::string (*write)(StringView spec);
  const char* plain;
  bool text;
};

std::string WriteInt(StringView spec) {
  const int value = 7;
  std::ostringstream out;
  WriteIntArg(out, spec, &value);
  return out.str();
}
std::string WriteCString(StringView spec) {
  std::ostringstream out;
  WriteCStringArg(out, spec, "abc");
  return out.str();
}
std::string WriteString(StringView spec) {
  const std::string value = "abc";
  std::ostringstream out;
  WriteStringArg(out, spec, &value);
  return out.str();
}
std::string WriteText(StringView spec) {
  std::ostringstream out;
  WriteTextArg(out, spec, StringView("abc"));
  return out.str();
}
std::string WriteCharArray(StringView spec) {
  static const char kValue[3] = {'a', 'b', 'c'};
  std::ostringstream out;
  WriteCharArrayArg<3>(out, spec, kValue);
  return out.str();
}

const WriterKind kWriterKinds[] = {
    {"int", &WriteInt, "7", false},
    {"C string", &WriteCString, "abc", true},
    {"std::string", &WriteString, "abc", true},
    {"text", &WriteText, "abc", true},
    {"character array", &WriteCharArray, "abc", true},
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct HostileCase {
  const char* spec;
  // The size written, for an integer and for a text; 0 for what "{}" writes.
  std::size_t intSize;
  std::size_t textSize;
};

// A width or precision above the limit counts as an empty specification, and a few bytes
// of template never write more than the limit: without it these write gigabytes or, where
// the C library fails, drop the argument.
TEST(FormatWriterTest, WidthsAndPrecisionsAboveTheLimitCountAsEmpty) {
  static_assert(kMaxWidthOrPrecision == 65536, "the rows below are written for this limit");
  static const HostileCase kCases[] = {
      {"2147483647", 0, 0},
      {"999999999", 0, 0},
      {"+.2147483647", 0, 0},
      {"2147483648", 0, 0},
      {"99999999999", 0, 0},
      {"65536", 65536, 65536},
      {"65537", 0, 0},
      {".65536", 65536, 0},
      {".65537", 0, 0},
      {"08.65536", 65536, 8},
      {"65536.65537", 0, 0},
      {"65537.1", 0, 0},
      // The value counts, not the digits.
      {".0000065536", 65536, 0},
      {".00000065537", 0, 0},
      // The tail goes with the specification that counts as empty.
      {"65537s", 0, 0},
      {"99999999999.2x", 0, 0},
  };
  for (const WriterKind& kind : kWriterKinds) {
    SCOPED_TRACE(kind.name);
    for (const HostileCase& c : kCases) {
      SCOPED_TRACE(c.spec);
      const std::string written = kind.write(StringView(c.spec));
      const std::size_t size = kind.text ? c.textSize : c.intSize;
      EXPECT_EQ(written.size(), size == 0 ? std::string(kind.plain).size() : size);
      EXPECT_TRUE(EndsWith(written, kind.plain)) << written.substr(0, 20);
    }
  }
}

TEST(FormatWriterTest, HostileTemplatesCostAboutTheirSize) {
  EXPECT_EQ(Format(StringView("{:999999999}{:999999999}{:999999999}"), 1, 1, 1), "111");
  EXPECT_EQ(Format(StringView("{:2147483647}|{1:2147483648}"), 1), "1|1");
  EXPECT_EQ(Format(StringView("{1:99999999999}"), std::string("abc")), "abc");
  EXPECT_EQ(Format(StringView("{1:65537}{1:65536}"), "abc").size(), 3u + 65536u);
  // "{}" writes a std::string whole, embedded zero included; so does a specification that
  // counts as empty. One within the limit converts up to the zero.
  const std::string withZero("ab\0cd", 5);
  EXPECT_EQ(Format(StringView("{1:65537}"), withZero), withZero);
  EXPECT_EQ(Format(StringView("{1:.65537}"), withZero), withZero);
  EXPECT_EQ(Format(StringView("{1:4}"), withZero), "  ab");
}

// What the C library writes for one conversion of value.
template <class T>
std::string CLibrary(const char* conversion, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int length = std::snprintf(nullptr, 0, conversion, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), conversion, value);
#pragma GCC diagnostic pop
  text.resize(static_cast<std::size_t>(length));
  return text;
}

struct ConversionCase {
  const char* spec;
  const char* conversion;
  const char* tail;
};

// Up to the limit a specification writes what it wrote before: what the C library writes
// for its conversion, and for a text the tail after it.
TEST(FormatWriterTest, SpecificationsUpToTheLimitWriteTheirConversion) {
  static const ConversionCase kIntCases[] = {
      {"5", "%5d", ""},
      {"+08", "%+08d", ""},
      {"65536", "%65536d", ""},
      {"-65536", "%-65536d", ""},
      {"+.65536", "%+.65536d", ""},
      {" 65536.65536i", "% 65536.65536i", ""},
      {".0000065536", "%.0000065536d", ""},
      {"#.65536x", "%#.65536x", ""},
      {"65536X", "%65536X", ""},
      {"#65536o", "%#65536o", ""},
  };
  const int value = -1234;
  for (const ConversionCase& c : kIntCases) {
    SCOPED_TRACE(c.spec);
    std::ostringstream out;
    WriteIntArg(out, StringView(c.spec), &value);
    const char letter = c.conversion[std::strlen(c.conversion) - 1];
    // The unsigned conversions read the same bits as an unsigned int.
    EXPECT_EQ(out.str(), letter == 'd' || letter == 'i'
                             ? CLibrary(c.conversion, value)
                             : CLibrary(c.conversion, static_cast<unsigned int>(value)));
  }

  static const ConversionCase kTextCases[] = {
      {"65536", "%65536s", ""},
      {"-65536", "%-65536s", ""},
      {".65536", "%.65536s", ""},
      {"65536.2", "%65536.2s", ""},
      {"65536.65536", "%65536.65536s", ""},
      {"65536s", "%65536s", "s"},
      {"-65536.1%n", "%-65536.1s", "%n"},
  };
  for (const WriterKind& kind : kWriterKinds) {
    if (!kind.text) {
      continue;
    }
    SCOPED_TRACE(kind.name);
    for (const ConversionCase& c : kTextCases) {
      SCOPED_TRACE(c.spec);
      EXPECT_EQ(kind.write(StringView(c.spec)), CLibrary(c.conversion, kind.plain) + c.tail);
    }
  }
}

struct TextCase {
  const char* text;
  const char* spec;
  std::string expected;
};

TEST(FormatWriterTest, TextSpecifications) {
  static const TextCase kCases[] = {
      {"abcdef", "", "abcdef"},
      {"abcdef", "s", "abcdef"},
      {"abcdef", "10", "    abcdef"},
      {"abcdef", "-10", "abcdef    "},
      {"abcdef", ".3", "abc"},
      {"abcdef", ".2", "ab"},
      {"abcdef", "8.2", "      ab"},
      {"ab", "5s", "   abs"},
      {"ab", "05", "   ab"},
      {"ab", "#5", "   ab"},
      {"", "3", "   "},
      // What follows the width and precision is written as it stands.
      {"abcdef", "n", "abcdefn"},
      {"abcdef", "%n", "abcdef%n"},
      {"abcdef", "*", "abcdef*"},
      {"abcdef", "10$", "    abcdef$"},
      {"abcdef", "5l", "abcdefl"},
      {"abcdef", "%s%s%n", "abcdef%s%s%n"},
      // Too long or too wide: as with no specification.
      {"abcdef", "999999999999999999d", "abcdef"},
      {"abcdef", ".99999", "abcdef"},
      {"abcdef", "-+ #0-+ #0-+ #0", "abcdef"},
  };
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.spec);
    std::ostringstream cText;
    WriteCStringArg(cText, StringView(c.spec), c.text);
    EXPECT_EQ(cText.str(), c.expected);

    const std::string text = c.text;
    std::ostringstream stdText;
    WriteStringArg(stdText, StringView(c.spec), &text);
    EXPECT_EQ(stdText.str(), c.expected);
  }
}

TEST(FormatWriterTest, EmbeddedZeroIsWrittenWholeOnlyWithoutSpecification) {
  const std::string text("ab\0cd", 5);
  const FormatArg args[] = {FormatArg(text)};
  std::error_code ec;
  EXPECT_EQ(Format(StringView("{}"), args, 1, ec), text);
  EXPECT_EQ(Format(StringView("{1:s}"), args, 1, ec), text);
  EXPECT_EQ(Format(StringView("{1:5}"), args, 1, ec), "   ab");
  EXPECT_EQ(Format(StringView("{1:.1}"), args, 1, ec), "a");
}

TEST(FormatWriterTest, PartExamplesThroughTheEngine) {
  EXPECT_EQ(Format(StringView("{1:5}"), 42), "   42");
  EXPECT_EQ(Format(StringView("{1:x}"), 255), "ff");
  EXPECT_EQ(Format(StringView("{1:.2}"), "abcdef"), "ab");
  EXPECT_EQ(Format(StringView("{1:5s}|"), std::string("ab")), "   abs|");
}

// A character array is read up to its first zero byte or its end, never beyond: alone on
// the heap a read past it is caught by AddressSanitizer, and beside other bytes it shows
// in the text in any build.
TEST(FormatWriterTest, CharArrayIsReadNoFurtherThanItsLength) {
  struct Code {
    char code[4];
  };
  const auto alone = std::make_unique<Code>(Code{{'A', 'B', 'C', 'D'}});
  EXPECT_EQ(Format(StringView("code={}"), alone->code), "code=ABCD");
  EXPECT_EQ(Format(StringView("code={1:6}|"), alone->code), "code=  ABCD|");

  struct Record {
    char code[4];
    char next[4];
  };
  const Record record{{'A', 'B', 'C', 'D'}, {'x', 'y', 'z', '\0'}};
  EXPECT_EQ(Format(StringView("code={}"), record.code), "code=ABCD");
  EXPECT_EQ(Format(StringView("code={1:.2}"), record.code), "code=AB");
  EXPECT_EQ(Format(StringView("code={1:-5}|"), record.code), "code=ABCD |");

  char writable[4] = {'A', '\0', 'C', 'D'};
  EXPECT_EQ(Format(StringView("code={}"), writable), "code=A");
  EXPECT_EQ(Format(StringView("code={1:3}"), writable), "code=  A");
}

struct IndexCase {
  std::string text;
  std::uint64_t index;
  std::size_t used;
};

TEST(FormatParseTest, ParseIndexReadsLikeStrtoullOverTwentyCharacters) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  static const IndexCase kCases[] = {
      {"", 0, 0},
      {"12", 12, 2},
      {" 7", 7, 2},
      {"+3", 3, 2},
      {"-1", kMax, 2},
      {"12ab", 12, 2},
      {"abc", 0, 0},
      {std::string(20, '0') + "1", 0, 20},
      {std::string(20, '9'), kMax, 20},
      {"18446744073709551615", kMax, 20},
      {"18446744073709551616", kMax, 20},
      {"00000000000000000042", 42, 20},
      {std::string("1\0002", 3), 1, 1},
  };
  for (const IndexCase& c : kCases) {
    SCOPED_TRACE(c.text);
    std::size_t used = 99;
    EXPECT_EQ(ParseIndex(StringView(c.text.data(), c.text.size()), &used), c.index);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(ParseIndex(StringView(c.text.data(), c.text.size()), nullptr), c.index);
  }
}

struct PlaceholderCase {
  const char* text;
  std::uint64_t index;
  const char* spec;
};

TEST(FormatParseTest, ParsePlaceholderSplitsAtTheFirstColon) {
  static const PlaceholderCase kCases[] = {
      {"", 0, ""},       {"2", 2, ""},        {"2:", 2, ""},    {":", 0, ""},
      {"2:5x", 2, "5x"}, {"1:a:b", 1, "a:b"}, {":08", 0, "08"}, {"x:y", 0, "y"},
  };
  for (const PlaceholderCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const Placeholder placeholder = ParsePlaceholder(StringView(c.text));
    EXPECT_EQ(placeholder.index, c.index);
    EXPECT_EQ(placeholder.spec, StringView(c.spec));
  }
}

TEST(FormatCategoryTest, OneInstanceWithItsNameAndMessages) {
  const FormatCategory& category = formatCategory();
  EXPECT_EQ(&category, &formatCategory());
  EXPECT_STREQ(category.name(), "Kestro Format Error");
  EXPECT_EQ(category.message(0), "format error");
  EXPECT_EQ(category.message(1), "Named argument not found.");
  EXPECT_EQ(category.message(2), "Empty Named specifier found.");
  EXPECT_EQ(category.message(3), "More specifiers than expected.");
  EXPECT_EQ(category.message(7), "format error");
  EXPECT_EQ(category.message(-1), "format error");
}

TEST(FormatCategoryTest, ErrorCodesOfTheEngineUseTheInstance) {
  const std::error_code made = make_error_code(FormatError::kMoreSpecifiersThanExpected);
  EXPECT_EQ(made.value(), 3);
  EXPECT_EQ(&made.category(), &formatCategory());

  const std::error_code implicit = FormatError::kNamedArgumentNotFound;
  EXPECT_EQ(&implicit.category(), &formatCategory());
  EXPECT_EQ(implicit.value(), 1);

  std::error_code fromEngine;
  EXPECT_EQ(Format(StringView("{}"), nullptr, 0, fromEngine), "");
  EXPECT_EQ(&fromEngine.category(), &formatCategory());
  EXPECT_EQ(fromEngine.message(), "More specifiers than expected.");
  EXPECT_EQ(fromEngine.default_error_condition(), std::error_condition(3, formatCategory()));
}

}  // namespace
}  // namespace Kestro
