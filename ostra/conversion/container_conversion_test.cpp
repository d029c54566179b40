/*
 * Checks how lists, string sets, status sets and the map of tasks are written as data values and
 * read back, and what is left in a container when reading fails. Send and Receive return whether
 * the conversion succeeded and put their reports in the message list they are given, so the tests
 * look at the result, the message ids with their arguments, and the final content of the
 * container. Tests that reuse one message list clear it before the next expected report, since the
 * ids are compared as a whole. The last tests apply the same checks to two standard types.
 */
#include <kestro/data/container_conversion.hpp>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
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
using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Testing::ListOf;
using Testing::MessageIds;
using Testing::Receive;
using Testing::SameNative;
using Testing::SameValueTree;
using Testing::Send;
using Testing::StringsOf;
using Testing::StructOf;
using Testing::TasksMap;
using Testing::Text;
using Ids = std::vector<std::string>;
using Args = std::list<std::string>;
using Targets = std::list<std::shared_ptr<const DynamicID>>;
using Strings = std::set<std::string>;
using Statuses = std::set<Task::Status>;
using Kind = ListValue::Kind;

const char* const kDuplicateElement = "kestro.data.duplicate.set.element";
const char* const kDuplicateKey = "kestro.data.duplicate.map.element";

// The type is "t" for every identifier, so only the id tells two of them apart; the sending test
// builds its DynamicID objects with the same type to match.
DataValuePtr IdValue(const std::string& id) {
  return StructOf("com.tarnwick.kestro.std.dynamic_id", {{"type", Text("t")}, {"id", Text(id)}});
}

// Carries just enough fields for a task info to be received, with the service as the mark by which
// a test recognises it. The description is a structure named "m", and the tests that receive it
// succeed, so its name does not have to be that of the message type.
DataValuePtr InfoValue(const std::string& service) {
  return StructOf("com.tarnwick.ostra.task.info",
                  {{"description", StructOf("m", {{"id", Text("d")},
                                                  {"default_message", Text("D")},
                                                  {"args", StringsOf({})}})},
                   {"service", Text(service)},
                   {"operation", Text("op")},
                   {"status", Text("RUNNING")},
                   {"cancelable", Testing::Boolean(false)}});
}

// Either part may be null: the test for null elements uses that to describe an entry that was
// begun but never filled.
DataValuePtr EntryValue(const DataValuePtr& key, const DataValuePtr& value) {
  return StructOf("map-entry", {{"key", key}, {"value", value}});
}

// Reads only the keys, in the map's own order, so it also works on maps whose values are null.
std::vector<std::string> Keys(const TasksMap& tasks) {
  std::vector<std::string> keys;
  for (const auto& element : tasks) keys.push_back(element.first);
  return keys;
}

TEST(ContainerSendTest, EmptyContainersAreEmptyValuesOfTheirKind) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(Targets(), value, messages));
  EXPECT_TRUE(SameValueTree(ListOf(Kind::kList, {}), value));
  // The same value variable is used for each Send, which replaces what the previous one left in
  // it. A set of strings becomes a string list, while a set of statuses, although its elements are
  // text too, becomes a list value of kind set.
  ASSERT_TRUE(Send(Strings(), value, messages));
  EXPECT_TRUE(SameValueTree(StringsOf({}), value));
  ASSERT_TRUE(Send(Statuses(), value, messages));
  EXPECT_TRUE(SameValueTree(ListOf(Kind::kSet, {}), value));
  ASSERT_TRUE(Send(TasksMap(), value, messages));
  EXPECT_TRUE(SameValueTree(ListOf(Kind::kMap, {}), value));
  EXPECT_TRUE(messages.empty());
}

TEST(ContainerSendTest, ElementsInContainerOrder) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(Strings{"b", "a"}, value, messages));
  EXPECT_TRUE(SameValueTree(StringsOf({"a", "b"}), value));
  // Statuses follow the order of the set, which is not alphabetical: zz, FAILED, PENDING comes out
  // as PENDING, FAILED, zz, with the name outside the table last.
  ASSERT_TRUE(Send(Statuses{Task::Status("zz"), Task::Status::FAILED, Task::Status::PENDING}, value,
                   messages));
  EXPECT_TRUE(
      SameValueTree(ListOf(Kind::kSet, {Text("PENDING"), Text("FAILED"), Text("zz")}), value));
  // A list of pointers is sent as it stands, neither sorted nor reduced: ids 2, 1, 2 give three
  // elements in that order, although the first and last are equal.
  const Targets targets{std::make_shared<const DynamicID>("t", "2"),
                        std::make_shared<const DynamicID>("t", "1"),
                        std::make_shared<const DynamicID>("t", "2")};
  ASSERT_TRUE(Send(targets, value, messages));
  EXPECT_TRUE(
      SameValueTree(ListOf(Kind::kList, {IdValue("2"), IdValue("1"), IdValue("2")}), value));
  EXPECT_TRUE(messages.empty());
}

TEST(ContainerSendTest, TasksMapIsAListOfMapEntries) {
  TasksMap tasks;
  // "b" is put in first, yet the expected tree starts with "a", because the entries follow the
  // order of the map.
  tasks["b"] = std::make_shared<const Task::Info>(Testing::SampleTaskInfo("b"));
  tasks["a"] = std::make_shared<const Task::Info>(Testing::SampleTaskInfo("a"));
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(tasks, value, messages));
  DataValuePtr a;
  DataValuePtr b;
  // The expected infos are made by sending each one on its own, which ties the map to the
  // conversion of a single element instead of repeating the fields of the sample here.
  ASSERT_TRUE(Send(tasks["a"], a, messages));
  ASSERT_TRUE(Send(tasks["b"], b, messages));
  EXPECT_TRUE(SameValueTree(
      ListOf(Kind::kMap, {EntryValue(Text("a"), a), EntryValue(Text("b"), b)}), value));
}

TEST(ContainerSendTest, NullElementsStopTheConversion) {
  TasksMap tasks;
  tasks["a"] = nullptr;
  std::list<BaseMessage> messages;
  DataValuePtr value;
  EXPECT_FALSE(Send(tasks, value, messages));
  // The argument of the message names the type the null pointer should have led to, not the key
  // under which it was found.
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.unset.non.optional.field"});
  EXPECT_EQ(messages.front().args, Args{"com.tarnwick.ostra.task.info"});
  // The value's entry runs first (queued last) and drops the key's.
  EXPECT_TRUE(SameValueTree(ListOf(Kind::kMap, {EntryValue(nullptr, nullptr)}), value));

  messages.clear();
  EXPECT_FALSE(Send(Targets{nullptr}, value, messages));
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.unset.non.optional.field"});
  EXPECT_EQ(messages.front().args, Args{"com.tarnwick.kestro.std.dynamic_id"});
}

// Every container is emptied before the elements received are added; an empty text or an
// empty list empties it.
TEST(ContainerReceiveTest, EmptyValuesEmptyTheContainer) {
  // Both forms are tried on every container, each holding one old element so that being emptied
  // can be told from being left alone. The list is of kind kList and still empties the sets and
  // the map, so its kind need not match the container.
  for (const DataValuePtr& empty : {Text(""), ListOf(Kind::kList, {})}) {
    SCOPED_TRACE(empty->ToString());
    std::list<BaseMessage> messages;
    Targets targets{std::make_shared<const DynamicID>()};
    Strings strings{"old"};
    Statuses statuses{Task::Status::FAILED};
    TasksMap tasks{{"old", nullptr}};
    EXPECT_TRUE(Receive(empty, targets, messages));
    EXPECT_TRUE(Receive(empty, strings, messages));
    EXPECT_TRUE(Receive(empty, statuses, messages));
    EXPECT_TRUE(Receive(empty, tasks, messages));
    EXPECT_TRUE(targets.empty());
    EXPECT_TRUE(strings.empty());
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(messages.empty());
  }
}

TEST(ContainerReceiveTest, TextIsOneElement) {
  std::list<BaseMessage> messages;
  Strings strings{"old"};
  ASSERT_TRUE(Receive(Text("one"), strings, messages));
  // The text is taken as the only element and the old one is gone, so this too replaces the
  // content and does not add to it.
  EXPECT_EQ(strings, Strings{"one"});

  Statuses statuses;
  ASSERT_TRUE(Receive(Text("BLOCKED"), statuses, messages));
  EXPECT_TRUE(SameNative(Statuses{Task::Status::BLOCKED}, statuses));
  // The same set is used again: BLOCKED from the call before must not remain. A name outside the
  // table is accepted as an unknown status without a message.
  ASSERT_TRUE(Receive(Text("sleeping"), statuses, messages));
  EXPECT_TRUE(SameNative(Statuses{Task::Status("sleeping")}, statuses));
  EXPECT_TRUE(messages.empty());

  // The identifier is read from the same string value, which a structure cannot take.
  Targets targets;
  EXPECT_FALSE(Receive(Text("one"), targets, messages));
  // The list started empty, so the element counted here was added before its own conversion
  // failed. A failed Receive can therefore leave a list with an element that was never properly
  // read.
  EXPECT_EQ(targets.size(), 1u);
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.bad.cast1"});

  messages.clear();
  // A map has no single-element form, so any text but the empty one is refused. The refusal comes
  // before the map is emptied, which is why the old key is still there, and the message carries
  // the text itself.
  TasksMap tasks{{"old", nullptr}};
  EXPECT_FALSE(Receive(Text("one"), tasks, messages));
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.bad.cast1"});
  EXPECT_EQ(messages.front().args, Args{"one"});
  EXPECT_EQ(Keys(tasks), std::vector<std::string>{"old"});
}

// A value whose kind the container cannot take is turned down before the container is emptied.
// This differs from a bad element inside an accepted list, where the old content is already gone.
TEST(ContainerReceiveTest, RefusedKindsLeaveTheContainerUnchanged) {
  struct Case {
    const char* name;
    // A plain function pointer, so that rows for different container types fit in one table; the
    // lambdas below convert to it because they capture nothing. Each returns true when the value
    // was refused and its container still looks as it did before.
    bool (*receive)(const DataValuePtr&, std::list<BaseMessage>&);
    DataValuePtr value;
    Ids ids;
    Args args;
  };
  const auto receiveTargets = [](const DataValuePtr& value, std::list<BaseMessage>& messages) {
    // The null pointer serves as a recognisable old element; it is only compared, never followed.
    Targets targets{nullptr};
    const bool ok = Receive(value, targets, messages);
    return !ok && targets.size() == 1 && targets.front() == nullptr;
  };
  const auto receiveStrings = [](const DataValuePtr& value, std::list<BaseMessage>& messages) {
    Strings strings{"old"};
    const bool ok = Receive(value, strings, messages);
    return !ok && strings == Strings{"old"};
  };
  const auto receiveStatuses = [](const DataValuePtr& value, std::list<BaseMessage>& messages) {
    Statuses statuses{Task::Status::PENDING};
    const bool ok = Receive(value, statuses, messages);
    return !ok && statuses.size() == 1;
  };
  const auto receiveTasks = [](const DataValuePtr& value, std::list<BaseMessage>& messages) {
    TasksMap tasks{{"old", nullptr}};
    const bool ok = Receive(value, tasks, messages);
    return !ok && Keys(tasks) == std::vector<std::string>{"old"};
  };
  const char* const invalid = "kestro.data.invalid.type";
  // The report depends on the container as much as on the value: a string list is a bad cast for
  // identifiers, but a map turns it down with no message, even when it is empty. An empty list
  // value, by contrast, would have emptied the map. A null value is an ordinary refusal in every
  // case.
  const Case cases[] = {
      {"identifiers from a string list",
       receiveTargets,
       StringsOf({"a"}),
       {"kestro.data.bad.cast2"},
       {"20", "SharedPtr<com.tarnwick.kestro.std.dynamic_id>"}},
      {"identifiers from an integer", receiveTargets, Testing::Integer(1), {invalid}, {}},
      {"identifiers from a structure", receiveTargets, IdValue("x"), {invalid}, {}},
      {"identifiers from nothing", receiveTargets, nullptr, {invalid}, {}},
      {"strings from an integer", receiveStrings, Testing::Integer(1), {invalid}, {}},
      {"strings from a structure", receiveStrings, StructOf("x", {}), {invalid}, {}},
      {"statuses from an optional",
       receiveStatuses,
       Testing::OptionalOf(Text("RUNNING")),
       {invalid},
       {}},
      {"statuses from nothing", receiveStatuses, nullptr, {invalid}, {}},
      // A map refuses without a message of its own, and still fails.
      {"tasks from an integer", receiveTasks, Testing::Integer(1), {}, {}},
      {"tasks from an optional", receiveTasks, Testing::OptionalOf(ListOf(Kind::kMap, {})), {}, {}},
      {"tasks from a string list", receiveTasks, StringsOf({}), {}, {}},
      {"tasks from nothing", receiveTasks, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages;
    EXPECT_TRUE(c.receive(c.value, messages));
    EXPECT_EQ(MessageIds(messages), c.ids);
    // Calling front() on an empty list is undefined, and the rows for the map expect no message at
    // all, so the arguments are compared only where there is a message.
    if (!messages.empty()) {
      EXPECT_EQ(messages.front().args, c.args);
    }
  }
}

TEST(ContainerReceiveTest, ListKeepsOrderAndRepetitions) {
  std::list<BaseMessage> messages;
  Targets targets{std::make_shared<const DynamicID>("old", "old")};
  // Identifiers are held by pointer and nothing compares them, so ids 2, 1, 2 arrive as three
  // elements in the order received, and the old one is gone.
  ASSERT_TRUE(
      Receive(ListOf(Kind::kList, {IdValue("2"), IdValue("1"), IdValue("2")}), targets, messages));
  std::vector<std::string> ids;
  for (const auto& target : targets) ids.push_back(target->id());
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "1", "2"}));
  EXPECT_TRUE(messages.empty());
}

// A repeated element is an error when reading a set, not something to be dropped quietly. Reading
// stops at the first repetition and the elements before it stay in the set.
TEST(ContainerReceiveTest, RepeatedSetElementsStopTheConversion) {
  struct Case {
    const char* name;
    DataValuePtr value;
    // The form of the argument depends on the source: an element of a list value is reported as
    // quoted text, an element of a string list as the bare string.
    std::string argument;
    Strings kept;
  };
  // In the string list a, b, a, c the third element is the repetition, so c is never reached and
  // the set is left with a and b.
  const Case cases[] = {
      {"list value", ListOf(Kind::kList, {Text("a"), Text("b"), Text("a")}), "\"a\"", {"a", "b"}},
      {"string list", StringsOf({"a", "b", "a", "c"}), "a", {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strings strings;
    std::list<BaseMessage> messages;
    EXPECT_FALSE(Receive(c.value, strings, messages));
    ASSERT_EQ(MessageIds(messages), Ids{kDuplicateElement});
    EXPECT_EQ(messages.front().args, Args{c.argument});
    EXPECT_EQ(strings, c.kept);
  }
}

TEST(ContainerReceiveTest, StatusSetsFromListsAndStringLists) {
  std::list<BaseMessage> messages;
  Statuses statuses;
  EXPECT_FALSE(Receive(StringsOf({"RUNNING", "RUNNING", "RUNNING"}), statuses, messages));
  ASSERT_EQ(MessageIds(messages), Ids{kDuplicateElement});
  // For statuses from a string list the argument is a number instead of the name. Counting from
  // zero, 1 is the place of the second RUNNING, the first repetition; the third brings no further
  // message, since the conversion has already stopped.
  EXPECT_EQ(messages.front().args, Args{"1"});
  EXPECT_TRUE(SameNative(Statuses{Task::Status::RUNNING}, statuses));

  messages.clear();
  EXPECT_FALSE(
      Receive(ListOf(Kind::kSet, {Text("x"), Text("FAILED"), Text("x")}), statuses, messages));
  ASSERT_EQ(MessageIds(messages), Ids{kDuplicateElement});
  // From a list value the repeated status is again reported as quoted text. The two distinct
  // statuses read before it, x and FAILED, are kept.
  EXPECT_EQ(messages.front().args, Args{"\"x\""});
  EXPECT_TRUE(SameNative(Statuses{Task::Status::FAILED, Task::Status("x")}, statuses));

  // Two names outside the table are two different unknown statuses.
  messages.clear();
  ASSERT_TRUE(Receive(StringsOf({"later", "sooner"}), statuses, messages));
  EXPECT_TRUE(SameNative(Statuses{Task::Status("later"), Task::Status("sooner")}, statuses));

  // An element that is not text is reported by its own conversion.
  EXPECT_FALSE(
      Receive(ListOf(Kind::kSet, {Text("PENDING"), Testing::Integer(2)}), statuses, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.value.kind.mismatch"});
  // The unknown statuses from the call before are gone and PENDING, read ahead of the integer, is
  // in. An element enters the set only once it has been converted, so the failing one leaves
  // nothing behind, unlike in a list of identifiers.
  EXPECT_TRUE(SameNative(Statuses{Task::Status::PENDING}, statuses));

  messages.clear();
  Strings strings;
  EXPECT_FALSE(
      Receive(ListOf(Kind::kList, {Text("a"), Testing::Boolean(true)}), strings, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.value.kind.mismatch"});
  EXPECT_EQ(strings, Strings{"a"});
}

// A structure value is also accepted as a map: its field names become the keys and its fields the
// infos, whatever the structure is called.
TEST(ContainerReceiveTest, TasksMapFromAStructureValue) {
  std::list<BaseMessage> messages;
  TasksMap tasks{{"old", nullptr}};
  ASSERT_TRUE(Receive(StructOf("any", {{"t2", InfoValue("two")}, {"t1", InfoValue("one")}}), tasks,
                      messages));
  EXPECT_TRUE(messages.empty());
  // This must hold before the lines below run: operator[] adds a missing key with a null pointer,
  // and following that would crash the test instead of failing it.
  ASSERT_EQ(Keys(tasks), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(tasks["t1"]->service(), "one");
  EXPECT_EQ(tasks["t2"]->service(), "two");
}

TEST(ContainerReceiveTest, TasksMapFromMapEntries) {
  std::list<BaseMessage> messages;
  TasksMap tasks;
  // The second entry shows what is not required of one: its structure has another name and an
  // additional field x, and it is still read by its key and value fields.
  const DataValuePtr entries = ListOf(
      Kind::kMap,
      {EntryValue(Text("b"), InfoValue("two")),
       StructOf("other.name", {{"key", Text("a")}, {"value", InfoValue("one")}, {"x", Text("")}})});
  ASSERT_TRUE(Receive(entries, tasks, messages));
  ASSERT_EQ(Keys(tasks), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tasks["a"]->service(), "one");
  EXPECT_TRUE(messages.empty());
}

// Each bad entry comes second, after a good one with key "a", so the test can show how far the
// conversion had come when it stopped.
TEST(ContainerReceiveTest, BadMapEntriesStopTheConversion) {
  struct Case {
    const char* name;
    DataValuePtr second;
    Ids ids;
  };
  // The repeated key comes with a different info, so it is the key alone that makes an entry a
  // duplicate. An entry lacking either field gives the same message id, whichever of the two is
  // missing.
  const Case cases[] = {
      {"repeated key", EntryValue(Text("a"), InfoValue("again")), {kDuplicateKey}},
      {"not a structure", ListOf(Kind::kList, {}), {"kestro.data.invalid.type"}},
      {"no key",
       StructOf("map-entry", {{"value", InfoValue("x")}}),
       {"kestro.data.compound.field.missing"}},
      {"no value",
       StructOf("map-entry", {{"key", Text("b")}}),
       {"kestro.data.compound.field.missing"}},
      {"key not text",
       EntryValue(Testing::Integer(3), InfoValue("x")),
       {"kestro.data.value.kind.mismatch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages;
    TasksMap tasks;
    // The entries are entered in the map by key first, and their infos are converted afterwards. A
    // failure at the second entry therefore comes before any info is read, and the first key is
    // left with a null pointer.
    EXPECT_FALSE(Receive(ListOf(Kind::kMap, {EntryValue(Text("a"), InfoValue("one")), c.second}),
                         tasks, messages));
    EXPECT_EQ(MessageIds(messages), c.ids);
    // The entry before the bad one is in the map; its info was never converted.
    ASSERT_EQ(Keys(tasks), std::vector<std::string>{"a"});
    // The check of the keys has already shown that "a" is present, so operator[] adds nothing here
    // and the null is what the conversion left. After a failed Receive, a caller must expect such
    // null values in the map.
    EXPECT_EQ(tasks["a"], nullptr);
  }
  std::list<BaseMessage> messages;
  TasksMap tasks;
  EXPECT_FALSE(Receive(ListOf(Kind::kMap, {EntryValue(Text("a"), InfoValue("one")),
                                           EntryValue(Text("a"), InfoValue("two"))}),
                       tasks, messages));
  // The key is reported as quoted text, the same form as a repeated element of a list value.
  EXPECT_EQ(messages.front().args, Args{"\"a\""});
}

// The arguments of a message are a list, so repetitions that would stop a set are kept here, and
// the order is that of the value received.
TEST(StandardTypesConversionTest, MessageArgumentsKeepOrderAndRepetitions) {
  const auto message = [](const DataValuePtr& args) {
    return StructOf("m", {{"id", Text("i")}, {"default_message", Text("d")}, {"args", args}});
  };
  struct Case {
    const char* name;
    DataValuePtr args;
    bool ok;
    Args expected;
  };
  // The two failures leave different content: a list with a number is accepted as a list, so the
  // old argument is dropped and "b" is kept up to the bad element, while an integer is refused
  // outright and "old" stays. The empty string means no arguments, not one empty argument.
  const Case cases[] = {
      {"string list", StringsOf({"b", "a", "b"}), true, {"b", "a", "b"}},
      {"list of strings", ListOf(Kind::kList, {Text("b"), Text("b")}), true, {"b", "b"}},
      {"bare string", Text("alone"), true, {"alone"}},
      {"empty string", Text(""), true, {}},
      {"list with a number", ListOf(Kind::kList, {Text("b"), Testing::Integer(1)}), false, {"b"}},
      {"integer", Testing::Integer(1), false, {"old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with one old argument, so that each row shows whether the list was emptied or left
    // untouched.
    LocalizableMessage received("old", "old", {"old"});
    std::list<BaseMessage> messages;
    EXPECT_EQ(Receive(message(c.args), received, messages), c.ok);
    EXPECT_EQ(received.args(), c.expected);
    EXPECT_EQ(messages.empty(), c.ok);
  }
  std::list<BaseMessage> messages;
  DataValuePtr value;
  // In the other direction the arguments are always expected as a string list, even though several
  // other forms are accepted when receiving.
  ASSERT_TRUE(Send(LocalizableMessage("i", "d", {"b", "a", "b"}), value, messages));
  EXPECT_TRUE(SameValueTree(StructOf("com.tarnwick.kestro.std.localizable_message",
                                     {{"id", Text("i")},
                                      {"default_message", Text("d")},
                                      {"args", StringsOf({"b", "a", "b"})}}),
                            value));
}

TEST(StandardTypesConversionTest, StandardTypesKeepExtraFields) {
  // Kept in a variable because the check further down compares pointers: the field must come back
  // as this very object, not as an equal copy.
  const DataValuePtr extra = Text("extra");
  const DataValuePtr value = StructOf("com.tarnwick.kestro.std.dynamic_id",
                                      {{"a", extra}, {"type", Text("t")}, {"id", Text("i")}});
  DynamicID id;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(value, id, messages));
  EXPECT_EQ(id.type(), "t");
  EXPECT_EQ(id.id(), "i");
  ASSERT_NE(UnknownFieldsAccess::Of(id), nullptr);
  EXPECT_EQ(UnknownFieldsAccess::Of(id)->fields().at("a"), extra);
  DataValuePtr sent;
  ASSERT_TRUE(Send(id, sent, messages));
  // The tree sent back must equal the one received, including the field "a" that DynamicID itself
  // does not know.
  EXPECT_TRUE(SameValueTree(value, sent));

  DynamicID missing;
  // The structure has no id field. An unknown field is kept without complaint, but a missing one
  // stops the conversion; the message list is still empty from the successful calls above, so the
  // single id compared below belongs to this call.
  EXPECT_FALSE(Receive(StructOf("x", {{"type", Text("t")}}), missing, messages));
  EXPECT_EQ(MessageIds(messages), Ids{"kestro.data.compound.field.missing"});
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
