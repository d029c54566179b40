#include "kestro/core/method.hpp"

#include <list>

#include <kestro/core/error_types.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/no_destructor.hpp>

namespace Kestro {
namespace Core {

std::shared_ptr<MethodIdentifier> MethodIdentifier::GetInstance(
    const std::shared_ptr<const InterfaceIdentifier>& interfaceIdentifier,
    const std::string& methodName) {
  return std::make_shared<MethodIdentifier>(interfaceIdentifier, methodName);
}

MethodIdentifier::MethodIdentifier(
    const std::shared_ptr<const InterfaceIdentifier>& interfaceIdentifier,
    const std::string& methodName)
    : interfaceIdentifier_(interfaceIdentifier), methodName_(methodName) {}

std::string MethodIdentifier::serviceName() const {
  return interfaceIdentifier_ ? interfaceIdentifier_->name() : std::string();
}

std::shared_ptr<MethodDefinition> MethodDefinition::GetInstance(
    const std::shared_ptr<const MethodIdentifier>& identifier,
    const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
    const std::shared_ptr<const Data::DataDefinition>& outputDefinition) {
  return std::make_shared<MethodDefinition>(identifier, inputDefinition, outputDefinition);
}

MethodDefinition::MethodDefinition(
    const std::shared_ptr<const MethodIdentifier>& identifier,
    const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
    const std::shared_ptr<const Data::DataDefinition>& outputDefinition)
    : identifier_(identifier), input_(inputDefinition), output_(outputDefinition) {}

// Opens the private constructor to std::make_shared.
struct MethodResult::Made final : MethodResult {
  Made(const std::shared_ptr<const Data::DataValue>& output,
       const std::shared_ptr<const Data::ErrorValue>& error)
      : MethodResult(output, error) {}
};

MethodResult::MethodResult(const std::shared_ptr<const Data::DataValue>& output,
                           const std::shared_ptr<const Data::ErrorValue>& error)
    : output_(output), error_(error) {}

std::shared_ptr<MethodResult> MethodResult::GetInstance(
    const std::shared_ptr<const Data::DataValue>& output) {
  return std::make_shared<Made>(output, nullptr);
}

std::shared_ptr<MethodResult> MethodResult::GetErrorInstance(
    const std::shared_ptr<const Data::ErrorValue>& error) {
  if (error) return std::make_shared<Made>(nullptr, error);
  // A failed result without an error would read as a success.
  const std::list<BaseMessage> messages{CoreMessage("kestro.invoke.missing.error")};
  return std::make_shared<Made>(nullptr,
                                Data::ErrorValue::GetInstance(kInternalServerError, messages));
}

const std::shared_ptr<const MethodResult>& MethodResult::GetReservedErrorInstance() {
  static const detail::NoDestructor<std::shared_ptr<const MethodResult>> reserved(
      std::make_shared<Made>(nullptr, Data::ErrorValue::GetInstance(kInternalServerError)));
  return *reserved;
}

std::shared_ptr<MethodResult> MethodResult::GetTerminationInstance() {
  const std::list<BaseMessage> messages{CoreMessage("kestro.invoke.terminated")};
  return std::make_shared<Made>(nullptr,
                                Data::ErrorValue::GetInstance(kInternalServerError, messages));
}

}  // namespace Core
}  // namespace Kestro
