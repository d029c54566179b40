/*
 * Tests the two conversion drivers with small handmade steps, then the conversions of the
 * operation input that run on them. A step does not call its parts but pushes them on the work
 * stack; Adapt runs the root, then takes entries from the back until none are left. Steps write
 * their names into a Trace reached through the target pointer, so the recorded order shows what
 * ran and what was dropped. Adapt succeeds only if nothing stopped the run and no message was
 * added.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {
namespace {

using V2N = ValueToNativeAdapter;
using N2V = NativeToValueAdapter;

// A native "tree" for the engine tests: each node records which steps ran, in order.
struct Trace {
  // The names of the steps in the order they ran; a dropped entry leaves no name.
  std::vector<std::string> steps;
  std::vector<std::uintptr_t> frames;
  // Counts the links run so far and ends the chain in ChainLink.
  int chainLength = 0;
};

// The target must point to a Trace. The steps hand it on unchanged, so one Trace collects a whole
// run.
void Record(const NativePtr& target, const std::string& step) {
  target.As<Trace>()->steps.push_back(step);
}

void Leaf(const DataValuePtr& value, const NativePtr& target, V2N::WorkStack& /*stack*/,
          std::list<BaseMessage>& /*messages*/) {
  // The cast is not checked, so this step may be queued only with a string value.
  Record(target, std::static_pointer_cast<const StringValue>(value)->value());
}

// Fails the way a real step does: it adds a message and then drops all that is pending, so entries
// queued earlier do not run.
void Fault(const DataValuePtr& value, const NativePtr& target, V2N::WorkStack& stack,
           std::list<BaseMessage>& messages) {
  const std::string& name = std::static_pointer_cast<const StringValue>(value)->value();
  Record(target, name);
  messages.push_back(CoreMessage("kestro.data.bad.cast1", name));
  stack.Drop();
}

void PushLeaf(V2N::WorkStack& stack, const NativePtr& target, const std::string& name,
              V2N::AdaptFunction function = &Leaf) {
  // The string is a temporary that nothing else holds, so the entry has to share it until it runs.
  stack.Push(V2N::Entry(StringValue::GetInstance(name), function, target));
}

// b pushes its own child c: c runs before a, which was pushed earlier.
void Inner(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
           std::list<BaseMessage>& /*messages*/) {
  Record(target, "b");
  PushLeaf(stack, target, "c");
}

void TreeRoot(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
              std::list<BaseMessage>& /*messages*/) {
  Record(target, "root");
  PushLeaf(stack, target, "a");
  // Pushed last, so it runs first. Its child c then lies above a, which gives root, b, c, a.
  stack.Push(V2N::Entry(nullptr, &Inner, target));
}

TEST(ConversionDriversTest, RunsPendingEntriesLastInFirstOut) {
  Trace trace;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(V2N::Adapt(nullptr, &TreeRoot, NativePtr(&trace), messages));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"root", "b", "c", "a"}));
  EXPECT_TRUE(messages.empty());
}

void NoParts(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
             std::list<BaseMessage>& /*messages*/) {
  // The root is called directly and not taken from the stack, so it finds the stack empty.
  Record(target, stack.IsEmpty() ? "empty" : "not empty");
}

TEST(ConversionDriversTest, RootWithoutPartsRunsAlone) {
  Trace trace;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(V2N::Adapt(nullptr, &NoParts, NativePtr(&trace), messages));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"empty"}));
}

void TwoFaults(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
               std::list<BaseMessage>& /*messages*/) {
  // Entries run from the back: "second" comes first, and its drop removes "middle" and "first"
  // before they can run or report.
  PushLeaf(stack, target, "first", &Fault);
  PushLeaf(stack, target, "middle");
  PushLeaf(stack, target, "second", &Fault);
}

TEST(ConversionDriversTest, ReportsOnlyTheFaultPushedLast) {
  Trace trace;
  std::list<BaseMessage> messages;
  // A message from before the call stays in the list. The driver compares with the count at the
  // start, so this one does not itself mean failure.
  messages.push_back(CoreMessage("kestro.data.invalid.type"));
  EXPECT_FALSE(V2N::Adapt(nullptr, &TwoFaults, NativePtr(&trace), messages));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"second"}));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages.back().id, "kestro.data.bad.cast1");
  EXPECT_EQ(messages.back().args, (std::list<std::string>{"second"}));
}

void SilentDrop(const DataValuePtr& /*value*/, const NativePtr& /*target*/, V2N::WorkStack& stack,
                std::list<BaseMessage>& /*messages*/) {
  // Nothing is pending here, so emptiness cannot show the failure; the stack has to remember that
  // it was stopped.
  stack.Drop();
}

void MessageOnly(const DataValuePtr& /*value*/, const NativePtr& /*target*/,
                 V2N::WorkStack& /*stack*/, std::list<BaseMessage>& messages) {
  // Does not stop the run. The grown message list alone makes Adapt return false.
  messages.push_back(CoreMessage("kestro.data.invalid.type"));
}

TEST(ConversionDriversTest, StoppedOrReportedConversionNeverSucceeds) {
  Trace trace;
  std::list<BaseMessage> messages;
  // A drop of an empty stack without a message still stops the conversion.
  EXPECT_FALSE(V2N::Adapt(nullptr, &SilentDrop, NativePtr(&trace), messages));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(V2N::Adapt(nullptr, &MessageOnly, NativePtr(&trace), messages));
  // The next conversion starts with a new container: nothing of the failures remains.
  messages.clear();
  EXPECT_TRUE(V2N::Adapt(nullptr, &NoParts, NativePtr(&trace), messages));
}

void HoldAndDrop(const DataValuePtr& value, const NativePtr& target, V2N::WorkStack& stack,
                 std::list<BaseMessage>& /*messages*/) {
  // Every entry shares the value, so the use count is far above 1 until the drop.
  for (int i = 0; i < 1000; ++i) stack.Push(V2N::Entry(value, &Leaf, target));
  // A drop ends the pending entries but not the running step, which can still record the result on
  // the next line.
  stack.Drop();
  Record(target, stack.IsEmpty() && stack.entries.empty() ? "dropped" : "left");
}

TEST(ConversionDriversTest, DropReleasesWhatPendingEntriesShare) {
  Trace trace;
  std::list<BaseMessage> messages;
  const DataValuePtr shared = StringValue::GetInstance("x");
  EXPECT_FALSE(V2N::Adapt(shared, &HoldAndDrop, NativePtr(&trace), messages));
  EXPECT_EQ(trace.steps, (std::vector<std::string>{"dropped"}));
  // Only the test's own pointer is left. One entry that kept its share would make this 2 or more.
  EXPECT_EQ(shared.use_count(), 1);
}

// Every link queues the next one; the frame address of each step is recorded.
void ChainLink(const DataValuePtr& value, const NativePtr& target, V2N::WorkStack& stack,
               std::list<BaseMessage>& /*messages*/) {
  Trace& trace = *target.As<Trace>();
  // The address of this local stands for the depth of the call. Being volatile, it is less likely
  // to be optimised away.
  volatile int marker = 0;
  trace.frames.push_back(reinterpret_cast<std::uintptr_t>(&marker));
  // The count rises before the comparison, so the 100000th link pushes nothing and the chain has
  // exactly 100000 steps, the root included.
  if (++trace.chainLength < 100000) stack.Push(V2N::Entry(value, &ChainLink, target));
}

TEST(ConversionDriversTest, CallDepthDoesNotGrowWithNesting) {
  Trace trace;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(V2N::Adapt(nullptr, &ChainLink, NativePtr(&trace), messages));
  ASSERT_EQ(trace.frames.size(), 100000u);
  // A recursive walk would spread the frames over megabytes; every step runs at the same
  // depth below the driver.
  const auto bounds = std::minmax_element(trace.frames.begin(), trace.frames.end());
  // The root runs directly below Adapt and the other links below the loop, so the depths may
  // differ by a little. Recursion with only 16 bytes a call would already spread over 1.6 million
  // bytes.
  EXPECT_LT(*bounds.second - *bounds.first, 16u * 1024u);
}

struct Sent {
  int runs = 0;
};

void SendRoot(const NativeConstPtr& source, DataValuePtr* const& destination,
              N2V::WorkContainer& deque, std::list<BaseMessage>& /*messages*/) {
  *destination = StringValue::GetInstance("root");
  // Counts only if the container is empty when the root starts, so one check in the test covers
  // both the call and the empty start. The cast is allowed because the test's object is not const.
  if (deque.IsEmpty() && deque.size() == 0) const_cast<Sent*>(source.As<Sent>())->runs++;
}

TEST(ConversionDriversTest, NativeToValueDriverRunsTheRoot) {
  Sent sent;
  DataValuePtr value;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(N2V::Adapt(NativeConstPtr(&sent), &SendRoot, &value, messages,
                         L10n::MakeDefaultRequestLocalizer()));
  EXPECT_EQ(sent.runs, 1);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->ToString(), "\"root\"");
}

TEST(OperationInputConversionTest, SendsAnEmptyStructureNamedAfterTheType) {
  const OperationInput input;
  DataValuePtr value;
  std::list<BaseMessage> messages;
  // This overload gets only the object and no root step, so the test also covers the choice of the
  // conversion by type.
  ASSERT_TRUE(N2V::Adapt(input, &value, messages));
  ASSERT_NE(value, nullptr);
  // Must stop the test on a wrong kind, because the cast below does not check it.
  ASSERT_EQ(value->GetType().kind, kStructKind);
  const auto& structure = static_cast<const StructValue&>(*value);
  EXPECT_EQ(structure.name(), TypeInfo<OperationInput>::name());
  EXPECT_TRUE(structure.fields().empty());
  EXPECT_TRUE(messages.empty());
}

TEST(OperationInputConversionTest, ReceivesCompoundValuesWithoutSetOptionals) {
  struct Case {
    const char* name;
    // A function and not a value, so each row builds its own value when its turn comes.
    std::function<DataValuePtr()> make;
    int flag;
    // The expected message names in order. An empty list also means that the conversion must
    // succeed.
    std::vector<std::string> ids;
    std::vector<std::list<std::string>> args;
  };
  const auto withFields = [] {
    auto value = StructValue::GetInstance("anything");
    value->SetField("plain", IntegerValue::GetInstance(3));
    // An optional without content counts as absent, so this field must not be reported.
    value->SetField("unset", OptionalValue::GetInstance());
    return value;
  };
  const auto withSetOptionals = [] {
    auto value = DynamicStructValue::GetInstance("anything");
    auto a = OptionalValue::GetInstance();
    a->value(IntegerValue::GetInstance(1));
    auto b = OptionalValue::GetInstance();
    // An optional that holds a void value is still set, so b is reported like a.
    b->value(VoidValue::GetInstance());
    // b is set before a, yet the messages are expected for a first, so the report does not follow
    // the order of setting.
    value->SetField("b", b);
    value->SetField("a", a);
    value->SetField("c", OptionalValue::GetInstance());
    return value;
  };
  const std::string unexpected = "kestro.data.operation.input.unexpected.field";
  const std::string invalid = "kestro.data.operation.input.invalid.type";
  // The name of a structure does not matter, and an error value passes like a structure. A missing
  // value is refused and not taken for an empty structure.
  const Case cases[] = {
      {"empty structure", [] { return StructValue::GetInstance("x"); }, 1, {}, {}},
      {"plain and unset fields", withFields, 1, {}, {}},
      {"error value", [] { return ErrorValue::GetInstance("e", {}); }, 1, {}, {}},
      {"set optionals", withSetOptionals, 0, {unexpected, unexpected}, {{"a"}, {"b"}}},
      {"string value", [] { return StringValue::GetInstance(""); }, 0, {invalid}, {{"5"}}},
      {"list value",
       [] { return ListValue::GetInstance(ListValue::Kind::kList); },
       0,
       {invalid},
       {{"8"}}},
      {"no value", [] { return DataValuePtr(); }, 0, {invalid}, {{"0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new input starts with flag 1, so a 0 afterwards was written by the refused conversion.
    OperationInput input;
    std::list<BaseMessage> messages;
    EXPECT_EQ(V2N::Adapt(c.make(), &input, messages), c.ids.empty());
    EXPECT_EQ(input.flag, c.flag);
    // Collecting the messages into vectors lets one comparison check their number, order and
    // content.
    std::vector<std::string> ids;
    std::vector<std::list<std::string>> args;
    for (const BaseMessage& message : messages) {
      ids.push_back(message.id);
      args.push_back(message.args);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(args, c.args);
  }
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
