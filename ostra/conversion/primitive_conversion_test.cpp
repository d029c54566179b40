/*
 * Checks single values in both directions: primitives, status names, shared pointers and held
 * values, and then the casts on which receiving rests. The conversion tests go through Send and
 * Receive and compare the result with a value built by hand. A failure is judged by the returned
 * flag, the message ids and what is left in the target, so targets start in a state that would
 * show an unwanted write. The cast tests call the static functions of ValueToNativeAdapter
 * directly, and the last one sets up its work stack by hand.
 */
#include <kestro/data/primitive_conversion.hpp>

#include <cstdint>
#include <list>
#include <memory>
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

using N2V = NativeToValueAdapter;
using V2N = ValueToNativeAdapter;
using Com::Tarnwick::Ostra::Task::Status;
using Com::Tarnwick::Ostra::Testing::MessageIds;
using Com::Tarnwick::Ostra::Testing::Receive;
using Com::Tarnwick::Ostra::Testing::Send;
namespace Sample = Com::Tarnwick::Ostra::Testing;
using Ids = std::vector<std::string>;

// One value variable takes each result in turn, so every send must also replace what the previous
// one left there.
TEST(PrimitiveConversionTest, SendsEachPrimitiveAsItsOwnValue) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  ASSERT_TRUE(Send(std::int64_t{-12}, value, messages));
  EXPECT_TRUE(Sample::SameValueTree(Sample::Integer(-12), value));
  ASSERT_TRUE(Send(false, value, messages));
  EXPECT_TRUE(Sample::SameValueTree(Sample::Boolean(false), value));
  ASSERT_TRUE(Send(std::string("text"), value, messages));
  EXPECT_TRUE(Sample::SameValueTree(Sample::Text("text"), value));
  ASSERT_TRUE(Send(Sample::SampleTime(3), value, messages));
  EXPECT_TRUE(Sample::SameValueTree(DateTimeValue::GetInstance(Sample::SampleTime(3)), value));
  EXPECT_TRUE(messages.empty());
}

// A string value is read with ToPrimitive, every other value with Value; either failure
// ends the conversion with the read's own message only.
TEST(PrimitiveConversionTest, ReadsByTheStringValueRule) {
  struct Case {
    const char* name;
    DataValuePtr value;
    bool ok;
    bool result;
    Ids ids;
  };
  // The text "yes" is a string value and fails in parsing, while the integer 1 is refused by its
  // kind and is not taken as true. A null value has a message of its own.
  const Case cases[] = {
      {"boolean value", Sample::Boolean(true), true, true, {}},
      {"text true", Sample::Text("true"), true, true, {}},
      {"text false", Sample::Text("false"), true, false, {}},
      {"text yes", Sample::Text("yes"), false, true, {"kestro.data.value.parse.failed"}},
      {"integer value", Sample::Integer(1), false, true, {"kestro.data.value.kind.mismatch"}},
      {"no value", nullptr, false, true, {"kestro.data.value.missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from true shows both outcomes: the text "false" has to write the flag, and a failed
    // read must not reset it.
    bool flag = true;
    std::list<BaseMessage> messages;
    EXPECT_EQ(Receive(c.value, flag, messages), c.ok);
    EXPECT_EQ(flag, c.result);
    EXPECT_EQ(MessageIds(messages), c.ids);
  }

  // The other primitives share the string rule: a number and a time are parsed from their text,
  // and a string takes it unchanged. The list is shared, so the check at the end covers all three
  // reads.
  std::list<BaseMessage> messages;
  std::int64_t number = 0;
  EXPECT_TRUE(Receive(Sample::Text("-42"), number, messages));
  EXPECT_EQ(number, -42);
  DateTime time;
  EXPECT_TRUE(Receive(Sample::Text("2026-12-26T07:13:25.123Z"), time, messages));
  EXPECT_EQ(time.ToString(), "2026-12-26T07:13:25.123Z");
  std::string text;
  EXPECT_TRUE(Receive(Sample::Text("as is"), text, messages));
  EXPECT_EQ(text, "as is");
  EXPECT_TRUE(messages.empty());
}

TEST(StatusConversionTest, SendsTheNameAndKeepsUnknownNames) {
  struct Case {
    const char* name;
    Status status;
    std::string wire;
  };
  // A status that is not listed goes out as the text it holds. With no text there is nothing to
  // repeat, so the name _UNKNOWN is sent instead of an empty string.
  const Case cases[] = {
      {"listed", Status::RUNNING, "RUNNING"},
      {"unknown with text", Status("paused"), "paused"},
      {"unknown without text", Status(), "_UNKNOWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages;
    DataValuePtr value;
    ASSERT_TRUE(Send(c.status, value, messages));
    EXPECT_TRUE(Sample::SameValueTree(Sample::Text(c.wire), value));
  }
}

TEST(StatusConversionTest, ReceivesAnyTextWithoutAMessage) {
  struct Case {
    const char* name;
    DataValuePtr value;
    bool ok;
    int status;
    std::string text;
  };
  // Names match by exact case, so "running" becomes _UNKNOWN and keeps its text for sending back.
  // The text "_UNKNOWN" is recognised as a name and leaves no kept text, and so do the listed
  // names.
  const Case cases[] = {
      {"listed name", Sample::Text("RUNNING"), true, Status::RUNNING, ""},
      {"lower case", Sample::Text("running"), true, Status::_UNKNOWN, "running"},
      {"_UNKNOWN", Sample::Text("_UNKNOWN"), true, Status::_UNKNOWN, ""},
      {"integer", Sample::Integer(1), false, Status::BLOCKED, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // BLOCKED is a value that no successful case yields, so the integer case proves that a failed
    // read leaves the status alone.
    Status status = Status::BLOCKED;
    std::list<BaseMessage> messages;
    EXPECT_EQ(Receive(c.value, status, messages), c.ok);
    EXPECT_EQ(status.value(), c.status);
    EXPECT_EQ(status.text(), c.text);
    EXPECT_EQ(messages.size(), c.ok ? 0u : 1u);
  }
  // An unknown name goes back out exactly as it came.
  Status status;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(Sample::Text("running"), status, messages));
  DataValuePtr value;
  ASSERT_TRUE(Send(status, value, messages));
  EXPECT_TRUE(Sample::SameValueTree(Sample::Text("running"), value));
}

// Found by the fuzzer: a received name holding a zero byte was cut at it when sent back,
// so "\0" went out as "" and came back as another status.
TEST(StatusConversionTest, NameWithAZeroByteGoesBackWhole) {
  // The explicit lengths are needed: built from the literal alone, the strings would end at the
  // zero byte and be "" and "RUN". With them the names are 1 and 8 bytes long.
  for (const std::string& name : {std::string("\0", 1), std::string("RUN\0NING", 8)}) {
    // The length is printed instead of the name, which holds a zero byte; 1 and 8 tell the two
    // cases apart.
    SCOPED_TRACE(name.size());
    Status status;
    std::list<BaseMessage> messages;
    ASSERT_TRUE(Receive(Sample::Text(name), status, messages));
    EXPECT_EQ(status.text(), name);
    DataValuePtr value;
    ASSERT_TRUE(Send(status, value, messages));
    EXPECT_TRUE(Sample::SameValueTree(Sample::Text(name), value));
  }
}

TEST(SharedPtrConversionTest, NullRequiredPointerStopsSending) {
  const std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info> info;
  std::list<BaseMessage> messages;
  DataValuePtr value;
  EXPECT_FALSE(Send(info, value, messages));
  // The pointer itself is the thing being sent, so no value has been created when it turns out to
  // be null. A structure with a null member differs: its own value already exists by then.
  EXPECT_EQ(value, nullptr);
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.unset.non.optional.field"});
  // There is no object to describe, so the message names the type that the pointer was declared
  // for.
  EXPECT_EQ(messages.front().args, std::list<std::string>{"com.tarnwick.ostra.task.info"});
}

TEST(SharedPtrConversionTest, ReceivingMakesANewObject) {
  const auto old =
      std::make_shared<const Com::Tarnwick::Ostra::SessionSvc::Info>("old", DateTime(), DateTime());
  // The member and old share one object here. Receiving must not write through the pointer, since
  // other holders would see the change.
  std::shared_ptr<const Com::Tarnwick::Ostra::SessionSvc::Info> member = old;
  const DataValuePtr value =
      Sample::StructOf("com.tarnwick.ostra.session.info",
                       {{"user", Sample::Text("new")},
                        {"created_time", DateTimeValue::GetInstance(Sample::SampleTime(1))},
                        {"last_accessed_time", DateTimeValue::GetInstance(Sample::SampleTime(2))}});
  std::list<BaseMessage> messages;
  ASSERT_TRUE(Receive(value, member, messages));
  ASSERT_NE(member, old);
  EXPECT_EQ(member->user(), "new");
  EXPECT_EQ(member->lastAccessedTime(), Sample::SampleTime(2));
  EXPECT_EQ(old->user(), "old");
  // The count falls from two to one when the member moves to the new object, so the conversion
  // keeps no reference to the old one.
  EXPECT_EQ(old.use_count(), 1);
}

TEST(OpaqueConversionTest, HeldValuesPassUnchangedBothWays) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  // A default-constructed error is not empty: it holds a void value and can be sent. Only a null
  // held pointer makes sending fail.
  ASSERT_TRUE(Send(DynamicError(), value, messages));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetType().kind, kVoidKind);

  for (const DataValuePtr& received :
       {Sample::SampleErrorValue(), Sample::Text("text"), Sample::Integer(3)}) {
    Opaque result;
    DynamicError error;
    ASSERT_TRUE(Receive(received, result, messages));
    ASSERT_TRUE(Receive(received, error, messages));
    // Shared pointers compare by address, so this asks for the very object received and not for an
    // equal copy. That holds for any kind, be it an error, a text or a number.
    EXPECT_EQ(result.value(), received);
    EXPECT_EQ(error.value(), received);
    ASSERT_TRUE(Send(result, value, messages));
    EXPECT_EQ(value, received);
  }
  EXPECT_TRUE(messages.empty());
}

TEST(OpaqueConversionTest, EmptyHeldValueCannotBeSent) {
  struct Case {
    const char* name;
    // Chooses the native type in the loop below, because the two types cannot share one variable.
    bool opaque;
    std::string type;
  };
  for (const Case& c :
       {Case{"dynamic error", false, "DynamicError"}, Case{"opaque", true, "Opaque"}}) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages;
    DataValuePtr value;
    bool sent = false;
    if (c.opaque) {
      Opaque source;
      const Opaque movedFrom(std::move(source));
      sent = Send(source, value, messages);
    } else {
      DynamicError source;
      // Moving the held pointer out leaves the source with null, a state that default construction
      // does not give for this type.
      const DynamicError movedFrom(std::move(source));
      sent = Send(source, value, messages);
    }
    EXPECT_FALSE(sent);
    EXPECT_EQ(value, nullptr);
    ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.unset.field"});
    // The argument is the short name of the wrapper type, since without a held value nothing else
    // could be named.
    EXPECT_EQ(messages.front().args, std::list<std::string>{c.type});
  }
}

TEST(CastTest, AcceptsTheKindCodesOfEachClass) {
  const DataValuePtr structure = Sample::StructOf("s", {});
  const DataValuePtr dynamic = DynamicStructValue::GetInstance("d");
  const DataValuePtr error = ErrorValue::GetInstance("e", {});
  const DataValuePtr list = Sample::ListOf(ListValue::Kind::kSet, {});
  const DataValuePtr strings = Sample::StringsOf({});
  const DataValuePtr optional = OptionalValue::GetInstance();
  const DataValuePtr text = Sample::Text("");
  // One value for each kind under test, plus an integer and a null pointer that none of the casts
  // below may accept.
  const DataValuePtr all[] = {structure,          dynamic, error, list, strings, optional, text,
                              Sample::Integer(0), nullptr};

  // Collects the values that a cast accepts, in the order of the array, so that each cast can be
  // compared with a written list. The parameter is generic because every cast is a lambda of its
  // own type.
  const auto accepted = [&all](auto cast) {
    std::vector<DataValuePtr> result;
    for (const DataValuePtr& value : all) {
      const auto castValue = cast(value);
      if (castValue) {
        // The cast must give the same object under another type, not a converted copy.
        EXPECT_EQ(castValue.get(), value.get());
        result.push_back(value);
      }
    }
    return result;
  };
  using Values = std::vector<DataValuePtr>;
  // The compound cast takes all three kinds that have fields, while the StructValue cast takes the
  // plain structure alone and refuses the dynamic structure and the error.
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<CompoundValue>(v); }),
            (Values{structure, dynamic, error}));
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<StructValue>(v); }),
            (Values{structure}));
  // Lists of strings are a class apart: neither list cast accepts the other's values, although
  // both lists are empty here.
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<ListValue>(v); }),
            (Values{list}));
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<ListValueString>(v); }),
            (Values{strings}));
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<OptionalValue>(v); }),
            (Values{optional}));
  EXPECT_EQ(accepted([](const DataValuePtr& v) { return V2N::CastValue<StringValue>(v); }),
            (Values{text}));

  std::list<BaseMessage> messages;
  EXPECT_EQ(V2N::CastValueOrReport<StructValue>(structure, messages), structure);
  EXPECT_TRUE(messages.empty());
  // A null value is reported like a value of a wrong kind, so a caller gets null plus one message
  // in both cases. The list collects the messages of both failing calls.
  EXPECT_EQ(V2N::CastValueOrReport<StructValue>(nullptr, messages), nullptr);
  EXPECT_EQ(V2N::CastValueOrReport<ListValue>(structure, messages), nullptr);
  EXPECT_EQ(MessageIds(messages), (Ids{"kestro.data.invalid.type", "kestro.data.invalid.type"}));
  EXPECT_TRUE(messages.back().args.empty());
  EXPECT_EQ(messages.back().defaultMessage,
            CoreMessage::DefaultMessageForId("kestro.data.invalid.type"));
}

TEST(CastTest, BadCastReportsKindAndTypeAndDrops) {
  V2N::WorkStack stack;
  // The stack begins with one pending entry so that its removal can be seen. The entry never runs
  // in this test, so it needs neither a value nor a target.
  stack.Push(V2N::Entry(nullptr, &V2N::AdaptPrimitive<bool>, NativePtr()));
  std::list<BaseMessage> messages;
  V2N::ReportBadCast<std::shared_ptr<const Com::Tarnwick::Kestro::Std::DynamicID>>(
      Sample::StringsOf({"a"}), NativePtr(), stack, messages);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(stack.stopped);
  ASSERT_EQ(MessageIds(messages), Ids{"kestro.data.bad.cast2"});
  // The type argument names the pointer type that was asked for, wrapper included. A string value
  // is reported under bad.cast1 instead, with its text as the argument.
  EXPECT_EQ(messages.front().args,
            (std::list<std::string>{"20", "SharedPtr<com.tarnwick.kestro.std.dynamic_id>"}));
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
