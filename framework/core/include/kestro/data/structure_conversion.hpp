// Structure steps of both converters.
//
// Sending makes a structure value named TypeInfo<T>::name(), puts it in the destination
// at once, queues one entry per declared field (wire order) and copies the extra fields
// that the native object holds. Receiving reads a compound value (kinds 15, 6, 9): one
// entry per declared field that the value carries, then the extra-field pass, which keeps
// every undeclared field in the native object's unknown fields. A string value with empty
// text stands for an empty structure whose enumeration and localizable-message members
// are read from that same string (members whose ReadsFromBareString trait is true); one
// with text is refused ("kestro.data.bad.cast1").
//
// Each structure's field list is its CompoundHelper<...>::AddFields<T> specialisation;
// its known-name list (sorted wire names) is a constant array of string views next to it.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>
#include <kestro/no_destructor.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace detail {

// Bound structures hand out their members through const getters only; the receiving side
// fills them in place.
template <class T>
T* MutableMember(const T& member) {
  // The structure being filled is not const itself; only its getter's reference is.
  return const_cast<T*>(&member);
}
}  // namespace detail

template <class T>
void NativeToValueAdapter::AdaptStruct(const NativeConstPtr& source,
                                       DataValuePtr* const& destination, WorkContainer& deque,
                                       std::list<BaseMessage>& messages) {
  // Made once and never destroyed, so that values still alive at exit keep their name.
  static const ::Kestro::detail::NoDestructor<std::string> name(TypeInfo<T>::name());
  CompoundHelper<StructValue> helper(StructValue::GetInstanceWithLastingName(*name), destination,
                                     deque);
  helper.messages = &messages;
  helper.AddFields<T>(source.As<T>());
}

// Members whose fields are absent keep their current values: the target is not reset.
template <class T>
void ValueToNativeAdapter::AdaptStruct(const DataValuePtr& value, const NativePtr& target,
                                       WorkStack& stack, std::list<BaseMessage>& messages) {
  CompoundHelper<StructValue> helper(value, stack, messages);
  if (!helper.errorsAdded()) helper.AddFields<T>(target.As<T>());
}

}  // namespace Data
}  // namespace Kestro
