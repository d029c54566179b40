// The check of a data value against a data definition: whether a value has the wire
// shape that a definition describes.
//
// What matches what:
//   structure        a compound value (kinds 15, 6, 9) that holds every required field,
//                    each field matching its definition. Required are the fields whose
//                    definition is neither an optional nor a union case. The value's name
//                    is not compared, and fields that the definition does not declare are
//                    allowed: reporting those is the validators' task.
//   optional         an optional value, set or not, whose content matches when set.
//   list             a list value of any list kind whose every element matches; a list of
//                    strings also accepts a string-list value (kind 20).
//   union case       in a structure: an optional value, set or not, whose content matches
//                    when set. The structure's tag field (a string value) decides through
//                    the case test: true requires the field to be set, indeterminate
//                    allows it, false forbids it. An absent field counts as not set. Outside
//                    a structure there is no tag, and only the content is checked.
//   structure ref    what its bound structure matches; an unbound reference matches
//                    nothing.
//   opaque, error    any value.
//   other primitive  a value of the definition's own kind.
// An empty value pointer (kind 0 in messages) and an empty definition match nothing.
//
// The walk uses a work list, not the call stack, so a deeply nested value costs memory,
// not stack depth. It stops at the first mismatch, appends one message to the caller's
// list and returns false:
//   "kestro.data.definition.mismatch"              (the definition's text, the value's kind)
//   "kestro.data.definition.missing.field"         (field name, structure name)
//   "kestro.data.definition.union.case.required"   (field name, tag text)
//   "kestro.data.definition.union.case.forbidden"  (field name, tag text)
// Messages name definitions, fields and tags only; no content of a value goes into them
// besides the tag text.
#pragma once

#include <list>
#include <memory>

#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

// True when value has the shape that definition describes; otherwise appends one message
// and returns false. Neither argument is changed.
KESTRO_CORE_EXPORT bool MatchesDefinition(const std::shared_ptr<const DataValue>& value,
                                          const std::shared_ptr<const DataDefinition>& definition,
                                          std::list<BaseMessage>& messages);

}  // namespace Data
}  // namespace Kestro
