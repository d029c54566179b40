// The per-type content of the definition adapter: primitives, optionals, lists and sets,
// the union-case fields of the task structures, the tasks list result, and the exported
// getters and field adders of the bound structures.
//
// The native representation of a field does not change its definition: boost::optional
// of X and OptionalPtr of const X are both an optional of X, std::set and std::list of X
// both a list of X, and a required std::shared_ptr to const X is X itself. The status
// enumeration is a plain string. A union-case field is named by its annotation
// enumeration (for example CommonInfoAnnotations::ErrorUnionCases) rather than by its
// native optional type; it is a union-case definition with no optional around it, whose
// tag field is "status".
//
// The tasks list result is a list of structures named "map-entry" with the fields "key"
// (a string) and "value" (task information); that structure is not kept in the recursion
// table, so each occurrence builds its own.
//
// Include this header wherever the getter of a type without an exported specialisation is
// instantiated.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/enum.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/definitions.hpp>
#include <kestro/std/types.hpp>

#include <kestro/data/adapt_traits.hpp>
#include <kestro/data/definition_adapter.hpp>
#include "ostra/types/ostra_export.hpp"
#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/annotations.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"
#include "ostra/types/union_case.hpp"

namespace Kestro {
namespace Data {

namespace detail {

// What a union-case enumeration E stands for: the element type of the field, the case
// test, and the union tag enumeration of the same annotation class.
template <class E>
struct DefinitionUnionCase : std::false_type {};

template <class Element, class Tags, class Test>
struct DefinitionUnionCaseOf : std::true_type {
  using ElementType = Element;
  using TagsType = Tags;
  using TestType = Test;
};

#define OSTRA_DEFINITION_UNION_CASE(Annotations, E, Element, Test)                         \
  template <>                                                                              \
  struct DefinitionUnionCase<Com::Tarnwick::Ostra::Task::Annotations::E>                   \
      : DefinitionUnionCaseOf<Element, Com::Tarnwick::Ostra::Task::Annotations::UnionTags, \
                              Test<Com::Tarnwick::Ostra::Task::Annotations::E>> {};
OSTRA_DEFINITION_UNION_CASE(CommonInfoAnnotations, ErrorUnionCases, DynamicError,
                            OptUnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(CommonInfoAnnotations, StartTimeUnionCases, DateTime,
                            UnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(CommonInfoAnnotations, EndTimeUnionCases, DateTime,
                            UnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(InfoAnnotations, ProgressUnionCases,
                            Com::Tarnwick::Ostra::Task::Progress, UnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(InfoAnnotations, ResultUnionCases, Opaque, OptUnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(InfoAnnotations, ErrorUnionCases, DynamicError,
                            OptUnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(InfoAnnotations, StartTimeUnionCases, DateTime, UnionCaseAnyEnumValue)
OSTRA_DEFINITION_UNION_CASE(InfoAnnotations, EndTimeUnionCases, DateTime, UnionCaseAnyEnumValue)
#undef OSTRA_DEFINITION_UNION_CASE

constexpr const char* kMapEntryDefinitionName = "map-entry";

// The common steps of the wrappers: a new element slot shared with the finishing entry,
// which is pushed first so that it runs after the element's whole subtree.
inline void PushWrapper(const NativeToDefinitionAdapter::SrcType& source,
                        std::shared_ptr<const DataDefinition>* const& target,
                        NativeToDefinitionAdapter::WorkContainer& container,
                        NativeToDefinitionAdapter::AdaptFunction finish,
                        NativeToDefinitionAdapter::AdaptFunction element) {
  NativeToDefinitionAdapter::SrcType record;
  record.element = std::make_shared<std::shared_ptr<const DataDefinition>>();
  std::shared_ptr<const DataDefinition>* const elementTarget = record.element.get();
  container.entries.emplace_back(record, finish, target);
  container.entries.emplace_back(source, element, elementTarget);
}

}  // namespace detail

// The getter of every type without a specialisation of its own.
template <class T>
struct NativeToDefinitionAdapter::AdaptMethod {
  static AdaptFunction Get() {
    if constexpr (detail::DefinitionUnionCase<T>::value) {
      return &AdaptUnionCase<T>;
    } else if constexpr (detail::OptionalTraits<T>::value) {
      return &AdaptOptional<T>;
    } else if constexpr (detail::IsList<T>::value || detail::IsSet<T>::value) {
      return &AdaptList<T>;
    } else if constexpr (detail::IsMap<T>::value) {
      return &AdaptMap<T>;
    } else if constexpr (detail::SharedPtrTraits<T>::value) {
      return AdaptMethod<typename detail::SharedPtrTraits<T>::Pointee>::Get();
    } else if constexpr (detail::IsPrimitive<T>::value || detail::IsOpaque<T>::value) {
      return &AdaptPrimitive<T>;
    } else {
      static_assert(detail::AlwaysFalse<T>::value,
                    "no definition for this type: declare its AdaptMethod specialisation");
    }
  }
};

#define OSTRA_DECLARE_DEFINITION_GETTER(T)           \
  template <>                                        \
  struct NativeToDefinitionAdapter::AdaptMethod<T> { \
    OSTRA_EXPORT static AdaptFunction Get();         \
  };
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::Task::Progress)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::Task::CommonInfo)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::Task::Info)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::SessionSvc::Info)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::TasksSvc::GetSpec)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::TasksSvc::FilterSpec)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input)
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input)
// A plain string: its getter is AdaptPrimitive<std::string>.
OSTRA_DECLARE_DEFINITION_GETTER(Com::Tarnwick::Ostra::Task::Status)
#undef OSTRA_DECLARE_DEFINITION_GETTER

#define OSTRA_DECLARE_DEFINITION_FIELDS(T) \
  template <>                              \
  OSTRA_EXPORT void NativeToDefinitionAdapter::CompoundHelper<StructDefinition>::AddFields<T>();
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::Task::Progress)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::Task::CommonInfo)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::Task::Info)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::SessionSvc::Info)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::TasksSvc::GetSpec)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::TasksSvc::FilterSpec)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input)
OSTRA_DECLARE_DEFINITION_FIELDS(Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input)
#undef OSTRA_DECLARE_DEFINITION_FIELDS

template <class T>
void NativeToDefinitionAdapter::AdaptPrimitive(const SrcType& /*source*/,
                                               std::shared_ptr<const DataDefinition>* const& target,
                                               WorkContainer& /*container*/,
                                               const std::list<BaseMessage>& /*messages*/) {
  *target = DataDefinition::Create<T>();
}

template <class O>
void NativeToDefinitionAdapter::AdaptOptional(const SrcType& source,
                                              std::shared_ptr<const DataDefinition>* const& target,
                                              WorkContainer& container,
                                              const std::list<BaseMessage>& /*messages*/) {
  detail::PushWrapper(source, target, container, &FinishOptional,
                      AdaptMethod<typename detail::OptionalTraits<O>::Payload>::Get());
}

template <class L>
void NativeToDefinitionAdapter::AdaptList(const SrcType& source,
                                          std::shared_ptr<const DataDefinition>* const& target,
                                          WorkContainer& container,
                                          const std::list<BaseMessage>& /*messages*/) {
  detail::PushWrapper(source, target, container, &FinishList,
                      AdaptMethod<typename L::value_type>::Get());
}

template <class E>
void NativeToDefinitionAdapter::AdaptUnionCase(const SrcType& source,
                                               std::shared_ptr<const DataDefinition>* const& target,
                                               WorkContainer& container,
                                               const std::list<BaseMessage>& /*messages*/) {
  detail::PushWrapper(source, target, container, &FinishUnionCase<E>,
                      AdaptMethod<typename detail::DefinitionUnionCase<E>::ElementType>::Get());
}

template <class M>
void NativeToDefinitionAdapter::AdaptMap(const SrcType& /*source*/,
                                         std::shared_ptr<const DataDefinition>* const& target,
                                         WorkContainer& container,
                                         const std::list<BaseMessage>& /*messages*/) {
  SrcType record;
  record.fields = std::make_shared<FieldMap>();
  FieldMap& fields = *record.fields;
  container.entries.emplace_back(record, &FinishMapEntryList, target);
  container.entries.emplace_back(SrcType(), AdaptMethod<typename M::key_type>::Get(),
                                 &fields["key"]);
  container.entries.emplace_back(SrcType(), AdaptMethod<typename M::mapped_type>::Get(),
                                 &fields["value"]);
}

inline void NativeToDefinitionAdapter::FinishOptional(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
    WorkContainer& /*container*/, const std::list<BaseMessage>& /*messages*/) {
  *target = OptionalDefinition::GetInstance(*source.element);
}

inline void NativeToDefinitionAdapter::FinishList(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
    WorkContainer& /*container*/, const std::list<BaseMessage>& /*messages*/) {
  *target = ListDefinition::GetInstance(*source.element);
}

template <class E>
void NativeToDefinitionAdapter::FinishUnionCase(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
    WorkContainer& /*container*/, const std::list<BaseMessage>& /*messages*/) {
  using Traits = detail::DefinitionUnionCase<E>;
  using Tags = typename Traits::TagsType;
  const UnionCaseDefinition::CaseTest caseTest = typename Traits::TestType();
  const std::string tagField = ::Kestro::enumToString<Tags>(Tags(Tags::status));
  *target = UnionCaseDefinition::GetInstance(*source.element, tagField, caseTest);
}

inline void NativeToDefinitionAdapter::FinishMapEntryList(
    const SrcType& source, std::shared_ptr<const DataDefinition>* const& target,
    WorkContainer& /*container*/, const std::list<BaseMessage>& /*messages*/) {
  const std::shared_ptr<const DataDefinition> entry =
      StructDefinition::GetInstance(detail::kMapEntryDefinitionName, *source.fields);
  *target = ListDefinition::GetInstance(entry);
}

}  // namespace Data
}  // namespace Kestro
