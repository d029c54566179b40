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
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

namespace detail {

// The kind code of a received value; an empty pointer has none and gives 0, which no
// value class uses.
inline std::uint32_t KindOf(const DataValuePtr& value) { return value ? value->kindCode() : 0; }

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

// Makes a native object's new unknown fields in one merge of the fields that its holder
// kept with the extra fields of a received structure, both in name order; a name in both
// takes the received value. Copies of a structure share their holder, and a reference
// count tells nothing about what other threads still do with it, so the kept holder is
// only read: the merge goes into a new "unknownFields" structure value, which no other
// object can see, and which replaces the kept one at Finish. When an allocation fails the
// native object keeps the holder it had.
class UnknownFieldsMerge {
 public:
  // holder is the native object's and stays as it is until Finish. most bounds the number
  // of fields that Add is given.
  UnknownFieldsMerge(std::shared_ptr<StructValue>& holder, std::size_t most)
      : holder_(holder), most_(most) {}
  UnknownFieldsMerge(const UnknownFieldsMerge&) = delete;
  UnknownFieldsMerge& operator=(const UnknownFieldsMerge&) = delete;

  // name sorts after every name given before.
  void Add(const std::string& name, const DataValuePtr& value) {
    if (!merged_) Start();
    while (kept_ != keptEnd_ && CompareFieldName(kept_->first, name) < 0) {
      merged_->AppendFieldSlot(kept_->first) = kept_->second;
      ++kept_;
    }
    if (kept_ != keptEnd_ && kept_->first == name) ++kept_;
    merged_->AppendFieldSlot(name) = value;
  }

  // Gives the holder the merged fields; without a field added, the holder stays.
  void Finish() {
    if (!merged_) return;
    for (; kept_ != keptEnd_; ++kept_) merged_->AppendFieldSlot(kept_->first) = kept_->second;
    holder_ = std::move(merged_);
  }

 private:
  void Start() {
    merged_ = StructValue::GetInstance("unknownFields");
    std::size_t room = most_;
    if (holder_) {
      kept_ = holder_->fields().begin();
      keptEnd_ = holder_->fields().end();
      room += holder_->fields().size();
    }
    merged_->ReserveFields(room);
  }

  std::shared_ptr<StructValue>& holder_;
  std::size_t most_;
  std::shared_ptr<StructValue> merged_;
  FieldMap::const_iterator kept_;
  FieldMap::const_iterator keptEnd_;
};

// The source of a value-to-native entry: a slot of the received tree that the entry
// borrows (the caller holds the tree for the whole driver call, and a slot stays where it
// is while its tree lives), or a value that the entry shares, when it was built from one.
class ReceivedSource {
 public:
  ReceivedSource(const DataValuePtr& value) : shared_(value) {}        // NOLINT: implicit
  ReceivedSource(DataValuePtr&& value) : shared_(std::move(value)) {}  // NOLINT: implicit
  static ReceivedSource Borrow(const DataValuePtr& slot) { return ReceivedSource(&slot); }

  const DataValuePtr& get() const { return slot_ != nullptr ? *slot_ : shared_; }
  // The borrowed slot; null when the source is shared.
  const DataValuePtr* slot() const { return slot_; }
  operator const DataValuePtr&() const { return get(); }  // NOLINT: implicit
  friend bool operator==(const ReceivedSource& source, const DataValuePtr& value) {
    return source.get() == value;
  }
  friend bool operator!=(const ReceivedSource& source, const DataValuePtr& value) {
    return source.get() != value;
  }

 private:
  explicit ReceivedSource(const DataValuePtr* borrowed) : slot_(borrowed) {}

  const DataValuePtr* slot_ = nullptr;
  DataValuePtr shared_;
};

}  // namespace detail

template <>
struct detail::EntrySourceStorage<DataValuePtr> {
  using type = detail::ReceivedSource;
};

namespace detail {

// The value of a compound value's field, null when the field is absent.
inline const DataValuePtr* FindField(const CompoundValue& compound, const std::string& name) {
  const CompoundValue::Fields& fields = compound.fields();
  const auto found = fields.find(name);
  return found == fields.end() ? nullptr : &found->second;
}

// What CompoundValue::GetField appends for a field that is absent or empty.
inline void ReportMissingField(const std::string& name, const CompoundValue& compound,
                               std::list<BaseMessage>& messages) {
  messages.push_back(CoreMessage("kestro.data.compound.field.missing", name, compound.name()));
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

  // Appends {value, shared, the adapt function of T, destination} at the back.
  template <class T>
  static void PushEntry(const DataValuePtr& value, T* destination, WorkStack& stack) {
    stack.Emplace(value, AdaptMethod<T>::Get(destination), NativePtr(destination));
  }
  template <class T>
  static void PushEntry(DataValuePtr&& value, T* destination, WorkStack& stack) {
    stack.Emplace(std::move(value), AdaptMethod<T>::Get(destination), NativePtr(destination));
  }
  // The same, borrowing slot instead of sharing its value: slot is a slot of the received
  // tree or the value that the running adapt function was given (the driver keeps both
  // where they are until the call ends). The engine's own steps queue their parts so.
  template <class T>
  static void PushBorrowedEntry(const DataValuePtr& slot, T* destination, WorkStack& stack) {
    stack.Emplace(detail::BorrowSource(), slot, AdaptMethod<T>::Get(destination),
                  NativePtr(destination));
  }

  // Runs the adapt function of T on {value, destination} at once. An adapt function whose
  // last step would push one entry calls this instead: the driver would take that entry
  // next and run it with the same stack, so the effects are the same, without the push.
  template <class T>
  static void RunEntry(const DataValuePtr& value, T* destination, WorkStack& stack,
                       std::list<BaseMessage>& messages) {
    AdaptMethod<T>::Get(destination)(value, NativePtr(destination), stack, messages);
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

  // The received value as value class T when its kind code is one of T's, without sharing
  // it; otherwise (an empty pointer included) null.
  template <class T>
  static const T* ValueAs(const DataValuePtr& value) {
    if (!detail::CastKinds<T>::Accepts(detail::KindOf(value))) return nullptr;
    return static_cast<const T*>(value.get());
  }
  template <class T>
  static const T* ValueAsOrReport(const DataValuePtr& value, std::list<BaseMessage>& messages) {
    const T* cast = ValueAs<T>(value);
    if (cast == nullptr) messages.push_back(CoreMessage("kestro.data.invalid.type"));
    return cast;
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
// Both refer to the received value, which the caller holds for the whole driver call.
template <>
class ValueToNativeAdapter::CompoundHelper<StructValue> {
 public:
  CompoundHelper(const DataValuePtr& value, WorkStack& workStack,
                 std::list<BaseMessage>& callerMessages)
      : stack(&workStack), messages(&callerMessages), messageCount(callerMessages.size()) {
    if (detail::KindOf(value) == kStringKind) {
      const StringValue& text = static_cast<const StringValue&>(*value);
      if (text.value().empty()) {
        stringValue = &value;
      } else {
        callerMessages.push_back(CoreMessage("kestro.data.bad.cast1", text.value()));
      }
    } else {
      structValue = ValueAsOrReport<CompoundValue>(value, callerMessages);
    }
  }
  CompoundHelper(const CompoundHelper&) = delete;
  CompoundHelper& operator=(const CompoundHelper&) = delete;
  ~CompoundHelper() {
    if (errorsAdded()) stack->Drop();
  }

  // Reads one field into member: required fields report their absence into the caller's
  // list; an absent optional field is passed over without a message.
  template <class F>
  void AddField(const std::string& name, F* member) {
    ReadField(name, structValue == nullptr ? nullptr : detail::FindField(*structValue, name),
              member);
  }

  // Reads the declared fields of T, then collects T's extra fields. Specialised per
  // structure, with ReadFields.
  template <class T>
  void AddFields(T* native);

  // The declared fields of a structure: visitFields(visit) calls visit(wire name, member)
  // for each field in wire order, with the member as the structure's const getter gives it
  // (the structure being filled is not const itself). One merge walk of knownNames (the
  // sorted wire names) with the received fields (kept in the same order) finds every
  // declared field's value and collects the others (CollectUnknownFields); then each
  // declared field is read, in wire order, as AddField reads it.
  template <std::size_t N, class T, class VisitFields>
  void ReadFields(const std::string_view (&knownNames)[N], T* native, VisitFields&& visitFields) {
    static const detail::FieldOrder<N> order(knownNames, visitFields);
    const DataValuePtr* slots[N] = {};
    if (structValue != nullptr) MatchFields(knownNames, slots, native);
    std::size_t wire = 0;
    visitFields([&](std::string_view name, const auto& member) {
      using F =
          typename std::remove_const<typename std::remove_reference<decltype(member)>::type>::type;
      const std::size_t sorted = wire < N ? order.sorted[wire] : N;
      ++wire;
      F* const target = const_cast<F*>(&member);
      if (sorted < N) {
        ReadField(name, slots[sorted], target);
      } else {
        AddField(std::string(name), target);
      }
    });
  }

  // Reads member from field, the received value of the field name (null when absent).
  // Nothing is read once the step has reported.
  template <class F>
  KESTRO_DATA_ALWAYS_INLINE void ReadField(std::string_view name, const DataValuePtr* field,
                                           F* member) {
    if (errorsAdded()) return;
    if constexpr (detail::OptionalTraits<F>::value) {
      if (field != nullptr && *field) PushBorrowedEntry<F>(*field, member, *stack);
    } else {
      if (structValue == nullptr) {
        if constexpr (detail::ReadsFromBareString<F>::value) {
          if (stringValue != nullptr) PushBorrowedEntry<F>(*stringValue, member, *stack);
        }
        return;
      }
      if (field != nullptr && *field) {
        PushBorrowedEntry<F>(*field, member, *stack);
      } else {
        ReportMissing(name);
      }
    }
  }

  // The extra-field pass: one merge of knownNames (sorted in byte order) with the received
  // fields (kept in the same order). Every field whose name is not known goes into the
  // native object's unknown fields, shared, under its received name; the holder is made
  // on the first such field and added to when it already exists (a name it kept takes the
  // received value).
  template <std::size_t N, class T>
  void CollectUnknownFields(const std::string_view (&knownNames)[N], T* native) const {
    if (structValue == nullptr) return;
    const DataValuePtr* slots[N] = {};
    MatchFields(knownNames, slots, native);
  }

  // The merge walk of CollectUnknownFields that also sets known[i] to the received value
  // of knownNames[i] (null when absent).
  //
  // Copies of a bound structure share their holder, so a holder that this pass did not
  // make is never written: the extra fields and those the holder kept are merged, in the
  // same walk, into a new holder that replaces it at the end, and the other copies
  // (possibly being read or received into on another thread) see no change.
  template <std::size_t N, class T>
  void MatchFields(const std::string_view (&knownNames)[N], const DataValuePtr* (&known)[N],
                   T* native) const {
    std::size_t i = 0;
    const CompoundValue::Fields& fields = structValue->fields();
    detail::UnknownFieldsMerge unknownFields(UnknownFieldsAccess::Of(*native), fields.size());
    for (auto field = fields.begin(); field != fields.end();) {
      const int order = i == N ? 1 : detail::CompareFieldName(knownNames[i], field->first);
      if (order == 0) {
        known[i] = &field->second;
        ++i;
        ++field;
      } else if (order < 0) {
        ++i;
      } else {
        unknownFields.Add(field->first, field->second);
        ++field;
      }
    }
    unknownFields.Finish();
  }

  bool errorsAdded() const { return messages->size() != messageCount; }

  // Out of line, so that the readings stay small.
  KESTRO_DATA_NOINLINE void ReportMissing(std::string_view name) {
    detail::ReportMissingField(std::string(name), *structValue, *messages);
  }

  const CompoundValue* structValue = nullptr;
  const DataValuePtr* stringValue = nullptr;
  WorkStack* stack;
  std::list<BaseMessage>* messages;
  std::size_t messageCount;
};

}  // namespace Data
}  // namespace Kestro
