/*
 * Converts the task and session structures, the tasks method inputs and the task status between
 * native objects and dynamic values, in both directions. A getter only hands out the address of a
 * conversion function, AdaptStruct for a structure and AdaptEnum for the status. The AddFields
 * specializations pair wire names with native members, one list for sending and one for receiving
 * per structure. The two lists of a type must agree in names and members, or what one end sends
 * would not read back the same at the other.
 */
#include "conversion/bound_types_conversion.hpp"

namespace Kestro {
namespace Data {

namespace {

using Com::Tarnwick::Ostra::SessionSvc::Info;
using Com::Tarnwick::Ostra::Task::CommonInfo;
using Com::Tarnwick::Ostra::Task::Progress;
using Com::Tarnwick::Ostra::Task::Status;
using Com::Tarnwick::Ostra::TasksSvc::CancelMethod;
using Com::Tarnwick::Ostra::TasksSvc::FilterSpec;
using Com::Tarnwick::Ostra::TasksSvc::GetMethod;
using Com::Tarnwick::Ostra::TasksSvc::GetSpec;
using Com::Tarnwick::Ostra::TasksSvc::ListMethod;
using TaskInfo = Com::Tarnwick::Ostra::Task::Info;
using detail::MutableMember;
namespace names = Com::Tarnwick::Ostra::detail;

}  // namespace

// ---- Getters ---------------------------------------------------------------------------

#define OSTRA_DEFINE_STRUCTURE_GETTERS(T)                                        \
  NativeToValueAdapter::AdaptFunction NativeToValueAdapter::AdaptMethod<T>::Get( \
      const T* /*selector*/) {                                                   \
    return &AdaptStruct<T>;                                                      \
  }                                                                              \
  ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<T>::Get( \
      const T* /*selector*/) {                                                   \
    return &AdaptStruct<T>;                                                      \
  }

// Each use defines two functions, one per direction. They are members of explicit specializations
// of AdaptMethod, which is why the macro writes no template<> before them. The selector argument
// serves only to pick the type and is not read. A further structure needs a line here and an
// AddFields specialization in both sections below.
OSTRA_DEFINE_STRUCTURE_GETTERS(Progress)
OSTRA_DEFINE_STRUCTURE_GETTERS(CommonInfo)
OSTRA_DEFINE_STRUCTURE_GETTERS(TaskInfo)
OSTRA_DEFINE_STRUCTURE_GETTERS(Info)
OSTRA_DEFINE_STRUCTURE_GETTERS(GetSpec)
OSTRA_DEFINE_STRUCTURE_GETTERS(FilterSpec)
OSTRA_DEFINE_STRUCTURE_GETTERS(GetMethod::Input)
OSTRA_DEFINE_STRUCTURE_GETTERS(ListMethod::Input)
OSTRA_DEFINE_STRUCTURE_GETTERS(CancelMethod::Input)
#undef OSTRA_DEFINE_STRUCTURE_GETTERS

NativeToValueAdapter::AdaptFunction NativeToValueAdapter::AdaptMethod<Status>::Get(
    const Status* /*selector*/) {
  // An enumeration has no members to list, so Status goes through AdaptEnum and has no AddFields
  // specialization below.
  return &AdaptEnum<Status>;
}

// The receiving counterpart; both directions must treat Status as an enumeration for a sent status
// to be readable.
ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<Status>::Get(
    const Status* /*selector*/) {
  return &AdaptEnum<Status>;
}

// ---- Field lists, sending --------------------------------------------------------------
// Declared fields in wire order, then the extra fields held by the object.

using SendingHelper = NativeToValueAdapter::CompoundHelper<StructValue>;

// The list takes the address of what each accessor returns, so the accessors have to return
// references; the address of a temporary would not compile. A progress built from 100, 40 and a
// message goes out as total 100, completed 40 and then the message.
template <>
void SendingHelper::AddFields<Progress>(const Progress* native) {
  AddField("total", &native->total());
  AddField("completed", &native->completed());
  AddField("message", &native->message());
  CopyUnknownFields(native);
}

// These eleven names come again, in the same order, in the list of TaskInfo. A field added to or
// renamed in the common part therefore has to change in four lists: sending and receiving, for
// CommonInfo and for TaskInfo.
template <>
void SendingHelper::AddFields<CommonInfo>(const CommonInfo* native) {
  AddField("description", &native->description());
  AddField("service", &native->service());
  AddField("operation", &native->operation());
  AddField("parent", &native->parent());
  AddField("target", &native->target());
  AddField("status", &native->status());
  AddField("cancelable", &native->cancelable());
  AddField("error", &native->error());
  AddField("start_time", &native->startTime());
  AddField("end_time", &native->endTime());
  AddField("user", &native->user());
  CopyUnknownFields(native);
}

// The two members that CommonInfo lacks, progress and result, come first, and the eleven common
// ones follow. The common fields are written out again here; nothing is delegated to the
// CommonInfo list.
template <>
void SendingHelper::AddFields<TaskInfo>(const TaskInfo* native) {
  AddField("progress", &native->progress());
  AddField("result", &native->result());
  AddField("description", &native->description());
  AddField("service", &native->service());
  AddField("operation", &native->operation());
  AddField("parent", &native->parent());
  AddField("target", &native->target());
  AddField("status", &native->status());
  AddField("cancelable", &native->cancelable());
  AddField("error", &native->error());
  AddField("start_time", &native->startTime());
  AddField("end_time", &native->endTime());
  AddField("user", &native->user());
  CopyUnknownFields(native);
}

// Info without a prefix is the session structure in this namespace; the task structure of the same
// name goes by the alias TaskInfo.
template <>
void SendingHelper::AddFields<Info>(const Info* native) {
  AddField("user", &native->user());
  AddField("created_time", &native->createdTime());
  AddField("last_accessed_time", &native->lastAccessedTime());
  CopyUnknownFields(native);
}

template <>
void SendingHelper::AddFields<GetSpec>(const GetSpec* native) {
  AddField("return_all", &native->returnAll());
  AddField("exclude_result", &native->excludeResult());
  CopyUnknownFields(native);
}

template <>
void SendingHelper::AddFields<FilterSpec>(const FilterSpec* native) {
  AddField("tasks", &native->tasks());
  AddField("services", &native->services());
  AddField("operations", &native->operations());
  // Unlike the status of a task, this one is a set of statuses and may be absent, although its
  // wire name is the same singular word.
  AddField("status", &native->status());
  AddField("targets", &native->targets());
  AddField("users", &native->users());
  CopyUnknownFields(native);
}

// The method inputs are plain records with public members, so the addresses are taken directly,
// without accessors.
template <>
void SendingHelper::AddFields<GetMethod::Input>(const GetMethod::Input* native) {
  AddField("task", &native->task);
  AddField("spec", &native->spec);
  CopyUnknownFields(native);
}

// Both members are specs, and their wire names alone tell them apart: filter_spec chooses the
// tasks, result_spec is the GetSpec for the answer.
template <>
void SendingHelper::AddFields<ListMethod::Input>(const ListMethod::Input* native) {
  AddField("filter_spec", &native->filterSpec);
  AddField("result_spec", &native->resultSpec);
  CopyUnknownFields(native);
}

template <>
void SendingHelper::AddFields<CancelMethod::Input>(const CancelMethod::Input* native) {
  AddField("task", &native->task);
  CopyUnknownFields(native);
}

// ---- Field lists, receiving ------------------------------------------------------------
// Declared fields in wire order, then the extra-field pass over the sorted known names.
// The status fields report their reading into the caller's list like every required
// field.

using ReceivingHelper = ValueToNativeAdapter::CompoundHelper<StructValue>;

// MutableMember takes the place of the & in the sending lists, because here the member behind the
// accessor is written and not read.
template <>
void ReceivingHelper::AddFields<Progress>(Progress* native) {
  AddField("total", MutableMember(native->total()));
  AddField("completed", MutableMember(native->completed()));
  AddField("message", MutableMember(native->message()));
  // The table has to name the same fields as the AddField calls above it. A declared field left
  // out of the table would be taken for an extra one, so the table changes together with the list.
  CollectUnknownFields(names::kProgressFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<CommonInfo>(CommonInfo* native) {
  AddField("description", MutableMember(native->description()));
  AddField("service", MutableMember(native->service()));
  AddField("operation", MutableMember(native->operation()));
  AddField("parent", MutableMember(native->parent()));
  AddField("target", MutableMember(native->target()));
  // The helper's messages pointer is dereferenced here, so it must point to a list by the time
  // this runs. The other fields of this structure use the form with two arguments.
  AddField("status", MutableMember(native->status()), *messages);
  AddField("cancelable", MutableMember(native->cancelable()));
  AddField("error", MutableMember(native->error()));
  AddField("start_time", MutableMember(native->startTime()));
  AddField("end_time", MutableMember(native->endTime()));
  AddField("user", MutableMember(native->user()));
  CollectUnknownFields(names::kCommonInfoFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<TaskInfo>(TaskInfo* native) {
  AddField("progress", MutableMember(native->progress()));
  AddField("result", MutableMember(native->result()));
  AddField("description", MutableMember(native->description()));
  AddField("service", MutableMember(native->service()));
  AddField("operation", MutableMember(native->operation()));
  AddField("parent", MutableMember(native->parent()));
  AddField("target", MutableMember(native->target()));
  // Passes the list explicitly as CommonInfo does; the two status lines should stay alike, since
  // both structures read the same Status type.
  AddField("status", MutableMember(native->status()), *messages);
  AddField("cancelable", MutableMember(native->cancelable()));
  AddField("error", MutableMember(native->error()));
  AddField("start_time", MutableMember(native->startTime()));
  AddField("end_time", MutableMember(native->endTime()));
  AddField("user", MutableMember(native->user()));
  CollectUnknownFields(names::kTaskInfoFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<Info>(Info* native) {
  AddField("user", MutableMember(native->user()));
  AddField("created_time", MutableMember(native->createdTime()));
  AddField("last_accessed_time", MutableMember(native->lastAccessedTime()));
  CollectUnknownFields(names::kSessionInfoFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<GetSpec>(GetSpec* native) {
  AddField("return_all", MutableMember(native->returnAll()));
  AddField("exclude_result", MutableMember(native->excludeResult()));
  CollectUnknownFields(names::kGetSpecFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<FilterSpec>(FilterSpec* native) {
  AddField("tasks", MutableMember(native->tasks()));
  AddField("services", MutableMember(native->services()));
  AddField("operations", MutableMember(native->operations()));
  // The filter's status is optional, so it is read with two arguments, unlike the required status
  // of a task.
  AddField("status", MutableMember(native->status()));
  AddField("targets", MutableMember(native->targets()));
  AddField("users", MutableMember(native->users()));
  CollectUnknownFields(names::kFilterSpecFieldNames, native);
}

// The record's members are public and not const, so their plain addresses will do and
// MutableMember is not needed.
template <>
void ReceivingHelper::AddFields<GetMethod::Input>(GetMethod::Input* native) {
  AddField("task", &native->task);
  AddField("spec", &native->spec);
  CollectUnknownFields(names::kGetInputFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<ListMethod::Input>(ListMethod::Input* native) {
  AddField("filter_spec", &native->filterSpec);
  AddField("result_spec", &native->resultSpec);
  CollectUnknownFields(names::kListInputFieldNames, native);
}

template <>
void ReceivingHelper::AddFields<CancelMethod::Input>(CancelMethod::Input* native) {
  AddField("task", &native->task);
  CollectUnknownFields(names::kCancelInputFieldNames, native);
}

}  // namespace Data
}  // namespace Kestro
