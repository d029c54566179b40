/*
 * Checks the definition trees that the native-to-definition adapter builds for the Ostra types: by
 * their text form, by the node classes, sharing and case tests inside them, and by matching
 * converted values against them. DefinitionOf builds a tree for one type, and the table-driven
 * tests compare it with expected strings or tribools. The value tests send a native object through
 * the conversion helper and give the result, with the tree of the same type, to MatchesDefinition.
 * The expected strings are put together from one another when the program starts, so a string must
 * stay below the ones it uses.
 */
#include "ostra/types/definitions.hpp"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/logic/tribool.hpp>

#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>

#include <kestro/data/definition_adapter.hpp>
#include "testing/builders.hpp"
#include "testing/conversion.hpp"

namespace Ostra = Com::Tarnwick::Ostra;
namespace Std = Com::Tarnwick::Kestro::Std;

// A test-only structure holding the tasks list result twice.
namespace deftest {
// Empty because only the type matters: the specializations below describe its fields to the
// adapter, and no object of it is ever made here.
struct TwoMaps {};
}  // namespace deftest

namespace Kestro {
namespace Data {

template <>
struct TypeInfo<deftest::TwoMaps> {
  static std::string name() { return "test.two_maps"; }
};

// Both fields have the same map type, so a single adapter run meets the entry structure and the
// task info structure twice. The sharing test below relies on that.
template <>
void NativeToDefinitionAdapter::CompoundHelper<StructDefinition>::AddFields<deftest::TwoMaps>() {
  AddField<std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>>("first");
  AddField<std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>>("second");
}

// Selects AdaptStruct for this type. The specialization must stay above the first use of
// DefinitionOf<deftest::TwoMaps>, since C++ does not allow a template to be specialized after it
// has been instantiated for the same type.
template <>
struct NativeToDefinitionAdapter::AdaptMethod<deftest::TwoMaps> {
  static AdaptFunction Get() { return &AdaptStruct<deftest::TwoMaps>; }
};

namespace {

using boost::logic::indeterminate;
using boost::logic::tribool;
using Definition = std::shared_ptr<const DataDefinition>;
using TasksMap = std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>;

// Starts from a null pointer that the adapter fills in, so a tree that was not built shows up as
// null. Having no parameters, each instantiation has the same signature and can be stored by
// address in kTrees.
template <class T>
Definition DefinitionOf() {
  Definition result;
  NativeToDefinitionAdapter::Adapt<T>(&result);
  return result;
}

// The expected text forms, written from the wire tables.
const std::string kMessage =
    "struct com.tarnwick.kestro.std.localizable_message{args: list<string>, default_message: "
    "string, id: string}";
// In the expected strings the fields of a structure stand in alphabetical order, so a new field
// goes to its sorted place and not to the end.
const std::string kDynamicId =
    "struct com.tarnwick.kestro.std.dynamic_id{id: string, type: string}";
const std::string kProgress =
    "struct com.tarnwick.ostra.task.progress{completed: long, message: " + kMessage +
    ", total: long}";
// The fields that both task structures have are cut in two after "parent", because "progress" and
// "result" sort between "parent" and "service". kCommonInfo joins the halves directly, while
// kTaskInfo puts its two extra fields into the gap.
const std::string kCommonFieldsToEndTime =
    "cancelable: boolean, description: " + kMessage +
    ", end_time: union-case(tag status)<date_time>, error: union-case(tag "
    "status)<dynamic_error>, operation: string, parent: optional<string>";
const std::string kCommonFieldsFromService =
    "service: string, start_time: union-case(tag status)<date_time>, status: string, target: "
    "optional<" +
    kDynamicId + ">, user: optional<string>";
const std::string kCommonInfo = "struct com.tarnwick.ostra.task.common_info{" +
                                kCommonFieldsToEndTime + ", " + kCommonFieldsFromService + "}";
// The text of a union case shows the tag field and the element, but not the statuses that permit
// the field. Two trees with equal text can therefore differ in their case tests, which kUnionCases
// covers.
const std::string kTaskInfo = "struct com.tarnwick.ostra.task.info{" + kCommonFieldsToEndTime +
                              ", progress: union-case(tag status)<" + kProgress +
                              ">, result: union-case(tag status)<opaque>, " +
                              kCommonFieldsFromService + "}";
const std::string kSessionInfo =
    "struct com.tarnwick.ostra.session.info{created_time: date_time, last_accessed_time: "
    "date_time, user: string}";
const std::string kGetSpec =
    "struct com.tarnwick.ostra.tasks.get_spec{exclude_result: optional<boolean>, return_all: "
    "optional<boolean>}";
const std::string kFilterSpec =
    "struct com.tarnwick.ostra.tasks.filter_spec{operations: optional<list<string>>, services: "
    "optional<list<string>>, status: optional<list<string>>, targets: optional<list<" +
    kDynamicId + ">>, tasks: optional<list<string>>, users: optional<list<string>>}";
// The inputs of the three operations carry the same structure name and differ only in their
// fields.
const std::string kGetInput =
    "struct com.tarnwick.kestro.operation_input{spec: optional<" + kGetSpec + ">, task: string}";
const std::string kListInput = "struct com.tarnwick.kestro.operation_input{filter_spec: optional<" +
                               kFilterSpec + ">, result_spec: optional<" + kGetSpec + ">}";
const std::string kCancelInput = "struct com.tarnwick.kestro.operation_input{task: string}";
// A map has no notation of its own: it appears as a list of structures, each with a key and a
// value.
const std::string kTasksMap = "list<struct map-entry{key: string, value: " + kTaskInfo + "}>";

// The error structures differ only in the last part of their name. For "not_found" the text begins
// with "struct com.tarnwick.kestro.std.errors.not_found{" and goes on with the same two fields as
// the others.
std::string ErrorText(const std::string& wireName) {
  return "struct com.tarnwick.kestro.std.errors." + wireName +
         "{data: optional<opaque>, messages: list<" + kMessage + ">}";
}

// The builder is kept as a function pointer, so the adapter runs inside the test and not while the
// table is initialised. The text is a copy of the expected string, made at that initialisation,
// which is why the table must stay below the constants.
struct TreeCase {
  const char* name;
  Definition (*build)();
  std::string text;
};

// Rows for a shared pointer expect the text of the type pointed to, since the pointer leaves no
// trace in the tree. The enumeration comes out as a plain string, and a set of it as a list of
// strings.
const TreeCase kTrees[] = {
    {"progress", &DefinitionOf<Ostra::Task::Progress>, kProgress},
    {"common info", &DefinitionOf<Ostra::Task::CommonInfo>, kCommonInfo},
    {"task info", &DefinitionOf<Ostra::Task::Info>, kTaskInfo},
    {"session info", &DefinitionOf<Ostra::SessionSvc::Info>, kSessionInfo},
    {"get spec", &DefinitionOf<Ostra::TasksSvc::GetSpec>, kGetSpec},
    {"filter spec", &DefinitionOf<Ostra::TasksSvc::FilterSpec>, kFilterSpec},
    {"get input", &DefinitionOf<Ostra::TasksSvc::GetMethod::Input>, kGetInput},
    {"list input", &DefinitionOf<Ostra::TasksSvc::ListMethod::Input>, kListInput},
    {"cancel input", &DefinitionOf<Ostra::TasksSvc::CancelMethod::Input>, kCancelInput},
    {"status", &DefinitionOf<Ostra::Task::Status>, "string"},
    {"status set", &DefinitionOf<std::set<Ostra::Task::Status>>, "list<string>"},
    {"session info pointer", &DefinitionOf<std::shared_ptr<const Ostra::SessionSvc::Info>>,
     kSessionInfo},
    {"task info pointer", &DefinitionOf<std::shared_ptr<const Ostra::Task::Info>>, kTaskInfo},
    {"tasks map", &DefinitionOf<TasksMap>, kTasksMap},
    {"operation input", &DefinitionOf<OperationInput>,
     "struct com.tarnwick.kestro.operation_input{}"},
    {"void", &DefinitionOf<Void>, "void"},
    {"secret", &DefinitionOf<SecretString>, "secret"},
    {"Error", &DefinitionOf<Std::Errors::Error>, ErrorText("error")},
    {"InvalidArgument", &DefinitionOf<Std::Errors::InvalidArgument>, ErrorText("invalid_argument")},
    {"NotAllowedInCurrentState", &DefinitionOf<Std::Errors::NotAllowedInCurrentState>,
     ErrorText("not_allowed_in_current_state")},
    {"NotFound", &DefinitionOf<Std::Errors::NotFound>, ErrorText("not_found")},
    {"ResourceInaccessible", &DefinitionOf<Std::Errors::ResourceInaccessible>,
     ErrorText("resource_inaccessible")},
    {"ServiceUnavailable", &DefinitionOf<Std::Errors::ServiceUnavailable>,
     ErrorText("service_unavailable")},
    {"Unauthenticated", &DefinitionOf<Std::Errors::Unauthenticated>, ErrorText("unauthenticated")},
    {"Unauthorized", &DefinitionOf<Std::Errors::Unauthorized>, ErrorText("unauthorized")},
    {"Unsupported", &DefinitionOf<Std::Errors::Unsupported>, ErrorText("unsupported")},
};

TEST(DefinitionsTest, EveryTypeHasTheTreeOfItsWireTable) {
  for (const auto& c : kTrees) {
    SCOPED_TRACE(c.name);
    const Definition definition = c.build();
    // A fatal assertion leaves the test body, so a null tree also ends the check of the rows after
    // it. A differing text only records a failure, and the loop goes on.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->ToString(), c.text);
  }
}

// Walks the tree from the outside in, from the optional to the list to the element, and checks the
// class of each node, which the text form does not prove. A cast gives null when the node has
// another class, so each result is asserted before it is dereferenced.
TEST(DefinitionsTest, WrappersAreTheCoreClassesAroundTheirElements) {
  const auto filter = std::dynamic_pointer_cast<const StructDefinition>(
      DefinitionOf<Ostra::TasksSvc::FilterSpec>());
  ASSERT_NE(filter, nullptr);
  const auto tasks =
      std::dynamic_pointer_cast<const OptionalDefinition>(filter->fields().at("tasks"));
  ASSERT_NE(tasks, nullptr);
  const auto list = std::dynamic_pointer_cast<const ListDefinition>(tasks->element());
  ASSERT_NE(list, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<const PrimitiveDefinition>(list->element()), nullptr);
  EXPECT_EQ(list->element()->GetType().kind, kStringKind);

  // A set of statuses is a list of plain strings.
  const auto status =
      std::dynamic_pointer_cast<const OptionalDefinition>(filter->fields().at("status"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->element()->ToString(), list->ToString());

  const auto targets =
      std::dynamic_pointer_cast<const OptionalDefinition>(filter->fields().at("targets"));
  ASSERT_NE(targets, nullptr);
  const auto targetList = std::dynamic_pointer_cast<const ListDefinition>(targets->element());
  ASSERT_NE(targetList, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<const StructDefinition>(targetList->element()), nullptr);
}

// The case test of each union-case field for every status, and for a name outside the
// table.
struct UnionCaseCase {
  const char* structure;
  const char* field;
  // Only the beginning of the element's text, so a structure can be given by its name without its
  // fields.
  const char* element;
  // The expected answers of the case test. False refuses a field that is set, as the last test
  // shows for end_time under RUNNING. Indeterminate accepts the field set or unset, as the two
  // running tasks below show for result.
  tribool pending, running, blocked, succeeded, failed, other;
};

const tribool kT = true;
const tribool kF = false;
// Boost lets indeterminate, which is a function, also serve as a value: tribool has a constructor
// that takes it, so it is not called here.
const tribool kI = indeterminate;

// As an example, the "end_time" rows read: false for PENDING, RUNNING and BLOCKED, true for
// SUCCEEDED and FAILED, false for an unknown name. Three fields appear under both "common" and
// "info" because each structure carries union cases of its own, and a change to one does not prove
// the other.
const UnionCaseCase kUnionCases[] = {
    {"common", "error", "dynamic_error", kF, kF, kF, kF, kI, kF},
    {"common", "start_time", "date_time", kF, kT, kT, kT, kT, kF},
    {"common", "end_time", "date_time", kF, kF, kF, kT, kT, kF},
    {"info", "progress", "struct com.tarnwick.ostra.task.progress", kF, kT, kT, kT, kT, kF},
    {"info", "result", "opaque", kF, kI, kI, kI, kI, kF},
    {"info", "error", "dynamic_error", kF, kF, kF, kF, kI, kF},
    {"info", "start_time", "date_time", kF, kT, kT, kT, kT, kF},
    {"info", "end_time", "date_time", kF, kF, kF, kT, kT, kF},
};

// The == of two tribools is indeterminate as soon as one side is, and that converts to false, so
// two indeterminate values would not count as equal. The indeterminate state is therefore compared
// first, and the plain values only when both are known: two indeterminate values give true,
// indeterminate against false gives false.
bool SameTribool(tribool a, tribool b) {
  if (indeterminate(a)) return static_cast<bool>(indeterminate(b));
  return !indeterminate(b) && static_cast<bool>(a) == static_cast<bool>(b);
}

TEST(DefinitionsTest, UnionCasesNameTheStatusTagAndCarryTheirCaseTests) {
  const auto common =
      std::dynamic_pointer_cast<const StructDefinition>(DefinitionOf<Ostra::Task::CommonInfo>());
  const auto info =
      std::dynamic_pointer_cast<const StructDefinition>(DefinitionOf<Ostra::Task::Info>());
  ASSERT_NE(common, nullptr);
  ASSERT_NE(info, nullptr);
  for (const auto& c : kUnionCases) {
    SCOPED_TRACE(std::string(c.structure) + " " + c.field);
    // A row whose structure is not "common" is looked up in the task info.
    const auto& fields = std::string(c.structure) == "common" ? common->fields() : info->fields();
    const auto unionCase = std::dynamic_pointer_cast<const UnionCaseDefinition>(fields.at(c.field));
    ASSERT_NE(unionCase, nullptr);
    EXPECT_EQ(unionCase->tagField(), "status");
    ASSERT_NE(unionCase->element(), nullptr);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: 0 on a match, npos otherwise. In the "progress" row the real text goes on with the
    // fields after the name.
    EXPECT_EQ(unionCase->element()->ToString().rfind(c.element, 0), 0u);
    // An empty case test stops here instead of being called below.
    ASSERT_TRUE(static_cast<bool>(unionCase->caseTest()));
    const auto& test = unionCase->caseTest();
    EXPECT_TRUE(SameTribool(test("PENDING"), c.pending));
    EXPECT_TRUE(SameTribool(test("RUNNING"), c.running));
    EXPECT_TRUE(SameTribool(test("BLOCKED"), c.blocked));
    EXPECT_TRUE(SameTribool(test("SUCCEEDED"), c.succeeded));
    EXPECT_TRUE(SameTribool(test("FAILED"), c.failed));
    // Status names are case-sensitive, so the lower-case "failed" serves as the name outside the
    // table. In the "error" rows it must give false although "FAILED" gives indeterminate.
    EXPECT_TRUE(SameTribool(test("failed"), c.other));
  }
}

// Comparing shared pointers compares addresses, not contents, so this test sees which nodes are
// one object. An adapter that built the task info anew for each occurrence would leave the text
// form as it is but fail here.
TEST(DefinitionsTest, TasksMapTwiceInOneTreeBuildsTwoEntryStructuresSharingTaskInfo) {
  const auto twoMaps =
      std::dynamic_pointer_cast<const StructDefinition>(DefinitionOf<deftest::TwoMaps>());
  ASSERT_NE(twoMaps, nullptr);
  const auto first = std::dynamic_pointer_cast<const ListDefinition>(twoMaps->fields().at("first"));
  const auto second =
      std::dynamic_pointer_cast<const ListDefinition>(twoMaps->fields().at("second"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const auto firstEntry = std::dynamic_pointer_cast<const StructDefinition>(first->element());
  const auto secondEntry = std::dynamic_pointer_cast<const StructDefinition>(second->element());
  ASSERT_NE(firstEntry, nullptr);
  ASSERT_NE(secondEntry, nullptr);
  EXPECT_NE(firstEntry, secondEntry);
  EXPECT_EQ(firstEntry->name(), "map-entry");
  EXPECT_EQ(firstEntry->fields().size(), 2u);
  // Task info is a recorded structure: its second occurrence is the first one's object.
  EXPECT_EQ(firstEntry->fields().at("value"), secondEntry->fields().at("value"));
}

// Sharing ends with one adapter run: a structure remembered beyond a call would make two of these
// pointers equal.
TEST(DefinitionsTest, TwoCallsShareNothing) {
  const auto first =
      std::dynamic_pointer_cast<const StructDefinition>(DefinitionOf<Ostra::Task::Info>());
  const auto second =
      std::dynamic_pointer_cast<const StructDefinition>(DefinitionOf<Ostra::Task::Info>());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Compares the direct fields only; nodes further down are not visited.
  for (const auto& field : first->fields()) {
    SCOPED_TRACE(field.first);
    EXPECT_NE(field.second, second->fields().at(field.first));
  }
}

// ---- Converted values against their definitions ----------------------------------------

template <class T>
void ExpectSentValueMatches(const T& native) {
  // T is deduced from the argument and also selects the definition, so a value is checked against
  // the tree of its own static type.
  std::list<BaseMessage> messages;
  DataValuePtr value;
  // A fatal assertion in this helper returns from the helper alone, and the calling test goes on
  // with its next value.
  ASSERT_TRUE(Ostra::Testing::Send(native, value, messages));
  ASSERT_TRUE(messages.empty());
  EXPECT_TRUE(MatchesDefinition(value, DefinitionOf<T>(), messages)) << value->ToString();
  // The list was empty before the match, so what it holds now comes from the match. Each message
  // becomes a failure of its own, even if the match itself returned true.
  for (const auto& message : messages)
    ADD_FAILURE() << message.id << ": " << message.defaultMessage;
}

// A task info whose union cases fit its status: everything a failed task may report.
Ostra::Task::Info FailedTask(const std::string& tag) {
  Ostra::Task::Info info = Ostra::Testing::SampleTaskInfo(tag);
  // FAILED is the one status for which no case test in kUnionCases gives false. A caller that sets
  // another status afterwards must also clear the fields which that status forbids.
  info.status(Ostra::Task::Status::FAILED);
  return info;
}

TEST(DefinitionsTest, ValuesSentFromValidNativeValuesMatchTheirDefinitions) {
  namespace Testing = Ostra::Testing;
  ExpectSentValueMatches(Testing::SampleProgress());
  ExpectSentValueMatches(Testing::SampleSessionInfo());
  ExpectSentValueMatches(Testing::SampleGetSpec());
  ExpectSentValueMatches(Testing::SampleFilterSpec());
  ExpectSentValueMatches(Ostra::TasksSvc::FilterSpec());
  ExpectSentValueMatches(Testing::SampleGetInput());
  ExpectSentValueMatches(Testing::SampleListInput());
  ExpectSentValueMatches(Ostra::TasksSvc::ListMethod::Input());
  ExpectSentValueMatches(Testing::SampleCancelInput());

  Ostra::Task::CommonInfo common = Testing::SampleCommonInfo();
  common.status(Ostra::Task::Status::FAILED);
  ExpectSentValueMatches(common);

  ExpectSentValueMatches(FailedTask("failed"));

  Ostra::Task::Info running = FailedTask("running");
  // Under RUNNING the case tests of error and end_time give false, so both are cleared. The result
  // may be set or not, so the task is sent once as it is and once with the result cleared.
  running.status(Ostra::Task::Status::RUNNING).error(boost::none).endTime(boost::none);
  ExpectSentValueMatches(running);
  running.result(boost::none);
  ExpectSentValueMatches(running);

  Ostra::Task::Info pending = FailedTask("pending");
  // Under PENDING the case tests of all five union case fields give false, so progress, result,
  // error and both times are cleared. Parent, target and user do not depend on the status and are
  // cleared to cover absent optional values. Progress and target are cleared with an empty
  // OptionalPtr where the others take boost::none.
  pending.status(Ostra::Task::Status::PENDING)
      .progress(OptionalPtr<const Ostra::Task::Progress>())
      .result(boost::none)
      .error(boost::none)
      .startTime(boost::none)
      .endTime(boost::none)
      .parent(boost::none)
      .target(OptionalPtr<const Std::DynamicID>())
      .user(boost::none);
  ExpectSentValueMatches(pending);

  TasksMap tasks;
  tasks["a"] = std::make_shared<const Ostra::Task::Info>(FailedTask("a"));
  tasks["b"] = std::make_shared<const Ostra::Task::Info>(running);
  // The two entries have different statuses, so each must be judged by the status inside its own
  // task info.
  ExpectSentValueMatches(tasks);
  ExpectSentValueMatches(TasksMap());
}

TEST(DefinitionsTest, SentTaskWhoseUnionCasesContradictItsStatusIsRefused) {
  Ostra::Task::Info info = FailedTask("contradiction");
  info.status(Ostra::Task::Status::RUNNING);  // error and end time may not be set now
  std::list<BaseMessage> messages;
  DataValuePtr value;
  // The conversion succeeds because it does not weigh the union cases against the status. Only the
  // match against the definition finds the contradiction.
  ASSERT_TRUE(Ostra::Testing::Send(info, value, messages));
  EXPECT_FALSE(MatchesDefinition(value, DefinitionOf<Ostra::Task::Info>(), messages));
  // Error and end_time are both forbidden under RUNNING, yet one message is expected, for
  // end_time, which sorts before error. Its arguments are the field name and then the status.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.union.case.forbidden");
  EXPECT_EQ(messages.front().args, (std::list<std::string>{"end_time", "RUNNING"}));
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
