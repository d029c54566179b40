/*
 * Supplies what the definition adapter needs to know about the bound task, session and tasks
 * structures: a getter for the adapt function and a list of fields. A structure's getter returns
 * AdaptStruct for its type, and the matching AddFields specialisation hands wire names and native
 * types to AddField, where the native type decides the getter used for the field. The address a
 * getter returns also identifies the structure in the recursion table.
 */
#include "ostra/types/definitions.hpp"

namespace Kestro {
namespace Data {

namespace {

namespace Ostra = Com::Tarnwick::Ostra;
namespace Std = Com::Tarnwick::Kestro::Std;
using Helper = NativeToDefinitionAdapter::CompoundHelper<StructDefinition>;
using MessagePtr = std::shared_ptr<const Std::LocalizableMessage>;
using DynamicIdPtr = std::shared_ptr<const Std::DynamicID>;
using StringSet = boost::optional<std::set<std::string>>;

// The eleven fields that common info and task info share, in wire order; Cases is the
// annotation class whose union cases the structure uses.
template <class Cases>
void AddCommonFields(Helper& helper) {
  // A required structure, since a shared pointer takes the getter of what it points to;
  // OptionalPtr and boost::optional are what add an optional layer.
  helper.AddField<MessagePtr>("description");
  helper.AddField<std::string>("service");
  helper.AddField<std::string>("operation");
  helper.AddField<boost::optional<std::string>>("parent");
  helper.AddField<OptionalPtr<const Std::DynamicID>>("target");
  helper.AddField<Ostra::Task::Status>("status");
  helper.AddField<bool>("cancelable");
  // The enumeration stands in for the native type because it selects the case test and the tag
  // enumeration. An annotation class passed as Cases must offer these three names, each registered
  // as a union case.
  helper.AddField<typename Cases::ErrorUnionCases>("error");
  helper.AddField<typename Cases::StartTimeUnionCases>("start_time");
  helper.AddField<typename Cases::EndTimeUnionCases>("end_time");
  helper.AddField<boost::optional<std::string>>("user");
}

}  // namespace

#define OSTRA_DEFINE_STRUCT_GETTER(T)                                                         \
  NativeToDefinitionAdapter::AdaptFunction NativeToDefinitionAdapter::AdaptMethod<T>::Get() { \
    return &AdaptStruct<T>;                                                                   \
  }
OSTRA_DEFINE_STRUCT_GETTER(Ostra::Task::Progress)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::Task::CommonInfo)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::Task::Info)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::SessionSvc::Info)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::TasksSvc::GetSpec)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::TasksSvc::FilterSpec)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::TasksSvc::GetMethod::Input)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::TasksSvc::ListMethod::Input)
OSTRA_DEFINE_STRUCT_GETTER(Ostra::TasksSvc::CancelMethod::Input)
#undef OSTRA_DEFINE_STRUCT_GETTER

NativeToDefinitionAdapter::AdaptFunction
NativeToDefinitionAdapter::AdaptMethod<Ostra::Task::Status>::Get() {
  // The same function as for a string field, so a set of statuses comes out as a list of strings.
  return &AdaptPrimitive<std::string>;
}

template <>
void Helper::AddFields<Ostra::Task::Progress>() {
  AddField<std::int64_t>("total");
  AddField<std::int64_t>("completed");
  AddField<MessagePtr>("message");
}

template <>
void Helper::AddFields<Ostra::Task::CommonInfo>() {
  AddCommonFields<Ostra::Task::CommonInfoAnnotations>(*this);
}

template <>
void Helper::AddFields<Ostra::Task::Info>() {
  using Cases = Ostra::Task::InfoAnnotations;
  AddField<Cases::ProgressUnionCases>("progress");
  AddField<Cases::ResultUnionCases>("result");
  // Makes thirteen fields in all. Passing this structure's own cases ties its error and time
  // fields to the tags of InfoAnnotations, not to those of CommonInfoAnnotations.
  AddCommonFields<Cases>(*this);
}

template <>
void Helper::AddFields<Ostra::SessionSvc::Info>() {
  AddField<std::string>("user");
  AddField<DateTime>("created_time");
  AddField<DateTime>("last_accessed_time");
}

template <>
void Helper::AddFields<Ostra::TasksSvc::GetSpec>() {
  AddField<boost::optional<bool>>("return_all");
  AddField<boost::optional<bool>>("exclude_result");
}

template <>
void Helper::AddFields<Ostra::TasksSvc::FilterSpec>() {
  // Two wrappers nest here: the string is defined first, then the list around it, then the
  // optional around the list.
  AddField<StringSet>("tasks");
  AddField<StringSet>("services");
  AddField<StringSet>("operations");
  AddField<boost::optional<std::set<Ostra::Task::Status>>>("status");
  AddField<boost::optional<std::list<DynamicIdPtr>>>("targets");
  AddField<StringSet>("users");
}

template <>
void Helper::AddFields<Ostra::TasksSvc::GetMethod::Input>() {
  AddField<std::string>("task");
  AddField<OptionalPtr<const Ostra::TasksSvc::GetSpec>>("spec");
}

template <>
void Helper::AddFields<Ostra::TasksSvc::ListMethod::Input>() {
  // Both specs are optional, so an input with neither of them still fits the definition.
  AddField<OptionalPtr<const Ostra::TasksSvc::FilterSpec>>("filter_spec");
  AddField<OptionalPtr<const Ostra::TasksSvc::GetSpec>>("result_spec");
}

template <>
void Helper::AddFields<Ostra::TasksSvc::CancelMethod::Input>() {
  AddField<std::string>("task");
}

}  // namespace Data
}  // namespace Kestro
