/*
 * Pins the default locale values and the parsing of language lists. The parsing cases compare both
 * results of a call, the tags kept and the error reported, since a list with a bad tag yields
 * both. A last test checks that a good list leaves the caller's error code alone.
 */
#include <kestro/l10n.hpp>

#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace Kestro {
namespace L10n {
namespace {

TEST(LocaleHelpersTest, DefaultsAreFixed) {
  EXPECT_EQ(LocaleHelpers::defaultLocale(), "en-US");
  EXPECT_EQ(LocaleHelpers::defaultFmtLocale(), "en-US");
  EXPECT_EQ(LocaleHelpers::defaultTimezone(), "UTC");
  EXPECT_EQ(TimezoneSpec(LocaleHelpers::defaultTimezone()).name, "UTC");
}

TEST(LocaleHelpersTest, DefaultLocalesMakeAPreferenceWithoutError) {
  std::error_code ec(0, std::system_category());
  const LanguagePreference preference =
      LocaleHelpers::MakeLanguagePreference(LocaleHelpers::defaultLocale(), ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(preference.languages, std::vector<std::string>{"en-US"});
}

TEST(LocaleHelpersTest, MakeLanguagePreferenceKeepsGoodTagsAndReportsBadOnes) {
  struct Case {
    const char* text;
    std::vector<std::string> languages;
    bool reported;
  };
  // Empty text counts as one empty tag, so it is reported. Spaces are not trimmed, which makes "
  // en" a bad tag, and the two bytes of the accented letter fall outside ASCII.
  const Case kCases[] = {
      {"en-US,en", {"en-US", "en"}, false},
      {"de-CH,fr,zh-Hant-TW,es-419", {"de-CH", "fr", "zh-Hant-TW", "es-419"}, false},
      {"", {}, true},
      {"en,,fr", {"en", "fr"}, true},
      {"en,", {"en"}, true},
      {",en", {"en"}, true},
      {"en-US, en", {"en-US"}, true},
      {"en_US,fr", {"fr"}, true},
      {"en;q=0.8", {}, true},
      {"\xc3\xa9n,en", {"en"}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Made anew for each case, because a good list would not clear an error left by the case
    // before.
    std::error_code ec(0, std::system_category());
    const LanguagePreference preference = LocaleHelpers::MakeLanguagePreference(c.text, ec);
    EXPECT_EQ(preference.languages, c.languages);
    if (c.reported) {
      EXPECT_EQ(ec, std::make_error_code(std::errc::invalid_argument));
    } else {
      EXPECT_FALSE(ec);
    }
  }
}

TEST(LocaleHelpersTest, ErrorCodeIsNotTouchedWhenAllTagsAreGood) {
  // Starts from an unrelated error, so that even a write of success would show.
  std::error_code ec = std::make_error_code(std::errc::io_error);
  LocaleHelpers::MakeLanguagePreference("en", ec);
  EXPECT_EQ(ec, std::make_error_code(std::errc::io_error));
}

}  // namespace
}  // namespace L10n
}  // namespace Kestro
