/*
 * Checks how the definition adapter turns native types into definition trees, using small
 * structures whose leaf fields log the adapter's state while they are adapted. The fixture points
 * a global at its own root slot and Build fills that slot through Adapt, after which a test can
 * compare the tree, the log or both. Pending entries are taken last in, first out, while reference
 * resolutions wait at the front. Adapt functions are plain pointers with no room for test state,
 * so the leaves report through globals. The last test drives the recursion table directly.
 */
#include <kestro/data/definition_adapter.hpp>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/data/definition.hpp>
#include <kestro/optional_ptr.hpp>

#include "ostra/types/definitions.hpp"

// Test-only structures whose field lists are given here, so that the order of work and the
// recursion table can be watched from inside the adapt functions.
namespace deftest {

// A field whose adapt function logs what it sees when it runs.
template <int N>
struct Leaf {};
struct Inner {};     // x: Leaf<4>, y: Leaf<5>
struct Outer {};     // a: Leaf<1>, b: Inner, c: Leaf<3>
struct Twice {};     // first: Inner, second: Inner
struct SelfNode {};  // id: Leaf<8>, child: optional SelfNode, children: list of SelfNode
struct Throwing {};  // a: Leaf<1>, bad: Leaf<99> (throws)

}  // namespace deftest

namespace Kestro {
namespace Data {

#define DEFTEST_TYPE_NAME(T, text)             \
  template <>                                  \
  struct TypeInfo<deftest::T> {                \
    static std::string name() { return text; } \
  };
DEFTEST_TYPE_NAME(Inner, "test.inner")
DEFTEST_TYPE_NAME(Outer, "test.outer")
DEFTEST_TYPE_NAME(Twice, "test.twice")
DEFTEST_TYPE_NAME(SelfNode, "test.self")
DEFTEST_TYPE_NAME(Throwing, "test.throwing")
#undef DEFTEST_TYPE_NAME

using Helper = NativeToDefinitionAdapter::CompoundHelper<StructDefinition>;
// An explicit specialisation must be declared before anything instantiates it, and the getters
// below already take the address of AdaptStruct. The bodies can then follow the leaf getters they
// rely on.
template <>
void Helper::AddFields<deftest::Inner>();
template <>
void Helper::AddFields<deftest::Outer>();
template <>
void Helper::AddFields<deftest::Twice>();
template <>
void Helper::AddFields<deftest::SelfNode>();
template <>
void Helper::AddFields<deftest::Throwing>();

// The function address returned here doubles as the structure's key in the recursion table, so a
// lookup through the same getter finds the same row.
#define DEFTEST_STRUCT_GETTER(T)                                    \
  template <>                                                       \
  struct NativeToDefinitionAdapter::AdaptMethod<deftest::T> {       \
    static AdaptFunction Get() { return &AdaptStruct<deftest::T>; } \
  };
DEFTEST_STRUCT_GETTER(Inner)
DEFTEST_STRUCT_GETTER(Outer)
DEFTEST_STRUCT_GETTER(Twice)
DEFTEST_STRUCT_GETTER(SelfNode)
DEFTEST_STRUCT_GETTER(Throwing)
#undef DEFTEST_STRUCT_GETTER

namespace {

// A snapshot taken while one leaf is being adapted; leaf holds that leaf's template number, so the
// order of the log is the order of work.
struct Event {
  int leaf;
  bool innerBuilding;  // Inner met and not finished
  bool innerFinished;
  bool rootSet;            // the caller's target already written
  bool resolutionPending;  // a reference resolution waits at the front
};

std::vector<Event> gEvents;
const std::shared_ptr<const DataDefinition>* gRoot = nullptr;

// Takes the snapshot before writing its own target, and defines the leaf as a string. Number 99
// throws first, so a failing leaf leaves neither an event nor a definition.
template <int N>
void AdaptLeaf(const NativeToDefinitionAdapter::SrcType& /*source*/,
               std::shared_ptr<const DataDefinition>* const& target,
               NativeToDefinitionAdapter::WorkContainer& container,
               const std::list<BaseMessage>& /*messages*/) {
  if (N == 99) throw std::runtime_error("leaf failed");
  // In the pair returned, first says whether the structure is known and second holds its
  // definition. Known with a null second means that building has begun but not ended.
  const auto inner =
      container.lookup(NativeToDefinitionAdapter::AdaptMethod<deftest::Inner>::Get());
  const bool resolutionPending =
      !container.entries.empty() &&
      container.entries.front().adaptFunction == &NativeToDefinitionAdapter::ResolveStructRef;
  gEvents.push_back({N, inner.first && !inner.second, inner.first && inner.second != nullptr,
                     gRoot != nullptr && *gRoot != nullptr, resolutionPending});
  *target = DataDefinition::Create<std::string>();
}

}  // namespace

// Preferred over the general getter, which would reject Leaf at compile time as neither a wrapper,
// a container nor a primitive.
template <int N>
struct NativeToDefinitionAdapter::AdaptMethod<deftest::Leaf<N>> {
  static AdaptFunction Get() { return &AdaptLeaf<N>; }
};

template <>
void Helper::AddFields<deftest::Inner>() {
  AddField<deftest::Leaf<4>>("x");
  AddField<deftest::Leaf<5>>("y");
}

template <>
void Helper::AddFields<deftest::Outer>() {
  AddField<deftest::Leaf<1>>("a");
  AddField<deftest::Inner>("b");
  AddField<deftest::Leaf<3>>("c");
}

template <>
void Helper::AddFields<deftest::Twice>() {
  AddField<deftest::Inner>("first");
  AddField<deftest::Inner>("second");
}

template <>
void Helper::AddFields<deftest::SelfNode>() {
  AddField<deftest::Leaf<8>>("id");
  // Both fields lead back to the getter of SelfNode itself, one through the optional wrapper and
  // one through the list and its shared pointer, so each meets a structure that is still being
  // built.
  AddField<OptionalPtr<const deftest::SelfNode>>("child");
  AddField<std::list<std::shared_ptr<const deftest::SelfNode>>>("children");
}

template <>
void Helper::AddFields<deftest::Throwing>() {
  AddField<deftest::Leaf<1>>("a");
  AddField<deftest::Leaf<99>>("bad");
}

namespace {

using Definition = std::shared_ptr<const DataDefinition>;

class DefinitionAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    gRoot = &root_;
  }
  // root_ goes away with the fixture, so the global pointer to it must not stay behind.
  void TearDown() override { gRoot = nullptr; }

  // Returns null when the root is not a structure, which is why callers assert on the result
  // first. root_ keeps its own share of the tree until the next Build or reset.
  template <class T>
  std::shared_ptr<const StructDefinition> Build() {
    NativeToDefinitionAdapter::Adapt<T>(&root_);
    return std::dynamic_pointer_cast<const StructDefinition>(root_);
  }

  Definition root_;
};

std::shared_ptr<const StructDefinition> FieldStruct(const StructDefinition& parent,
                                                    const std::string& name) {
  return std::dynamic_pointer_cast<const StructDefinition>(parent.fields().at(name));
}

TEST_F(DefinitionAdapterTest, DefinesFieldsLastFirstEachSubtreeWholeAndTheStructureLast) {
  const auto outer = Build<deftest::Outer>();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->name(), "test.outer");
  EXPECT_EQ(outer->ToString(),
            "struct test.outer{a: string, b: struct test.inner{x: string, y: string}, c: string}");

  // c first; then b with its own fields, last first, before a starts; the caller's target
  // is written only after every field is defined.
  ASSERT_EQ(gEvents.size(), 4u);
  const int expectedLeaves[] = {3, 5, 4, 1};
  for (std::size_t i = 0; i < gEvents.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gEvents[i].leaf, expectedLeaves[i]);
    EXPECT_FALSE(gEvents[i].rootSet);
  }
  // Leaf 3 runs before Inner is met, leaves 5 and 4 run between its start and its end, and leaf 1
  // finds it finished although a is listed before b.
  EXPECT_FALSE(gEvents[0].innerBuilding || gEvents[0].innerFinished);
  EXPECT_TRUE(gEvents[1].innerBuilding);
  EXPECT_TRUE(gEvents[2].innerBuilding);
  EXPECT_TRUE(gEvents[3].innerFinished);
}

TEST_F(DefinitionAdapterTest, RootThatPushesNothingRunsOnceAndFillsTheTarget) {
  // Static, so that the lambda can count without a capture; a capturing lambda would not convert
  // to a function pointer. The reset below matters when the test is repeated in one process.
  static int calls = 0;
  calls = 0;
  const NativeToDefinitionAdapter::AdaptFunction root =
      [](const NativeToDefinitionAdapter::SrcType& source, Definition* const& target,
         NativeToDefinitionAdapter::WorkContainer& container,
         const std::list<BaseMessage>& messages) {
        ++calls;
        NativeToDefinitionAdapter::AdaptPrimitive<bool>(source, target, container, messages);
      };
  const std::list<BaseMessage> messages;
  Definition result;
  NativeToDefinitionAdapter::Adapt(root, &result, messages);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ToString(), "boolean");
}

// The field second is worked on first and builds Inner; first then finds the finished definition
// in the recursion table and takes the same pointer, so leaves 5 and 4 are logged a single time.
TEST_F(DefinitionAdapterTest, StructureMetTwiceSharesOneDefinitionAndIsBuiltOnce) {
  const auto twice = Build<deftest::Twice>();
  ASSERT_NE(twice, nullptr);
  const auto first = FieldStruct(*twice, "first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, twice->fields().at("second"));
  EXPECT_EQ(first->ToString(), "struct test.inner{x: string, y: string}");
  EXPECT_EQ(gEvents.size(), 2u);  // x and y, once
}

TEST_F(DefinitionAdapterTest, SelfContainingStructureIsClosedThroughBoundReferences) {
  auto node = Build<deftest::SelfNode>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ToString(),
            "struct test.self{child: optional<ref test.self>, children: list<ref test.self>, "
            "id: string}");

  const auto child =
      std::dynamic_pointer_cast<const OptionalDefinition>(node->fields().at("child"));
  const auto children =
      std::dynamic_pointer_cast<const ListDefinition>(node->fields().at("children"));
  ASSERT_NE(child, nullptr);
  ASSERT_NE(children, nullptr);
  const auto childRef = std::dynamic_pointer_cast<const StructRefDefinition>(child->element());
  const auto childrenRef =
      std::dynamic_pointer_cast<const StructRefDefinition>(children->element());
  ASSERT_NE(childRef, nullptr);
  ASSERT_NE(childrenRef, nullptr);
  EXPECT_NE(childRef, childrenRef);
  EXPECT_EQ(childRef->name(), "test.self");
  EXPECT_EQ(childRef->target(), node);
  EXPECT_EQ(childrenRef->target(), node);

  // "id" is defined after both references were made, while their resolutions still wait.
  ASSERT_EQ(gEvents.size(), 1u);
  EXPECT_TRUE(gEvents[0].resolutionPending);

  // The references hold the structure weakly: the tree goes with its last owner.
  const std::weak_ptr<const DataDefinition> watch = node;
  // root_ and node are the strong owners of the root. The locals child, children and both
  // references are still alive at this point, so a reference that owned its target would keep
  // watch from expiring.
  root_.reset();
  node.reset();
  EXPECT_TRUE(watch.expired());
}

// The second Build overwrites root_, but first still owns the earlier tree, so the two can be
// compared. Four leaves per call make the eight events.
TEST_F(DefinitionAdapterTest, TwoCallsBuildTwoSeparateTrees) {
  const auto first = Build<deftest::Outer>();
  const auto second = Build<deftest::Outer>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first->fields().at("b"), second->fields().at("b"));
  EXPECT_EQ(first->ToString(), second->ToString());
  EXPECT_EQ(gEvents.size(), 8u);  // the second call found nothing of the first in its table
}

TEST_F(DefinitionAdapterTest, MessageListIsLeftAsItWas) {
  const std::list<BaseMessage> messages{BaseMessage("earlier", "text", {"arg"})};
  Definition result;
  NativeToDefinitionAdapter::Adapt(NativeToDefinitionAdapter::AdaptMethod<deftest::Outer>::Get(),
                                   &result, messages);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "earlier");
  EXPECT_EQ(messages.front().args, std::list<std::string>{"arg"});
}

// The field bad is listed last and so runs first: it throws while the entry for a is still
// pending, before anything is written to the caller's target.
TEST_F(DefinitionAdapterTest, ExceptionOfAStepPassesOutAndLeavesTheTargetUnset) {
  // The sanitizer build checks that the pending entries and their field maps are freed.
  EXPECT_THROW(Build<deftest::Throwing>(), std::runtime_error);
  EXPECT_EQ(root_, nullptr);
}

TEST(DefinitionWorkContainerTest, RecursionTableKnowsAbsentBuildingAndFinished) {
  const NativeToDefinitionAdapter::AdaptFunction key =
      NativeToDefinitionAdapter::AdaptMethod<deftest::Inner>::Get();
  NativeToDefinitionAdapter::WorkContainer container(key);
  EXPECT_EQ(container.rootAdaptFunction, key);

  auto found = container.lookup(key);
  EXPECT_FALSE(found.first);
  EXPECT_EQ(found.second, nullptr);

  // A null definition marks the structure as being built; only first tells this state apart from
  // an absent one.
  container.record(key, nullptr);
  found = container.lookup(key);
  EXPECT_TRUE(found.first);
  EXPECT_EQ(found.second, nullptr);

  const Definition finished = DataDefinition::Create<std::string>();
  // Recording the same key again replaces the null instead of adding a row, so the size stays 1.
  container.record(key, finished);
  found = container.lookup(key);
  EXPECT_TRUE(found.first);
  EXPECT_EQ(found.second, finished);
  EXPECT_EQ(container.recursionTable.size(), 1u);
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
