#include "kestro/provider/api_interface.hpp"

namespace Kestro {
namespace Provider {

std::shared_ptr<AsyncApiInterface> AsyncApiInterface::GetInstance(
    const std::shared_ptr<const Core::InterfaceIdentifier>& identifier, const Methods& methods) {
  return std::make_shared<AsyncApiInterface>(identifier, methods);
}

AsyncApiInterface::AsyncApiInterface(
    const std::shared_ptr<const Core::InterfaceIdentifier>& identifier, const Methods& methods)
    : identifier_(identifier), methods_(methods) {}

AsyncApiInterface::~AsyncApiInterface() = default;

std::shared_ptr<const AsyncApiMethod> AsyncApiInterface::method(const std::string& name) const {
  for (const auto& candidate : methods_) {
    if (candidate && candidate->methodName() == name) return candidate;
  }
  return nullptr;
}

}  // namespace Provider
}  // namespace Kestro
