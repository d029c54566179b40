#include "kestro/provider/api_method_helper.hpp"

#include <kestro/core/error_types.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Provider {
namespace {

// The type name that an error definition declares; empty for a definition that names
// no structure.
std::string DeclaredErrorName(const Data::DataDefinition& definition) {
  if (const auto* structure = dynamic_cast<const Data::StructDefinition*>(&definition)) {
    return structure->name();
  }
  if (const auto* reference = dynamic_cast<const Data::StructRefDefinition*>(&definition)) {
    return reference->name();
  }
  return std::string();
}

std::shared_ptr<const Core::MethodResult> InternalServerError(std::list<BaseMessage> messages) {
  return Core::MethodResult::GetErrorInstance(
      Data::ErrorValue::GetInstance(Core::kInternalServerError, messages));
}

}  // namespace

bool ApiMethodHelper::ValidateInput(
    const std::string& /*methodName*/,
    const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
    const std::shared_ptr<const Data::DataValue>& input,
    std::shared_ptr<const Core::MethodResult>& result) {
  std::list<BaseMessage> messages;
  if (Data::MatchesDefinition(input, inputDefinition, messages)) return true;
  result = Core::MethodResult::GetErrorInstance(
      Data::ErrorValue::GetInstance(Core::kInvalidArgumentError, messages));
  return false;
}

std::shared_ptr<const Core::MethodResult> ApiMethodHelper::ValidateOutput(
    const std::string& /*methodName*/,
    const std::shared_ptr<const Data::DataDefinition>& outputDefinition,
    const std::shared_ptr<const Data::DataValue>& output) {
  std::list<BaseMessage> messages;
  if (Data::MatchesDefinition(output, outputDefinition, messages)) {
    return Core::MethodResult::GetInstance(output);
  }
  return InternalServerError(std::move(messages));
}

std::shared_ptr<const Core::MethodResult> ApiMethodHelper::ValidateError(
    const std::string& methodName,
    const std::list<std::shared_ptr<const Data::DataDefinition>>& errorDefinitions,
    const std::shared_ptr<const Data::ErrorValue>& error) {
  if (!error) {
    return InternalServerError({CoreMessage("kestro.provider.missing.error", methodName)});
  }
  const std::string& type = error->errorType();
  bool declared = type == Core::kInvalidArgumentError || type == Core::kInternalServerError;
  for (auto it = errorDefinitions.begin(); !declared && it != errorDefinitions.end(); ++it) {
    declared = *it && !type.empty() && DeclaredErrorName(**it) == type;
  }
  if (declared) return Core::MethodResult::GetErrorInstance(error);
  return InternalServerError({CoreMessage("kestro.provider.undeclared.error", methodName, type)});
}

}  // namespace Provider
}  // namespace Kestro
