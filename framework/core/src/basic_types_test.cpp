/*
 * Tests the date and time text, the masking of secret strings, the fixed parts of the operation
 * input and the enum helpers. Most tests walk a table of cases and put the current row into
 * SCOPED_TRACE, so a failure names the row that broke. The rows sit at the edges of the rules:
 * instants before 1970, leap days, the ends of the year range and names outside an enum's table.
 * Tests share nothing but constants.
 */
#include <kestro/basic_types.hpp>

#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <kestro/data/type_info.hpp>
#include <kestro/enum.hpp>

namespace Kestro {
namespace {

// ---- DateTime --------------------------------------------------------------------------

struct RoundTripCase {
  // In the first table the text is both input and expected output; in the second it is input only.
  const char* text;
  std::int64_t ms;
};

// Canonical texts: Parse gives ms and ToString gives the text back.
constexpr RoundTripCase kRoundTrips[] = {
    {"1970-01-01T00:00:00.000Z", 0},
    {"1970-01-01T00:00:00.001Z", 1},
    {"1969-12-31T23:59:59.999Z", -1},
    {"1969-12-31T00:00:00.000Z", -86400000},
    {"1969-12-30T23:59:59.999Z", -86400001},
    {"2026-12-26T07:13:25.000Z", 1798269205000},
    {"2000-02-29T12:00:00.500Z", 951825600500},
    {"2024-02-29T23:59:59.999Z", 1709251199999},
    {"1900-03-01T00:00:00.000Z", -2203891200000},
    {"0001-01-01T00:00:00.000Z", -62135596800000},
    {"0000-01-01T00:00:00.000Z", -62167219200000},
    {"0000-02-29T00:00:00.000Z", -62167219200000 + 59 * 86400000LL},
    {"9999-12-31T23:59:59.999Z", 253402300799999},
};

TEST(DateTimeTest, CanonicalTextsRoundTrip) {
  // Both directions are compared with the number in the row, not with each other, so matching
  // errors in Parse and ToString could not cancel out.
  for (const auto& c : kRoundTrips) {
    SCOPED_TRACE(c.text);
    DateTime parsed;
    // Stops at a row that does not parse, since the comparison after it would only look at a
    // default value.
    ASSERT_TRUE(DateTime::Parse(c.text, parsed));
    EXPECT_EQ(parsed.millisecondsSinceEpoch(), c.ms);
    EXPECT_EQ(DateTime::FromMilliseconds(c.ms).ToString(), c.text);
  }
}

// Texts that are accepted but are not what ToString writes.
constexpr RoundTripCase kOtherAccepted[] = {
    {"2026-12-26T07:13:25Z", 1798269205000},
    {"2026-12-26T07:13:25.5Z", 1798269205500},
    {"2026-12-26T07:13:25.05Z", 1798269205050},
    {"2026-12-26T07:13:25.1239Z", 1798269205123},  // cut, not rounded
    {"2026-12-26T07:13:25.999999999Z", 1798269205999},
    {"1969-12-31T23:59:59.9999Z", -1},
};

TEST(DateTimeTest, AcceptsOptionalFractionOfOneToNineDigitsCutToMilliseconds) {
  // ToString is left out because it writes three digits: ".5" would come back as ".500". The last
  // row shows that cutting drops digits of the text: 59.9999 becomes 59.999, which is -1, and not
  // 0.
  for (const auto& c : kOtherAccepted) {
    SCOPED_TRACE(c.text);
    DateTime parsed;
    ASSERT_TRUE(DateTime::Parse(c.text, parsed));
    EXPECT_EQ(parsed.millisecondsSinceEpoch(), c.ms);
  }
}

TEST(DateTimeTest, RejectsEverythingElseAndLeavesOutUnchanged) {
  static const char* const kRejected[] = {
      "",
      "Z",
      "2026-12-26",
      "2026-12-26T07:13:25",      // no zone
      "2026-12-26T07:13:25.000",  // no zone
      "2026-12-26T07:13:25.000+00:00",
      "2026-12-26T07:13:25.000z",
      "2026-12-26t07:13:25.000Z",
      "2026-12-26 07:13:25.000Z",
      "2026-12-26T07:13:25.Z",  // empty fraction
      "2026-12-26T07:13:25.1234567890Z",
      "2026-12-26T07:13:25,000Z",
      "2026-12-26T07:13:25.0a0Z",
      "2026-12-26T07:13:25.000ZZ",
      "2026-12-26T07:13:25.000Z ",
      " 2026-12-26T07:13:25.000Z",
      "+2026-12-26T07:13:25.000Z",
      "-2026-12-26T07:13:25.000Z",
      "12026-12-26T07:13:25.000Z",
      "2026-1-26T07:13:25.000Z",
      "2026-12-6T07:13:25.000Z",
      "2026-12-26T7:13:25.000Z",
      "2026-12-26T07:13:5.000Z",
      "202a-12-26T07:13:25.000Z",
      "2026-+2-26T07:13:25.000Z",
      "2026-00-10T00:00:00Z",
      "2026-13-01T00:00:00Z",
      "2026-01-00T00:00:00Z",
      "2026-01-32T00:00:00Z",
      "2026-04-31T00:00:00Z",
      "2026-02-29T00:00:00Z",  // not a leap year
      "1900-02-29T00:00:00Z",  // century, not a leap year
      "2026-12-26T24:00:00Z",
      "2026-12-26T23:60:00Z",
      "2026-12-26T23:59:60Z",  // no leap seconds
  };
  // Differs from the default value 0, so a Parse that reset its output before failing would be
  // caught.
  const DateTime sentinel = DateTime::FromMilliseconds(42);
  for (const char* text : kRejected) {
    SCOPED_TRACE(text);
    DateTime out = sentinel;
    EXPECT_FALSE(DateTime::Parse(text, out));
    EXPECT_EQ(out, sentinel);
  }
  // The view's length counts, not a terminating zero.
  const std::string withZero("2026-12-26T07:13:25.000Z\0", 25);
  // The string holds 25 characters, the 24 of a good text and a zero. Its last character is
  // therefore not 'Z'.
  DateTime out = sentinel;
  EXPECT_FALSE(DateTime::Parse(withZero, out));
  EXPECT_EQ(out, sentinel);
}

TEST(DateTimeTest, YearsOutsideFourDigitsAreWrittenExpandedWithSign) {
  // The first millisecond of year 0. One less falls in year -1, the nearest instant that needs a
  // sign.
  constexpr std::int64_t kYearZero = -62167219200000;
  // The first millisecond after 9999-12-31T23:59:59.999Z, the last instant with a year of four
  // digits.
  constexpr std::int64_t kYear10000 = 253402300800000;
  EXPECT_EQ(DateTime::FromMilliseconds(kYearZero - 1).ToString(), "-0001-12-31T23:59:59.999Z");
  EXPECT_EQ(DateTime::FromMilliseconds(kYear10000).ToString(), "+10000-01-01T00:00:00.000Z");

  // The extremes of the range print without overflow, each with its sign.
  const std::string lowest =
      DateTime::FromMilliseconds(std::numeric_limits<std::int64_t>::min()).ToString();
  const std::string highest =
      DateTime::FromMilliseconds(std::numeric_limits<std::int64_t>::max()).ToString();
  // Only the sign and the fraction are checked at the extremes. A wrapped value would most likely
  // show in one of them.
  EXPECT_EQ(lowest.front(), '-');
  EXPECT_EQ(highest.front(), '+');
  // The largest value ends in 807, which is the fraction itself.
  EXPECT_EQ(highest.substr(highest.size() - 5), ".807Z");
  // The smallest value ends in 808 and is negative, so its fraction counted upward is 1000 - 808 =
  // 192.
  EXPECT_EQ(lowest.substr(lowest.size() - 5), ".192Z");

  // Parse refuses the expanded forms, so they cannot come back as another instant.
  DateTime out;
  // Both texts end in 'Z' and are long enough, so they are refused because of the sign: it moves
  // the first '-' away from index 4.
  EXPECT_FALSE(DateTime::Parse(DateTime::FromMilliseconds(kYear10000).ToString(), out));
  EXPECT_FALSE(DateTime::Parse(DateTime::FromMilliseconds(kYearZero - 1).ToString(), out));
}

TEST(DateTimeTest, DefaultIsEpochAndStreamWritesTheText) {
  EXPECT_EQ(DateTime().millisecondsSinceEpoch(), 0);
  std::ostringstream out;
  out << DateTime::FromMilliseconds(1798269205000);
  EXPECT_EQ(out.str(), "2026-12-26T07:13:25.000Z");
  // Order follows the signed count, so an instant before 1970 sorts below the epoch.
  EXPECT_TRUE(DateTime::FromMilliseconds(-1) < DateTime());
}

// ---- SecretString ----------------------------------------------------------------------

TEST(SecretStringTest, StreamWritesTheMaskAndNeverTheText) {
  // The empty secret must print the mask too; otherwise the output would reveal that nothing is
  // set.
  static const char* const kSecrets[] = {"", "hunter2", "********x", "a\nb"};
  for (const char* text : kSecrets) {
    SCOPED_TRACE(text);
    const SecretString secret{std::string(text)};
    std::ostringstream out;
    out << secret;
    EXPECT_EQ(out.str(), SecretString::kMask);
    // Masking concerns the stream only, and value() still returns the real text.
    EXPECT_EQ(secret.value(), text);
  }
}

TEST(SecretStringTest, CopiesAndMovesKeepTheSecret) {
  SecretString original(std::string("token"));
  SecretString copy = original;
  EXPECT_EQ(copy, original);
  // The source of the move is not looked at again, so the test demands nothing of its state.
  SecretString moved = std::move(copy);
  EXPECT_EQ(moved.value(), "token");
  EXPECT_NE(moved, SecretString(std::string("other")));
}

// ---- OperationInput --------------------------------------------------------------------

TEST(OperationInputTest, FlagIsOneAndTypeNameIsFixed) {
  EXPECT_EQ(OperationInput().flag, 1);
  EXPECT_EQ(Data::TypeInfo<OperationInput>::name(), "com.tarnwick.kestro.operation_input");
}

// ---- Enum ------------------------------------------------------------------------------

class Color : public Enum {
 public:
  // Values count from 0 without a gap and in the order of Strings::values, because a value is used
  // as the index of its name. A new enumerator goes before _UNKNOWN, with its name at the same
  // place in the table.
  enum class EnumType : std::int32_t { RED, GREEN, BLUE, _UNKNOWN };
  struct Strings {
    static const char* const values[];
  };
  explicit Color(int value) : Enum(value) {}
  // Makes an unknown value that keeps the given text, even when that text is a name in the table;
  // looking names up is left to enumFromString.
  explicit Color(const std::string& text) : Enum(static_cast<int>(EnumType::_UNKNOWN), text) {}
};

const char* const Color::Strings::values[] = {"RED", "GREEN", "BLUE", "_UNKNOWN", nullptr};

constexpr int kUnknownColor = static_cast<int>(Color::EnumType::_UNKNOWN);

TEST(EnumTest, OrdersByValueThenText) {
  EXPECT_TRUE(Color(0) < Color(1));
  EXPECT_FALSE(Color(1) < Color(0));
  EXPECT_FALSE(Color(1) < Color(1));
  // The value decides before the text does.
  EXPECT_TRUE(Color(2) < Color(std::string("AAA")));
  // Both have the value of _UNKNOWN, so the text decides.
  EXPECT_TRUE(Color(std::string("AMBER")) < Color(std::string("TEAL")));

  // Two different outside names stay two elements of a set; the same name is one.
  std::set<Color> colors{Color(std::string("TEAL")), Color(std::string("AMBER")),
                         Color(std::string("TEAL")), Color(0)};
  // Four elements go in and the second TEAL is dropped. The order is value 0 first, then AMBER and
  // TEAL, which share the unknown value.
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors.begin()->value(), 0);
  EXPECT_EQ(std::next(colors.begin())->text(), "AMBER");
}

TEST(EnumTest, ToEnumTypeClampsToUnknown) {
  struct Case {
    std::uint32_t raw;
    Color::EnumType expected;
  };
  // 3 is _UNKNOWN itself and 4 the first number past it. The last two rows have the top bit set
  // and would be negative as signed numbers, so a signed comparison with the upper end would let
  // them through.
  static const Case kCases[] = {
      {0, Color::EnumType::RED},
      {2, Color::EnumType::BLUE},
      {3, Color::EnumType::_UNKNOWN},
      {4, Color::EnumType::_UNKNOWN},
      {static_cast<std::uint32_t>(-1), Color::EnumType::_UNKNOWN},
      {0x80000000u, Color::EnumType::_UNKNOWN},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(toEnumType<Color>(c.raw), c.expected);
  }
}

TEST(EnumTest, FromStringMatchesWholeNamesOnly) {
  struct Case {
    std::string text;
    int value;
    // Null means that the whole input is expected back, since a plain C string could not show the
    // zero inside it.
    const char* keptText;
  };
  // A name found in the table leaves no kept text, and that includes "_UNKNOWN". Case, length and
  // an inner zero all count in the match.
  const Case kCases[] = {
      {"RED", 0, ""},
      {"BLUE", 2, ""},
      {"_UNKNOWN", kUnknownColor, ""},
      {"red", kUnknownColor, "red"},
      {"RE", kUnknownColor, "RE"},
      {"REDX", kUnknownColor, "REDX"},
      {"", kUnknownColor, ""},
      {std::string("RED\0", 4), kUnknownColor, nullptr},  // kept whole, zero included
  };
  for (const auto& c : kCases) {
    // The trace is only a label; the checks below compare whole strings.
    SCOPED_TRACE(c.text);
    const Color color = enumFromString<Color>(c.text);
    EXPECT_EQ(color.value(), c.value);
    EXPECT_EQ(color.text(), c.keptText != nullptr ? std::string(c.keptText) : c.text);
  }
}

TEST(EnumTest, ToStringWritesKeptTextOrTableEntry) {
  EXPECT_STREQ(enumToString(Color(1)), "GREEN");
  EXPECT_STREQ(enumToString(Color(kUnknownColor)), "_UNKNOWN");
  // An unknown value prints its kept text if there is one, and "_UNKNOWN" otherwise, so an outside
  // name survives being read and written again.
  const Color outside = enumFromString<Color>("MAUVE");
  EXPECT_STREQ(enumToString(outside), "MAUVE");
  // A name round trips through the table.
  EXPECT_EQ(enumFromString<Color>(enumToString(Color(2))).value(), 2);
}

}  // namespace
}  // namespace Kestro
