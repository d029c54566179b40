// The checks that a provider method runs on what passes it: input, output and errors.
//
// None of them ever returns a null result, and none throws for a mismatch.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Provider {

struct KESTRO_CORE_EXPORT ApiMethodHelper {
  // True when input matches inputDefinition (Kestro::Data::MatchesDefinition); result is
  // then left unchanged. Otherwise result is set to a failed result with an
  // invalid-argument error ("com.tarnwick.kestro.std.errors.invalid_argument") carrying
  // the check's messages, and false is returned.
  static bool ValidateInput(const std::string& methodName,
                            const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
                            const std::shared_ptr<const Data::DataValue>& input,
                            std::shared_ptr<const Core::MethodResult>& result);

  // A successful result with output when it matches outputDefinition; otherwise a failed
  // result with an internal-server error
  // ("com.tarnwick.kestro.std.errors.internal_server_error") carrying the check's
  // messages.
  static std::shared_ptr<const Core::MethodResult> ValidateOutput(
      const std::string& methodName,
      const std::shared_ptr<const Data::DataDefinition>& outputDefinition,
      const std::shared_ptr<const Data::DataValue>& output);

  // A failed result with error when its type is declared: equal to the name of one of
  // errorDefinitions (structure definitions and structure references), or one of the
  // framework's own invalid-argument and internal-server errors, which are always
  // admitted. Any other type becomes an internal-server error with the message
  // "kestro.provider.undeclared.error" (method name, error type); a null error an
  // internal-server error with "kestro.provider.missing.error" (method name).
  static std::shared_ptr<const Core::MethodResult> ValidateError(
      const std::string& methodName,
      const std::list<std::shared_ptr<const Data::DataDefinition>>& errorDefinitions,
      const std::shared_ptr<const Data::ErrorValue>& error);
};

}  // namespace Provider
}  // namespace Kestro
