/*
 * Drives structures through Receive and Send and pins down the order in which fields run, what a
 * failure leaves behind, and how undeclared fields are kept. The first tests run shared tables of
 * wire values against nine structure types through kReceivers, where ReceiveInto reduces a result
 * to an Outcome. Later tests look at the members of single types and reach the undeclared fields
 * through UnknownFieldsAccess. Fields are queued in a fixed wire order and run last first, and the
 * expected messages and half-filled objects follow from that.
 */
#include <kestro/data/structure_conversion.hpp>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/equality.hpp"

namespace Kestro {
namespace Data {
namespace {

using namespace Com::Tarnwick::Ostra;
using Testing::MessageIds;
using Testing::Receive;
using Testing::SameNative;
using Testing::SameValueTree;
using Testing::Send;
using Testing::StructOf;
using Testing::Text;
using Ids = std::vector<std::string>;
using Args = std::list<std::string>;

const char* const kMissing = "kestro.data.compound.field.missing";

// Builds a message with its fields filled in, so that a test which is about another field does not
// fail on the message. The id also appears in the default text, which keeps several messages in
// one structure distinct.
DataValuePtr MessageValue(const std::string& id) {
  return StructOf("com.tarnwick.kestro.std.localizable_message",
                  {{"id", Text(id)},
                   {"default_message", Text("Text of " + id)},
                   {"args", Testing::StringsOf({"x"})}});
}

// The cast is unchecked, so the value must be non-null and of a compound kind. The reference stays
// valid only while the caller's pointer keeps the value alive.
const CompoundValue& AsCompound(const DataValuePtr& value) {
  return static_cast<const CompoundValue&>(*value);
}

// ---- Receiving: the same bad values for every structure --------------------------------

struct Outcome {
  bool ok = false;
  std::list<BaseMessage> messages;
  // The target equals a default-constructed object: nothing was converted.
  bool untouched = false;
};

// The target is compared with a second default-constructed object, so untouched also covers
// members that a test does not name, whether or not the conversion succeeded.
template <class T>
Outcome ReceiveInto(const DataValuePtr& value) {
  T native;
  Outcome outcome;
  outcome.ok = Receive(value, native, outcome.messages);
  outcome.untouched = SameNative(T(), native);
  return outcome;
}

struct Receiver {
  const char* type;
  Outcome (*receive)(const DataValuePtr&);
  // The first required field in wire order, null when every field is optional.
  const char* firstRequired;
};

// Wire order is not name order: progress begins with total, although completed sorts before it.
// The sorted lists of field names therefore cannot be used to work out firstRequired.
const Receiver kReceivers[] = {
    {"progress", &ReceiveInto<Task::Progress>, "total"},
    {"common info", &ReceiveInto<Task::CommonInfo>, "description"},
    {"task info", &ReceiveInto<Task::Info>, "description"},
    {"session info", &ReceiveInto<SessionSvc::Info>, "user"},
    {"get spec", &ReceiveInto<TasksSvc::GetSpec>, nullptr},
    {"filter spec", &ReceiveInto<TasksSvc::FilterSpec>, nullptr},
    {"get input", &ReceiveInto<TasksSvc::GetMethod::Input>, "task"},
    {"list input", &ReceiveInto<TasksSvc::ListMethod::Input>, nullptr},
    {"cancel input", &ReceiveInto<TasksSvc::CancelMethod::Input>, "task"},
};

TEST(StructureReceiveTest, EmptyStructureStopsAtTheFirstRequiredField) {
  for (const Receiver& receiver : kReceivers) {
    SCOPED_TRACE(receiver.type);
    // The structure's name matches none of the types. The missing field is still what gets
    // reported, so the name plays no part in accepting a value.
    const Outcome outcome = receiver.receive(StructOf("any.name", {}));
    EXPECT_TRUE(outcome.untouched);
    if (receiver.firstRequired == nullptr) {
      EXPECT_TRUE(outcome.ok);
      EXPECT_TRUE(outcome.messages.empty());
    } else {
      EXPECT_FALSE(outcome.ok);
      ASSERT_EQ(MessageIds(outcome.messages), Ids{kMissing});
      // The first argument is the field name. A single message means that the step stops at this
      // field and does not go on to list the other missing ones.
      EXPECT_EQ(outcome.messages.front().args.front(), receiver.firstRequired);
    }
  }
}

TEST(StructureReceiveTest, RefusesValuesThatAreNoStructure) {
  struct Case {
    const char* name;
    DataValuePtr value;
    const char* id;
    Args args;
  };
  // Text is the odd one out: it gets a bad cast message that carries the text, while the other
  // kinds and a null value give an invalid type without arguments. A structure inside an optional
  // value is refused as well, since a structure target does not unwrap it.
  const Case cases[] = {
      {"list value", Testing::ListOf(ListValue::Kind::kList, {}), "kestro.data.invalid.type", {}},
      {"string list", Testing::StringsOf({"a"}), "kestro.data.invalid.type", {}},
      {"integer", Testing::Integer(4), "kestro.data.invalid.type", {}},
      {"optional value", Testing::OptionalOf(StructOf("x", {})), "kestro.data.invalid.type", {}},
      {"void", VoidValue::GetInstance(), "kestro.data.invalid.type", {}},
      {"no value", nullptr, "kestro.data.invalid.type", {}},
      {"text", Text("some text"), "kestro.data.bad.cast1", {"some text"}},
  };
  // Nine types with seven values each make 63 pairs, so the trace names both the type and the
  // value.
  for (const Receiver& receiver : kReceivers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(receiver.type) + ", " + c.name);
      const Outcome outcome = receiver.receive(c.value);
      EXPECT_FALSE(outcome.ok);
      EXPECT_TRUE(outcome.untouched);
      ASSERT_EQ(MessageIds(outcome.messages), Ids{c.id});
      EXPECT_EQ(outcome.messages.front().args, c.args);
    }
  }
}

TEST(StructureReceiveTest, AcceptsEveryCompoundKind) {
  // GetSpec has no required field, so empty values succeed and the kind alone decides. The names
  // a, b and c show again that a name is not compared.
  for (const DataValuePtr& value :
       {DataValuePtr(StructOf("a", {})), DataValuePtr(DynamicStructValue::GetInstance("b")),
        DataValuePtr(ErrorValue::GetInstance("c", {}))}) {
    const Outcome outcome = ReceiveInto<TasksSvc::GetSpec>(value);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.messages.empty());
  }
}

// An empty text stands for an empty structure whose localizable message and status members
// are read from that same string value; nothing else is read and nothing is extra.
TEST(StructureReceiveTest, EmptyTextIsAnEmptyStructure) {
  for (const Receiver& receiver : kReceivers) {
    SCOPED_TRACE(receiver.type);
    // Types with required fields succeed here too, unlike with an empty structure value. The
    // untouched flag is not checked, because a message member ends up as a new, empty object.
    const Outcome outcome = receiver.receive(Text(""));
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.messages.empty());
  }

  std::list<BaseMessage> messages;
  // The counters start at nonzero values and the message at null, so it shows that the counters
  // are not read while the message is created.
  Task::Progress progress(3, 2, nullptr);
  ASSERT_TRUE(Receive(Text(""), progress, messages));
  EXPECT_EQ(progress.total(), 3);
  EXPECT_EQ(progress.completed(), 2);
  ASSERT_NE(progress.message(), nullptr);
  EXPECT_EQ(progress.message()->id(), "");
  EXPECT_EQ(UnknownFieldsAccess::Of(progress), nullptr);

  Task::Info info;
  // The status starts as FAILED to show that it is overwritten: it is read from the same empty
  // string, which is no listed name, and so becomes _UNKNOWN. The service is not read and keeps
  // its text.
  info.service("kept").status(Task::Status::FAILED);
  ASSERT_TRUE(Receive(Text(""), info, messages));
  ASSERT_NE(info.description(), nullptr);
  EXPECT_EQ(info.status().value(), Task::Status::_UNKNOWN);
  EXPECT_EQ(info.service(), "kept");
  EXPECT_FALSE(info.progress());
  EXPECT_EQ(UnknownFieldsAccess::Of(info), nullptr);
  EXPECT_TRUE(messages.empty());
}

// ---- Receiving: declared and extra fields ----------------------------------------------

TEST(StructureReceiveTest, KeepsAnExtraFieldAsTheSameValueObject) {
  // Kept in a variable so that the later checks can compare addresses: the extra field must be
  // this object both in the holder and in the structure that is sent back.
  const DataValuePtr eta = Testing::Integer(90);
  const DataValuePtr value =
      StructOf("com.tarnwick.ostra.task.progress", {{"total", Testing::Integer(10)},
                                                    {"completed", Testing::Integer(4)},
                                                    {"message", MessageValue("m")},
                                                    {"eta", eta}});
  Task::Progress progress;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(value, progress, messages));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(progress.total(), 10);
  EXPECT_EQ(progress.completed(), 4);
  ASSERT_NE(progress.message(), nullptr);
  EXPECT_EQ(progress.message()->id(), "m");
  EXPECT_EQ(progress.message()->args(), Args{"x"});
  const std::shared_ptr<StructValue>& extra = UnknownFieldsAccess::Of(progress);
  ASSERT_NE(extra, nullptr);
  // The holder has a fixed name of its own, not the name of the received structure. When the
  // object is sent, its fields go directly into the structure under the declared type name, as the
  // checks below show.
  EXPECT_EQ(extra->name(), "unknownFields");
  ASSERT_EQ(extra->fields().size(), 1u);
  EXPECT_EQ(extra->fields().at("eta"), eta);

  DataValuePtr sent;
  ASSERT_TRUE(Send(progress, sent, messages));
  EXPECT_EQ(AsCompound(sent).name(), "com.tarnwick.ostra.task.progress");
  // Three declared fields and eta: the extra field sits beside them and is not nested under the
  // holder's name.
  EXPECT_EQ(AsCompound(sent).fields().size(), 4u);
  EXPECT_EQ(AsCompound(sent).fields().at("eta"), eta);
  EXPECT_TRUE(SameValueTree(value, sent));
}

TEST(StructureReceiveTest, CollectsExtraFieldsBeforeBetweenAndAfterDeclaredNames) {
  // The declared names are exclude_result and return_all. The empty name and "a" sort before both,
  // "m" between them, and "return_all_" and "z" after. "return_all_" also shows that names are
  // compared whole, since a match on the prefix would take it for a declared field.
  const DataValuePtr value = StructOf("any", {{"", Text("no name")},
                                              {"a", Text("a")},
                                              {"exclude_result", Testing::Boolean(true)},
                                              {"m", Text("m")},
                                              {"return_all", Testing::Boolean(false)},
                                              {"return_all_", Text("longer")},
                                              {"z", Text("z")}});
  TasksSvc::GetSpec spec;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(value, spec, messages));
  EXPECT_EQ(spec.excludeResult(), boost::optional<bool>(true));
  EXPECT_EQ(spec.returnAll(), boost::optional<bool>(false));
  const std::shared_ptr<StructValue>& extra = UnknownFieldsAccess::Of(spec);
  ASSERT_NE(extra, nullptr);
  std::vector<std::string> names;
  for (const auto& field : extra->fields()) {
    names.push_back(field.first);
    EXPECT_EQ(field.second, AsCompound(value).fields().at(field.first));
  }
  // Names come out in ascending order, the order in which the fields of a structure value are
  // kept.
  EXPECT_EQ(names, (std::vector<std::string>{"", "a", "m", "return_all_", "z"}));
}

TEST(StructureReceiveTest, StructureOfOnlyExtraFieldsLeavesEveryMemberUnset) {
  // "tasksx" starts with the declared name "tasks" and sorts right after it, so it must count as
  // extra and must not fill the tasks member.
  const DataValuePtr value = StructOf("com.tarnwick.ostra.tasks.filter_spec",
                                      {{"alpha", Text("1")}, {"tasksx", Text("2")}});
  TasksSvc::FilterSpec spec;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(value, spec, messages));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(spec.tasks() || spec.services() || spec.operations() || spec.status() ||
               spec.targets() || spec.users());
  ASSERT_NE(UnknownFieldsAccess::Of(spec), nullptr);
  EXPECT_EQ(UnknownFieldsAccess::Of(spec)->fields().size(), 2u);
}

// Without service: description is queued, the missing service is reported, nothing after
// it is read, the extra fields are still collected and every queued entry is dropped.
TEST(StructureReceiveTest, MissingRequiredFieldStopsTheStep) {
  // The extra names lie on both sides of the declared ones: "aaa" sorts before them all and "zzz"
  // after. Both are found although the queueing of declared fields stopped in between.
  const DataValuePtr value =
      StructOf("com.tarnwick.ostra.task.common_info", {{"aaa", Text("first")},
                                                       {"description", MessageValue("d")},
                                                       {"operation", Text("op")},
                                                       {"status", Text("RUNNING")},
                                                       {"cancelable", Testing::Boolean(true)},
                                                       {"zzz", Text("last")}});
  Task::CommonInfo info;
  std::list<BaseMessage> messages;
  EXPECT_FALSE(Receive(value, info, messages));
  ASSERT_EQ(MessageIds(messages), Ids{kMissing});
  EXPECT_EQ(messages.front().args, (Args{"service", "com.tarnwick.ostra.task.common_info"}));
  // The value was present and valid, but its entry had only been queued. Dropping the queue means
  // that even fields before the missing one stay unset.
  EXPECT_EQ(info.description(), nullptr);
  EXPECT_EQ(info.operation(), "");
  EXPECT_EQ(info.status().value(), Task::Status::_UNKNOWN);
  EXPECT_FALSE(info.cancelable());
  const std::shared_ptr<StructValue>& extra = UnknownFieldsAccess::Of(info);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->fields().size(), 2u);
}

TEST(StructureReceiveTest, FieldOfAWrongKindIsReportedByItsOwnStep) {
  // The structure's own step only needs the field to be there. The kind is checked when the queued
  // string read runs, so the message is a kind mismatch and not a missing field.
  const DataValuePtr value = StructOf("x", {{"task", Testing::Integer(7)}});
  TasksSvc::CancelMethod::Input input;
  std::list<BaseMessage> messages;
  EXPECT_FALSE(Receive(value, input, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.value.kind.mismatch"});
  EXPECT_EQ(input.task, "");
}

// Fields are queued in wire order and run last first: of two faulty fields the later one
// is reported, and only it.
TEST(StructureReceiveTest, ReportsTheFaultyFieldThatRunsFirst) {
  // Queued as total, completed, message, so they run as message, completed, total. The message
  // converts, "neither" fails to parse, and "not a number" is never read.
  const DataValuePtr value = StructOf("x", {{"total", Text("not a number")},
                                            {"completed", Text("neither")},
                                            {"message", MessageValue("m")}});
  Task::Progress progress;
  std::list<BaseMessage> messages;
  EXPECT_FALSE(Receive(value, progress, messages));
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.value.parse.failed"});
  EXPECT_EQ(messages.front().args.back(), "neither");
  ASSERT_NE(progress.message(), nullptr);  // ran before the fault
  EXPECT_EQ(progress.message()->id(), "m");
}

// A fault while entries of several levels are pending: none of them runs; the members
// converted before the fault keep their values.
TEST(StructureReceiveTest, FaultLeavesMembersConvertedBeforeIt) {
  // The run goes backwards through user, cancelable, status and operation, which all convert, and
  // fails at service, whose integer is no string. The entries for description and progress are
  // still waiting then and are dropped, although their values are valid.
  const DataValuePtr value =
      StructOf("x", {{"progress", StructOf("p", {{"total", Testing::Integer(1)},
                                                 {"completed", Testing::Integer(1)},
                                                 {"message", MessageValue("p")}})},
                     {"description", MessageValue("d")},
                     {"service", Testing::Integer(5)},
                     {"operation", Text("op")},
                     {"status", Text("BLOCKED")},
                     {"cancelable", Testing::Boolean(true)},
                     {"user", Text("someone")}});
  Task::Info info;
  std::list<BaseMessage> messages;
  EXPECT_FALSE(Receive(value, info, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.value.kind.mismatch"});
  EXPECT_EQ(info.user(), boost::optional<std::string>("someone"));
  EXPECT_TRUE(info.cancelable());
  EXPECT_EQ(info.status().value(), Task::Status::BLOCKED);
  EXPECT_EQ(info.operation(), "op");
  EXPECT_EQ(info.service(), "");
  EXPECT_EQ(info.description(), nullptr);
  EXPECT_FALSE(info.progress());
}

TEST(StructureReceiveTest, TargetIsNotReset) {
  Task::Progress progress(5, 1, nullptr);
  UnknownFieldsAccess::Of(progress) = StructValue::GetInstance("unknownFields");
  // Gives the target an extra field before anything is received, so that the later checks can tell
  // adding from replacing.
  UnknownFieldsAccess::Of(progress)->SetField("old", Text("old"));
  std::list<BaseMessage> messages;
  // An empty text reads no counters; a structure adds its extra fields to those held.
  ASSERT_TRUE(Receive(Text(""), progress, messages));
  EXPECT_EQ(progress.total(), 5);
  const DataValuePtr value = StructOf("x", {{"total", Testing::Integer(8)},
                                            {"completed", Testing::Integer(2)},
                                            {"message", MessageValue("m")},
                                            {"new", Text("new")}});
  ASSERT_TRUE(Receive(value, progress, messages));
  EXPECT_EQ(progress.total(), 8);
  const std::shared_ptr<StructValue>& holder = UnknownFieldsAccess::Of(progress);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "unknownFields");
  EXPECT_EQ(holder->fields().size(), 2u);
  EXPECT_EQ(holder->fields().count("old"), 1u);
  EXPECT_EQ(holder->fields().count("new"), 1u);

  // An optional field that is absent from the received structure leaves the member as it was, here
  // return_all at true. This differs from receiving into an optional structure, where a new object
  // is made and the old members are lost.
  TasksSvc::GetSpec spec;
  spec.returnAll(true);
  ASSERT_TRUE(Receive(StructOf("x", {{"exclude_result", Testing::Boolean(true)}}), spec, messages));
  EXPECT_EQ(spec.returnAll(), boost::optional<bool>(true));
  EXPECT_EQ(spec.excludeResult(), boost::optional<bool>(true));
  EXPECT_TRUE(messages.empty());
}

// Copies of a structure share their unknown fields; receiving into one copy must not
// change what the other copies hold.
TEST(StructureReceiveTest, ExtraFieldsNeverChangeAHolderThatACopyShares) {
  TasksSvc::GetSpec spec;
  UnknownFieldsAccess::Of(spec) = StructOf("unknownFields", {{"old", Text("old")}});
  const TasksSvc::GetSpec copy = spec;
  // Confirms the starting point: the copy shares the holder. Without this the checks below would
  // prove nothing about sharing.
  ASSERT_EQ(UnknownFieldsAccess::Of(copy), UnknownFieldsAccess::Of(spec));
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(StructOf("x", {{"new", Text("new")}}), spec, messages));
  EXPECT_EQ(UnknownFieldsAccess::Of(copy)->fields().size(), 1u);
  // The record received into gets a new holder with both fields, while the copy keeps the old one
  // with its single field. Adding to the holder in place would have changed both records.
  ASSERT_NE(UnknownFieldsAccess::Of(spec), UnknownFieldsAccess::Of(copy));
  EXPECT_EQ(UnknownFieldsAccess::Of(spec)->name(), "unknownFields");
  EXPECT_EQ(UnknownFieldsAccess::Of(spec)->fields().size(), 2u);
  // Only the holder is new. The kept value is the same object in both, since this compares
  // addresses.
  EXPECT_EQ(UnknownFieldsAccess::Of(spec)->fields().at("old"),
            UnknownFieldsAccess::Of(copy)->fields().at("old"));
}

// A record that keeps unknown fields gets, on receipt, a new holder with the kept fields and
// the received extra ones merged in name order, a received value taking the place of a
// kept one of the same name; the kept holder, which copies share, stays as it was.
TEST(StructureReceiveTest, ExtraFieldsMergeWithTheKeptOnes) {
  struct MergeCase {
    const char* label;
    std::vector<std::string> kept;
    std::vector<std::string> received;
  };
  // The overlapping case works out as follows: kept a, c, e and received c, d, f give five fields,
  // with a and e from the kept ones and c, d and f from the received ones. The last two cases
  // leave one side empty.
  const MergeCase cases[] = {
      {"received before the kept", {"m", "n", "o"}, {"a", "b"}},
      {"received after the kept", {"a", "b"}, {"x", "y", "z"}},
      {"interleaved", {"b", "d", "f"}, {"a", "c", "e", "g"}},
      {"the same names", {"a", "b"}, {"a", "b"}},
      {"some of the same names", {"a", "c", "e"}, {"c", "d", "f"}},
      {"nothing kept", {}, {"a", "b"}},
      {"nothing received", {"a", "b"}, {}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Filled by the same loops that build the inputs. A received name overwrites the kept entry,
    // and the map sorts by name, so it ends up as the expected merge in the expected order.
    std::map<std::string, DataValuePtr> expected;
    TasksSvc::GetSpec spec;
    std::shared_ptr<StructValue> kept;
    if (!c.kept.empty()) {
      kept = StructValue::GetInstance("unknownFields");
      // The assignment yields the pointer just stored, so the map and the holder share one value
      // object. The comparison of addresses further down depends on that.
      for (const std::string& name : c.kept) kept->SetField(name, expected[name] = Text("kept"));
      UnknownFieldsAccess::Of(spec) = kept;
    }
    // The kept holder can be changed and is shared, so its text is taken before the receive to
    // show afterwards that nothing was written into it.
    const std::string keptText = kept ? kept->ToString() : "";
    const auto received = StructValue::GetInstance("x");
    // A declared field is always present, so a received structure is never empty, and the field
    // must not turn up among the merged ones.
    received->SetField("return_all", Testing::Boolean(true));
    for (const std::string& name : c.received) {
      received->SetField(name, expected[name] = Text("received"));
    }

    std::list<BaseMessage> messages;
    ASSERT_TRUE(Receive(received, spec, messages));
    EXPECT_EQ(spec.returnAll(), boost::optional<bool>(true));
    const std::shared_ptr<StructValue>& holder = UnknownFieldsAccess::Of(spec);
    if (c.received.empty()) {
      // With no extra field received there is nothing to merge, and the record goes on using the
      // very same holder instead of a copy.
      EXPECT_EQ(holder, kept);
    } else {
      ASSERT_NE(holder, nullptr);
      EXPECT_NE(holder, kept);
      EXPECT_EQ(holder->name(), "unknownFields");
      // Copying the fields into a vector makes the comparison cover order, names and addresses at
      // once.
      std::vector<std::pair<std::string, DataValuePtr>> merged;
      for (const auto& field : holder->fields()) merged.emplace_back(field.first, field.second);
      EXPECT_EQ(merged, (std::vector<std::pair<std::string, DataValuePtr>>(expected.begin(),
                                                                           expected.end())));
    }
    if (kept) {
      EXPECT_EQ(kept->ToString(), keptText);
    }
  }
}

// ---- Sending ---------------------------------------------------------------------------

TEST(StructureSendTest, SendsExactlyTheDeclaredFieldsUnderTheTypeName) {
  const Task::Progress progress(10, 3, Testing::SampleMessage("m"));
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(progress, value, messages));
  const CompoundValue& sent = AsCompound(value);
  EXPECT_EQ(value->GetType().kind, kStructKind);
  EXPECT_EQ(sent.name(), "com.tarnwick.ostra.task.progress");
  std::vector<std::string> names;
  for (const auto& field : sent.fields()) names.push_back(field.first);
  // Name order, not the wire order total, completed, message: a structure value keeps its fields
  // sorted whatever order they were queued in.
  EXPECT_EQ(names, (std::vector<std::string>{"completed", "message", "total"}));
  EXPECT_TRUE(SameValueTree(Testing::Integer(10), sent.fields().at("total")));
}

TEST(StructureSendTest, InputRecordsCarryTheOperationInputName) {
  // The null spec is optional, so it is sent as an empty optional value. The structure takes its
  // name from OperationInput and not from the method's own record type.
  const TasksSvc::GetMethod::Input input("t-1", nullptr);
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(input, value, messages));
  EXPECT_TRUE(
      SameValueTree(StructOf(TypeInfo<OperationInput>::name(),
                             {{"task", Text("t-1")}, {"spec", OptionalValue::GetInstance()}}),
                    value));
}

TEST(StructureSendTest, ExtraFieldsAreSentAsTheSameObjects) {
  TasksSvc::GetSpec spec;
  const std::shared_ptr<StructValue> nested = StructOf("nested", {{"a", Text("b")}});
  UnknownFieldsAccess::Of(spec) = StructOf("unknownFields", {{"zzz", nested}});
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(spec, value, messages));
  // Two declared fields, both unset and sent as empty optional values, plus the extra one.
  EXPECT_EQ(AsCompound(value).fields().size(), 3u);
  EXPECT_EQ(AsCompound(value).fields().at("zzz"), nested);
}

// The message runs first (last queued); its failure drops the counters' entries, whose
// slots stay empty.
TEST(StructureSendTest, NullRequiredPointerStopsTheConversion) {
  const Task::Progress progress(10, 3, nullptr);
  std::list<BaseMessage> messages;
  DataValuePtr value;
  EXPECT_FALSE(Send(progress, value, messages));
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.unset.non.optional.field"});
  EXPECT_EQ(messages.front().args, Args{"com.tarnwick.kestro.std.localizable_message"});
  // A value exists despite the failure, because the structure and its three slots are made before
  // any field runs. A caller must go by the returned flag and not by whether the value is null.
  ASSERT_NE(value, nullptr);
  for (const auto& field : AsCompound(value).fields()) {
    SCOPED_TRACE(field.first);
    EXPECT_EQ(field.second, nullptr);
  }
  EXPECT_EQ(AsCompound(value).fields().size(), 3u);
}

TEST(StructureSendTest, NullDescriptionLeavesTheEarlierFieldsUnsent) {
  Task::Info info = Testing::SampleTaskInfo();
  // Description lies in the middle of the wire order, so the failure comes after some fields have
  // been sent and before others.
  info.description(nullptr);
  std::list<BaseMessage> messages;
  DataValuePtr value;
  EXPECT_FALSE(Send(info, value, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.unset.non.optional.field"});
  // Fields after description in wire order, such as service and user, have already run and are
  // filled. Progress and result come before it, so their entries were dropped and their slots stay
  // null.
  const CompoundValue::Fields& fields = AsCompound(value).fields();
  EXPECT_EQ(fields.at("description"), nullptr);
  EXPECT_EQ(fields.at("progress"), nullptr);
  EXPECT_EQ(fields.at("result"), nullptr);
  EXPECT_TRUE(SameValueTree(Text(info.service()), fields.at("service")));
  EXPECT_NE(fields.at("user"), nullptr);
  EXPECT_NE(fields.at("zzz"), nullptr);  // extra fields are copied at once
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
