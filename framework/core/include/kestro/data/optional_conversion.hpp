// Optional members: boost::optional<P> and Kestro::OptionalPtr<const P>.
//
// Sending: an unset optional becomes an optional value that holds nothing (never a
// missing field); a set one an optional value whose slot is filled by one queued entry
// for the payload. Receiving: an optional value that holds nothing, and a string value
// with empty text, leave the native optional untouched; any other value engages it with a
// default payload (replacing an old payload) and runs the payload's conversion from the
// held value, or from the value itself when it is not an optional value, as the entry it
// would queue last would run. The payload's
// own adapt function judges the value, so a wrong kind is reported there and the optional
// stays engaged with its default payload.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <type_traits>

#include <boost/optional.hpp>

#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>
#include <kestro/no_destructor.hpp>
#include <kestro/optional_ptr.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace detail {

// The payload of a set optional, null when it is unset.
template <class P>
const P* PayloadOf(const boost::optional<P>& optional) {
  return optional ? &*optional : nullptr;
}
template <class P>
const P* PayloadOf(const OptionalPtr<const P>& optional) {
  return optional.get().get();
}

// The payload of an engaged optional, to be filled in place.
template <class P>
P* MutablePayloadOf(boost::optional<P>& optional) {
  return &*optional;
}
template <class P>
P* MutablePayloadOf(OptionalPtr<const P>& optional) {
  // The payload was made by EmplaceDefault for this conversion and is not const itself.
  return const_cast<P*>(optional.get().get());
}

}  // namespace detail

template <class T>
void NativeToValueAdapter::AdaptOptional(const NativeConstPtr& source,
                                         DataValuePtr* const& destination, WorkContainer& deque,
                                         std::list<BaseMessage>& messages) {
  using Payload = typename detail::OptionalTraits<T>::Payload;
  std::shared_ptr<OptionalValue> optional = OptionalValue::GetInstance();
  OptionalValue& made = *optional;
  *destination = std::move(optional);
  const Payload* payload = detail::PayloadOf(*source.As<T>());
  if (payload == nullptr) return;
  // The slot lives inside the optional value, which the destination keeps alive.
  DataValuePtr& slot = made.value(DataValuePtr());
  RunEntry<Payload>(payload, &slot, deque, messages);
}

// Told by kind code, as a visitor of the value would: the payload is read from the value
// an optional value holds, or from the value itself. Both are slots of the received tree.
template <class T>
void ValueToNativeAdapter::AdaptOptional(const DataValuePtr& value, const NativePtr& target,
                                         WorkStack& stack, std::list<BaseMessage>& messages) {
  using Payload = typename detail::OptionalTraits<T>::Payload;
  // An empty pointer holds no value, like an optional value that holds nothing.
  if (!value) return;
  const std::uint32_t kind = value->kindCode();
  if (kind == kStringKind) {
    AdaptFromString<T>(value, target, stack, messages);
    return;
  }
  const DataValuePtr* payload = &value;
  if (kind == kOptionalKind) {
    const OptionalValue& held = static_cast<const OptionalValue&>(*value);
    // An optional value that holds nothing leaves the native optional as it is.
    if (!held.isSet()) return;
    payload = &held.value();
  }
  T& optional = *target.As<T>();
  EmplaceDefault<T>(optional, *payload);
  RunEntry<Payload>(*payload, detail::MutablePayloadOf(optional), stack, messages);
}

// Empty text: unset. Any other text is the payload's own value.
template <class T>
typename std::enable_if<detail::OptionalTraits<T>::value>::type
ValueToNativeAdapter::AdaptFromString(const DataValuePtr& value, const NativePtr& target,
                                      WorkStack& stack, std::list<BaseMessage>& messages) {
  using Payload = typename detail::OptionalTraits<T>::Payload;
  if (ValueAs<StringValue>(value)->value().empty()) return;
  T& optional = *target.As<T>();
  EmplaceDefault<T>(optional, value);
  RunEntry<Payload>(value, detail::MutablePayloadOf(optional), stack, messages);
}

// The default payload: a new object from the payload's default instance for the pointer
// optionals (one allocation with its reference count), a default-constructed value
// otherwise (empty text, list or set, the epoch, false, the void value).
//
// A held value's default (a void value) is replaced as soon as the payload's entry runs, so
// it is not made anew each time: every such default shares one void value.
template <class T>
void ValueToNativeAdapter::EmplaceDefault(T& optional, const DataValuePtr& value) {
  using Payload = typename detail::OptionalTraits<T>::Payload;
  if constexpr (std::is_same<T, OptionalPtr<const Payload>>::value) {
    optional = T(std::shared_ptr<const Payload>(TypeInfo<Payload>::defaultInstance(value)));
  } else if constexpr (detail::IsOpaque<Payload>::value) {
    // Never destroyed, so that payloads still alive at exit hold a live value.
    static const ::Kestro::detail::NoDestructor<DataValuePtr> kDefault(VoidValue::GetInstance());
    if (optional) {
      optional->value(*kDefault);
    } else {
      optional.emplace(*kDefault);
    }
  } else if (optional) {
    *optional = Payload();
  } else {
    optional.emplace();
  }
}

}  // namespace Data
}  // namespace Kestro
