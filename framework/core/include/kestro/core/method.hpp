// Identifiers, definitions and results of the operations that the framework invokes.
//
// All three are immutable once made and are made anew by their factories on every call,
// so one object may be shared and read by any number of threads.
#pragma once

#include <memory>
#include <string>

#include <kestro/core/interface_identifier.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Core {

// One operation of one service: the service's identifier and the operation's name.
class KESTRO_CORE_EXPORT MethodIdentifier {
 public:
  // A null interface identifier is kept as it is; a provider answers a call to it as to
  // an unknown service.
  static std::shared_ptr<MethodIdentifier> GetInstance(
      const std::shared_ptr<const InterfaceIdentifier>& interfaceIdentifier,
      const std::string& methodName);

  MethodIdentifier(const std::shared_ptr<const InterfaceIdentifier>& interfaceIdentifier,
                   const std::string& methodName);

  const std::shared_ptr<const InterfaceIdentifier>& interfaceIdentifier() const {
    return interfaceIdentifier_;
  }
  // The service identifier's text; empty when there is no interface identifier.
  std::string serviceName() const;
  const std::string& methodName() const { return methodName_; }

 private:
  std::shared_ptr<const InterfaceIdentifier> interfaceIdentifier_;
  std::string methodName_;
};

// What an operation takes and returns: its identifier and the definitions of its input
// and output. The error definitions are not part of it.
class KESTRO_CORE_EXPORT MethodDefinition {
 public:
  static std::shared_ptr<MethodDefinition> GetInstance(
      const std::shared_ptr<const MethodIdentifier>& identifier,
      const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
      const std::shared_ptr<const Data::DataDefinition>& outputDefinition);

  MethodDefinition(const std::shared_ptr<const MethodIdentifier>& identifier,
                   const std::shared_ptr<const Data::DataDefinition>& inputDefinition,
                   const std::shared_ptr<const Data::DataDefinition>& outputDefinition);

  const std::shared_ptr<const MethodIdentifier>& identifier() const { return identifier_; }
  const std::shared_ptr<const Data::DataDefinition>& inputDefinition() const { return input_; }
  const std::shared_ptr<const Data::DataDefinition>& outputDefinition() const { return output_; }

 private:
  std::shared_ptr<const MethodIdentifier> identifier_;
  std::shared_ptr<const Data::DataDefinition> input_;
  std::shared_ptr<const Data::DataDefinition> output_;
};

// The final answer of a call: an output value on success, an error on failure. A failed
// result always carries an error, so a client never has to test for a null one.
class KESTRO_CORE_EXPORT MethodResult {
 public:
  // A successful result with the given output. The output is not checked; a null output
  // is kept and reads as no value.
  static std::shared_ptr<MethodResult> GetInstance(
      const std::shared_ptr<const Data::DataValue>& output);
  // A failed result carrying error. A null error is replaced by an internal-server error
  // with the message "kestro.invoke.missing.error".
  static std::shared_ptr<MethodResult> GetErrorInstance(
      const std::shared_ptr<const Data::ErrorValue>& error);
  // The result of a call that its provider ended without a value or an error: a failed
  // result with an internal-server error carrying the message "kestro.invoke.terminated".
  static std::shared_ptr<MethodResult> GetTerminationInstance();
  // An internal-server error without messages, made once and kept for the process: it
  // takes the place of an answer that could not be made or delivered for want of memory,
  // so that the call still ends. The first call makes it (and may throw
  // std::bad_alloc); later calls allocate nothing. Whoever may need it under memory
  // pressure calls it beforehand.
  static const std::shared_ptr<const MethodResult>& GetReservedErrorInstance();

  bool success() const { return error_ == nullptr; }
  // Null on success.
  const std::shared_ptr<const Data::ErrorValue>& error() const { return error_; }
  // Null on failure.
  const std::shared_ptr<const Data::DataValue>& output() const { return output_; }

 private:
  // What the factories allocate: the result and its count together.
  struct Made;

  MethodResult(const std::shared_ptr<const Data::DataValue>& output,
               const std::shared_ptr<const Data::ErrorValue>& error);

  std::shared_ptr<const Data::DataValue> output_;
  std::shared_ptr<const Data::ErrorValue> error_;
};

}  // namespace Core
}  // namespace Kestro
