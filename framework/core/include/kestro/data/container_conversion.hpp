// Lists, sets and maps.
//
// On the wire a list of structure pointers is a list value of the list kind, a list or set
// of strings a string-list value, a set of enumeration values a list value of the set
// kind holding their names, and a map a list value of the map kind whose elements are
// "map-entry" structures with the fields "key" and "value". On receipt they also accept:
// a bare string value (empty text: empty container; other text: one element read from
// that same value; for a map only empty text), a list value of strings for string
// containers, a string-list value for enumeration sets, and for a map a structure value
// whose field names are the keys.
//
// Receiving empties the native container before the first element is added, unless the
// value is refused first. Repeated set elements and map keys are reported and stop the
// conversion; the container keeps the elements before the repeated one. Each enumeration
// element is read by a nested driver call, so that it is complete before it is inserted
// into the ordered set.
#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>
#include <kestro/enum.hpp>
#include <kestro/no_destructor.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/primitive_conversion.hpp>
#include <kestro/data/value_to_native.hpp>
#include <kestro/messages/format.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

namespace detail {

constexpr const char* kMapEntryName = "map-entry";

template <class T>
using IsStringElement = std::is_same<typename T::value_type, std::string>;

// Inserts with the end as the hint: what a peer sends (and what this library sends) comes in
// set order, and then each insertion takes constant time. False when an equal element was
// already there; the set is unchanged then.
template <class Set, class V>
bool InsertInOrder(Set& set, V&& value) {
  const std::size_t before = set.size();
  set.insert(set.end(), std::forward<V>(value));
  return set.size() != before;
}

// Reads one enumeration value by its own conversion (with its own work stack and the
// caller's message list).
template <class E>
bool ReadEnumElement(const DataValuePtr& value, E& element, std::list<BaseMessage>& messages) {
  return ValueToNativeAdapter::Adapt(value, &ValueToNativeAdapter::AdaptEnum<E>,
                                     NativePtr(&element), messages);
}

// Reads each element of a list value as a string and hands it to add, which returns false
// when it refuses the element and has reported why. At the first element that does not
// read or is refused, the pending entries are dropped and the result is false.
template <class Add>
bool ReadStringElements(const ListValue& list, ValueToNativeAdapter::WorkStack& stack,
                        std::list<BaseMessage>& messages, Add&& add) {
  for (const DataValuePtr& element : list.elements()) {
    std::string text;
    if (!ValueToNativeAdapter::ReadPrimitive<std::string>(element, text, messages) ||
        !add(element, std::move(text))) {
      stack.Drop();
      return false;
    }
  }
  return true;
}

}  // namespace detail

// ---- Sending ---------------------------------------------------------------------------

namespace detail {

// A list or set goes out in its own order: strings as one string-list value, any other
// element as a list value of the given kind with an entry queued per element.
template <class T>
void SendElements(const T& native, ListValue::Kind kind, DataValuePtr* destination,
                  NativeToValueAdapter::WorkContainer& deque) {
  using Element = typename T::value_type;
  if constexpr (IsStringElement<T>::value) {
    std::shared_ptr<ListValueString> strings = ListValueString::GetInstance();
    for (const std::string& element : native) strings->Append(element);
    *destination = std::move(strings);
  } else {
    std::shared_ptr<ListValue> list = ListValue::GetInstance(kind);
    ListValue::Elements& elements = list->elements();
    for (const Element& element : native) {
      elements.push_back(nullptr);
      NativeToValueAdapter::PushEntry<Element>(&element, &elements.back(), deque);
    }
    *destination = std::move(list);
  }
}

}  // namespace detail

template <class T>
void NativeToValueAdapter::AdaptList(const NativeConstPtr& source, DataValuePtr* const& destination,
                                     WorkContainer& deque, std::list<BaseMessage>& /*messages*/) {
  detail::SendElements(*source.As<T>(), ListValue::Kind::kList, destination, deque);
}

template <class T>
void NativeToValueAdapter::AdaptSet(const NativeConstPtr& source, DataValuePtr* const& destination,
                                    WorkContainer& deque, std::list<BaseMessage>& /*messages*/) {
  detail::SendElements(*source.As<T>(), ListValue::Kind::kSet, destination, deque);
}

template <class M>
void NativeToValueAdapter::AdaptMap(const NativeConstPtr& source, DataValuePtr* const& destination,
                                    WorkContainer& deque, std::list<BaseMessage>& /*messages*/) {
  std::shared_ptr<ListValue> list = ListValue::GetInstance(ListValue::Kind::kMap);
  ListValue::Elements& elements = list->elements();
  *destination = std::move(list);
  for (const auto& element : *source.As<M>()) {
    elements.push_back(MakeMapEntry(element, deque));
  }
}

template <class Element>
DataValuePtr NativeToValueAdapter::MakeMapEntry(const Element& element, WorkContainer& deque) {
  using Key = typename std::remove_const<typename Element::first_type>::type;
  using Mapped = typename Element::second_type;
  // Made once and never destroyed, so that values still alive at exit keep their name.
  static const ::Kestro::detail::NoDestructor<std::string> name(detail::kMapEntryName);
  std::shared_ptr<StructValue> entry = StructValue::GetInstanceWithLastingName(*name);
  // The slots in name order, each made at the end.
  entry->ReserveFields(2);
  DataValuePtr& key = entry->AppendFieldSlot(std::string_view("key"));
  DataValuePtr& value = entry->AppendFieldSlot(std::string_view("value"));
  PushEntry<Key>(&element.first, &key, deque);
  PushEntry<Mapped>(&element.second, &value, deque);
  return entry;
}

// ---- Receiving -------------------------------------------------------------------------

template <class T>
void ValueToNativeAdapter::AdaptList(const DataValuePtr& value, const NativePtr& target,
                                     WorkStack& stack, std::list<BaseMessage>& messages) {
  using Element = typename T::value_type;
  const std::uint32_t kind = detail::KindOf(value);
  if (kind == kStringKind) {
    AdaptFromString<T>(value, target, stack, messages);
    return;
  }
  T& native = *target.As<T>();
  if constexpr (detail::IsStringElement<T>::value) {
    if (kind == kListKind) {
      native.clear();
      detail::ReadStringElements(*ValueAs<ListValue>(value), stack, messages,
                                 [&native](const DataValuePtr& /*element*/, std::string&& text) {
                                   native.push_back(std::move(text));
                                   return true;
                                 });
      return;
    }
    const ListValueString* const strings = ValueAsOrReport<ListValueString>(value, messages);
    if (!strings) {
      stack.Drop();
      return;
    }
    native.assign(strings->values().begin(), strings->values().end());
  } else {
    if (kind == kStringListKind) {
      ReportBadCast<Element>(value, target, stack, messages);
      return;
    }
    const ListValue* const list = ValueAsOrReport<ListValue>(value, messages);
    if (!list) {
      stack.Drop();
      return;
    }
    native.clear();
    for (const DataValuePtr& element : list->elements()) {
      native.emplace_back();
      PushBorrowedEntry<Element>(element, &native.back(), stack);
    }
  }
}

template <class T>
typename std::enable_if<detail::IsList<T>::value>::type ValueToNativeAdapter::AdaptFromString(
    const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
    std::list<BaseMessage>& messages) {
  using Element = typename T::value_type;
  T& native = *target.As<T>();
  native.clear();
  if (ValueAs<StringValue>(value)->value().empty()) return;
  if constexpr (detail::IsStringElement<T>::value) {
    std::string text;
    if (!ReadPrimitive<std::string>(value, text, messages)) {
      stack.Drop();
      return;
    }
    native.push_back(std::move(text));
  } else {
    native.emplace_back();
    PushBorrowedEntry<Element>(value, &native.back(), stack);
  }
}

template <class T>
void ValueToNativeAdapter::AdaptSet(const DataValuePtr& value, const NativePtr& target,
                                    WorkStack& stack, std::list<BaseMessage>& messages) {
  using Element = typename T::value_type;
  const std::uint32_t kind = detail::KindOf(value);
  if (kind == kStringKind) {
    AdaptFromString<T>(value, target, stack, messages);
    return;
  }
  T& native = *target.As<T>();
  if constexpr (detail::IsStringElement<T>::value) {
    if (kind == kListKind) {
      native.clear();
      detail::ReadStringElements(
          *ValueAs<ListValue>(value), stack, messages,
          [&native, &messages](const DataValuePtr& element, std::string&& text) {
            if (detail::InsertInOrder(native, std::move(text))) return true;
            messages.push_back(
                CoreMessage("kestro.data.duplicate.set.element", element->ToString()));
            return false;
          });
      return;
    }
    const ListValueString* const strings = ValueAsOrReport<ListValueString>(value, messages);
    if (!strings) {
      stack.Drop();
      return;
    }
    native.clear();
    for (const std::string& text : strings->values()) {
      if (!detail::InsertInOrder(native, text)) {
        messages.push_back(CoreMessage("kestro.data.duplicate.set.element", FormatValue(text)));
        stack.Drop();
        return;
      }
    }
  } else {
    if (kind == kStringListKind) {
      const ListValueString* const strings = ValueAs<ListValueString>(value);
      native.clear();
      for (const std::string& text : strings->values()) {
        if (!InsertSetElement<Element>(native, enumFromString<Element>(text), stack, messages)) {
          return;
        }
      }
      return;
    }
    const ListValue* const list = ValueAsOrReport<ListValue>(value, messages);
    if (!list) {
      stack.Drop();
      return;
    }
    native.clear();
    for (const DataValuePtr& element : list->elements()) {
      Element status;
      if (!detail::ReadEnumElement(element, status, messages)) {
        stack.Drop();
        return;
      }
      if (!detail::InsertInOrder(native, std::move(status))) {
        messages.push_back(CoreMessage("kestro.data.duplicate.set.element", element->ToString()));
        stack.Drop();
        return;
      }
    }
  }
}

template <class T>
typename std::enable_if<detail::IsSet<T>::value>::type ValueToNativeAdapter::AdaptFromString(
    const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
    std::list<BaseMessage>& messages) {
  using Element = typename T::value_type;
  T& native = *target.As<T>();
  native.clear();
  if (ValueAs<StringValue>(value)->value().empty()) return;
  Element element;
  bool read = false;
  if constexpr (detail::IsStringElement<T>::value) {
    read = ReadPrimitive<std::string>(value, element, messages);
  } else {
    read = detail::ReadEnumElement(value, element, messages);
  }
  if (!read) {
    stack.Drop();
    return;
  }
  native.insert(std::move(element));
}

template <class E>
bool ValueToNativeAdapter::InsertSetElement(std::set<E>& set, const E& element, WorkStack& stack,
                                            std::list<BaseMessage>& messages) {
  if (detail::InsertInOrder(set, element)) return true;
  messages.push_back(CoreMessage("kestro.data.duplicate.set.element",
                                 FormatValue(static_cast<int>(element.value()))));
  stack.Drop();
  return false;
}

// Reads a map from a list value of map entries or from a structure value whose field
// names are the keys; every other value class leaves `ok` false and the map untouched.
template <class M>
class ValueToNativeAdapter::MapVisitor : public ValueVisitor {
 public:
  MapVisitor(const NativePtr& theTarget, WorkStack& theStack, std::list<BaseMessage>& theMessages)
      : target(theTarget), stack(theStack), messages(theMessages), ok(false) {}
  ~MapVisitor() override = default;

  void Visit(const std::shared_ptr<const VoidValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const BooleanValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const IntegerValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const DoubleValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const StringValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const BinaryValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const SecretValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const DateTimeValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const OptionalValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const ListValueString>& /*value*/) override {}
  void Visit(const std::shared_ptr<const ListValueInteger>& /*value*/) override {}
  void Visit(const std::shared_ptr<const ListValueDouble>& /*value*/) override {}
  void Visit(const std::shared_ptr<const ListValueBoolean>& /*value*/) override {}
  void Visit(const std::shared_ptr<const ErrorValue>& /*value*/) override {}
  void Visit(const std::shared_ptr<const DynamicStructValue>& /*value*/) override {}

  void Visit(const std::shared_ptr<const ListValue>& value) override { ReadEntries(*value); }
  void Visit(const std::shared_ptr<const StructValue>& value) override { ReadKeyFields(*value); }

  // Each element must be a structure with "key" (a string) and "value"; its name and any
  // further fields are not looked at. Keys come in map order from a sorted map, so each is
  // inserted at the end.
  void ReadEntries(const ListValue& list) {
    M& map = *target.As<M>();
    map.clear();
    for (const DataValuePtr& element : list.elements()) {
      const StructValue* const entry = ValueAsOrReport<StructValue>(element, messages);
      if (entry == nullptr) {
        stack.Drop();
        return;
      }
      const DataValuePtr* keyValue = nullptr;
      const DataValuePtr* mappedValue = nullptr;
      EntryFields(*entry, keyValue, mappedValue);
      if (keyValue == nullptr || !*keyValue) {
        detail::ReportMissingField("key", *entry, messages);
        stack.Drop();
        return;
      }
      if (mappedValue == nullptr || !*mappedValue) {
        detail::ReportMissingField("value", *entry, messages);
        stack.Drop();
        return;
      }
      std::string key;
      if (!ReadPrimitive<std::string>(*keyValue, key, messages)) {
        stack.Drop();
        return;
      }
      const std::size_t before = map.size();
      const auto inserted = map.emplace_hint(map.end(), std::move(key), typename M::mapped_type());
      if (map.size() == before) {
        messages.push_back(
            CoreMessage("kestro.data.duplicate.map.element", (*keyValue)->ToString()));
        stack.Drop();
        return;
      }
      PushBorrowedEntry<typename M::mapped_type>(*mappedValue, &inserted->second, stack);
    }
    ok = true;
  }

  // The structure's own name is not looked at.
  void ReadKeyFields(const StructValue& value) {
    M& map = *target.As<M>();
    ok = true;
    map.clear();
    for (const auto& field : value.fields()) {
      ok = ok && InsertEntry(map, field.first, field.second, stack, messages);
    }
  }

  // The "key" and "value" fields of a map entry, null when absent: a look at the first two
  // fields finds them in an entry with just those two.
  static void EntryFields(const StructValue& entry, const DataValuePtr*& keyValue,
                          const DataValuePtr*& mappedValue) {
    const CompoundValue::Fields& fields = entry.fields();
    if (fields.size() == 2) {
      const auto first = fields.begin();
      const auto second = std::next(first);
      if (first->first == "key" && second->first == "value") {
        keyValue = &first->second;
        mappedValue = &second->second;
        return;
      }
    }
    static const ::Kestro::detail::NoDestructor<std::string> kKey("key");
    static const ::Kestro::detail::NoDestructor<std::string> kValue("value");
    keyValue = detail::FindField(entry, *kKey);
    mappedValue = detail::FindField(entry, *kValue);
  }

  // Inserts key with an empty mapped value and queues the value's conversion into it (the
  // value must stay where it is until the entry has run); a key that is present already is
  // reported, the pending entries are dropped and the result is false.
  static bool InsertEntry(M& map, const std::string& key, const DataValuePtr& value,
                          WorkStack& workStack, std::list<BaseMessage>& messageList) {
    const std::size_t before = map.size();
    const auto inserted = map.emplace_hint(map.end(), key, typename M::mapped_type());
    if (map.size() == before) {
      messageList.push_back(CoreMessage("kestro.data.duplicate.map.element", key));
      workStack.Drop();
      return false;
    }
    PushBorrowedEntry<typename M::mapped_type>(value, &inserted->second, workStack);
    return true;
  }

  const NativePtr& target;
  WorkStack& stack;
  std::list<BaseMessage>& messages;
  bool ok;
};

// A value of any class but a list value or a structure value ends the conversion without
// a message of its own; the map is left as it was.
template <class M>
void ValueToNativeAdapter::AdaptMap(const DataValuePtr& value, const NativePtr& target,
                                    WorkStack& stack, std::list<BaseMessage>& messages) {
  const std::uint32_t kind = detail::KindOf(value);
  if (kind == kStringKind) {
    AdaptFromString<M>(value, target, stack, messages);
    return;
  }
  MapVisitor<M> visitor(target, stack, messages);
  if (kind == kListKind) {
    visitor.ReadEntries(static_cast<const ListValue&>(*value));
  } else if (kind == kStructKind) {
    visitor.ReadKeyFields(static_cast<const StructValue&>(*value));
  }
  if (!visitor.ok) stack.Drop();
}

template <class T>
typename std::enable_if<detail::IsMap<T>::value>::type ValueToNativeAdapter::AdaptFromString(
    const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
    std::list<BaseMessage>& messages) {
  const std::string& text = ValueAs<StringValue>(value)->value();
  if (!text.empty()) {
    messages.push_back(CoreMessage("kestro.data.bad.cast1", text));
    stack.Drop();
    return;
  }
  target.As<T>()->clear();
}

}  // namespace Data
}  // namespace Kestro
