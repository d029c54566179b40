/*
 * Converts between a count of milliseconds since 1970 and its UTC text, and defines small parts of
 * the secret string and operation input types. Writing splits the count into a day number and a
 * time of day, then turns the day number into a calendar date. Parsing checks the layout, then the
 * digits, then the ranges, and only at the end computes the instant through the inverse calendar
 * function. The helpers keep no state.
 */
#include <kestro/basic_types.hpp>

#include <cstdint>
#include <ostream>
#include <string>

#include <kestro/data/type_info.hpp>

namespace Kestro {

namespace detail {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Year 0 exists here and lies directly before year 1, so negative years need no gap.
struct CivilDate {
  std::int64_t year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
};

// Proleptic Gregorian calendar, days counted from 1970-01-01. The 400-year era split
// keeps both directions exact over the whole int64 millisecond range.
CivilDate CivilFromDays(std::int64_t days) {
  // With the year starting in March, the leap day is the last day of the year and month lengths
  // follow one formula.
  days += 719468;  // shift the epoch to 0000-03-01
  // Integer division cuts toward zero, so a negative count is lowered first to round down. Day -1
  // gives -146097 / 146097 = -1, which leaves day 146096, the last one of the era before.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Leap days are taken out before the division by 365. Day 1460 is the first leap day: 1460 - 1 =
  // 1459 gives year 3, while 1460 / 365 would already give year 4.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 / 153 = 1, April.
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  CivilDate date{};
  date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February belong to the shifted year that began the March before, so they need one
  // more.
  date.year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

// The inverse of CivilFromDays, for a date that is already checked. 1970-01-01 becomes year 1969,
// era 4, year of era 369, day of year 306 and day of era 135080; 4 * 146097 + 135080 - 719468 is
// 0.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool IsLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, since it indexes the table. Parse tests that earlier in the same
// condition.
unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Width is a minimum: 7 with width 3 gives "007", while a longer number is written whole. A 64-bit
// value has at most 20 digits, so the buffer suffices.
void AppendDigits(std::string& out, std::uint64_t value, int width) {
  char buffer[24];
  int length = 0;
  // The body runs at least once, so that zero yields one digit.
  do {
    buffer[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = length; i < width; ++i) out.push_back('0');
  while (length > 0) out.push_back(buffer[--length]);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly count ASCII digits at text[pos].
bool ReadNumber(boost::string_view text, std::size_t pos, std::size_t count, unsigned& out) {
  unsigned value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  // Set only when every digit was good; on failure the caller's value is untouched.
  out = value;
  return true;
}

}  // namespace
}  // namespace detail

DateTime DateTime::FromMilliseconds(std::int64_t millisecondsSinceEpoch) {
  DateTime result;
  result.ms_ = millisecondsSinceEpoch;
  return result;
}

// Years 0000 to 9999 are written with four digits. Any other year, which Parse does not
// accept, is written in the expanded form with a sign and at least four digits
// ("+10000", "-0001"), so that the text never silently names another instant.
std::string DateTime::ToString() const {
  using namespace detail;
  std::int64_t days = ms_ / kMsPerDay;
  std::int64_t msOfDay = ms_ % kMsPerDay;
  // The remainder has the sign of the count. For -1 ms it is -1 on day 0, which becomes 86399999
  // on day -1, that is 23:59:59.999 of the day before.
  if (msOfDay < 0) {
    msOfDay += kMsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);

  std::string out;
  out.reserve(32);
  // Negating the year cannot overflow: the whole millisecond range spans only some 292 million
  // years on each side.
  if (date.year < 0) {
    out.push_back('-');
    AppendDigits(out, static_cast<std::uint64_t>(-date.year), 4);
  } else if (date.year > 9999) {
    out.push_back('+');
    AppendDigits(out, static_cast<std::uint64_t>(date.year), 4);
  } else {
    AppendDigits(out, static_cast<std::uint64_t>(date.year), 4);
  }
  const auto ofDay = static_cast<std::uint64_t>(msOfDay);
  out.push_back('-');
  AppendDigits(out, date.month, 2);
  out.push_back('-');
  AppendDigits(out, date.day, 2);
  out.push_back('T');
  AppendDigits(out, ofDay / kMsPerHour, 2);
  out.push_back(':');
  AppendDigits(out, ofDay / kMsPerMinute % 60, 2);
  out.push_back(':');
  AppendDigits(out, ofDay / kMsPerSecond % 60, 2);
  out.push_back('.');
  AppendDigits(out, ofDay % kMsPerSecond, 3);
  out.push_back('Z');
  return out;
}

bool DateTime::Parse(boost::string_view text, DateTime& out) {
  using namespace detail;
  // "YYYY-MM-DDTHH:MM:SS" is 19 characters; then "Z" or "." with 1 to 9 digits and "Z".
  constexpr std::size_t kFixedLength = 19;
  constexpr std::size_t kMaxFractionDigits = 9;
  // Must come first, because the checks below read up to index 18 without looking at the length.
  if (text.size() < kFixedLength + 1 || text.back() != 'Z') return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return false;
  }
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) ||
      !ReadNumber(text, 8, 2, day) || !ReadNumber(text, 11, 2, hour) ||
      !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second)) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return false;
  }

  std::int64_t millis = 0;
  const std::size_t fractionEnd = text.size() - 1;  // index of the 'Z'
  if (fractionEnd != kFixedLength) {
    // Counts the characters between the point and the 'Z'. The length check and the branch
    // condition put fractionEnd at 20 or more, so the subtraction cannot wrap; "25.Z" gives 0.
    const std::size_t digits = fractionEnd - kFixedLength - 1;
    if (text[kFixedLength] != '.' || digits < 1 || digits > kMaxFractionDigits) return false;
    // The scale runs 100, 10, 1, 0, so ".05" adds 100 * 0 + 10 * 5 = 50.
    std::int64_t scale = 100;
    for (std::size_t i = kFixedLength + 1; i < fractionEnd; ++i) {
      if (!IsDigit(text[i])) return false;
      millis += scale * (text[i] - '0');  // digits past the third have scale 0: cut
      scale /= 10;
    }
  }

  // The only write to out, so every refusal above leaves it as it was. The fraction is added also
  // before 1970, where the day count is negative.
  out.ms_ = DaysFromCivil(year, month, day) * kMsPerDay + hour * kMsPerHour +
            minute * kMsPerMinute + second * kMsPerSecond + millis;
  return true;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
  return out << value.ToString();
}

SecretString::~SecretString() = default;

// The value is not even named, so the output cannot depend on the secret or its length.
std::ostream& operator<<(std::ostream& out, const SecretString& /*value*/) {
  return out << SecretString::kMask;
}

OperationInput::OperationInput() : flag(1) {}

namespace Data {

// Sent structures carry this name, so changing it changes what the other side receives.
std::string TypeInfo<OperationInput>::name() { return "com.tarnwick.kestro.operation_input"; }

}  // namespace Data
}  // namespace Kestro
