/*
 * Converts dynamic identifiers and localizable messages to structure values and back. Each Get
 * hands its adapter the AdaptStruct function for the type, and the AddFields specialisations
 * supply that type's fields through SendFields or ReadFields. Both directions share one
 * VisitFields overload per type, so a field is tied to its member in one place. The wire names
 * also stand in a sorted array per type, and a field added or renamed has to change in both.
 */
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

// Sorted by name, unlike the visiting order: here "id" precedes "type", while VisitFields goes
// through "type" first.
constexpr std::string_view kDynamicIdFieldNames[] = {"id", "type"};
constexpr std::string_view kLocalizableMessageFieldNames[] = {"args", "default_message", "id"};
// An array out of order stops the build here instead of reaching the helpers that take it.
static_assert(detail::IsSortedNameList(kDynamicIdFieldNames));
static_assert(detail::IsSortedNameList(kLocalizableMessageFieldNames));

// Each structure's declared fields in wire order: visit(wire name, member) for each.
template <class Visit>
void VisitFields(const DynamicID& native, Visit&& visit) {
  // The getters return references to the members themselves, and the reading direction uses these
  // same calls. A getter changed to return by value would hand ReadFields a temporary in place of
  // the member to fill.
  visit("type", native.type());
  visit("id", native.id());
}

template <class Visit>
void VisitFields(const LocalizableMessage& native, Visit&& visit) {
  visit("id", native.id());
  visit("default_message", native.defaultMessage());
  visit("args", native.args());
}

}  // namespace

template <>
void NativeToValueAdapter::CompoundHelper<StructValue>::AddFields<DynamicID>(
    const DynamicID* native) {
  // The lambda is generic because the core chooses the visitor's type. It captures the pointer,
  // not the structure, so nothing is copied.
  SendFields(kDynamicIdFieldNames, native, [native](auto&& visit) { VisitFields(*native, visit); });
}

template <>
void ValueToNativeAdapter::CompoundHelper<StructValue>::AddFields<DynamicID>(DynamicID* native) {
  ReadFields(kDynamicIdFieldNames, native, [native](auto&& visit) { VisitFields(*native, visit); });
}

template <>
void NativeToValueAdapter::CompoundHelper<StructValue>::AddFields<LocalizableMessage>(
    const LocalizableMessage* native) {
  SendFields(kLocalizableMessageFieldNames, native,
             [native](auto&& visit) { VisitFields(*native, visit); });
}

template <>
void ValueToNativeAdapter::CompoundHelper<StructValue>::AddFields<LocalizableMessage>(
    LocalizableMessage* native) {
  // Uses the same visit as sending, so a field added to VisitFields and the name array takes part
  // in both directions.
  ReadFields(kLocalizableMessageFieldNames, native,
             [native](auto&& visit) { VisitFields(*native, visit); });
}

// The selector only picks the specialisation by its type and is never read. The result is a
// function address; no conversion happens here.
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
