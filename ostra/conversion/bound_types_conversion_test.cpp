/*
 * Sends sample native values through both directions of the conversion and checks that nothing is
 * lost on the way. ExpectRoundTrip is the common path: native to value, that value into a fresh
 * native, and the fresh native to a second value, with one message list shared by the three steps
 * so that a report from any of them shows at the end. Two further tests follow data that the
 * structures carry without interpreting it: unknown fields, compared by identity, and a result
 * nested too deeply for recursion.
 */
#include "ostra/conversion/bound_types_conversion.hpp"

#include <list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/equality.hpp"

namespace Kestro {
namespace Data {
namespace {

using namespace Com::Tarnwick::Ostra;
using Testing::Receive;
using Testing::SameNative;
using Testing::SameValueTree;
using Testing::Send;

// Native to value to native gives an equal native value; that native value sent again gives
// an equal tree.
template <class T>
void ExpectRoundTrip(const T& sample) {
  std::list<BaseMessage> messages;
  DataValuePtr first;
  // A failed ASSERT returns from this function only, so the caller goes on with its next sample;
  // the SCOPED_TRACE there tells which one failed.
  ASSERT_TRUE(Send(sample, first, messages));
  T received;
  ASSERT_TRUE(Receive(first, received, messages));
  EXPECT_TRUE(SameNative(sample, received));
  DataValuePtr second;
  ASSERT_TRUE(Send(received, second, messages));
  EXPECT_TRUE(SameValueTree(first, second));
  EXPECT_TRUE(messages.empty());
}

TEST(BoundTypesConversionTest, FullyPopulatedValuesRoundTrip) {
  {
    SCOPED_TRACE("progress");
    ExpectRoundTrip(Testing::SampleProgress());
  }
  {
    SCOPED_TRACE("common info");
    ExpectRoundTrip(Testing::SampleCommonInfo());
  }
  {
    SCOPED_TRACE("task info");
    ExpectRoundTrip(Testing::SampleTaskInfo());
  }
  {
    SCOPED_TRACE("session info");
    ExpectRoundTrip(Testing::SampleSessionInfo());
  }
  {
    SCOPED_TRACE("get spec");
    ExpectRoundTrip(Testing::SampleGetSpec());
  }
  {
    SCOPED_TRACE("filter spec");
    ExpectRoundTrip(Testing::SampleFilterSpec());
  }
  {
    SCOPED_TRACE("get input");
    ExpectRoundTrip(Testing::SampleGetInput());
  }
  {
    SCOPED_TRACE("list input");
    ExpectRoundTrip(Testing::SampleListInput());
  }
  {
    SCOPED_TRACE("cancel input");
    ExpectRoundTrip(Testing::SampleCancelInput());
  }
  {
    SCOPED_TRACE("tasks map");
    ExpectRoundTrip(Testing::SampleTasksMap());
  }
  {
    SCOPED_TRACE("default values");
    // Only the constructor's arguments are given here; whatever else the structure holds travels
    // in the state the constructor left it in.
    ExpectRoundTrip(Task::Info(Testing::SampleMessage("d"), "s", "o", Task::Status(), false));
    ExpectRoundTrip(TasksSvc::FilterSpec());
    ExpectRoundTrip(TasksSvc::ListMethod::Input());
  }
}

TEST(BoundTypesConversionTest, UnknownFieldsPassThroughAsTheSameObjects) {
  const Task::Info sample = Testing::SampleTaskInfo();
  std::list<BaseMessage> messages;
  DataValuePtr first;
  ASSERT_TRUE(Send(sample, first, messages));
  Task::Info received;
  ASSERT_TRUE(Receive(first, received, messages));
  DataValuePtr second;
  ASSERT_TRUE(Send(received, second, messages));

  const auto& sampleExtra = UnknownFieldsAccess::Of(sample)->fields();
  const auto& receivedExtra = UnknownFieldsAccess::Of(received);
  ASSERT_NE(receivedExtra, nullptr);
  // The holder of the unknown fields is a new object for the received native, but the values
  // inside it are shared: the comparisons in the loop are between pointers, so an equal copy of a
  // field would fail them.
  EXPECT_NE(receivedExtra, UnknownFieldsAccess::Of(sample));
  ASSERT_EQ(receivedExtra->fields().size(), sampleExtra.size());
  const auto& secondFields = static_cast<const CompoundValue&>(*second).fields();
  for (const auto& field : sampleExtra) {
    SCOPED_TRACE(field.first);
    EXPECT_EQ(receivedExtra->fields().at(field.first), field.second);
    EXPECT_EQ(secondFields.at(field.first), field.second);
  }
  // The nested structures keep theirs as well.
  ASSERT_TRUE(received.progress());
  EXPECT_EQ(UnknownFieldsAccess::Of(*received.progress())->fields().at("zzz"),
            UnknownFieldsAccess::Of(*sample.progress())->fields().at("zzz"));
}

// A result nested a million levels deep is held, not walked: it passes through both ways
// and is destroyed without exhausting the stack.
TEST(BoundTypesConversionTest, DeeplyNestedResultPassesThrough) {
  DataValuePtr nested = Testing::Text("bottom");
  // Each pass wraps the value built so far, so the chain grows from the bottom outwards and every
  // level is owned by the one around it.
  for (int i = 0; i < 1000000; ++i) {
    auto level = OptionalValue::GetInstance();
    level->value(nested);
    nested = std::move(level);
  }
  Task::Info info = Testing::SampleTaskInfo();
  info.result(Opaque(nested));
  // Gives up the test's own reference; otherwise the chain would outlive the resets below and be
  // destroyed only at the end of the test.
  nested.reset();

  std::list<BaseMessage> messages;
  DataValuePtr first;
  ASSERT_TRUE(Send(info, first, messages));
  Task::Info received;
  ASSERT_TRUE(Receive(first, received, messages));
  DataValuePtr second;
  ASSERT_TRUE(Send(received, second, messages));
  EXPECT_TRUE(SameValueTree(first, second));
  // The chain may be shared by both natives and both trees, so it is freed only when the last of
  // them lets go. Releasing them here makes that destruction an explicit step of the test.
  info = Task::Info();
  received = Task::Info();
  first.reset();
  second.reset();
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
