// The validators of the bound task, session and tasks structures and of the tasks method
// input records: what a data definition cannot express, namely fields received without
// being declared, the union rules that tie the optional members of the task structures to
// their status, required pointers, and nested specifications.
//
// Every validator reads the value only, appends the reasons of a failure to the caller's
// list and returns false; nothing already in the list is removed. Under
// Validator::kRejectUnknownFields the undeclared fields are checked first: when one of
// them carries a value the validation ends there, otherwise the member rules follow as
// under any other policy. The input records report a failure with
// "kestro.invoke.invalid.input" placed at the front of the list, before every record
// already in it; all other messages are appended. Nested validations get the caller's
// policy unchanged. Safe on any thread.
#pragma once

#include <list>

#include <kestro/data/validator.hpp>
#include <kestro/messages/message.hpp>

#include "ostra/types/ostra_export.hpp"
#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"

namespace Kestro {
namespace Data {

// A null message is invalid without a message of its own; a set one must pass its own
// validator.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::Task::Progress>(
    const Com::Tarnwick::Ostra::Task::Progress& value, Policy policy,
    std::list<BaseMessage>& messages);

// The description is required and must pass its own validator; the status must be a
// known one, and error, start time and end time must be set exactly as it allows. The
// first rule that fails ends the validation.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::Task::CommonInfo>(
    const Com::Tarnwick::Ostra::Task::CommonInfo& value, Policy policy,
    std::list<BaseMessage>& messages);

// Progress and result are checked against the status first, then the rules of common
// info. The progress itself is not validated.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::Task::Info>(
    const Com::Tarnwick::Ostra::Task::Info& value, Policy policy, std::list<BaseMessage>& messages);

// The three below have no member rules: only undeclared fields can make them invalid.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::SessionSvc::Info>(
    const Com::Tarnwick::Ostra::SessionSvc::Info& value, Policy policy,
    std::list<BaseMessage>& messages);

template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::TasksSvc::GetSpec>(
    const Com::Tarnwick::Ostra::TasksSvc::GetSpec& value, Policy policy,
    std::list<BaseMessage>& messages);

template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::TasksSvc::FilterSpec>(
    const Com::Tarnwick::Ostra::TasksSvc::FilterSpec& value, Policy policy,
    std::list<BaseMessage>& messages);

// A set specification must pass its own validator. On failure the method name goes at
// the front of the list ("kestro.invoke.invalid.input"), once.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input>(
    const Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input& value, Policy policy,
    std::list<BaseMessage>& messages);

// The filter specification is validated before the result specification; the first that
// fails ends the validation.
template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input>(
    const Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input& value, Policy policy,
    std::list<BaseMessage>& messages);

template <>
OSTRA_EXPORT bool Validator::isValid<Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input>(
    const Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input& value, Policy policy,
    std::list<BaseMessage>& messages);

}  // namespace Data
}  // namespace Kestro
