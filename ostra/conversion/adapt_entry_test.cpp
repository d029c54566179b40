/*
 * Exercises the work containers and entry functions that convert between native objects and data
 * values in both directions. An entry joins a source, an adapt function and a destination; Adapt
 * starts from a root, and steps may push further entries until the container is empty. The tests
 * check the order of removal, the release of shared values, the function chosen for each type and
 * the lifetime of values made during a step. The last ones run whole conversions and check
 * results, refusals and reported messages.
 */
#include <kestro/data/adapt_entry.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "testing/builders.hpp"

namespace Kestro {
namespace Data {
namespace {

using N2V = NativeToValueAdapter;
using V2N = ValueToNativeAdapter;
using namespace Com::Tarnwick::Ostra;

// Supplies a valid adapt function for tests that look only at the container; it is stored in
// entries but not run there.
void Ignore(const DataValuePtr& /*value*/, const NativePtr& /*target*/, V2N::WorkStack& /*stack*/,
            std::list<BaseMessage>& /*messages*/) {}

TEST(WorkContainerTest, PushAppendsAtTheBackAndTakeLastRemovesFromThere) {
  V2N::WorkStack stack;
  std::string first;
  std::string second;
  stack.Push(V2N::Entry(Testing::Text("1"), &Ignore, NativePtr(&first)));
  stack.Push(V2N::Entry(Testing::Text("2"), &Ignore, NativePtr(&second)));
  ASSERT_EQ(stack.size(), 2u);
  // The address of each string tells the entries apart: the one pushed second comes out first.
  EXPECT_EQ(stack.TakeLast().destination.get(), &second);
  EXPECT_EQ(stack.TakeLast().destination.get(), &first);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_FALSE(stack.stopped);
}

TEST(WorkContainerTest, DropReleasesSharedValuesAndMarksTheContainer) {
  const DataValuePtr shared = Testing::Text("held");
  V2N::WorkStack stack;
  for (int i = 0; i < 3; ++i) stack.Push(V2N::Entry(shared, &Ignore, NativePtr()));
  // Three entries each hold a share and the local pointer holds one, which makes 4. Drop must
  // bring this back to 1, or pending values would outlive an abandoned conversion.
  EXPECT_EQ(shared.use_count(), 4);
  stack.Drop();
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(stack.stopped);
  EXPECT_EQ(shared.use_count(), 1);

  // The sending container is built with an adapt function, yet it starts with no pending entries
  // and unmarked.
  N2V::WorkContainer deque(N2V::AdaptMethod<std::string>::Get(nullptr));
  EXPECT_FALSE(deque.stopped());
  deque.Drop();  // nothing pending: the mark is set all the same
  EXPECT_TRUE(deque.IsEmpty());
  EXPECT_TRUE(deque.stopped());
}

TEST(AdaptMethodTest, PointerArgumentOnlySelectsTheType) {
  const Task::Progress progress;
  const boost::optional<bool> flag;
  // Get is called with null and with a real object; equal results show that the static type
  // decides, so callers need no instance to find the function.
  EXPECT_EQ(N2V::AdaptMethod<Task::Progress>::Get(nullptr),
            N2V::AdaptMethod<Task::Progress>::Get(&progress));
  EXPECT_EQ(V2N::AdaptMethod<Task::Progress>::Get(nullptr),
            V2N::AdaptMethod<Task::Progress>::Get(&progress));
  EXPECT_EQ(N2V::AdaptMethod<boost::optional<bool>>::Get(nullptr),
            N2V::AdaptMethod<boost::optional<bool>>::Get(&flag));
  // Naming the expected function directly also pins which one is chosen, which comparing two Get
  // results cannot do.
  EXPECT_EQ(V2N::AdaptMethod<boost::optional<bool>>::Get(nullptr),
            &V2N::AdaptOptional<boost::optional<bool>>);
  const Task::Status status;
  EXPECT_EQ(V2N::AdaptMethod<Task::Status>::Get(nullptr),
            V2N::AdaptMethod<Task::Status>::Get(&status));
  EXPECT_EQ(V2N::AdaptMethod<std::shared_ptr<const Task::Info>>::Get(nullptr),
            &V2N::AdaptSharedPtr<Task::Info>);
}

TEST(PushEntryTest, AppendsOneEntryWithTheTypesAdaptFunction) {
  V2N::WorkStack stack;
  std::int64_t total = 0;
  const DataValuePtr value = Testing::Integer(5);
  V2N::PushEntry<std::int64_t>(value, &total, stack);
  ASSERT_EQ(stack.size(), 1u);
  // This refers to the element inside the stack, so nothing is pushed or taken while it is in use.
  const V2N::Entry& entry = stack.entries.back();
  EXPECT_EQ(entry.source, value);
  EXPECT_EQ(entry.adaptFunction, &V2N::AdaptPrimitive<std::int64_t>);
  EXPECT_EQ(entry.destination.get(), &total);

  N2V::WorkContainer deque(&N2V::AdaptPrimitive<bool>);
  const bool flag = true;
  DataValuePtr slot;
  N2V::PushEntry<bool>(&flag, &slot, deque);
  ASSERT_EQ(deque.size(), 1u);
  // Taking the entry out gives a copy that stays valid after the container has given it up.
  const N2V::Entry entryOut = deque.TakeLast();
  EXPECT_EQ(entryOut.source.get(), &flag);
  EXPECT_EQ(entryOut.adaptFunction, &N2V::AdaptPrimitive<bool>);
  // When sending, the destination is the address of the caller's slot, while the native source
  // sits behind a wrapper read with get().
  EXPECT_EQ(entryOut.destination, &slot);
}

// A step that queues a value it made itself: the entry shares that value, and the parts
// that the value's own step queues borrow from it.
void PushMadeList(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
                  std::list<BaseMessage>& /*messages*/) {
  // The list is a temporary that this step does not keep, so the entry's share has to hold it
  // until its own step has run. As gives the untyped target back its list type.
  V2N::PushEntry<std::list<Task::Status>>(
      Testing::ListOf(ListValue::Kind::kList, {Testing::Text("RUNNING"), Testing::Text("FAILED")}),
      target.As<std::list<Task::Status>>(), stack);
}
void PushMadeText(const DataValuePtr& /*value*/, const NativePtr& target, V2N::WorkStack& stack,
                  std::list<BaseMessage>& /*messages*/) {
  // The value is a bare text although the target is a list, so reading it takes a different route
  // from PushMadeList.
  V2N::PushEntry<std::list<Task::Status>>(Testing::Text("PENDING"),
                                          target.As<std::list<Task::Status>>(), stack);
}

TEST(PushEntryTest, ASharedSourceOutlivesTheEntriesThatBorrowFromIt) {
  std::list<BaseMessage> messages;
  std::list<Task::Status> states;
  // The root value is null because both steps ignore their source and make their own.
  EXPECT_TRUE(V2N::Adapt(nullptr, &PushMadeList, NativePtr(&states), messages));
  EXPECT_EQ(states, (std::list<Task::Status>{Task::Status::RUNNING, Task::Status::FAILED}));
  EXPECT_TRUE(V2N::Adapt(nullptr, &PushMadeText, NativePtr(&states), messages));
  // The two states from the first run are gone: the bare text is read as a list of one and
  // replaces the earlier contents.
  EXPECT_EQ(states, (std::list<Task::Status>{Task::Status::PENDING}));
  EXPECT_TRUE(messages.empty());
}

TEST(EntryWrapperTest, DirectReadsUseTheStringValueRule) {
  std::list<BaseMessage> messages;
  std::string text = "old";
  EXPECT_TRUE(V2N::Adapt(Testing::Text("new"), &text, messages));
  EXPECT_EQ(text, "new");
  EXPECT_FALSE(V2N::Adapt(Testing::Integer(3), &text, messages));
  // A refused read leaves the target as it was and adds one message, so the earlier "new" is still
  // there.
  EXPECT_EQ(text, "new");
  ASSERT_EQ(messages.size(), 1u);

  // Clearing the list makes the count below cover only the reads into Void.
  messages.clear();
  Void nothing;
  // Void accepts an empty text as well as the void value itself; a text with content is refused.
  EXPECT_TRUE(V2N::Adapt(Testing::Text(""), &nothing, messages));
  EXPECT_TRUE(V2N::Adapt(VoidValue::GetInstance(), &nothing, messages));
  EXPECT_FALSE(V2N::Adapt(Testing::Text("x"), &nothing, messages));
  EXPECT_EQ(messages.size(), 1u);

  messages.clear();
  SecretString secret;
  EXPECT_TRUE(V2N::Adapt(Testing::Text("token"), &secret, messages));
  EXPECT_EQ(secret.value(), "token");
  // A secret can be read from plain text or from a secret value, and the second read replaces the
  // first result.
  EXPECT_TRUE(V2N::Adapt(SecretValue::GetInstance(SecretString("other")), &secret, messages));
  EXPECT_EQ(secret.value(), "other");
  EXPECT_TRUE(messages.empty());
}

TEST(EntryWrapperTest, SendsRootsWithAndWithoutALocalizer) {
  std::list<BaseMessage> messages;
  DataValuePtr value;
  EXPECT_TRUE(N2V::Adapt(Void(), &value, messages));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetType().kind, kVoidKind);
  EXPECT_TRUE(
      N2V::Adapt(SecretString("s3cret"), &value, messages, L10n::MakeDefaultRequestLocalizer()));
  // This has to stop the test on a mismatch, since the static_cast below is valid only for a
  // secret value.
  ASSERT_EQ(value->GetType().kind, kSecretKind);
  EXPECT_EQ(static_cast<const SecretValue&>(*value).value().value(), "s3cret");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
