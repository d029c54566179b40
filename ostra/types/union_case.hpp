// The union-case tests of the task structures' definitions: called with the text of the
// union tag field ("status"), they tell whether a union-case field belongs to the case
// that the tag names.
//
// E is an annotation enumeration whose listed values are the tags of the field's case.
// A tag is looked up by exact length and bytes, so "running" and "" are not listed;
// "_UNKNOWN" and every text outside the table never are. The tests hold no data, may be
// copied into std::function<boost::logic::tribool(const std::string&)>, and may run on
// any thread: they read only E's shared string table.
#pragma once

#include <cstdint>
#include <string>

#include <boost/logic/tribool.hpp>

#include <kestro/enum.hpp>

namespace Kestro {
namespace Data {

namespace detail {

template <class E>
bool IsListedUnionCase(const std::string& tag) {
  constexpr auto kUnknown = static_cast<std::int32_t>(E::EnumType::_UNKNOWN);
  return ::Kestro::enumFromString<E>(tag).value() != kUnknown;
}

}  // namespace detail

// For a field that the listed cases require: true for a listed tag, false otherwise.
template <class E>
class UnionCaseAnyEnumValue {
 public:
  boost::logic::tribool operator()(const std::string& tag) const {
    return detail::IsListedUnionCase<E>(tag);
  }
};

// For a field that the listed cases allow without requiring it: indeterminate for a
// listed tag, false otherwise.
template <class E>
class OptUnionCaseAnyEnumValue {
 public:
  boost::logic::tribool operator()(const std::string& tag) const {
    if (detail::IsListedUnionCase<E>(tag)) return boost::logic::indeterminate;
    return false;
  }
};

}  // namespace Data
}  // namespace Kestro
