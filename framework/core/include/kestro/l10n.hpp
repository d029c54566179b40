// Localisation types of the framework core and its default locale settings.
#pragma once

#include <string>
#include <system_error>
#include <vector>

#include <boost/utility/string_view.hpp>

#include <kestro/core_export.hpp>

namespace Kestro {
namespace L10n {

// Renders messages for a language. This stand-in holds no catalogue of translations.
class KESTRO_CORE_EXPORT Localizer {
 public:
  Localizer();
};

// Languages in order of preference, such as {"en-US", "en"}.
struct KESTRO_CORE_EXPORT LanguagePreference {
  std::vector<std::string> languages;
};

struct KESTRO_CORE_EXPORT TimezoneSpec {
  explicit TimezoneSpec(boost::string_view name);
  std::string name;
};

struct KESTRO_CORE_EXPORT LocaleHelpers {
  static boost::string_view defaultLocale();
  static boost::string_view defaultFmtLocale();
  static boost::string_view defaultTimezone();

  // Splits a comma-separated list of language tags. A tag that is empty or holds other
  // characters than letters, digits and '-' is left out and reported in ec
  // (std::errc::invalid_argument); ec is not touched when every tag is good.
  static LanguagePreference MakeLanguagePreference(boost::string_view languages,
                                                   std::error_code& ec);
};

}  // namespace L10n
}  // namespace Kestro
