// Conversion of the bound types between their native classes and data values: the
// exported getters of the nine bound structures and the task status, and the field lists
// of the structures (AddFields).
//
// This header is the one to include for converting any bound type: it declares the
// exported specialisations, which must be visible wherever a getter is used, and brings in
// the definitions of every generic adapt function (optionals, containers, pointers,
// primitives) and the getters of the standard types.
//
//   DataValuePtr value;
//   std::list<Kestro::BaseMessage> messages;
//   NativeToValueAdapter::Adapt(info, &value, messages);          // native to value
//   Task::Info received;
//   ValueToNativeAdapter::Adapt(value, &received, messages);      // value to native
#pragma once

#include <kestro/std/conversion.hpp>

#include <kestro/data/container_conversion.hpp>
#include <kestro/data/native_to_value.hpp>
#include <kestro/data/optional_conversion.hpp>
#include <kestro/data/primitive_conversion.hpp>
#include <kestro/data/structure_conversion.hpp>
#include <kestro/data/value_to_native.hpp>
#include "ostra/conversion/known_field_names.hpp"
#include "ostra/types/internal_type_names.hpp"
#include "ostra/types/ostra_export.hpp"
#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"

namespace Kestro {
namespace Data {

// clang-format off
#define OSTRA_DECLARE_STRUCTURE_CONVERSION(T)                                        \
  template <>                                                                        \
  struct NativeToValueAdapter::AdaptMethod<T> {                                      \
    OSTRA_EXPORT static AdaptFunction Get(const T* selector);                        \
  };                                                                                 \
  template <>                                                                        \
  struct ValueToNativeAdapter::AdaptMethod<T> {                                      \
    OSTRA_EXPORT static AdaptFunction Get(const T* selector);                        \
  };                                                                                 \
  template <>                                                                        \
  OSTRA_EXPORT void NativeToValueAdapter::CompoundHelper<StructValue>::AddFields<T>( \
      const T* native);                                                              \
  template <>                                                                        \
  OSTRA_EXPORT void ValueToNativeAdapter::CompoundHelper<StructValue>::AddFields<T>( \
      T* native);
// clang-format on

OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::Task::Progress)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::Task::CommonInfo)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::Task::Info)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::SessionSvc::Info)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::TasksSvc::GetSpec)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::TasksSvc::FilterSpec)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input)
OSTRA_DECLARE_STRUCTURE_CONVERSION(Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input)
#undef OSTRA_DECLARE_STRUCTURE_CONVERSION

// The status is a plain string value holding its name; a name outside the table is kept
// as the text of an _UNKNOWN status and sent back exactly.
template <>
struct NativeToValueAdapter::AdaptMethod<Com::Tarnwick::Ostra::Task::Status> {
  OSTRA_EXPORT static AdaptFunction Get(const Com::Tarnwick::Ostra::Task::Status* selector);
};
template <>
struct ValueToNativeAdapter::AdaptMethod<Com::Tarnwick::Ostra::Task::Status> {
  OSTRA_EXPORT static AdaptFunction Get(const Com::Tarnwick::Ostra::Task::Status* selector);
};

}  // namespace Data
}  // namespace Kestro
