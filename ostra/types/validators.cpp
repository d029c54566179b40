#include "ostra/types/validators.hpp"

#include <cstddef>
#include <cstdint>

#include <kestro/data/extra_fields.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/std/types.hpp>

namespace Kestro {
namespace Data {

namespace detail {
namespace {

using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Com::Tarnwick::Ostra::Task::Status;

constexpr char kIsSet[] = "kestro.data.union.invalid.case.state.isset.short";
constexpr char kIsNotSet[] = "kestro.data.union.invalid.case.state.isnotset.short";

// RUNNING to FAILED: the task has started, so it has a start time and a progress. Values
// outside the table (above _UNKNOWN) count as not started.
bool HasStarted(std::int32_t status) {
  return status >= Status::RUNNING && status <= Status::FAILED;
}

bool HasEnded(std::int32_t status) {
  return status == Status::SUCCEEDED || status == Status::FAILED;
}

// Under kRejectUnknownFields a value that received an undeclared field carrying a value
// is invalid, and its member rules are not looked at. An undeclared field without a value
// does not spare the value its member rules.
template <class T, std::size_t N>
bool PassesExtraFieldCheck(const T& value, Validator::Policy policy, const char (&qualifiedName)[N],
                           std::list<BaseMessage>& messages) {
  if (policy != Validator::kRejectUnknownFields) return true;
  return CheckExtraFields(UnknownFieldsAccess::Of(value), qualifiedName, messages);
}

// The one message of this library that is not appended: it heads the list, so that the
// caller reads which method's input failed before the details.
template <std::size_t N>
bool RejectInput(const char (&methodName)[N], std::list<BaseMessage>& messages) {
  messages.push_front(Message<CoreTag>("kestro.invoke.invalid.input", methodName));
  return false;
}

// Reports a member whose set state does not fit the status. Always false.
template <std::size_t W, std::size_t M>
bool RejectCase(const char* id, const char (&wireName)[W], const char (&member)[M],
                std::list<BaseMessage>& messages) {
  messages.push_back(Message<CoreTag>(id, wireName, member));
  return false;
}

// A member that must be set exactly when the status is one of its cases.
template <class Member, std::size_t W, std::size_t M>
bool FitsCase(const Member& member, bool statusAllows, const char (&wireName)[W],
              const char (&memberName)[M], std::list<BaseMessage>& messages) {
  const bool set = static_cast<bool>(member);
  if (statusAllows && !set) return RejectCase(kIsNotSet, wireName, memberName, messages);
  if (!statusAllows && set) return RejectCase(kIsSet, wireName, memberName, messages);
  return true;
}

// The rules that common info and task info share; T has their description, status,
// error, startTime and endTime members.
template <class T, std::size_t W>
bool PassesCommonRules(const T& value, const char (&wireName)[W], Validator::Policy policy,
                       std::list<BaseMessage>& messages) {
  if (!value.description()) return false;
  if (!Validator::isValid<LocalizableMessage>(*value.description(), policy, messages)) {
    return false;
  }
  const std::int32_t status = value.status().value();
  if (status == Status::_UNKNOWN) {
    messages.push_back(Message<CoreTag>("kestro.data.union.missing.tag.field", "status"));
    return false;
  }
  if (status != Status::FAILED && value.error()) {
    return RejectCase(kIsSet, wireName, "error", messages);
  }
  return FitsCase(value.startTime(), HasStarted(status), wireName, "startTime", messages) &&
         FitsCase(value.endTime(), HasEnded(status), wireName, "endTime", messages);
}

}  // namespace
}  // namespace detail

using Com::Tarnwick::Kestro::Std::LocalizableMessage;
namespace Task = Com::Tarnwick::Ostra::Task;
namespace SessionSvc = Com::Tarnwick::Ostra::SessionSvc;
namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;

template <>
bool Validator::isValid<Task::Progress>(const Task::Progress& value, Policy policy,
                                        std::list<BaseMessage>& messages) {
  if (!detail::PassesExtraFieldCheck(value, policy, "::Com::Tarnwick::Ostra::Task::Progress",
                                     messages)) {
    return false;
  }
  if (!value.message()) return false;
  return isValid<LocalizableMessage>(*value.message(), policy, messages);
}

template <>
bool Validator::isValid<Task::CommonInfo>(const Task::CommonInfo& value, Policy policy,
                                          std::list<BaseMessage>& messages) {
  if (!detail::PassesExtraFieldCheck(value, policy, "::Com::Tarnwick::Ostra::Task::CommonInfo",
                                     messages)) {
    return false;
  }
  return detail::PassesCommonRules(value, "com.tarnwick.ostra.task.common_info", policy, messages);
}

template <>
bool Validator::isValid<Task::Info>(const Task::Info& value, Policy policy,
                                    std::list<BaseMessage>& messages) {
  if (!detail::PassesExtraFieldCheck(value, policy, "::Com::Tarnwick::Ostra::Task::Info",
                                     messages)) {
    return false;
  }
  constexpr char kWireName[] = "com.tarnwick.ostra.task.info";
  const std::int32_t status = value.status().value();
  const bool started = detail::HasStarted(status);
  if (!detail::FitsCase(value.progress(), started, kWireName, "progress", messages)) {
    return false;
  }
  // A started task may or may not have a result yet.
  if (!started && value.result()) {
    return detail::RejectCase(detail::kIsSet, kWireName, "result", messages);
  }
  return detail::PassesCommonRules(value, kWireName, policy, messages);
}

template <>
bool Validator::isValid<SessionSvc::Info>(const SessionSvc::Info& value, Policy policy,
                                          std::list<BaseMessage>& messages) {
  return detail::PassesExtraFieldCheck(value, policy, "::Com::Tarnwick::Ostra::SessionSvc::Info",
                                       messages);
}

template <>
bool Validator::isValid<TasksSvc::GetSpec>(const TasksSvc::GetSpec& value, Policy policy,
                                           std::list<BaseMessage>& messages) {
  return detail::PassesExtraFieldCheck(value, policy, "::Com::Tarnwick::Ostra::TasksSvc::GetSpec",
                                       messages);
}

template <>
bool Validator::isValid<TasksSvc::FilterSpec>(const TasksSvc::FilterSpec& value, Policy policy,
                                              std::list<BaseMessage>& messages) {
  return detail::PassesExtraFieldCheck(value, policy,
                                       "::Com::Tarnwick::Ostra::TasksSvc::FilterSpec", messages);
}

template <>
bool Validator::isValid<TasksSvc::GetMethod::Input>(const TasksSvc::GetMethod::Input& value,
                                                    Policy policy,
                                                    std::list<BaseMessage>& messages) {
  constexpr char kMethod[] = "::Com::Tarnwick::Ostra::TasksSvc::Get";
  if (!detail::PassesExtraFieldCheck(
          value, policy, "::Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input", messages)) {
    return detail::RejectInput(kMethod, messages);
  }
  if (value.spec && !isValid<TasksSvc::GetSpec>(*value.spec, policy, messages)) {
    return detail::RejectInput(kMethod, messages);
  }
  return true;
}

template <>
bool Validator::isValid<TasksSvc::ListMethod::Input>(const TasksSvc::ListMethod::Input& value,
                                                     Policy policy,
                                                     std::list<BaseMessage>& messages) {
  constexpr char kMethod[] = "::Com::Tarnwick::Ostra::TasksSvc::List";
  if (!detail::PassesExtraFieldCheck(
          value, policy, "::Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input", messages)) {
    return detail::RejectInput(kMethod, messages);
  }
  if (value.filterSpec && !isValid<TasksSvc::FilterSpec>(*value.filterSpec, policy, messages)) {
    return detail::RejectInput(kMethod, messages);
  }
  if (value.resultSpec && !isValid<TasksSvc::GetSpec>(*value.resultSpec, policy, messages)) {
    return detail::RejectInput(kMethod, messages);
  }
  return true;
}

template <>
bool Validator::isValid<TasksSvc::CancelMethod::Input>(const TasksSvc::CancelMethod::Input& value,
                                                       Policy policy,
                                                       std::list<BaseMessage>& messages) {
  if (!detail::PassesExtraFieldCheck(
          value, policy, "::Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input", messages)) {
    return detail::RejectInput("::Com::Tarnwick::Ostra::TasksSvc::Cancel", messages);
  }
  return true;
}

}  // namespace Data
}  // namespace Kestro
