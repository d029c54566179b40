// The leaves of both converters: primitives, bound enumerations, required structure
// pointers, dynamic errors and opaque values.
//
// Leaves write their destination and queue nothing, except the required pointers, which
// add no level of their own: they run the pointee's step, as the one entry they would
// queue would run, into the same slot (sending) or into a new object that the member
// shares (receiving).
#pragma once

#include <list>
#include <memory>
#include <string>
#include <type_traits>

#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>
#include <kestro/enum.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

// ---- Sending ---------------------------------------------------------------------------

template <class T>
void NativeToValueAdapter::AdaptPrimitive(const NativeConstPtr& source,
                                          DataValuePtr* const& destination,
                                          WorkContainer& /*deque*/,
                                          std::list<BaseMessage>& /*messages*/) {
  *destination = DataValue::Create<T>(*source.As<T>());
}

// The name of the value: the kept text of an _UNKNOWN value from outside, else the table
// entry ("_UNKNOWN" for an _UNKNOWN without text).
template <class E>
void NativeToValueAdapter::AdaptEnum(const NativeConstPtr& source, DataValuePtr* const& destination,
                                     WorkContainer& /*deque*/,
                                     std::list<BaseMessage>& /*messages*/) {
  const E& value = *source.As<E>();
  // A name received from outside is sent back whole: read through enumToString's C text,
  // one with an embedded zero byte would be cut short (and come back as another value).
  const bool keptName =
      value.value() == static_cast<std::int32_t>(E::EnumType::_UNKNOWN) && !value.text().empty();
  *destination =
      StringValue::GetInstance(keptName ? value.text() : std::string(enumToString<E>(value)));
}

// A null pointer is reported ("kestro.data.unset.non.optional.field" with T's type name)
// and stops the conversion; the slot stays empty.
template <class T>
void NativeToValueAdapter::AdaptSharedPtr(const NativeConstPtr& source,
                                          DataValuePtr* const& destination, WorkContainer& deque,
                                          std::list<BaseMessage>& messages) {
  const std::shared_ptr<const T>& pointer = *source.As<std::shared_ptr<const T>>();
  if (!pointer) {
    messages.push_back(CoreMessage("kestro.data.unset.non.optional.field", TypeInfo<T>::name()));
    deque.Drop();
    return;
  }
  RunEntry<T>(pointer.get(), destination, deque, messages);
}

// The held value is sent as it is, whatever its kind; an empty one (only a moved-from
// object holds none) is reported ("kestro.data.unset.field" with the type name).
template <class T>
void NativeToValueAdapter::AdaptOpaque(const NativeConstPtr& source,
                                       DataValuePtr* const& destination, WorkContainer& deque,
                                       std::list<BaseMessage>& messages) {
  const DataValuePtr& held = source.As<T>()->value();
  if (!held) {
    messages.push_back(CoreMessage("kestro.data.unset.field", TypeInfo<T>::name()));
    deque.Drop();
    return;
  }
  *destination = held;
}

// ---- Receiving -------------------------------------------------------------------------

// On a failed read the native keeps what the read left and the read's own message ends
// the conversion.
template <class T>
void ValueToNativeAdapter::AdaptPrimitive(const DataValuePtr& value, const NativePtr& target,
                                          WorkStack& stack, std::list<BaseMessage>& messages) {
  if constexpr (std::is_same<T, std::string>::value) {
    // What ReadPrimitive does with a string value, without the call.
    if (detail::KindOf(value) == kStringKind) {
      *target.As<T>() = static_cast<const StringValue&>(*value).value();
      return;
    }
  }
  if (!ReadPrimitive<T>(value, *target.As<T>(), messages)) stack.Drop();
}

// Any text is accepted: a name in no table becomes _UNKNOWN carrying it, without a message.
// A value that is not a string value is reported by the read and leaves the status as it
// was.
template <class E>
void ValueToNativeAdapter::AdaptEnum(const DataValuePtr& value, const NativePtr& target,
                                     WorkStack& stack, std::list<BaseMessage>& messages) {
  std::string text;
  if (!DataValue::Value<std::string>(value, text, messages)) {
    stack.Drop();
    return;
  }
  *target.As<E>() = enumFromString<E>(text);
}

// The member always gets a new object (other holders of the old one see no change),
// filled by the queued entry although the member holds it as const.
template <class T>
void ValueToNativeAdapter::AdaptSharedPtr(const DataValuePtr& value, const NativePtr& target,
                                          WorkStack& stack, std::list<BaseMessage>& messages) {
  std::shared_ptr<T> object = TypeInfo<T>::defaultInstance(value);
  T* const made = object.get();
  *target.As<std::shared_ptr<const T>>() = std::move(object);
  RunEntry<T>(value, made, stack, messages);
}

// The received value is kept as it is, whatever its kind.
template <class T>
void ValueToNativeAdapter::AdaptOpaque(const DataValuePtr& value, const NativePtr& target,
                                       WorkStack& /*stack*/, std::list<BaseMessage>& /*messages*/) {
  target.As<T>()->value(value);
}

}  // namespace Data
}  // namespace Kestro
