/*
 * Checks that a default LocaleSpec carries what the LocaleHelpers defaults yield, and that
 * MakeDefaultRequestLocalizer hands out fresh objects owned by the returned pair alone. Expected
 * values are computed through the same helpers at run time, so no particular locale or time zone
 * is built into the tests.
 */
#include "kestro/messages/locale_spec.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <system_error>

namespace Kestro {
namespace L10n {
namespace {

TEST(LocaleSpecTest, DefaultsComeFromTheCore) {
  std::error_code expectedMessageError(0, std::system_category());
  const LanguagePreference expectedMessage =
      LocaleHelpers::MakeLanguagePreference(LocaleHelpers::defaultLocale(), expectedMessageError);
  // A separate code keeps an error from the message locale out of the format comparison.
  std::error_code expectedFormatError(0, std::system_category());
  const LanguagePreference expectedFormat =
      LocaleHelpers::MakeLanguagePreference(LocaleHelpers::defaultFmtLocale(), expectedFormatError);

  const LocaleSpec spec;
  EXPECT_EQ(spec.messageLanguage.languages, expectedMessage.languages);
  EXPECT_EQ(spec.formatLanguage.languages, expectedFormat.languages);
  EXPECT_EQ(spec.messageLanguageError, expectedMessageError);
  EXPECT_EQ(spec.formatLanguageError, expectedFormatError);
  EXPECT_EQ(spec.timezone.name, LocaleHelpers::defaultTimezone().to_string());
}

TEST(RequestLocalizerTest, EachDefaultIsNewAndSolelyOwned) {
  const RequestLocalizer first = MakeDefaultRequestLocalizer();
  const RequestLocalizer second = MakeDefaultRequestLocalizer();
  ASSERT_NE(first.localizer, nullptr);
  ASSERT_NE(first.localeSpec, nullptr);
  EXPECT_NE(first.localizer, second.localizer);
  EXPECT_NE(first.localeSpec, second.localeSpec);
  // A count of 1 means the factory's own locals have let go; an instance also kept elsewhere would
  // show a higher one.
  EXPECT_EQ(first.localizer.use_count(), 1);
  EXPECT_EQ(first.localeSpec.use_count(), 1);
  EXPECT_EQ(second.localizer.use_count(), 1);
  EXPECT_EQ(second.localeSpec.use_count(), 1);
}

TEST(RequestLocalizerTest, DestroyingItFreesBothObjects) {
  // Weak pointers watch the objects without raising the count, so the end of the inner block drops
  // the last owner.
  std::weak_ptr<const Localizer> localizer;
  std::weak_ptr<const LocaleSpec> localeSpec;
  {
    const RequestLocalizer request = MakeDefaultRequestLocalizer();
    localizer = request.localizer;
    localeSpec = request.localeSpec;
    EXPECT_EQ(request.localeSpec->timezone.name, LocaleHelpers::defaultTimezone().to_string());
  }
  EXPECT_TRUE(localizer.expired());
  EXPECT_TRUE(localeSpec.expired());
}

}  // namespace
}  // namespace L10n
}  // namespace Kestro
