// The activation: what the framework knows about one call besides its input.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <kestro/core_export.hpp>
#include <kestro/l10n.hpp>
#include <kestro/messages/locale_spec.hpp>

namespace Kestro {
namespace Core {

// One call's context: the localizer and locale settings under which its results and
// errors are written, and the resource that it works on.
//
// Threads: every member is guarded by the activation's own lock, because a provider
// sets the resource identifier and the localizer on the thread of the call while result
// filters read the request localizers on the threads that deliver. Getters return copies.
//
// A null localizer is allowed: the request localizers then carry a new default
// localizer, so they are always complete.
class KESTRO_CORE_EXPORT AsyncActivation {
 public:
  // A new activation with no localizer, the default locale settings and an empty
  // resource identifier.
  static std::shared_ptr<AsyncActivation> GetInstance();
  // The same with the given localizer.
  static std::shared_ptr<AsyncActivation> GetInstance(
      const std::shared_ptr<const L10n::Localizer>& localizer);

  AsyncActivation(const std::shared_ptr<const L10n::Localizer>& localizer,
                  const std::shared_ptr<const L10n::LocaleSpec>& localeSpec,
                  const std::string& resourceId);
  AsyncActivation(const AsyncActivation&) = delete;
  AsyncActivation& operator=(const AsyncActivation&) = delete;
  ~AsyncActivation();

  // A new activation with a copy of every member (the localizer and the locale settings
  // shared, the resource identifier copied). Changing one afterwards leaves the other
  // unchanged.
  std::shared_ptr<AsyncActivation> Dup() const;

  void localizer(const std::shared_ptr<const L10n::Localizer>& localizer);
  std::shared_ptr<const L10n::Localizer> localizer() const;

  void resourceId(const std::string& resourceId);
  // The same, taking the text over.
  void resourceId(std::string&& resourceId);
  std::string resourceId() const;

  std::shared_ptr<const L10n::LocaleSpec> localeSpec() const;

  // The localizer and locale settings for writing results.
  L10n::RequestLocalizer requestLocalizer() const;
  // The localizer and locale settings for writing error messages. The stand-in has one
  // language, so this pairs the same members as requestLocalizer.
  L10n::RequestLocalizer GetErrorRequestLocalizer() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const L10n::Localizer> localizer_;
  std::shared_ptr<const L10n::LocaleSpec> localeSpec_;
  std::string resourceId_;
};

}  // namespace Core
}  // namespace Kestro
