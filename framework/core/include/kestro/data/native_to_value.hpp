// The native-to-value converter: builds a data value tree from a native object.
//
// How to convert: call Adapt<T>(native, &slot, messages) (a fresh default request
// localizer is made for the call) or Adapt<T>(native, &slot, messages, localizer). On
// success the slot holds the value and the result is true. On failure the result is false,
// the caller's list holds the messages of the one step that failed, and the slot holds the
// tree as far as it had been built (slots whose entries never ran stay empty).
//
// Every native type T has one adapt function, named by AdaptMethod<T>::Get (its pointer
// argument only selects T, it is never read and may be null). An adapt function handles one
// level: it writes its destination slot and queues one entry per part with PushEntry. The
// generic getter below covers optionals, lists, sets, maps, required structure pointers,
// dynamic errors, opaque values and primitives; structures and enumerations have exported
// specialisations declared next to their types' conversions. The definitions of the
// generic adapt functions are in primitive_conversion.hpp, structure_conversion.hpp,
// optional_conversion.hpp and container_conversion.hpp; include the one of a family (or
// bound_types_conversion.hpp, which includes all) wherever its getter is instantiated.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <type_traits>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>

#include <kestro/data/adapt_entry.hpp>
#include <kestro/data/adapt_traits.hpp>
#include <kestro/data/native_ptr.hpp>
#include <kestro/messages/locale_spec.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

class NativeToValueAdapter {
 public:
  using Entry = BasicAdaptEntry<NativeConstPtr, DataValuePtr*, std::list<BaseMessage>, Deque>;
  using WorkContainer = Deque<Entry, std::allocator<Entry>>;
  using AdaptFunction = Entry::AdaptFunction;

  // The driver. Runs root with a new work container, then the pending entries one at a
  // time from the back (last in, first out: depth first, which keeps the pending set small
  // on wide trees), each removed before it runs, until none is left. Returns true only
  // when no step dropped the pending entries and no message was appended during the call.
  // The localizer is passed on for the framework; no adapt function here reads it.
  KESTRO_CORE_EXPORT static bool Adapt(const NativeConstPtr& source, const AdaptFunction& root,
                                       DataValuePtr* const& destination,
                                       std::list<BaseMessage>& messages,
                                       const L10n::RequestLocalizer& localizer);

  // Entry wrappers: convert native with the adapt function of T. The three-argument form
  // builds a default request localizer that lives for this call only.
  template <class T>
  static bool Adapt(const T& native, DataValuePtr* const& destination,
                    std::list<BaseMessage>& messages) {
    return Adapt(native, destination, messages, L10n::MakeDefaultRequestLocalizer());
  }
  template <class T>
  static bool Adapt(const T& native, DataValuePtr* const& destination,
                    std::list<BaseMessage>& messages, const L10n::RequestLocalizer& localizer) {
    return Adapt(NativeConstPtr(&native), AdaptMethod<T>::Get(&native), destination, messages,
                 localizer);
  }

  template <class T>
  struct AdaptMethod;

  // Appends {source, the adapt function of T, destination} at the back.
  template <class T>
  static void PushEntry(const T* source, DataValuePtr* const& destination, WorkContainer& deque) {
    deque.Emplace(NativeConstPtr(source), AdaptMethod<T>::Get(source), destination);
  }

  // Runs the adapt function of T on {source, destination} at once. An adapt function
  // whose last step would push one entry calls this instead: the driver would take that
  // entry next and run it with the same container, so the effects are the same, without
  // the push.
  template <class T>
  static void RunEntry(const T* source, DataValuePtr* const& destination, WorkContainer& deque,
                       std::list<BaseMessage>& messages) {
    AdaptMethod<T>::Get(source)(NativeConstPtr(source), destination, deque, messages);
  }

  // Adapt functions by family. Each takes (source, destination slot, work container,
  // messages); a failing one appends its message and drops the pending entries.
  template <class T>
  static void AdaptStruct(const NativeConstPtr& source, DataValuePtr* const& destination,
                          WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptOptional(const NativeConstPtr& source, DataValuePtr* const& destination,
                            WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptList(const NativeConstPtr& source, DataValuePtr* const& destination,
                        WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptSet(const NativeConstPtr& source, DataValuePtr* const& destination,
                       WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class M>
  static void AdaptMap(const NativeConstPtr& source, DataValuePtr* const& destination,
                       WorkContainer& deque, std::list<BaseMessage>& messages);
  // T is the pointee: the source designates a std::shared_ptr<const T>.
  template <class T>
  static void AdaptSharedPtr(const NativeConstPtr& source, DataValuePtr* const& destination,
                             WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptOpaque(const NativeConstPtr& source, DataValuePtr* const& destination,
                          WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class T>
  static void AdaptPrimitive(const NativeConstPtr& source, DataValuePtr* const& destination,
                             WorkContainer& deque, std::list<BaseMessage>& messages);
  template <class E>
  static void AdaptEnum(const NativeConstPtr& source, DataValuePtr* const& destination,
                        WorkContainer& deque, std::list<BaseMessage>& messages);

  // One element of a map as a "map-entry" structure value whose "key" and "value" slots
  // are filled by the two entries queued here.
  template <class Element>
  static DataValuePtr MakeMapEntry(const Element& element, WorkContainer& deque);

  template <class V>
  class CompoundHelper;
};

// The generic getter. Structures and enumerations have no generic adapt function: their
// exported specialisation must be declared (include their conversion header) before use.
template <class T>
struct NativeToValueAdapter::AdaptMethod {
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
    } else if constexpr (detail::IsPrimitive<T>::value) {
      return &AdaptPrimitive<T>;
    } else {
      static_assert(detail::AlwaysFalse<T>::value,
                    "no adapt function for this type: include its conversion header");
    }
  }
};

// The framework's generic operation input: an empty structure value named
// TypeInfo<OperationInput>::name().
template <>
struct NativeToValueAdapter::AdaptMethod<OperationInput> {
  KESTRO_CORE_EXPORT static AdaptFunction Get(const OperationInput* selector);
};

// One structure step. The structure value is in the destination slot from construction
// on; its declared fields fill as their entries run, its extra fields are copied at once.
template <>
class NativeToValueAdapter::CompoundHelper<StructValue> {
 public:
  CompoundHelper(const std::string& typeName, DataValuePtr* const& destination,
                 WorkContainer& workContainer)
      : CompoundHelper(StructValue::GetInstance(typeName), destination, workContainer) {}
  // With a value made by the caller (one that keeps a lasting type name, say).
  CompoundHelper(std::shared_ptr<StructValue> made, DataValuePtr* const& destination,
                 WorkContainer& workContainer)
      : structValue(made.get()), deque(&workContainer) {
    *destination = std::move(made);
  }
  CompoundHelper(const CompoundHelper&) = delete;
  CompoundHelper& operator=(const CompoundHelper&) = delete;
  ~CompoundHelper() = default;

  // Takes the slot of name (inserted empty) and queues the member's entry into it.
  template <class F>
  void AddField(const std::string& name, const F* member) {
    PushEntry<F>(member, &structValue->FieldSlot(name), *deque);
  }

  // Queues the declared fields of T in wire order, then copies T's extra fields.
  // Specialised per structure, with SendFields.
  template <class T>
  void AddFields(const T* native);

  // The extra fields of a structure, then its declared fields: visitFields(visit) calls
  // visit(wire name, member) for each declared field in wire order; knownNames are the
  // same names sorted. The slots are made in name order, each at the end (a slot that an
  // extra field of the same name took is the declared field's, which its step writes
  // later); one entry per field is queued in wire order, as AddField queues it. The fields
  // at the end of the wire order whose steps only write their slot (IsSendingLeaf) are not
  // queued but run at once: the driver would take them next, and they touch nothing else.
  template <std::size_t N, class T, class VisitFields>
  void SendFields(const std::string_view (&knownNames)[N], const T* native,
                  VisitFields&& visitFields) {
    static const detail::FieldOrder<N> order(knownNames, visitFields);
    static const std::size_t firstLeaf = FirstTrailingLeaf<N>(visitFields);
    CopyUnknownFields(native);
    DataValuePtr* slots[N];
    structValue->ReserveFields(N);
    for (std::size_t i = 0; i < N; ++i) slots[i] = &structValue->AppendFieldSlot(knownNames[i]);
    std::size_t wire = 0;
    visitFields([&](std::string_view name, const auto& member) {
      using F =
          typename std::remove_const<typename std::remove_reference<decltype(member)>::type>::type;
      const std::size_t sorted = wire < N ? order.sorted[wire] : N;
      DataValuePtr* slot = sorted < N ? slots[sorted] : &structValue->FieldSlot(std::string(name));
      if constexpr (detail::IsSendingLeaf<F>::value) {
        if (wire++ >= firstLeaf) {
          RunEntry<F>(&member, slot, *deque, *messages);
          return;
        }
      } else {
        ++wire;
      }
      PushEntry(&member, slot, *deque);
    });
  }

  // The wire position from which every declared field is a sending leaf (N when the last
  // one is not).
  template <std::size_t N, class VisitFields>
  static std::size_t FirstTrailingLeaf(VisitFields& visitFields) {
    std::size_t wire = 0;
    std::size_t first = 0;
    visitFields([&](std::string_view /*name*/, const auto& member) {
      using F =
          typename std::remove_const<typename std::remove_reference<decltype(member)>::type>::type;
      ++wire;
      if (!detail::IsSendingLeaf<F>::value) first = wire;
    });
    return wire == N ? first : N;
  }

  // Puts every extra field held by native, in name order, into structValue: the very
  // value objects, not copies.
  template <class T>
  void CopyUnknownFields(const T* native) {
    const std::shared_ptr<StructValue>& unknownFields = UnknownFieldsAccess::Of(*native);
    if (!unknownFields) return;
    for (const auto& field : unknownFields->fields()) {
      structValue->SetField(field.first, field.second);
    }
  }

  StructValue* structValue;
  WorkContainer* deque;
  // The caller's list, for the steps run at once; set by the structure's adapt function.
  std::list<BaseMessage>* messages = nullptr;
};

}  // namespace Data
}  // namespace Kestro
