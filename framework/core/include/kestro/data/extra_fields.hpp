// The check that every validator of a bound structure runs under
// Validator::kRejectUnknownFields: a field that was received without being declared, and
// that carries a value, makes the structure invalid.
#pragma once

#include <list>
#include <memory>

#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

// Walks fields (the structure's unknown fields; null holds none) in ascending order of
// field name and appends "kestro.data.compound.field.extra" (qualifiedName, the field's
// name, an empty text) for every field whose value is a set optional value. A null
// value, an unset optional and a value of any other kind are passed over. Every extra
// field is reported; returns true when there was none.
//
// qualifiedName is the native name of the structure, usually a string literal, and is
// passed on to the message as it is.
template <class Name>
bool CheckExtraFields(const std::shared_ptr<StructValue>& fields, const Name& qualifiedName,
                      std::list<BaseMessage>& messages) {
  if (!fields) return true;
  bool none = true;
  for (const auto& field : fields->fields()) {
    const DataValue* value = field.second.get();
    if (value == nullptr || value->GetType().kind != kOptionalKind) continue;
    const auto* optional = dynamic_cast<const OptionalValue*>(value);
    if (optional == nullptr || !optional->isSet()) continue;
    messages.push_back(
        CoreMessage("kestro.data.compound.field.extra", qualifiedName, field.first, ""));
    none = false;
  }
  return none;
}

}  // namespace Data
}  // namespace Kestro
