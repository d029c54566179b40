// The operation descriptors of the two services. The identifier that names a service,
// Kestro::Core::InterfaceIdentifier, comes from the core.
//
// A descriptor names one operation and yields the data definitions of its input, its
// output and its errors, against which the provider checks the values that pass. It has
// no data; every call builds new strings, definition trees and lists, so nothing is
// shared between two calls. The tasks descriptors, which also hold the operations' input
// records, are declared in ostra/types/tasks/method_inputs.hpp; the operations of all six are
// defined with these.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <kestro/core/interface_identifier.hpp>
#include <kestro/data/definition.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/tasks/method_inputs.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

// Operation "create": no input, a secret string (the session token) as output.
class OSTRA_EXPORT CreateMethod {
 public:
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  CreateMethod() = default;
  CreateMethod(const CreateMethod&) = default;
  // A descriptor has no state: assignment does nothing.
  CreateMethod& operator=(const CreateMethod& other);
  CreateMethod& operator=(CreateMethod&& other) noexcept;
};

// Operation "delete": no input, no output.
class OSTRA_EXPORT DeleteMethod {
 public:
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  DeleteMethod() = default;
  DeleteMethod(const DeleteMethod&) = default;
  DeleteMethod& operator=(const DeleteMethod& other);
  DeleteMethod& operator=(DeleteMethod&& other) noexcept;
};

// Operation "get": no input, the session information as output.
class OSTRA_EXPORT GetMethod {
 public:
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  GetMethod() = default;
  GetMethod(const GetMethod&) = default;
  GetMethod& operator=(const GetMethod& other);
  GetMethod& operator=(GetMethod&& other) noexcept;
};

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
