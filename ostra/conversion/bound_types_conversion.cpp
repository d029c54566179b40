/*
 * Binds the Ostra task and session types to the two adapters, so that native objects can be sent
 * as data values and read back. The Get functions choose a structure or enum conversion for each
 * type. For structures, the AddFields specializations then supply the details by joining a table
 * of known names with a VisitFields overload. One VisitFields list serves both directions, so the
 * wire names and their order cannot differ between sending and receiving.
 */
#include "ostra/conversion/bound_types_conversion.hpp"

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

// Each use defines two functions, one per adapter. The body reads the same in both, but
// AdaptStruct is looked up in the adapter that encloses AdaptMethod, so each Get returns the
// function for its own direction. The selector is left unnamed because only its type matters, and
// null is a valid argument.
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
  // Status is an enum and has no fields to visit, so it takes the enum conversion and needs
  // neither a VisitFields overload nor a name table.
  return &AdaptEnum<Status>;
}

ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<Status>::Get(
    const Status* /*selector*/) {
  return &AdaptEnum<Status>;
}

// ---- Field lists -----------------------------------------------------------------------
// Each structure's declared fields in wire order, written once: VisitFields calls
// visit(wire name, member) for each, and both directions walk the same list.

namespace {

// The eleven fields that common info and task info share, in wire order.
template <class S, class Visit>
void VisitCommonFields(S& native, Visit&& visit) {
  // S is a template parameter so that CommonInfo and TaskInfo can share this list by having the
  // same accessor names. A change here alters the wire form of both.
  visit("description", native.description());
  visit("service", native.service());
  visit("operation", native.operation());
  visit("parent", native.parent());
  visit("target", native.target());
  visit("status", native.status());
  visit("cancelable", native.cancelable());
  visit("error", native.error());
  visit("start_time", native.startTime());
  visit("end_time", native.endTime());
  visit("user", native.user());
}

// The object is taken as const even when receiving, so the accessors used in these lists must be
// callable on a const object. ReadFields is also handed the non-const pointer.
template <class Visit>
void VisitFields(const Progress& native, Visit&& visit) {
  visit("total", native.total());
  visit("completed", native.completed());
  visit("message", native.message());
}

template <class Visit>
void VisitFields(const CommonInfo& native, Visit&& visit) {
  // The visitor is passed on as an lvalue, not forwarded, because it is called once per field and
  // must stay usable after the first call.
  VisitCommonFields(native, visit);
}

template <class Visit>
void VisitFields(const TaskInfo& native, Visit&& visit) {
  // Task info puts its own two fields ahead of the eleven shared ones, which gives 13 in wire
  // order. Moving the shared call up would change that order.
  visit("progress", native.progress());
  visit("result", native.result());
  VisitCommonFields(native, visit);
}

template <class Visit>
void VisitFields(const Info& native, Visit&& visit) {
  visit("user", native.user());
  // The wire name is written out by hand and is not derived from the accessor, as created_time and
  // createdTime show; renaming one does not rename the other.
  visit("created_time", native.createdTime());
  visit("last_accessed_time", native.lastAccessedTime());
}

template <class Visit>
void VisitFields(const GetSpec& native, Visit&& visit) {
  visit("return_all", native.returnAll());
  visit("exclude_result", native.excludeResult());
}

template <class Visit>
void VisitFields(const FilterSpec& native, Visit&& visit) {
  // Wire order is not name order. Sorted, these six are operations, services, status, targets,
  // tasks, users, whereas the entries are made from tasks through to users as listed here.
  visit("tasks", native.tasks());
  visit("services", native.services());
  visit("operations", native.operations());
  visit("status", native.status());
  visit("targets", native.targets());
  visit("users", native.users());
}

template <class Visit>
void VisitFields(const GetMethod::Input& native, Visit&& visit) {
  // The method inputs expose plain data members, so the visitor receives the member itself and not
  // the result of an accessor.
  visit("task", native.task);
  visit("spec", native.spec);
}

template <class Visit>
void VisitFields(const ListMethod::Input& native, Visit&& visit) {
  visit("filter_spec", native.filterSpec);
  visit("result_spec", native.resultSpec);
}

template <class Visit>
void VisitFields(const CancelMethod::Input& native, Visit&& visit) {
  visit("task", native.task);
}

}  // namespace

// Sending: the slots made in name order, an entry per declared field in wire order, then
// the extra fields held by the object. Receiving: one merge walk of the sorted known names
// with the received fields (keeping the extra ones), then a reading per declared field in
// wire order. The status fields report their reading into the caller's list like every required
// field.

using SendingHelper = NativeToValueAdapter::CompoundHelper<StructValue>;
using ReceivingHelper = ValueToNativeAdapter::CompoundHelper<StructValue>;

// The lambda copies only the pointer and takes the visitor as auto&&, so SendFields and ReadFields
// can each pass their own kind; overload resolution on *native then picks the field list. The name
// table is separate from that list: a new field has to be added to VisitFields and, in sorted
// position, to the table, because the merge walk uses the table to tell declared fields from extra
// ones.
#define OSTRA_DEFINE_FIELD_ADDERS(T, knownNames)                         \
  template <>                                                            \
  void SendingHelper::AddFields<T>(const T* native) {                    \
    SendFields(names::knownNames, native,                                \
               [native](auto&& visit) { VisitFields(*native, visit); }); \
  }                                                                      \
  template <>                                                            \
  void ReceivingHelper::AddFields<T>(T * native) {                       \
    ReadFields(names::knownNames, native,                                \
               [native](auto&& visit) { VisitFields(*native, visit); }); \
  }

// Each line pairs a type with its name table by hand, and the table must name the same fields that
// the type's VisitFields overload visits.
OSTRA_DEFINE_FIELD_ADDERS(Progress, kProgressFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(CommonInfo, kCommonInfoFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(TaskInfo, kTaskInfoFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(Info, kSessionInfoFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(GetSpec, kGetSpecFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(FilterSpec, kFilterSpecFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(GetMethod::Input, kGetInputFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(ListMethod::Input, kListInputFieldNames)
OSTRA_DEFINE_FIELD_ADDERS(CancelMethod::Input, kCancelInputFieldNames)
#undef OSTRA_DEFINE_FIELD_ADDERS

}  // namespace Data
}  // namespace Kestro
