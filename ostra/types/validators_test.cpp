/*
 * Runs the validators over small hand-built structures and compares the complete list of messages,
 * so that content, order and number are all checked at once. Helpers render expected and received
 * records into the same text form, and builders set the status, the optional members and the
 * undeclared fields a case asks for. The member rules are tested first, then undeclared fields
 * across the bound types, then the input records, whose failing specifications are made to fail
 * through undeclared fields. Several tests seed the list with a record named "earlier", which
 * shows what is placed before existing records and what after them.
 */
#include "ostra/types/validators.hpp"

#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using ::Kestro::BaseMessage;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::OptionalValue;
using ::Kestro::Data::StructValue;
using ::Kestro::Data::UnknownFieldsAccess;
using ::Kestro::Data::Validator;
namespace Task = Com::Tarnwick::Ostra::Task;
namespace SessionSvc = Com::Tarnwick::Ostra::SessionSvc;
namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;

using Policy = Validator::Policy;
constexpr Policy kReject = Validator::kRejectUnknownFields;
constexpr Policy kDefault = Validator::kDefault;

// The first id reports a member that is set although the status forbids it, the second a member
// that is absent although the status requires it. Both take the wire name of the structure and the
// member name: a pending task with an end time gives the first id with
// "com.tarnwick.ostra.task.common_info" and "endTime".
constexpr char kIsSetId[] = "kestro.data.union.invalid.case.state.isset.short";
constexpr char kIsNotSetId[] = "kestro.data.union.invalid.case.state.isnotset.short";
constexpr char kCommonWire[] = "com.tarnwick.ostra.task.common_info";
// Expected for every union rule that fails while an Info is validated, also for error, startTime
// and endTime, which CommonInfo has too. The same missing start time is therefore reported under a
// different wire name depending on the structure passed in.
constexpr char kInfoWire[] = "com.tarnwick.ostra.task.info";

// Joins with ", " between arguments: id "x" with "a" and "b" becomes "x(a, b)", and without
// arguments "x()". An empty argument still gets its separator, so the number of arguments stays
// visible in the text.
std::string Join(const std::string& id, const std::list<std::string>& args) {
  std::string text = id + "(";
  bool first = true;
  for (const std::string& arg : args) {
    if (!first) text += ", ";
    text += arg;
    first = false;
  }
  return text + ")";
}

// A record as "id(arg, arg)", so that a whole list compares in one expectation.
std::string Msg(const std::string& id, std::initializer_list<std::string> args) {
  return Join(id, std::list<std::string>(args));
}

// Keeps the order of the list and leaves out defaultMessage, so comparisons made through it say
// nothing about the formatted text. UnionMessagesAreFormattedAndAppended checks that text for one
// message.
std::vector<std::string> Render(const std::list<BaseMessage>& messages) {
  std::vector<std::string> rendered;
  for (const BaseMessage& message : messages) rendered.push_back(Join(message.id, message.args));
  return rendered;
}

std::string IsSet(const char* wire, const char* member) { return Msg(kIsSetId, {wire, member}); }
std::string IsNotSet(const char* wire, const char* member) {
  return Msg(kIsNotSetId, {wire, member});
}
// These strings are built during dynamic initialization, in the order they are defined. The case
// tables that copy them are local to their tests and so are filled later, when the test runs; a
// table moved to namespace scope would have to stay below them. The missing tag record names the
// status field but not the structure, so it reads the same for CommonInfo and Info.
const std::string kMissingTag = Msg("kestro.data.union.missing.tag.field", {"status"});
const std::string kEmptyId = Msg("kestro.std.localizable.message.empty.id", {});
const std::string kEarlier = Msg("earlier", {});

// Undeclared fields are reported under the qualified C++ name of the structure, unlike the union
// rules, which use the wire name. The third argument is expected to be empty, so the text for
// field "a" ends in "a, )".
std::string Extra(const char* qualifiedName, const char* field) {
  return Msg("kestro.data.compound.field.extra", {qualifiedName, field, ""});
}
// The argument is the name of the method, such as "::Com::Tarnwick::Ostra::TasksSvc::Get", and not
// that of its input record, which ends in "GetMethod::Input".
std::string InvalidInput(const char* method) {
  return Msg("kestro.invoke.invalid.input", {method});
}

// The three outcomes a required message can have: kNull fails without adding a record, kInvalid
// fails with kEmptyId, kValid passes. It serves the description of a task as well as the message
// of a Progress.
enum class Desc { kNull, kInvalid, kValid };

// The validator of a localizable message fails on an empty identifier.
std::shared_ptr<const LocalizableMessage> MakeMessage(Desc kind) {
  switch (kind) {
    case Desc::kNull:
      return nullptr;
    case Desc::kInvalid:
      return std::make_shared<const LocalizableMessage>("", "Copying", std::list<std::string>{});
    // Leaves the switch for the return below it, so that the function ends in a return on every
    // path.
    case Desc::kValid:
      break;
  }
  return std::make_shared<const LocalizableMessage>("ostra.test.copy", "Copying",
                                                    std::list<std::string>{});
}

// A set optional is the kind of field value that makes an undeclared field count under
// kRejectUnknownFields. What matters is that it is set, not what it holds: the "v" does not appear
// in the expected messages.
DataValuePtr SetOptional() {
  auto optional = OptionalValue::GetInstance();
  optional->value(::Kestro::Data::StringValue::GetInstance("v"));
  return optional;
}

std::shared_ptr<StructValue> Fields(
    std::initializer_list<std::pair<const char*, DataValuePtr>> in) {
  // A new structure for each call, so a test can change the fields of one value without touching
  // another. The order of the list given here has no effect on the order of the messages.
  auto fields = StructValue::GetInstance("unknownFields");
  for (const auto& field : in) fields->SetField(field.first, field.second);
  return fields;
}

// Undeclared fields that carry no value: none of them makes a structure invalid.
std::shared_ptr<StructValue> HarmlessFields() {
  // Covers a null pointer, a plain string, an optional that was not set and a nested structure.
  // The string does hold text, yet it does not count, because it is not wrapped in an optional.
  return Fields({{"n", nullptr},
                 {"s", ::Kestro::Data::StringValue::GetInstance("text")},
                 {"u", OptionalValue::GetInstance()},
                 {"v", ::Kestro::Data::StructValue::GetInstance("nested")}});
}

// Works for CommonInfo and Info alike, as both offer the same accessors. The flags can add a
// member but not clear one, so the value passed in should be freshly made. The description is
// assigned in every case, with null for Desc::kNull.
template <class T>
void SetCommonMembers(T& info, int status, Desc description, bool error, bool startTime,
                      bool endTime) {
  info.description(MakeMessage(description));
  // The status arrives as an int and is cast, which lets a test pass a number that has no constant
  // of its own, such as kBeyondTable.
  info.status(Task::Status(static_cast<Task::Status::EnumType>(status)));
  // A default-made error is enough: the rules look at whether the member is set, not at its
  // content.
  if (error) info.error(::Kestro::Data::DynamicError());
  if (startTime) info.startTime(::Kestro::DateTime::FromMilliseconds(1000));
  if (endTime) info.endTime(::Kestro::DateTime::FromMilliseconds(2000));
}

constexpr int kPending = Task::Status::PENDING;
constexpr int kRunning = Task::Status::RUNNING;
constexpr int kBlocked = Task::Status::BLOCKED;
constexpr int kSucceeded = Task::Status::SUCCEEDED;
constexpr int kFailed = Task::Status::FAILED;
// The status that counts as a missing tag: with a valid description and no other member set, it
// fails with kMissingTag.
constexpr int kUnknown = Task::Status::_UNKNOWN;
// A status number that the cases expect to be treated as neither missing nor started: the bare
// structure is valid, while a start time or a progress is reported as set against the rules.
constexpr int kBeyondTable = 7;

// ---- Member rules -----------------------------------------------------------------------

// Members: the optional members that are set, by accessor name, separated by spaces.
bool Has(const char* members, const char* member) {
  // Both strings are padded with spaces so that whole words match, at the ends of the text too:
  // "error startTime" becomes " error startTime ", which contains " startTime ". An empty text
  // matches nothing. A name misspelt in a table is not reported; the member just stays unset, so
  // the spelling must match the calls of this function.
  return (" " + std::string(members) + " ").find(" " + std::string(member) + " ") !=
         std::string::npos;
}

// One row of the CommonInfo table: the state to build and the complete outcome.
struct CommonCase {
  const char* name;
  int status;
  Desc description;
  const char* members;
  bool valid;
  // The whole list expected after the call. An empty list together with valid == false stands for
  // a failure without a record, as with a null description.
  std::vector<std::string> messages;
};

// Rows that break several rules at once show the order, since exactly one record, or none, may
// come back. A pending task with both error and startTime must report error alone; a null
// description combined with an unknown status must report nothing, because the validation ends
// before it reaches the status.
TEST(CommonInfoValidatorTest, RulesStopAtTheFirstFailure) {
  const char* const kAll = "error startTime endTime";
  // clang-format off
  static const CommonCase kCases[] = {
      {"null description ends before the status", kUnknown, Desc::kNull, kAll, false, {}},
      {"invalid description", kFailed, Desc::kInvalid, kAll, false, {kEmptyId}},
      {"unknown status", kUnknown, Desc::kValid, "", false, {kMissingTag}},
      {"unknown status before error", kUnknown, Desc::kValid, "error startTime", false,
       {kMissingTag}},
      {"pending bare", kPending, Desc::kValid, "", true, {}},
      {"pending error before start time", kPending, Desc::kValid, "error startTime", false,
       {IsSet(kCommonWire, "error")}},
      {"pending start time", kPending, Desc::kValid, "startTime", false,
       {IsSet(kCommonWire, "startTime")}},
      {"pending end time", kPending, Desc::kValid, "endTime", false,
       {IsSet(kCommonWire, "endTime")}},
      {"running without start time", kRunning, Desc::kValid, "", false,
       {IsNotSet(kCommonWire, "startTime")}},
      {"running", kRunning, Desc::kValid, "startTime", true, {}},
      {"running with end time", kRunning, Desc::kValid, "startTime endTime", false,
       {IsSet(kCommonWire, "endTime")}},
      {"blocked", kBlocked, Desc::kValid, "startTime", true, {}},
      {"blocked with error", kBlocked, Desc::kValid, "error startTime", false,
       {IsSet(kCommonWire, "error")}},
      {"succeeded without end time", kSucceeded, Desc::kValid, "startTime", false,
       {IsNotSet(kCommonWire, "endTime")}},
      {"succeeded", kSucceeded, Desc::kValid, "startTime endTime", true, {}},
      {"succeeded with error", kSucceeded, Desc::kValid, kAll, false,
       {IsSet(kCommonWire, "error")}},
      {"failed", kFailed, Desc::kValid, kAll, true, {}},
      {"failed, error is optional", kFailed, Desc::kValid, "startTime endTime", true, {}},
      {"failed without start time", kFailed, Desc::kValid, "error endTime", false,
       {IsNotSet(kCommonWire, "startTime")}},
      {"beyond the table is not unknown", kBeyondTable, Desc::kValid, "", true, {}},
      {"beyond the table has not started", kBeyondTable, Desc::kValid, "startTime", false,
       {IsSet(kCommonWire, "startTime")}},
  };
  // clang-format on
  for (const CommonCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Task::CommonInfo info;
    SetCommonMembers(info, c.status, c.description, Has(c.members, "error"),
                     Has(c.members, "startTime"), Has(c.members, "endTime"));
    // No row has undeclared fields, so both policies must give the same answer. The list is made
    // anew for each policy, otherwise the records of the first call would be compared again after
    // the second.
    for (const Policy policy : {kDefault, kReject}) {
      std::list<BaseMessage> messages;
      EXPECT_EQ(Validator::isValid(info, policy, messages), c.valid);
      EXPECT_EQ(Render(messages), c.messages);
    }
  }
}

TEST(CommonInfoValidatorTest, UnionMessagesAreFormattedAndAppended) {
  Task::CommonInfo info;
  SetCommonMembers(info, kPending, Desc::kValid, true, false, false);
  std::list<BaseMessage> messages;
  messages.emplace_back("earlier", "", std::list<std::string>{});
  EXPECT_FALSE(Validator::isValid(info, kDefault, messages));
  // An ASSERT, because the next check reads the last record and makes sense only when that is the
  // union message and not the seeded one.
  ASSERT_EQ(Render(messages), (std::vector<std::string>{kEarlier, IsSet(kCommonWire, "error")}));
  EXPECT_EQ(messages.back().defaultMessage,
            "Field 'error' of com.tarnwick.ostra.task.common_info must not be set for the "
            "current union tag.");
}

// Has the same shape as CommonCase, but members may also name progress and result.
struct InfoCase {
  const char* name;
  int status;
  Desc description;
  const char* members;
  bool valid;
  std::vector<std::string> messages;
};

// Each row that pairs a wrong progress or result with a bad description or status proves the
// order. Pending with a progress and a null description must yield the progress record; had the
// description come first, the list would be empty. An unknown status with nothing set passes the
// progress and result rules and only then fails with kMissingTag.
TEST(InfoValidatorTest, ProgressAndResultComeBeforeTheCommonRules) {
  // clang-format off
  static const InfoCase kCases[] = {
      {"progress before the description", kPending, Desc::kNull, "progress", false,
       {IsSet(kInfoWire, "progress")}},
      {"progress instead of the missing tag", kUnknown, Desc::kValid, "progress", false,
       {IsSet(kInfoWire, "progress")}},
      {"unknown status bare", kUnknown, Desc::kValid, "", false, {kMissingTag}},
      {"unknown status with result", kUnknown, Desc::kValid, "result", false,
       {IsSet(kInfoWire, "result")}},
      {"running without progress, before the description", kRunning, Desc::kNull, "startTime",
       false, {IsNotSet(kInfoWire, "progress")}},
      {"running", kRunning, Desc::kValid, "progress startTime", true, {}},
      {"running with result", kRunning, Desc::kValid, "progress result startTime", true, {}},
      {"pending with result", kPending, Desc::kValid, "result", false,
       {IsSet(kInfoWire, "result")}},
      {"pending progress before result", kPending, Desc::kValid, "progress result", false,
       {IsSet(kInfoWire, "progress")}},
      {"pending bare", kPending, Desc::kValid, "", true, {}},
      {"succeeded fully set", kSucceeded, Desc::kValid, "progress result startTime endTime",
       true, {}},
      {"succeeded with error", kSucceeded, Desc::kValid,
       "progress result error startTime endTime", false, {IsSet(kInfoWire, "error")}},
      {"failed", kFailed, Desc::kValid, "progress error startTime endTime", true, {}},
      {"failed, null description", kFailed, Desc::kNull, "progress error startTime endTime",
       false, {}},
      {"failed, invalid description", kFailed, Desc::kInvalid,
       "progress error startTime endTime", false, {kEmptyId}},
      {"blocked without start time", kBlocked, Desc::kValid, "progress", false,
       {IsNotSet(kInfoWire, "startTime")}},
      {"succeeded without end time", kSucceeded, Desc::kValid, "progress result startTime",
       false, {IsNotSet(kInfoWire, "endTime")}},
      {"beyond the table with progress", kBeyondTable, Desc::kValid, "progress", false,
       {IsSet(kInfoWire, "progress")}},
  };
  // clang-format on
  for (const InfoCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Task::Info info;
    SetCommonMembers(info, c.status, c.description, Has(c.members, "error"),
                     Has(c.members, "startTime"), Has(c.members, "endTime"));
    if (Has(c.members, "progress")) {
      info.progress(std::make_shared<const Task::Progress>(1, 0, MakeMessage(Desc::kValid)));
    }
    // A default-made Opaque counts as a set result, just as an empty error counts as a set error.
    if (Has(c.members, "result")) info.result(::Kestro::Data::Opaque());
    for (const Policy policy : {kDefault, kReject}) {
      std::list<BaseMessage> messages;
      EXPECT_EQ(Validator::isValid(info, policy, messages), c.valid);
      EXPECT_EQ(Render(messages), c.messages);
    }
  }
}

// Info requires a progress to be present while running but does not look inside it. The one used
// here would fail the Progress validator, so code that depends on a valid progress has to call
// that validator separately.
TEST(InfoValidatorTest, TheProgressItselfIsNotValidated) {
  Task::Info info;
  SetCommonMembers(info, kRunning, Desc::kValid, false, true, false);
  info.progress(std::make_shared<const Task::Progress>());  // null message: invalid on its own
  std::list<BaseMessage> messages;
  EXPECT_TRUE(Validator::isValid(info, kReject, messages));
  EXPECT_TRUE(messages.empty());
}

// The null row returns false and leaves the list empty. Callers must therefore go by the return
// value and cannot take an empty list as success.
TEST(ProgressValidatorTest, MessageIsRequiredAndValidated) {
  struct Case {
    const char* name;
    Desc message;
    bool valid;
    std::vector<std::string> messages;
  };
  static const Case kCases[] = {
      {"null message", Desc::kNull, false, {}},
      {"invalid message", Desc::kInvalid, false, {kEmptyId}},
      {"valid message", Desc::kValid, true, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Task::Progress progress(10, 3, MakeMessage(c.message));
    std::list<BaseMessage> messages;
    EXPECT_EQ(Validator::isValid(progress, kDefault, messages), c.valid);
    EXPECT_EQ(Render(messages), c.messages);
  }
}

// The nested localizable message gets the caller's policy, so its own undeclared fields
// count only under kRejectUnknownFields.
TEST(CommonInfoValidatorTest, DescriptionIsValidatedUnderTheCallersPolicy) {
  LocalizableMessage description("ostra.test.copy", "Copying", {});
  // The extra field is attached to the message and not to the task, so the record expected below
  // carries the name of LocalizableMessage.
  UnknownFieldsAccess::Of(description) = Fields({{"z", SetOptional()}});
  Task::CommonInfo info;
  SetCommonMembers(info, kPending, Desc::kValid, false, false, false);
  // Replaces the description set just above. The copy has to be taken after the fields were
  // attached, because the copy is what gets validated.
  info.description(std::make_shared<const LocalizableMessage>(description));

  std::list<BaseMessage> messages;
  EXPECT_TRUE(Validator::isValid(info, kDefault, messages));
  // The list must still be empty here, since the next call appends to the same one.
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Validator::isValid(info, kReject, messages));
  EXPECT_EQ(
      Render(messages),
      (std::vector<std::string>{Extra("::Com::Tarnwick::Kestro::Std::LocalizableMessage", "z")}));
}

// ---- Undeclared fields ------------------------------------------------------------------

TEST(ExtraFieldTest, OnlySetOptionalsCountAndAllAreReportedInNameOrder) {
  Task::CommonInfo info;
  // Invalid as well: once an extra field is found the member rules are not looked at.
  SetCommonMembers(info, kPending, Desc::kInvalid, true, false, false);
  // Assigning a null payload still makes the optional a set one, so its field "B" is expected
  // among the messages. The optional under "u" had nothing assigned and is not.
  auto setWithoutPayload = OptionalValue::GetInstance();
  setWithoutPayload->value(nullptr);
  // Added as b, y, a, n, u, l, B and reported as B, a, b. The names compare by character code, so
  // an upper case letter comes before the lower case ones, and the four fields that are not set
  // optionals drop out.
  UnknownFieldsAccess::Of(info) = Fields({{"b", SetOptional()},
                                          {"y", ::Kestro::Data::StringValue::GetInstance("s")},
                                          {"a", SetOptional()},
                                          {"n", nullptr},
                                          {"u", OptionalValue::GetInstance()},
                                          {"l", ::Kestro::Data::ListValueString::GetInstance()},
                                          {"B", setWithoutPayload}});
  std::list<BaseMessage> messages;
  messages.emplace_back("earlier", "", std::list<std::string>{});
  EXPECT_FALSE(Validator::isValid(info, kReject, messages));
  constexpr char kName[] = "::Com::Tarnwick::Ostra::Task::CommonInfo";
  EXPECT_EQ(Render(messages), (std::vector<std::string>{kEarlier, Extra(kName, "B"),
                                                        Extra(kName, "a"), Extra(kName, "b")}));
}

// Every bound type under the three policies that matter: a set optional among the
// undeclared fields fails under kRejectUnknownFields with the type's own name (and, for an
// input record, its method name in front); any other policy ignores it; and undeclared
// fields without a value leave the member rules in force.
TEST(ExtraFieldTest, EveryTypeReportsItsOwnNameAndKeepsItsMemberRules) {
  using Validate =
      std::function<bool(const std::shared_ptr<StructValue>&, Policy, std::list<BaseMessage>&)>;
  // One row for each bound type. The validator call is held as a function, which lets a single
  // table cover unrelated types.
  struct Case {
    const char* qualifiedName;
    const char* method;  // null for a structure that is not an input record
    bool defaultPasses;  // the member rules' answer for a default-made value
    Validate validate;
  };
  // Wraps a value of any bound type in a function of the fields, the policy and the list. The type
  // of the value selects the validator specialization, so a row needs nothing more than a
  // default-made object.
  const auto of = [](auto value) -> Validate {
    // The closure owns its copy of the value and is mutable because each call assigns new fields
    // to that copy. The assignment replaces the fields of the call before, which keeps the calls
    // for one row independent of each other.
    return [value](const std::shared_ptr<StructValue>& fields, Policy policy,
                   std::list<BaseMessage>& messages) mutable {
      UnknownFieldsAccess::Of(value) = fields;
      return Validator::isValid(value, policy, messages);
    };
  };
  const Case cases[] = {
      {"::Com::Tarnwick::Ostra::Task::Progress", nullptr, false, of(Task::Progress())},
      {"::Com::Tarnwick::Ostra::Task::CommonInfo", nullptr, false, of(Task::CommonInfo())},
      {"::Com::Tarnwick::Ostra::Task::Info", nullptr, false, of(Task::Info())},
      {"::Com::Tarnwick::Ostra::SessionSvc::Info", nullptr, true, of(SessionSvc::Info())},
      {"::Com::Tarnwick::Ostra::TasksSvc::GetSpec", nullptr, true, of(TasksSvc::GetSpec())},
      {"::Com::Tarnwick::Ostra::TasksSvc::FilterSpec", nullptr, true, of(TasksSvc::FilterSpec())},
      {"::Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input",
       "::Com::Tarnwick::Ostra::TasksSvc::Get", true, of(TasksSvc::GetMethod::Input())},
      {"::Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input",
       "::Com::Tarnwick::Ostra::TasksSvc::List", true, of(TasksSvc::ListMethod::Input())},
      {"::Com::Tarnwick::Ostra::TasksSvc::CancelMethod::Input",
       "::Com::Tarnwick::Ostra::TasksSvc::Cancel", true, of(TasksSvc::CancelMethod::Input())},
  };
  // Shared by all rows; this works because the validators read the fields without changing them.
  const auto extra = Fields({{"a", SetOptional()}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qualifiedName);
    {
      std::list<BaseMessage> messages;
      messages.emplace_back("earlier", "", std::list<std::string>{});
      EXPECT_FALSE(c.validate(extra, kReject, messages));
      std::vector<std::string> expected = {kEarlier, Extra(c.qualifiedName, "a")};
      // For an input record the expected list becomes method name, "earlier", extra field; for
      // other structures it starts with "earlier".
      if (c.method != nullptr) expected.insert(expected.begin(), InvalidInput(c.method));
      EXPECT_EQ(Render(messages), expected);
    }
    // The second policy is a number without a constant in these tests. It shows that undeclared
    // fields are ignored under a policy other than kDefault too.
    for (const Policy ignoring : {kDefault, static_cast<Policy>(2)}) {
      std::list<BaseMessage> messages;
      EXPECT_EQ(c.validate(extra, ignoring, messages), c.defaultPasses);
      // Holds for the failing rows as well: a default-made Progress, CommonInfo or Info fails on
      // its null message or description, which adds no record.
      EXPECT_TRUE(messages.empty());
    }
    // The null pointer stands for a value that has no undeclared fields at all. Its type is
    // spelled out because both elements of the braced list must have the same type.
    for (const auto& fields : {std::shared_ptr<StructValue>(), HarmlessFields()}) {
      std::list<BaseMessage> messages;
      EXPECT_EQ(c.validate(fields, kReject, messages), c.defaultPasses);
      EXPECT_TRUE(messages.empty());
    }
  }
}

// A structure with undeclared fields that carry no value is judged by its members: an
// unknown status is still reported, a null description still fails.
TEST(ExtraFieldTest, HarmlessFieldsDoNotSpareTheMemberRules) {
  Task::CommonInfo info;
  SetCommonMembers(info, kUnknown, Desc::kValid, false, false, false);
  UnknownFieldsAccess::Of(info) = HarmlessFields();
  std::list<BaseMessage> messages;
  EXPECT_FALSE(Validator::isValid(info, kReject, messages));
  EXPECT_EQ(Render(messages), (std::vector<std::string>{kMissingTag}));

  // The status is still unknown, but the null description is now met first, so kMissingTag must
  // not appear again.
  info.description(nullptr);
  messages.clear();
  EXPECT_FALSE(Validator::isValid(info, kReject, messages));
  EXPECT_TRUE(messages.empty());

  // Uses the list again without clearing it, which relies on the check above that it is empty.
  Task::Info taskInfo;
  SetCommonMembers(taskInfo, kRunning, Desc::kValid, false, true, false);
  UnknownFieldsAccess::Of(taskInfo) = HarmlessFields();
  EXPECT_FALSE(Validator::isValid(taskInfo, kReject, messages));
  EXPECT_EQ(Render(messages), (std::vector<std::string>{IsNotSet(kInfoWire, "progress")}));
}

// ---- Input records ----------------------------------------------------------------------

constexpr char kGetSpecName[] = "::Com::Tarnwick::Ostra::TasksSvc::GetSpec";
// The specification names appear in extra field records, the method names below in the record at
// the front of the list.
constexpr char kFilterSpecName[] = "::Com::Tarnwick::Ostra::TasksSvc::FilterSpec";
constexpr char kGetMethod[] = "::Com::Tarnwick::Ostra::TasksSvc::Get";
constexpr char kListMethod[] = "::Com::Tarnwick::Ostra::TasksSvc::List";

// Specifications that fail only under kRejectUnknownFields.
std::shared_ptr<const TasksSvc::GetSpec> FailingGetSpec(const char* field) {
  // A specification has no member rules, so an undeclared field is the way to make it fail. The
  // field name comes from the caller and shows in the messages which specification was validated.
  // The copy returned is taken after the field was attached, so it carries it.
  TasksSvc::GetSpec spec;
  UnknownFieldsAccess::Of(spec) = Fields({{field, SetOptional()}});
  return std::make_shared<const TasksSvc::GetSpec>(spec);
}
std::shared_ptr<const TasksSvc::FilterSpec> FailingFilterSpec(const char* field) {
  TasksSvc::FilterSpec spec;
  UnknownFieldsAccess::Of(spec) = Fields({{field, SetOptional()}});
  return std::make_shared<const TasksSvc::FilterSpec>(spec);
}

// The test framework builds a new fixture for each test, so every test starts with a list holding
// just "earlier". Loops inside a test have to copy the list themselves.
class InputValidatorTest : public ::testing::Test {
 protected:
  InputValidatorTest() { messages_.emplace_back("earlier", "", std::list<std::string>{}); }
  std::list<BaseMessage> messages_;
};

TEST_F(InputValidatorTest, OwnExtraFieldsAreAppendedAndTheMethodGoesToTheFront) {
  TasksSvc::GetMethod::Input input("task-1", FailingGetSpec("s"));
  // Added as b then a and expected as a then b, behind "earlier". The field "s" of the
  // specification must not show up in the list.
  UnknownFieldsAccess::Of(input) = Fields({{"b", SetOptional()}, {"a", SetOptional()}});
  EXPECT_FALSE(Validator::isValid(input, kReject, messages_));
  constexpr char kName[] = "::Com::Tarnwick::Ostra::TasksSvc::GetMethod::Input";
  // The failing specification is not looked at.
  EXPECT_EQ(Render(messages_), (std::vector<std::string>{InvalidInput(kGetMethod), kEarlier,
                                                         Extra(kName, "a"), Extra(kName, "b")}));
}

TEST_F(InputValidatorTest, GetSpecIsValidatedUnderTheCallersPolicy) {
  const TasksSvc::GetMethod::Input input("task-1", FailingGetSpec("s"));
  EXPECT_TRUE(Validator::isValid(input, kDefault, messages_));
  // The passing call must leave the list as it was, and the failing call below builds on that.
  EXPECT_EQ(Render(messages_), (std::vector<std::string>{kEarlier}));

  EXPECT_FALSE(Validator::isValid(input, kReject, messages_));
  // The method name appears once, for the record itself. The failing specification adds its own
  // extra field record at the end and no second method record.
  EXPECT_EQ(Render(messages_), (std::vector<std::string>{InvalidInput(kGetMethod), kEarlier,
                                                         Extra(kGetSpecName, "s")}));

  // The specification is optional: a null one passes even under kRejectUnknownFields.
  const TasksSvc::GetMethod::Input withoutSpec("task-1", nullptr);
  messages_.clear();
  EXPECT_TRUE(Validator::isValid(withoutSpec, kReject, messages_));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(InputValidatorTest, ListStopsAtTheFirstFailingSpecification) {
  struct Case {
    const char* name;
    // The two "fails" flags take effect only when the matching "set" flag is true. The last row
    // has both failing but neither set, so no specification is built and the input passes.
    bool filterFails, resultFails, filterSet, resultSet;
    bool valid;
    std::vector<std::string> messages;
  };
  static const Case kCases[] = {
      {"both fail: only the filter is validated",
       true,
       true,
       true,
       true,
       false,
       {InvalidInput(kListMethod), kEarlier, Extra(kFilterSpecName, "f")}},
      {"result fails",
       false,
       true,
       true,
       true,
       false,
       {InvalidInput(kListMethod), kEarlier, Extra(kGetSpecName, "r")}},
      {"both pass", false, false, true, true, true, {kEarlier}},
      {"neither set", true, true, false, false, true, {kEarlier}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so a specification that the row does not set stays null.
    TasksSvc::ListMethod::Input input;
    if (c.filterSet) {
      input.filterSpec =
          c.filterFails ? FailingFilterSpec("f") : std::make_shared<const TasksSvc::FilterSpec>();
    }
    if (c.resultSet) {
      input.resultSpec =
          c.resultFails ? FailingGetSpec("r") : std::make_shared<const TasksSvc::GetSpec>();
    }
    // A copy for each row, because the fixture is built once for the whole test and a failing row
    // would otherwise leave its records to the next.
    std::list<BaseMessage> messages = messages_;
    EXPECT_EQ(Validator::isValid(input, kReject, messages), c.valid);
    EXPECT_EQ(Render(messages), c.messages);
  }
}

// An extra field without a value must not let a failing specification through; one with a
// value ends the validation before the specifications.
TEST_F(InputValidatorTest, OwnFieldsDecideWhetherTheSpecificationsAreValidated) {
  // The filter fails in both halves of the test and only the record's own fields change. With
  // harmless fields the message for "f" appears; with a set "x" it is gone, as the validation ends
  // before the filter.
  TasksSvc::ListMethod::Input input(FailingFilterSpec("f"), nullptr);
  UnknownFieldsAccess::Of(input) = HarmlessFields();
  std::list<BaseMessage> messages = messages_;
  EXPECT_FALSE(Validator::isValid(input, kReject, messages));
  EXPECT_EQ(Render(messages), (std::vector<std::string>{InvalidInput(kListMethod), kEarlier,
                                                        Extra(kFilterSpecName, "f")}));

  UnknownFieldsAccess::Of(input) = Fields({{"x", SetOptional()}});
  // The first call left three records in the list, so it is reset to "earlier" before the second.
  messages = messages_;
  EXPECT_FALSE(Validator::isValid(input, kReject, messages));
  EXPECT_EQ(Render(messages),
            (std::vector<std::string>{
                InvalidInput(kListMethod), kEarlier,
                Extra("::Com::Tarnwick::Ostra::TasksSvc::ListMethod::Input", "x")}));
}

}  // namespace
