// Data definitions of the standard bound types, for the definition adapter.
//
// The dynamic identifier is the structure "com.tarnwick.kestro.std.dynamic_id" with the
// string fields "type" and "id"; the localizable message the structure
// "com.tarnwick.kestro.std.localizable_message" with the string fields "id" and
// "default_message" and "args", a list of strings. Each standard error is a structure
// named by its TypeInfo name with "messages", a list of localizable messages, and "data",
// an optional opaque value.
//
// These adapt functions push nothing: each stores its whole, small tree in the target at
// once and never consults the recursion table, so every occurrence of a standard type
// gets a tree of its own.
#pragma once

#include <kestro/std/std_export.hpp>
#include <kestro/std/types.hpp>

#include <kestro/data/definition_adapter.hpp>

namespace Kestro {
namespace Data {

#define KESTRO_STD_DECLARE_DEFINITION_GETTER(T)      \
  template <>                                        \
  struct NativeToDefinitionAdapter::AdaptMethod<T> { \
    KESTRO_STD_EXPORT static AdaptFunction Get();    \
  };
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::DynamicID)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::LocalizableMessage)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::Error)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::InvalidArgument)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::NotAllowedInCurrentState)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::NotFound)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::ResourceInaccessible)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::ServiceUnavailable)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::Unauthenticated)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::Unauthorized)
KESTRO_STD_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Kestro::Std::Errors::Unsupported)
#undef KESTRO_STD_DECLARE_DEFINITION_GETTER

}  // namespace Data
}  // namespace Kestro
