// Conversion of the standard bound types between their native classes and data values.
//
// The dynamic identifier is a structure "com.tarnwick.kestro.std.dynamic_id" with the
// required string fields "type" and "id"; the localizable message a structure
// "com.tarnwick.kestro.std.localizable_message" with the required fields "id",
// "default_message" (strings) and "args" (a string-list value; on receipt also a list
// value of strings or a bare string, keeping order and repetitions). Fields they do not
// declare are kept in their unknown fields and sent back unchanged.
#pragma once

#include <kestro/std/std_export.hpp>
#include <kestro/std/types.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace detail {
// A localizable message is read from the bare string that stands for an empty structure.
template <>
struct ReadsFromBareString<std::shared_ptr<const Com::Tarnwick::Kestro::Std::LocalizableMessage>>
    : std::true_type {};
}  // namespace detail

template <>
struct NativeToValueAdapter::AdaptMethod<Com::Tarnwick::Kestro::Std::DynamicID> {
  KESTRO_STD_EXPORT static AdaptFunction Get(const Com::Tarnwick::Kestro::Std::DynamicID* selector);
};
template <>
struct ValueToNativeAdapter::AdaptMethod<Com::Tarnwick::Kestro::Std::DynamicID> {
  KESTRO_STD_EXPORT static AdaptFunction Get(const Com::Tarnwick::Kestro::Std::DynamicID* selector);
};
template <>
struct NativeToValueAdapter::AdaptMethod<Com::Tarnwick::Kestro::Std::LocalizableMessage> {
  KESTRO_STD_EXPORT static AdaptFunction Get(
      const Com::Tarnwick::Kestro::Std::LocalizableMessage* selector);
};
template <>
struct ValueToNativeAdapter::AdaptMethod<Com::Tarnwick::Kestro::Std::LocalizableMessage> {
  KESTRO_STD_EXPORT static AdaptFunction Get(
      const Com::Tarnwick::Kestro::Std::LocalizableMessage* selector);
};

}  // namespace Data
}  // namespace Kestro
