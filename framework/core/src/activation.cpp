#include "kestro/core/activation.hpp"

#include <utility>

namespace Kestro {
namespace Core {

std::shared_ptr<AsyncActivation> AsyncActivation::GetInstance() { return GetInstance(nullptr); }

std::shared_ptr<AsyncActivation> AsyncActivation::GetInstance(
    const std::shared_ptr<const L10n::Localizer>& localizer) {
  return std::make_shared<AsyncActivation>(localizer, std::make_shared<const L10n::LocaleSpec>(),
                                           std::string());
}

AsyncActivation::AsyncActivation(const std::shared_ptr<const L10n::Localizer>& localizer,
                                 const std::shared_ptr<const L10n::LocaleSpec>& localeSpec,
                                 const std::string& resourceId)
    : localizer_(localizer), localeSpec_(localeSpec), resourceId_(resourceId) {}

AsyncActivation::~AsyncActivation() = default;

std::shared_ptr<AsyncActivation> AsyncActivation::Dup() const {
  std::shared_ptr<const L10n::Localizer> localizer;
  std::shared_ptr<const L10n::LocaleSpec> localeSpec;
  std::string resourceId;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    localizer = localizer_;
    localeSpec = localeSpec_;
    resourceId = resourceId_;
  }
  return std::make_shared<AsyncActivation>(localizer, localeSpec, resourceId);
}

void AsyncActivation::localizer(const std::shared_ptr<const L10n::Localizer>& localizer) {
  std::shared_ptr<const L10n::Localizer> replaced = localizer;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    localizer_.swap(replaced);
  }
  // The old localizer, if this was its last owner, dies outside the lock.
}

std::shared_ptr<const L10n::Localizer> AsyncActivation::localizer() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return localizer_;
}

void AsyncActivation::resourceId(const std::string& resourceId) {
  std::string copy = resourceId;
  const std::lock_guard<std::mutex> lock(mutex_);
  resourceId_.swap(copy);
}

void AsyncActivation::resourceId(std::string&& resourceId) {
  std::string taken = std::move(resourceId);
  const std::lock_guard<std::mutex> lock(mutex_);
  resourceId_.swap(taken);
}

std::string AsyncActivation::resourceId() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return resourceId_;
}

std::shared_ptr<const L10n::LocaleSpec> AsyncActivation::localeSpec() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return localeSpec_;
}

L10n::RequestLocalizer AsyncActivation::requestLocalizer() const {
  std::shared_ptr<const L10n::Localizer> localizer;
  std::shared_ptr<const L10n::LocaleSpec> localeSpec;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    localizer = localizer_;
    localeSpec = localeSpec_;
  }
  if (!localizer) localizer = std::make_shared<const L10n::Localizer>();
  if (!localeSpec) localeSpec = std::make_shared<const L10n::LocaleSpec>();
  return L10n::RequestLocalizer(localizer, localeSpec);
}

L10n::RequestLocalizer AsyncActivation::GetErrorRequestLocalizer() const {
  return requestLocalizer();
}

}  // namespace Core
}  // namespace Kestro
