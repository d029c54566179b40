// Conversion shorthands for tests: run one whole conversion of a native type through the
// converters' drivers with the type's own adapt function, whatever the type (a structure,
// an optional, a container, a primitive).
#pragma once

#include <list>

#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

template <class T>
bool Receive(const ::Kestro::Data::DataValuePtr& value, T& native,
             std::list<::Kestro::BaseMessage>& messages) {
  using Adapter = ::Kestro::Data::ValueToNativeAdapter;
  return Adapter::Adapt(value, Adapter::AdaptMethod<T>::Get(&native), ::Kestro::NativePtr(&native),
                        messages);
}

template <class T>
bool Send(const T& native, ::Kestro::Data::DataValuePtr& value,
          std::list<::Kestro::BaseMessage>& messages) {
  return ::Kestro::Data::NativeToValueAdapter::Adapt(native, &value, messages);
}

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
