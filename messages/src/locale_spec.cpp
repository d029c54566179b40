#include "kestro/messages/locale_spec.hpp"

namespace Kestro {
namespace L10n {

// The languages are made after both error codes exist, which the member order ensures.
LocaleSpec::LocaleSpec()
    : messageLanguageError(0, std::system_category()),
      formatLanguageError(0, std::system_category()),
      messageLanguage(LocaleHelpers::MakeLanguagePreference(LocaleHelpers::defaultLocale(),
                                                            messageLanguageError)),
      formatLanguage(LocaleHelpers::MakeLanguagePreference(LocaleHelpers::defaultFmtLocale(),
                                                           formatLanguageError)),
      timezone(LocaleHelpers::defaultTimezone()) {}

RequestLocalizer MakeDefaultRequestLocalizer() {
  const std::shared_ptr<const Localizer> localizer = std::make_shared<const Localizer>();
  const std::shared_ptr<const LocaleSpec> localeSpec = std::make_shared<const LocaleSpec>();
  // The locals go out of scope here, leaving the returned pair the only owner of both.
  return RequestLocalizer(localizer, localeSpec);
}

}  // namespace L10n
}  // namespace Kestro
