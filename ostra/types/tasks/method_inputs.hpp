// The operation descriptors of the tasks service and the input record of each operation.
//
// An input record carries the parameters of one operation as one structure: the client
// stub packs the call's arguments into it, and the provider fills it from the received
// input value and validates it. Its wire type name is the framework's operation-input
// name, the same for all three. Records copy and move member by member: the unknown
// fields are shared by a copy and taken over by a move; the specification pointers are
// shared by a copy and by a move construction, and taken over by a move assignment.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <kestro/data/definition.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/optional_ptr.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

// Operation "get".
class OSTRA_EXPORT GetMethod {
 public:
  struct OSTRA_EXPORT Input {
    // Empty task, no specification.
    Input();
    Input(const std::string& taskId, const ::Kestro::OptionalPtr<const GetSpec>& getSpec);
    Input(const Input& other);
    Input(Input&& other) noexcept;
    Input& operator=(const Input& other);
    Input& operator=(Input&& other) noexcept;
    ~Input();

   private:
    friend struct ::Kestro::Data::UnknownFieldsAccess;
    ::Kestro::Data::UnknownFieldsHolder unknownFields;

   public:
    std::string task;
    ::Kestro::OptionalPtr<const GetSpec> spec;
  };

  // The operation name and the data definitions of its input, output and errors (in the
  // declared order); every call builds new objects.
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  GetMethod() = default;
  GetMethod(const GetMethod&) = default;
  // A descriptor has no state: assignment does nothing.
  GetMethod& operator=(const GetMethod& other);
  GetMethod& operator=(GetMethod&& other) noexcept;
};

// Operation "list".
class OSTRA_EXPORT ListMethod {
 public:
  struct OSTRA_EXPORT Input {
    // No filter and no result specification.
    Input();
    Input(const ::Kestro::OptionalPtr<const FilterSpec>& filter,
          const ::Kestro::OptionalPtr<const GetSpec>& result);
    Input(const Input& other);
    Input(Input&& other) noexcept;
    Input& operator=(const Input& other);
    Input& operator=(Input&& other) noexcept;
    ~Input();

   private:
    friend struct ::Kestro::Data::UnknownFieldsAccess;
    ::Kestro::Data::UnknownFieldsHolder unknownFields;

   public:
    ::Kestro::OptionalPtr<const FilterSpec> filterSpec;
    ::Kestro::OptionalPtr<const GetSpec> resultSpec;
  };

  // The operation name and the data definitions of its input, output and errors (in the
  // declared order); every call builds new objects.
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  ListMethod() = default;
  ListMethod(const ListMethod&) = default;
  // A descriptor has no state: assignment does nothing.
  ListMethod& operator=(const ListMethod& other);
  ListMethod& operator=(ListMethod&& other) noexcept;
};

// Operation "cancel".
class OSTRA_EXPORT CancelMethod {
 public:
  struct OSTRA_EXPORT Input {
    // Empty task.
    Input();
    explicit Input(const std::string& taskId);
    Input(const Input& other);
    Input(Input&& other) noexcept;
    Input& operator=(const Input& other);
    Input& operator=(Input&& other) noexcept;
    ~Input();

   private:
    friend struct ::Kestro::Data::UnknownFieldsAccess;
    ::Kestro::Data::UnknownFieldsHolder unknownFields;

   public:
    std::string task;
  };

  // The operation name and the data definitions of its input, output and errors (in the
  // declared order); every call builds new objects.
  static std::string methodName();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> inputDef();
  static std::shared_ptr<const ::Kestro::Data::DataDefinition> outputDef();
  static std::list<std::shared_ptr<const ::Kestro::Data::DataDefinition>> errorDefs();

  CancelMethod() = default;
  CancelMethod(const CancelMethod&) = default;
  // A descriptor has no state: assignment does nothing.
  CancelMethod& operator=(const CancelMethod& other);
  CancelMethod& operator=(CancelMethod&& other) noexcept;
};

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

// The records answer with the framework's operation-input type name.
template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input> {
  static std::string name();
};

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input> {
  static std::string name();
};

template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input> {
  static std::string name();
};

}  // namespace Data
}  // namespace Kestro
