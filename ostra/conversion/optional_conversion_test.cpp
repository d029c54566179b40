/*
 * Runs the same wire values through twelve optional types and checks when each ends unset, engaged
 * with a payload, or engaged with a default after a failed read. kRows pairs each type with
 * instantiations of ReceiveOptional and SendsUnset, so the tests can loop over types through plain
 * function pointers. ReceiveOptional reduces a result to an Outcome of flags, a text from Describe
 * and the message ids, which ExpectOutcome compares. The last two tests call Receive and Send
 * directly, because there the old payload or the sent tree matters.
 */
#include <kestro/data/optional_conversion.hpp>

#include <list>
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
using Testing::MessageIds;
using Testing::OptionalOf;
using Testing::Receive;
using Testing::SameValueTree;
using Testing::Send;
using Testing::StructOf;
using Testing::Text;
using Ids = std::vector<std::string>;
using Targets = std::list<std::shared_ptr<const DynamicID>>;

// A short text of a payload, to compare results across the twelve optional types.
std::string Describe(const std::string& text) { return text; }
std::string Describe(bool flag) { return flag ? "true" : "false"; }
std::string Describe(const DateTime& time) { return time.ToString(); }
// The held value is dereferenced unchecked, so the error must hold one. A held string prints with
// its quotes, which is why kRows expects "\"abc\"" here but a plain abc for a string payload.
std::string Describe(const DynamicError& error) { return error.value()->ToString(); }
std::string Describe(const Opaque& opaque) { return opaque.value()->ToString(); }
std::string Describe(const std::set<std::string>& strings) {
  std::string text;
  // Braces keep elements apart: an empty set gives "", a set holding one empty string gives "{}".
  // A std::set iterates in sorted order, so the text does not depend on the order of the received
  // list.
  for (const auto& element : strings) text += "{" + element + "}";
  return text;
}
std::string Describe(const std::set<Task::Status>& statuses) {
  std::string text;
  for (const auto& element : statuses) text += "{" + std::string(enumToString(element)) + "}";
  return text;
}
std::string Describe(const Targets& targets) {
  std::string text;
  // A null element prints as "[null]" and an element whose id is empty as "[]", so a list entry
  // that was never filled can be told from one that was created but not read.
  for (const auto& element : targets) text += element ? "[" + element->id() + "]" : "[null]";
  return text;
}
// Overload resolution prefers the exact non-template overloads above, so only the structure
// payloads land here. They all read "object": the tables check that a structure payload exists,
// not what it contains.
template <class P>
std::string Describe(const P& /*structure*/) {
  return "object";
}

// An unset optional and one holding an empty string both leave payload as "", so engaged is needed
// to tell them apart.
struct Outcome {
  bool ok = false;
  bool engaged = false;
  std::string payload;
  Ids ids;
};

// The optional starts unset, so an engaged result was made by this receive. The payload is turned
// into text while the optional is still alive, which lets one Outcome type serve every
// instantiation.
template <class T>
Outcome ReceiveOptional(const DataValuePtr& value) {
  T optional;
  std::list<BaseMessage> messages;
  Outcome outcome;
  outcome.ok = Receive(value, optional, messages);
  const auto* payload = detail::PayloadOf(optional);
  outcome.engaged = payload != nullptr;
  if (payload != nullptr) outcome.payload = Describe(*payload);
  outcome.ids = MessageIds(messages);
  return outcome;
}

// Returns an AssertionResult rather than a bool so that the reason for a mismatch shows up in the
// output of EXPECT_TRUE.
template <class T>
::testing::AssertionResult SendsUnset() {
  const T optional;
  std::list<BaseMessage> messages;
  DataValuePtr value;
  if (!Send(optional, value, messages)) return ::testing::AssertionFailure() << "failed";
  return SameValueTree(OptionalValue::GetInstance(), value);
}

// The first three members are filled by OPTIONAL_ROW in this order, so a change to their order
// must be made in the macro too.
struct Row {
  const char* type;
  Outcome (*receive)(const DataValuePtr&);
  ::testing::AssertionResult (*sendUnset)();
  // What a bare string value with a non-empty text gives.
  const char* text;
  Outcome fromText;
};

// #T turns the type into the label shown by SCOPED_TRACE. The preprocessor splits arguments at
// commas that stand inside angle brackets, so a type with two template arguments needs an alias
// first.
#define OPTIONAL_ROW(T) #T, &ReceiveOptional < T>, &SendsUnset < T>

const char* const kBadCast1 = "kestro.data.bad.cast1";
const char* const kParseFailed = "kestro.data.value.parse.failed";

// Three patterns show up for bare text. Structure types refuse it but stay engaged with a default
// object; a set takes it as its single element; flags, times and statuses are read from it. For
// the target list, "[]" means that one element was added before its identifier failed to convert
// from the text.
const Row kRows[] = {
    {OPTIONAL_ROW(OptionalPtr<const DynamicID>), "abc", {false, true, "object", {kBadCast1}}},
    {OPTIONAL_ROW(OptionalPtr<const TasksSvc::FilterSpec>),
     "abc",
     {false, true, "object", {kBadCast1}}},
    {OPTIONAL_ROW(OptionalPtr<const TasksSvc::GetSpec>),
     "abc",
     {false, true, "object", {kBadCast1}}},
    {OPTIONAL_ROW(OptionalPtr<const Task::Progress>), "abc", {false, true, "object", {kBadCast1}}},
    {OPTIONAL_ROW(boost::optional<std::string>), "abc", {true, true, "abc", {}}},
    {OPTIONAL_ROW(boost::optional<Targets>), "abc", {false, true, "[]", {kBadCast1}}},
    {OPTIONAL_ROW(boost::optional<std::set<std::string>>), "abc", {true, true, "{abc}", {}}},
    {OPTIONAL_ROW(boost::optional<std::set<Task::Status>>), "FAILED", {true, true, "{FAILED}", {}}},
    {OPTIONAL_ROW(boost::optional<DateTime>),
     "2026-01-02T03:04:05.006Z",
     {true, true, "2026-01-02T03:04:05.006Z", {}}},
    {OPTIONAL_ROW(boost::optional<DynamicError>), "abc", {true, true, "\"abc\"", {}}},
    {OPTIONAL_ROW(boost::optional<Opaque>), "abc", {true, true, "\"abc\"", {}}},
    {OPTIONAL_ROW(boost::optional<bool>), "true", {true, true, "true", {}}},
};
#undef OPTIONAL_ROW

void ExpectOutcome(const Outcome& actual, const Outcome& expected) {
  EXPECT_EQ(actual.ok, expected.ok);
  EXPECT_EQ(actual.engaged, expected.engaged);
  EXPECT_EQ(actual.payload, expected.payload);
  EXPECT_EQ(actual.ids, expected.ids);
}

TEST(OptionalConversionTest, UnsetOptionalIsSentAsAnEmptyOptionalValue) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.type);
    EXPECT_TRUE(row.sendUnset());
  }
}

TEST(OptionalConversionTest, ValuesThatHoldNothingLeaveTheOptionalUnset) {
  // Three ways to carry nothing: a bare empty string, an optional value without content, and no
  // value at all. Even types that accept text, such as the string, must treat the bare empty
  // string as unset.
  const DataValuePtr empties[] = {Text(""), OptionalValue::GetInstance(), nullptr};
  for (const Row& row : kRows) {
    for (const DataValuePtr& value : empties) {
      // The null check is needed because the last of the empties is a null pointer.
      SCOPED_TRACE(std::string(row.type) + " from " + (value ? value->ToString() : "null"));
      ExpectOutcome(row.receive(value), Outcome{true, false, "", {}});
    }
  }
}

TEST(OptionalConversionTest, BareTextIsThePayloadsOwnValue) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.type);
    ExpectOutcome(row.receive(Text(row.text)), row.fromText);
  }
}

// The optional is engaged with its default payload before the payload is read, so a
// payload that fails leaves it engaged with that default.
TEST(OptionalConversionTest, FailedPayloadLeavesTheDefaultEngaged) {
  struct Case {
    const char* name;
    Outcome (*receive)(const DataValuePtr&);
    DataValuePtr value;
    Outcome expected;
  };
  // A list given to a structure is an invalid type, while bare text given to one is a bad cast, as
  // kRows shows. The expected time is computed from DateTime() so that the default is not written
  // down twice.
  const Case cases[] = {
      {"structure in an optional value for a flag",
       &ReceiveOptional<boost::optional<bool>>,
       OptionalOf(StructOf("x", {})),
       {false, true, "false", {"kestro.data.value.kind.mismatch"}}},
      {"void value for a flag",
       &ReceiveOptional<boost::optional<bool>>,
       VoidValue::GetInstance(),
       {false, true, "false", {"kestro.data.value.kind.mismatch"}}},
      {"text that is no flag",
       &ReceiveOptional<boost::optional<bool>>,
       Text("maybe"),
       {false, true, "false", {kParseFailed}}},
      {"text that is no time",
       &ReceiveOptional<boost::optional<DateTime>>,
       Text("soon"),
       {false, true, DateTime().ToString(), {kParseFailed}}},
      {"list for a structure",
       &ReceiveOptional<OptionalPtr<const TasksSvc::GetSpec>>,
       Testing::ListOf(ListValue::Kind::kList, {}),
       {false, true, "object", {"kestro.data.invalid.type"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOutcome(c.receive(c.value), c.expected);
  }
}

TEST(OptionalConversionTest, BareValuesOfOtherKindsArePresentPayloads) {
  struct Case {
    const char* name;
    Outcome (*receive)(const DataValuePtr&);
    DataValuePtr value;
    Outcome expected;
  };
  // The wrapper decides what an empty text means: inside an optional value it is a present, empty
  // string, while bare it leaves the optional unset. Likewise a void value is a valid payload for
  // Opaque, although a flag refuses it.
  const Case cases[] = {
      {"flag",
       &ReceiveOptional<boost::optional<bool>>,
       Testing::Boolean(true),
       {true, true, "true", {}}},
      {"flag in an optional value",
       &ReceiveOptional<boost::optional<bool>>,
       OptionalOf(Testing::Boolean(false)),
       {true, true, "false", {}}},
      {"empty text in an optional value",
       &ReceiveOptional<boost::optional<std::string>>,
       OptionalOf(Text("")),
       {true, true, "", {}}},
      {"structure for a specification",
       &ReceiveOptional<OptionalPtr<const TasksSvc::GetSpec>>,
       StructOf("x", {}),
       {true, true, "object", {}}},
      {"void value for a result",
       &ReceiveOptional<boost::optional<Opaque>>,
       VoidValue::GetInstance(),
       {true, true, "void", {}}},
      {"string list for a set",
       &ReceiveOptional<boost::optional<std::set<std::string>>>,
       Testing::StringsOf({"b", "a"}),
       {true, true, "{a}{b}", {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOutcome(c.receive(c.value), c.expected);
  }
}

TEST(OptionalConversionTest, ReceivingIntoAnEngagedOptional) {
  std::list<BaseMessage> messages;
  // Holding nothing leaves the old payload.
  boost::optional<std::set<std::string>> strings(std::set<std::string>{"old"});
  ASSERT_TRUE(Receive(OptionalValue::GetInstance(), strings, messages));
  EXPECT_EQ(*strings, std::set<std::string>{"old"});
  ASSERT_TRUE(Receive(Text(""), strings, messages));
  EXPECT_EQ(*strings, std::set<std::string>{"old"});
  // A payload replaces the old one: it is not merged into it.
  ASSERT_TRUE(Receive(OptionalOf(Testing::StringsOf({"new"})), strings, messages));
  EXPECT_EQ(*strings, std::set<std::string>{"new"});

  const auto old = std::make_shared<const TasksSvc::GetSpec>(Testing::SampleGetSpec());
  OptionalPtr<const TasksSvc::GetSpec> spec(old);
  // The received structure has no return_all. The member is unset afterwards although the old
  // object had it true, because the payload is read into a new object.
  ASSERT_TRUE(Receive(StructOf("x", {{"exclude_result", Testing::Boolean(true)}}), spec, messages));
  ASSERT_TRUE(spec);
  EXPECT_NE(spec.get(), old);
  EXPECT_FALSE(spec->returnAll());
  EXPECT_EQ(spec->excludeResult(), boost::optional<bool>(true));
  EXPECT_EQ(old->returnAll(), boost::optional<bool>(true));
  // The optional shared this object with old, giving a count of two. The count of one shows that
  // the optional let go of it and that no pending entry still holds it.
  EXPECT_EQ(old.use_count(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST(OptionalConversionTest, SetOptionalsAreSentWithTheirPayload) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  // An engaged false must stay distinct from an unset optional, so it is sent wrapped and not as
  // an empty optional value.
  ASSERT_TRUE(Send(boost::optional<bool>(false), value, messages));
  EXPECT_TRUE(SameValueTree(OptionalOf(Testing::Boolean(false)), value));

  const OptionalPtr<const TasksSvc::GetSpec> spec(
      std::make_shared<const TasksSvc::GetSpec>(TasksSvc::GetSpec().returnAll(true)));
  // Wrapping happens at each level: the structure sits in an optional value, and so does its
  // return_all. The unset exclude_result is sent as an empty optional value, not left out.
  ASSERT_TRUE(Send(spec, value, messages));
  EXPECT_TRUE(
      SameValueTree(OptionalOf(StructOf("com.tarnwick.ostra.tasks.get_spec",
                                        {{"return_all", OptionalOf(Testing::Boolean(true))},
                                         {"exclude_result", OptionalValue::GetInstance()}})),
                    value));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
