#include <kestro/std/conversion.hpp>

#include <string_view>

#include <kestro/data/container_conversion.hpp>
#include <kestro/data/primitive_conversion.hpp>
#include <kestro/data/structure_conversion.hpp>

namespace Kestro {
namespace Data {

namespace {

using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Kestro::Std::LocalizableMessage;

constexpr std::string_view kDynamicIdFieldNames[] = {"id", "type"};
constexpr std::string_view kLocalizableMessageFieldNames[] = {"args", "default_message", "id"};
static_assert(detail::IsSortedNameList(kDynamicIdFieldNames));
static_assert(detail::IsSortedNameList(kLocalizableMessageFieldNames));

}  // namespace

template <>
void NativeToValueAdapter::CompoundHelper<StructValue>::AddFields<DynamicID>(
    const DynamicID* native) {
  AddField("type", &native->type());
  AddField("id", &native->id());
  CopyUnknownFields(native);
}

template <>
void ValueToNativeAdapter::CompoundHelper<StructValue>::AddFields<DynamicID>(DynamicID* native) {
  AddField("type", detail::MutableMember(native->type()));
  AddField("id", detail::MutableMember(native->id()));
  CollectUnknownFields(kDynamicIdFieldNames, native);
}

template <>
void NativeToValueAdapter::CompoundHelper<StructValue>::AddFields<LocalizableMessage>(
    const LocalizableMessage* native) {
  AddField("id", &native->id());
  AddField("default_message", &native->defaultMessage());
  AddField("args", &native->args());
  CopyUnknownFields(native);
}

template <>
void ValueToNativeAdapter::CompoundHelper<StructValue>::AddFields<LocalizableMessage>(
    LocalizableMessage* native) {
  AddField("id", detail::MutableMember(native->id()));
  AddField("default_message", detail::MutableMember(native->defaultMessage()));
  AddField("args", detail::MutableMember(native->args()));
  CollectUnknownFields(kLocalizableMessageFieldNames, native);
}

NativeToValueAdapter::AdaptFunction NativeToValueAdapter::AdaptMethod<DynamicID>::Get(
    const DynamicID* /*selector*/) {
  return &AdaptStruct<DynamicID>;
}

ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<DynamicID>::Get(
    const DynamicID* /*selector*/) {
  return &AdaptStruct<DynamicID>;
}

NativeToValueAdapter::AdaptFunction NativeToValueAdapter::AdaptMethod<LocalizableMessage>::Get(
    const LocalizableMessage* /*selector*/) {
  return &AdaptStruct<LocalizableMessage>;
}

ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<LocalizableMessage>::Get(
    const LocalizableMessage* /*selector*/) {
  return &AdaptStruct<LocalizableMessage>;
}

}  // namespace Data
}  // namespace Kestro
