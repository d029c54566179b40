// The definition adapter: turns a native type into its data definition, the tree of
// definition objects that describes the type's wire shape.
//
// It works like the converters, without recursion: the adapt function of a type defines
// one level and queues one work entry per part that is still to be defined; the driver
// takes entries from the back of the work container (last in, first out) until none is
// left. A composite queues its finishing entry before the entries of its parts, so every
// part, with everything below it, is defined before the finishing entry reads it. The one
// exception are structure-reference resolutions: they go to the front and so run after
// every other entry.
//
// A recursion table in the work container, keyed by a structure's adapt function, lets a
// structure that is met again in the same tree share the finished definition, or, when it
// is met inside its own field subtree, be defined as a StructRefDefinition that is bound to
// the finished structure at the end.
//
// Definition building reports nothing: every adapt function takes the message list as a
// const reference. Nothing is kept between driver calls, so two calls for the same type
// build two separate trees, and calls may run on several threads at once.
//
// Everything here except the driver is defined in this header, so that the adapt functions
// of the framework's libraries, which cannot link the bindings, use the same machine.
// Per-type content (primitives, wrappers, the bound structures) is in
// the definitions header of the library that builds them.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/type_info.hpp>

#include <kestro/data/adapt_entry.hpp>
#include <kestro/messages/message.hpp>

// The driver is defined by the library that builds definitions from native types, not by
// the core; that library defines KESTRO_DEFINITION_DRIVER_EXPORTS while it is built.
#if defined(_WIN32)
#if defined(KESTRO_DEFINITION_DRIVER_EXPORTS)
#define KESTRO_DEFINITION_DRIVER_API __declspec(dllexport)
#else
#define KESTRO_DEFINITION_DRIVER_API __declspec(dllimport)
#endif
#else
#define KESTRO_DEFINITION_DRIVER_API __attribute__((visibility("default")))
#endif

namespace Kestro {
namespace Data {

namespace N2D_internal {

// The work container of one driver call: the entry sequence, the recursion table and the
// root adapt function. A key absent from the table has not been met in this tree; a key
// present with an empty definition is being built; otherwise the stored definition is the
// finished one.
template <class Entry, class Alloc>
struct StackMapCnt {
  using AdaptFunction = typename Entry::AdaptFunction;

  explicit StackMapCnt(const AdaptFunction& theRootAdaptFunction)
      : rootAdaptFunction(theRootAdaptFunction) {}
  StackMapCnt(const StackMapCnt&) = delete;
  StackMapCnt& operator=(const StackMapCnt&) = delete;

  // Calls the root adapt function, then runs entries from the back until none is left.
  // Each entry is copied out and removed before it runs, so the running function may push
  // freely; the copy keeps what its source record shares alive while it runs.
  void run(const typename Entry::Source& source, const typename Entry::Destination& target,
           typename Entry::MessageList& messages) {
    rootAdaptFunction(source, target, *this, messages);
    while (!entries.empty()) {
      const Entry entry = entries.back();
      entries.pop_back();
      entry.Run(*this, messages);
    }
  }

  // The found flag and a copy of the stored definition (empty when absent or unfinished).
  std::pair<bool, std::shared_ptr<const DataDefinition>> lookup(const AdaptFunction& key) const {
    const auto found = recursionTable.find(key);
    if (found == recursionTable.end()) return {false, nullptr};
    return {true, found->second};
  }

  // Inserts or replaces the table entry of key.
  void record(const AdaptFunction& key, const std::shared_ptr<const DataDefinition>& definition) {
    recursionTable[key] = definition;
  }

  std::deque<Entry, Alloc> entries;
  std::map<AdaptFunction, std::shared_ptr<const DataDefinition>> recursionTable;
  AdaptFunction rootAdaptFunction;
};

}  // namespace N2D_internal

class NativeToDefinitionAdapter {
 public:
  struct SrcType;
  using Entry = BasicAdaptEntry<SrcType, std::shared_ptr<const DataDefinition>*,
                                const std::list<BaseMessage>, N2D_internal::StackMapCnt>;
  using WorkContainer = N2D_internal::StackMapCnt<Entry, std::allocator<Entry>>;
  // The same type as Entry::AdaptFunction, spelled out so that SrcType can hold one.
  using AdaptFunction = void (*)(const SrcType&, std::shared_ptr<const DataDefinition>* const&,
                                 WorkContainer&, const std::list<BaseMessage>&);
  using FieldMap = std::map<std::string, std::shared_ptr<const DataDefinition>>;

  // The bookkeeping that a finishing or resolution entry carries; every other entry
  // carries a default one. Copies share the pointed-to objects, so a pending entry keeps
  // its field map, element slot or reference alive.
  struct SrcType {
    // The element slot of an optional, list or union-case wrapper.
    std::shared_ptr<std::shared_ptr<const DataDefinition>> element;
    // The field definitions of a structure, by wire field name.
    std::shared_ptr<FieldMap> fields;
    // The wire name of the structure to finish.
    std::string name;
    // The structure reference to bind.
    std::shared_ptr<StructRefDefinition> structRef;
    // The adapt function of the structure: its key in the recursion table.
    AdaptFunction key = nullptr;
  };

  // The driver: runs fn with a new work container, then every queued entry. On return the
  // slot that target points to holds the definition of fn's type. messages is never
  // written. An exception of a framework call passes out, with every pending entry freed.
  KESTRO_DEFINITION_DRIVER_API static void Adapt(
      const AdaptFunction& fn, std::shared_ptr<const DataDefinition>* const& target,
      const std::list<BaseMessage>& messages);

  // Runs the driver with the adapt function of T and a message list of its own.
  template <class T>
  static void Adapt(std::shared_ptr<const DataDefinition>* const& target) {
    const std::list<BaseMessage> messages;
    Adapt(AdaptMethod<T>::Get(), target, messages);
  }

  // The adapt function of T. Bound structures and the status enumeration have exported
  // specialisations in the bindings, the framework's types theirs; every other type uses
  // the primary template that the bindings' definitions header defines.
  template <class T>
  struct AdaptMethod;

  template <class D>
  class CompoundHelper;

  // ---- Structures ---------------------------------------------------------------------

  // The adapt function of bound structure T, and its key in the recursion table. Needs
  // TypeInfo<T>::name() and CompoundHelper<StructDefinition>::AddFields<T>.
  template <class T>
  static void AdaptStruct(const SrcType& source,
                          std::shared_ptr<const DataDefinition>* const& target,
                          WorkContainer& container, const std::list<BaseMessage>& messages);

  // Makes the structure definition of the record's name and fields and records it.
  static void FinishStruct(const SrcType& source,
                           std::shared_ptr<const DataDefinition>* const& target,
                           WorkContainer& container, const std::list<BaseMessage>& messages);

  // Binds the record's reference to the finished structure of its key.
  static void ResolveStructRef(const SrcType& source,
                               std::shared_ptr<const DataDefinition>* const& target,
                               WorkContainer& container, const std::list<BaseMessage>& messages);

  // ---- Per-type content, defined by the library that builds definitions -----------------

  template <class T>
  static void AdaptPrimitive(const SrcType& source,
                             std::shared_ptr<const DataDefinition>* const& target,
                             WorkContainer& container, const std::list<BaseMessage>& messages);
  template <class O>
  static void AdaptOptional(const SrcType& source,
                            std::shared_ptr<const DataDefinition>* const& target,
                            WorkContainer& container, const std::list<BaseMessage>& messages);
  template <class L>
  static void AdaptList(const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
                        WorkContainer& container, const std::list<BaseMessage>& messages);
  template <class E>
  static void AdaptUnionCase(const SrcType& source,
                             std::shared_ptr<const DataDefinition>* const& target,
                             WorkContainer& container, const std::list<BaseMessage>& messages);
  template <class M>
  static void AdaptMap(const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
                       WorkContainer& container, const std::list<BaseMessage>& messages);

  static void FinishOptional(const SrcType& source,
                             std::shared_ptr<const DataDefinition>* const& target,
                             WorkContainer& container, const std::list<BaseMessage>& messages);
  static void FinishList(const SrcType& source,
                         std::shared_ptr<const DataDefinition>* const& target,
                         WorkContainer& container, const std::list<BaseMessage>& messages);
  template <class E>
  static void FinishUnionCase(const SrcType& source,
                              std::shared_ptr<const DataDefinition>* const& target,
                              WorkContainer& container, const std::list<BaseMessage>& messages);
  static void FinishMapEntryList(const SrcType& source,
                                 std::shared_ptr<const DataDefinition>* const& target,
                                 WorkContainer& container, const std::list<BaseMessage>& messages);
};

// The framework's generic operation input; exported by the core.
template <>
struct NativeToDefinitionAdapter::AdaptMethod<OperationInput> {
  KESTRO_CORE_EXPORT static AdaptFunction Get();
};

// The builder of one structure's definition, alive for one structure adapt function. Its
// field map is shared with the finishing entry, which reads it after every field entry
// has written its slot; a slot stays at its address since map nodes do not move.
template <>
class NativeToDefinitionAdapter::CompoundHelper<StructDefinition> {
 public:
  explicit CompoundHelper(WorkContainer& workContainer)
      : fields(std::make_shared<FieldMap>()), container(&workContainer) {}
  CompoundHelper(const CompoundHelper&) = delete;
  CompoundHelper& operator=(const CompoundHelper&) = delete;

  // Queues the finishing entry of the structure: it must run after every field entry.
  void PushFinish(const std::string& name, const AdaptFunction& key,
                  std::shared_ptr<const DataDefinition>* const& target) {
    SrcType record;
    record.fields = fields;
    record.name = name;
    record.key = key;
    container->entries.emplace_back(record, &FinishStruct, target);
  }

  // Takes the slot of name in the field map and queues the entry that defines it as F.
  template <class F>
  void AddField(const std::string& name) {
    container->entries.emplace_back(SrcType(), AdaptMethod<F>::Get(), &(*fields)[name]);
  }

  // Calls AddField for every field of T in wire order. Specialised per structure.
  template <class T>
  void AddFields();

  std::shared_ptr<FieldMap> fields;
  WorkContainer* container;
};

template <class T>
void NativeToDefinitionAdapter::AdaptStruct(const SrcType& /*source*/,
                                            std::shared_ptr<const DataDefinition>* const& target,
                                            WorkContainer& container,
                                            const std::list<BaseMessage>& /*messages*/) {
  const AdaptFunction key = &AdaptStruct<T>;
  const std::pair<bool, std::shared_ptr<const DataDefinition>> found = container.lookup(key);
  if (!found.first) {
    container.record(key, nullptr);
    CompoundHelper<StructDefinition> helper(container);
    helper.PushFinish(TypeInfo<T>::name(), key, target);
    helper.AddFields<T>();
    return;
  }
  if (found.second) {
    *target = found.second;
    return;
  }
  // Met inside its own field subtree: stand in a reference, bound once T is finished.
  SrcType record;
  record.structRef = StructRefDefinition::GetInstance(TypeInfo<T>::name());
  record.key = key;
  *target = record.structRef;
  container.entries.emplace_front(record, &ResolveStructRef, nullptr);
}

inline void NativeToDefinitionAdapter::FinishStruct(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
    WorkContainer& container, const std::list<BaseMessage>& /*messages*/) {
  *target = StructDefinition::GetInstance(source.name, *source.fields);
  container.record(source.key, *target);
}

inline void NativeToDefinitionAdapter::ResolveStructRef(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& /*target*/,
    WorkContainer& container, const std::list<BaseMessage>& /*messages*/) {
  source.structRef->targetDefinition(container.lookup(source.key).second);
}

}  // namespace Data
}  // namespace Kestro
