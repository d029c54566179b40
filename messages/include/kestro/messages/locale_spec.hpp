// Locale settings of one request and the request localizer that the native-to-value
// conversion takes.
#pragma once

#include <memory>
#include <system_error>

#include <kestro/l10n.hpp>
#include <kestro/messages/messages_export.hpp>

namespace Kestro {
namespace L10n {

// Made from the core's defaults at construction; the two error codes hold what making the
// languages reported, and nothing reads them afterwards.
struct OSTRA_MESSAGES_EXPORT LocaleSpec {
  LocaleSpec();

  std::error_code messageLanguageError;
  std::error_code formatLanguageError;
  LanguagePreference messageLanguage;
  LanguagePreference formatLanguage;
  TimezoneSpec timezone;
};

struct RequestLocalizer {
  RequestLocalizer(const std::shared_ptr<const Localizer>& theLocalizer,
                   const std::shared_ptr<const LocaleSpec>& theLocaleSpec)
      : localizer(theLocalizer), localeSpec(theLocaleSpec) {}

  std::shared_ptr<const Localizer> localizer;
  std::shared_ptr<const LocaleSpec> localeSpec;
};

// A new default localizer paired with new default locale settings; nothing is shared
// with any other call.
OSTRA_MESSAGES_EXPORT RequestLocalizer MakeDefaultRequestLocalizer();

}  // namespace L10n
}  // namespace Kestro
