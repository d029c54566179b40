/*
 * Supplies fixed locale and time zone defaults and turns a comma-separated list of language tags
 * into an ordered preference. Each piece between commas is judged alone: a well-formed one is
 * kept, another is left out and sets the error code. The code is written only on a bad piece, so
 * callers clear it beforehand.
 */
#include <kestro/l10n.hpp>

#include <string>
#include <system_error>

namespace Kestro {
namespace L10n {

namespace detail {
namespace {

// ASCII only: a tag is never judged by the process locale.
bool IsTagCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsWellFormedTag(boost::string_view tag) {
  if (tag.empty()) return false;
  for (const char c : tag) {
    if (!IsTagCharacter(c)) return false;
  }
  return true;
}

}  // namespace
}  // namespace detail

Localizer::Localizer() = default;

TimezoneSpec::TimezoneSpec(boost::string_view zoneName) : name(zoneName.data(), zoneName.size()) {}

boost::string_view LocaleHelpers::defaultLocale() { return "en-US"; }

boost::string_view LocaleHelpers::defaultFmtLocale() { return "en-US"; }

boost::string_view LocaleHelpers::defaultTimezone() { return "UTC"; }

LanguagePreference LocaleHelpers::MakeLanguagePreference(boost::string_view languages,
                                                         std::error_code& ec) {
  LanguagePreference preference;
  std::size_t start = 0;
  // For "en,,fr" the pieces are "en", an empty one and "fr". After a trailing comma start equals
  // the size, which substr accepts, and the empty last piece is reported.
  while (true) {
    const std::size_t comma = languages.find(',', start);
    const boost::string_view tag = languages.substr(
        start, comma == boost::string_view::npos ? boost::string_view::npos : comma - start);
    if (detail::IsWellFormedTag(tag)) {
      preference.languages.emplace_back(tag.data(), tag.size());
    } else {
      // The loop goes on, so good tags after a bad one are still kept.
      ec = std::make_error_code(std::errc::invalid_argument);
    }
    if (comma == boost::string_view::npos) break;
    start = comma + 1;
  }
  return preference;
}

}  // namespace L10n
}  // namespace Kestro
