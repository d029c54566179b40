// The value-to-native converter: fills an existing native object from a received data
// value.
//
// How to convert: prepare the native object (a default-constructed structure, an empty
// map, a status) and call Adapt<T>(value, &native, messages). On success the object is
// filled and the result is true. On failure (a kind mismatch, an absent required field, a
// text that does not parse, a repeated set element or map key) the result is false, the
// caller's list holds the messages of the one step that failed, the pending entries were
// dropped, and the object keeps what the steps before the failure wrote.
//
// Received values come from peers: every adapt function accepts any value, an empty
// pointer included, and assumes nothing of its kind. As on the sending side, every native type
// has one adapt function named by AdaptMethod<T>::Get; the generic ones are defined in
// primitive_conversion.hpp, structure_conversion.hpp, optional_conversion.hpp and
// container_conversion.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>

#include <kestro/data/adapt_entry.hpp>
#include <kestro/data/adapt_traits.hpp>
#include <kestro/data/native_ptr.hpp>
#include "messages/message.hpp"

namespace Kestro {
namespace Data {

namespace detail {

// The kind code of a received value; an empty pointer has none and gives 0, which no
// value class uses.
inline std::uint32_t KindOf(const DataValuePtr& value) { return value ? value->GetType().kind : 0; }

// The kind codes that a cast to a value class accepts, in the order tested.
template <class T>
struct CastKinds;
template <>
struct CastKinds<CompoundValue> {
  static bool Accepts(std::uint32_t kind) {
    return kind == kDynamicStructKind || kind == kErrorKind || kind == kStructKind;
  }
};
template <>
struct CastKinds<ListValue> {
  static bool Accepts(std::uint32_t kind) { return kind == kListKind; }
};
template <>
struct CastKinds<ListValueString> {
  static bool Accepts(std::uint32_t kind) { return kind == kStringListKind; }
};
template <>
struct CastKinds<OptionalValue> {
  static bool Accepts(std::uint32_t kind) { return kind == kOptionalKind; }
};
template <>
struct CastKinds<StringValue> {
  static bool Accepts(std::uint32_t kind) { return kind == kStringKind; }
};
template <>
struct CastKinds<StructValue> {
  static bool Accepts(std::uint32_t kind) { return kind == kStructKind; }
};

// Gives holder a new "unknownFields" structure value with the fields it held, which no
// other object can see yet. Copies of a structure share their holder, and a reference
// count tells nothing about what other threads still do with it, so a holder that the
// caller did not make itself is never written in place.
inline void OwnUnknownFieldsHolder(std::shared_ptr<StructValue>& holder) {
  const std::shared_ptr<StructValue> own = StructValue::GetInstance("unknownFields");
  if (holder) {
    for (const auto& field : holder->fields()) own->SetField(field.first, field.second);
  }
  holder = own;
}

// Field types that a bare string value with empty text stands for when a structure is
// received as such a string: bound enumerations and the localizable message pointer.
template <class F>
struct ReadsFromBareString : IsEnum<F> {};

}  // namespace detail

class ValueToNativeAdapter {
 public:
  using Entry =
      BasicAdaptEntry<DataValuePtr, NativePtr, std::list<BaseMessage>, V2N_internal::StackMapCnt>;
  using WorkStack = V2N_internal::StackMapCnt<Entry, std::allocator<Entry>>;
  using AdaptFunction = Entry::AdaptFunction;

  // The driver. Runs root with a new work stack, then the pending entries one at a time
  // from the back (last in, first out: depth first, which keeps the pending set small on
  // wide trees), each removed before it runs, until none is left. Returns true only when
  // no step dropped the pending entries and no message was appended during the call.
  KESTRO_CORE_EXPORT static bool Adapt(const DataValuePtr& value, const AdaptFunction& root,
                                       const NativePtr& destination,
                                       std::list<BaseMessage>& messages);

  // Entry wrapper: fills native from value with the adapt function of T. Void, std::string
  // and SecretString are read directly (ReadPrimitive), without a driver.
  template <class T>
  static bool Adapt(const DataValuePtr& value, T* native, std::list<BaseMessage>& messages) {
    if constexpr (detail::IsDirectRead<T>::value) {
      return ReadPrimitive<T>(value, *native, messages);
    } else {
      return Adapt(value, AdaptMethod<T>::Get(native), NativePtr(native), messages);
    }
  }

  template <class T>
  struct AdaptMethod;

  // Appends {value (shared), the adapt function of T, destination} at the back.
  template <class T>
  static void PushEntry(const DataValuePtr& value, T* destination, WorkStack& stack) {
    stack.Push(Entry(value, AdaptMethod<T>::Get(destination), NativePtr(destination)));
  }
  template <class T>
  static void PushEntry(DataValuePtr&& value, T* destination, WorkStack& stack) {
    stack.Push(Entry(std::move(value), AdaptMethod<T>::Get(destination), NativePtr(destination)));
  }

  // Adapt functions by family. Each takes (received value, native destination, work
  // stack, messages); a failing one appends its message (or finds one appended by the
  // framework call it made) and drops the pending entries.
  template <class T>
  static void AdaptStruct(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                          std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptOptional(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                            std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptList(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                        std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptSet(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                       std::list<BaseMessage>& messages);
  template <class M>
  static void AdaptMap(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                       std::list<BaseMessage>& messages);
  // T is the pointee: the destination designates a std::shared_ptr<const T>.
  template <class T>
  static void AdaptSharedPtr(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                             std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptOpaque(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                          std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptPrimitive(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                             std::list<BaseMessage>& messages);
  template <class E>
  static void AdaptEnum(const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
                        std::list<BaseMessage>& messages);

  // Reading from a string value (kind 5), one form per family; called only by the
  // family's adapt function.
  template <class T>
  static typename std::enable_if<detail::OptionalTraits<T>::value>::type AdaptFromString(
      const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
      std::list<BaseMessage>& messages);
  template <class T>
  static typename std::enable_if<detail::IsList<T>::value>::type AdaptFromString(
      const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
      std::list<BaseMessage>& messages);
  template <class T>
  static typename std::enable_if<detail::IsSet<T>::value>::type AdaptFromString(
      const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
      std::list<BaseMessage>& messages);
  template <class T>
  static typename std::enable_if<detail::IsMap<T>::value>::type AdaptFromString(
      const DataValuePtr& value, const NativePtr& target, WorkStack& stack,
      std::list<BaseMessage>& messages);

  // Engages optional with its default payload (replacing a payload it held) before the
  // payload is read; value is handed to the default instance of the dynamic identifier.
  template <class T>
  static void EmplaceDefault(T& optional, const DataValuePtr& value);

  // Inserts element; a repeated one is reported ("kestro.data.duplicate.set.element" with
  // its integer value), the pending entries are dropped and the result is false.
  template <class E>
  static bool InsertSetElement(std::set<E>& set, const E& element, WorkStack& stack,
                               std::list<BaseMessage>& messages);

  // The primitive reading rule: a string value (kind 5) through DataValue::ToPrimitive,
  // anything else through DataValue::Value. Both report their own failure.
  template <class T>
  static bool ReadPrimitive(const DataValuePtr& value, T& native,
                            std::list<BaseMessage>& messages) {
    if (detail::KindOf(value) == kStringKind) {
      return DataValue::ToPrimitive<T>(value, native, messages);
    }
    return DataValue::Value<T>(value, native, messages);
  }

  // The received value as value class T when its kind code is one of T's, sharing it;
  // otherwise (an empty pointer included) an empty pointer.
  template <class T>
  static std::shared_ptr<const T> CastValue(const DataValuePtr& value) {
    if (!detail::CastKinds<T>::Accepts(detail::KindOf(value))) return nullptr;
    return std::static_pointer_cast<const T>(value);
  }
  // As CastValue, appending "kestro.data.invalid.type" for an empty result. It does not
  // drop: the caller does.
  template <class T>
  static std::shared_ptr<const T> CastValueOrReport(const DataValuePtr& value,
                                                    std::list<BaseMessage>& messages) {
    std::shared_ptr<const T> cast = CastValue<T>(value);
    if (!cast) messages.push_back(CoreMessage("kestro.data.invalid.type"));
    return cast;
  }
  // Reports a value of a kind that can never become a T ("kestro.data.bad.cast2" with the
  // kind code and TypeInfo<T>::name()) and drops the pending entries.
  template <class T>
  static void ReportBadCast(const DataValuePtr& value, const NativePtr& /*target*/,
                            WorkStack& stack, std::list<BaseMessage>& messages) {
    const int kind = static_cast<int>(detail::KindOf(value));
    messages.push_back(CoreMessage("kestro.data.bad.cast2", kind, TypeInfo<T>::name()));
    stack.Drop();
  }

  template <class V>
  class CompoundHelper;

  // P is the payload as the optional holds it (const for Kestro::OptionalPtr), T the
  // native optional type.
  template <class P, class T>
  class OptionalVisitor;

  template <class M>
  class MapVisitor;
};

// The generic getter. Structures and enumerations have no generic adapt function: their
// exported specialisation must be declared (include their conversion header) before use.
// Void and SecretString have none either: they are only read directly.
template <class T>
struct ValueToNativeAdapter::AdaptMethod {
  static AdaptFunction Get(const T* /*selector*/) {
    if constexpr (detail::OptionalTraits<T>::value) {
      return &AdaptOptional<T>;
    } else if constexpr (detail::IsList<T>::value) {
      return &AdaptList<T>;
    } else if constexpr (detail::IsSet<T>::value) {
      return &AdaptSet<T>;
    } else if constexpr (detail::IsMap<T>::value) {
      return &AdaptMap<T>;
    } else if constexpr (detail::SharedPtrTraits<T>::value) {
      return &AdaptSharedPtr<typename detail::SharedPtrTraits<T>::Pointee>;
    } else if constexpr (detail::IsOpaque<T>::value) {
      return &AdaptOpaque<T>;
    } else if constexpr (detail::IsPrimitive<T>::value && !std::is_same<T, Void>::value &&
                         !std::is_same<T, SecretString>::value) {
      return &AdaptPrimitive<T>;
    } else {
      static_assert(detail::AlwaysFalse<T>::value,
                    "no adapt function for this type: include its conversion header");
    }
  }
};

// The framework's generic operation input. The flag stays 1 for a compound value without
// set optional fields; any other value clears it, is reported
// ("kestro.data.operation.input.invalid.type" with the kind code, or
// "kestro.data.operation.input.unexpected.field" with the name of each set optional
// field) and stops the conversion.
template <>
struct ValueToNativeAdapter::AdaptMethod<OperationInput> {
  KESTRO_CORE_EXPORT static AdaptFunction Get(const OperationInput* selector);
};

// One structure step on the receiving side, on the stack of the structure's adapt
// function. Construction classifies the value: a compound value (kinds 15, 6, 9) is kept
// in structValue; a string value with empty text in stringValue (it then stands for the
// string-fallback members); anything else is reported. On destruction, when the step
// appended a message, every pending entry is dropped, the ones this step queued included.
template <>
class ValueToNativeAdapter::CompoundHelper<StructValue> {
 public:
  CompoundHelper(const DataValuePtr& value, WorkStack& workStack,
                 std::list<BaseMessage>& callerMessages)
      : stack(&workStack), messages(&callerMessages), messageCount(callerMessages.size()) {
    if (detail::KindOf(value) == kStringKind) {
      std::shared_ptr<const StringValue> text = CastValue<StringValue>(value);
      if (text->value().empty()) {
        stringValue = std::move(text);
      } else {
        callerMessages.push_back(CoreMessage("kestro.data.bad.cast1", text->value()));
      }
    } else {
      structValue = CastValueOrReport<CompoundValue>(value, callerMessages);
    }
  }
  CompoundHelper(const CompoundHelper&) = delete;
  CompoundHelper& operator=(const CompoundHelper&) = delete;
  ~CompoundHelper() {
    if (errorsAdded()) stack->Drop();
  }

  // Reads one field into member: required fields report their absence into the caller's
  // list; an absent optional field is passed over without a message. (Looking it up
  // directly gives what GetField with a throw-away list would, without formatting a
  // message nobody reads.)
  template <class F>
  void AddField(const std::string& name, F* member) {
    if constexpr (detail::OptionalTraits<F>::value) {
      if (errorsAdded() || !structValue) return;
      const auto& fields = structValue->fields();
      const auto found = fields.find(name);
      if (found != fields.end() && found->second) PushEntry<F>(found->second, member, *stack);
    } else {
      AddField(name, member, *messages);
    }
  }
  // The same with the list that GetField reports into given by the caller. Nothing is read
  // once the step has reported.
  template <class F>
  void AddField(const std::string& name, F* member, std::list<BaseMessage>& fieldMessages) {
    if (errorsAdded()) return;
    if (!structValue) {
      if constexpr (detail::ReadsFromBareString<F>::value) {
        if (stringValue) PushEntry<F>(stringValue, member, *stack);
      }
      return;
    }
    DataValuePtr field;
    if (structValue->GetField(name, field, fieldMessages)) {
      PushEntry<F>(std::move(field), member, *stack);
    }
  }

  // Reads the declared fields of T in wire order, then collects T's extra fields.
  // Specialised per structure.
  template <class T>
  void AddFields(T* native);

  // The extra-field pass: one merge of knownNames (sorted in byte order) with the received
  // fields (kept in the same order). Every field whose name is not known goes into the
  // native object's unknown fields, shared, under its received name; the holder is made
  // on the first such field and added to when it already exists.
  //
  // Copies of a bound structure share their holder, so a holder that this pass did not
  // make is never written: the native object gets a new holder with the same fields
  // before the first extra field is added, and the other copies (possibly being read or
  // received into on another thread) see no change.
  template <std::size_t N, class T>
  void CollectUnknownFields(const std::string_view (&knownNames)[N], T* native) const {
    if (!structValue) return;
    std::size_t i = 0;
    bool holderOwned = false;
    const CompoundValue::Fields& fields = structValue->fields();
    for (auto field = fields.begin(); field != fields.end();) {
      const int order = i == N ? 1 : knownNames[i].compare(field->first);
      if (order == 0) {
        ++i;
        ++field;
      } else if (order < 0) {
        ++i;
      } else {
        std::shared_ptr<StructValue>& unknownFields = UnknownFieldsAccess::Of(*native);
        if (!holderOwned) {
          detail::OwnUnknownFieldsHolder(unknownFields);
          holderOwned = true;
        }
        unknownFields->SetField(field->first, field->second);
        ++field;
      }
    }
  }

  bool errorsAdded() const { return messages->size() != messageCount; }

  std::shared_ptr<const CompoundValue> structValue;
  std::shared_ptr<const StringValue> stringValue;
  WorkStack* stack;
  std::list<BaseMessage>* messages;
  std::size_t messageCount;
};

}  // namespace Data
}  // namespace Kestro
