#include "kestro/data/native_error.hpp"

namespace Kestro {
namespace Data {

NativeError::NativeError(const std::string& theErrorType, const std::list<BaseMessage>& theMessages,
                         const std::map<std::string, std::shared_ptr<const DataValue>>& theFields)
    : errorType(theErrorType), messages(theMessages), fields(theFields) {}

std::shared_ptr<const ErrorValue> NativeErrorHelper::GetError(
    const std::shared_ptr<const ErrorValue>& error, const boost::optional<NativeError>& nativeError,
    const L10n::RequestLocalizer& /*localizer: one language, nothing to translate*/) {
  if (error) return error;
  if (!nativeError) return nullptr;
  const std::shared_ptr<ErrorValue> built =
      ErrorValue::GetInstance(nativeError->errorType, nativeError->messages);
  for (const auto& field : nativeError->fields) built->SetField(field.first, field.second);
  return built;
}

}  // namespace Data
}  // namespace Kestro
