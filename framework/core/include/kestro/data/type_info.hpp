// Type traits: the wire type name of a native type and, for the result and
// specification structures, a fresh default object.
//
// Every specialisation has only static members:
//   static std::string name();
//   static std::shared_ptr<T> defaultInstance(const std::shared_ptr<const DataValue>&);
// The data value argument of defaultInstance is never read.
#pragma once

#include <string>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>

namespace Kestro {
namespace Data {

template <class T>
struct TypeInfo;

template <>
struct KESTRO_CORE_EXPORT TypeInfo<OperationInput> {
  static std::string name();
};

}  // namespace Data
}  // namespace Kestro
