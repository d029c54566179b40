/*
 * Tests the definition classes through their factories: kinds, texts, kept children, and a new
 * object on every call. Further cases bind a structure to a reference inside itself and check that
 * the tree still goes away. The last one builds a chain of 200000 levels and checks its text and
 * its release against strings made from the same level pattern.
 */
#include <kestro/data/definition.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <boost/logic/tribool.hpp>

namespace Kestro {
namespace Data {
namespace {

struct PrimitiveCase {
  const char* name;
  DataDefinitionPtr (*create)();
  std::uint32_t kind;
  const char* text;
};

// Kinds stand here as plain numbers, so renumbering a kind constant makes the table fail, even
// where code that uses the constant by name would still agree with itself.
const PrimitiveCase kPrimitives[] = {
    {"Void", &DataDefinition::Create<Void>, 1, "void"},
    {"bool", &DataDefinition::Create<bool>, 2, "boolean"},
    {"int64", &DataDefinition::Create<std::int64_t>, 3, "long"},
    {"string", &DataDefinition::Create<std::string>, 5, "string"},
    {"SecretString", &DataDefinition::Create<SecretString>, 11, "secret"},
    {"DateTime", &DataDefinition::Create<DateTime>, 12, "date_time"},
    {"Opaque", &DataDefinition::Create<Opaque>, 26, "opaque"},
    {"DynamicError", &DataDefinition::Create<DynamicError>, 27, "dynamic_error"},
};

TEST(DataDefinitionTest, PrimitivesHaveTheirKindAndAreNewOnEveryCall) {
  for (const auto& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const DataDefinitionPtr first = c.create();
    const DataDefinitionPtr second = c.create();
    // ASSERT and not EXPECT, as the lines below dereference the pointers.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects are alive here, so equal addresses could only mean a shared instance.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetType().kind, c.kind);
    EXPECT_NE(std::dynamic_pointer_cast<const PrimitiveDefinition>(first), nullptr);
    EXPECT_EQ(first->ToString(), c.text);
  }
}

TEST(DataDefinitionTest, CompositesKeepElementsAndFieldsAndAreNewOnEveryCall) {
  const DataDefinitionPtr text = DataDefinition::Create<std::string>();

  const auto list = ListDefinition::GetInstance(text);
  EXPECT_EQ(list->GetType().kind, kListKind);
  EXPECT_EQ(list->element(), text);
  EXPECT_NE(ListDefinition::GetInstance(text), list);

  const auto optional = OptionalDefinition::GetInstance(text);
  EXPECT_EQ(optional->GetType().kind, kOptionalKind);
  EXPECT_EQ(optional->element(), text);
  EXPECT_NE(OptionalDefinition::GetInstance(text), optional);

  // Given as b, a on purpose of order: the checks below find "a" at the front, since the fields
  // sort by name.
  const StructDefinition::Fields fields{{"b", text}, {"a", list}};
  const auto structure = StructDefinition::GetInstance("com.example.pair", fields);
  EXPECT_EQ(structure->GetType().kind, kStructKind);
  EXPECT_EQ(structure->name(), "com.example.pair");
  ASSERT_EQ(structure->fields().size(), 2u);
  EXPECT_EQ(structure->fields().begin()->first, "a");  // kept by name
  EXPECT_EQ(structure->fields().at("a"), list);        // shared, not copied
  EXPECT_NE(StructDefinition::GetInstance("com.example.pair", fields), structure);

  const auto ref = StructRefDefinition::GetInstance("com.example.pair");
  EXPECT_EQ(ref->GetType().kind, kStructRefDefinitionKind);
  EXPECT_EQ(ref->name(), "com.example.pair");
  // Until a target is bound, a reference answers null.
  EXPECT_EQ(ref->target(), nullptr);
  EXPECT_NE(StructRefDefinition::GetInstance("com.example.pair"), ref);
}

TEST(DataDefinitionTest, UnionCaseKeepsTagFieldAndCaseTest) {
  // The case test has three answers: true for RUNNING, false for PENDING and indeterminate for
  // other tags.
  const auto unionCase = UnionCaseDefinition::GetInstance(
      DataDefinition::Create<DateTime>(), "status", [](const std::string& tag) {
        if (tag == "RUNNING") return boost::logic::tribool(true);
        if (tag == "PENDING") return boost::logic::tribool(false);
        return boost::logic::tribool(boost::logic::indeterminate);
      });
  EXPECT_EQ(unionCase->GetType().kind, kUnionCaseDefinitionKind);
  EXPECT_EQ(unionCase->tagField(), "status");
  EXPECT_EQ(unionCase->element()->GetType().kind, kDateTimeKind);
  // Comparing a tribool gives a tribool, which converts to true only when it is definitely true.
  // An indeterminate answer would therefore fail this check and the next one alike.
  EXPECT_TRUE(unionCase->caseTest()("RUNNING") == true);
  EXPECT_TRUE(unionCase->caseTest()("PENDING") == false);
  // Needs the function, because comparing an indeterminate value with anything gives indeterminate
  // again, which counts as false.
  EXPECT_TRUE(boost::logic::indeterminate(unionCase->caseTest()("FAILED")));
  EXPECT_EQ(unionCase->ToString(), "union-case(tag status)<date_time>");
}

TEST(DataDefinitionTest, ToStringShowsTheTree) {
  const auto inner = StructDefinition::GetInstance("com.example.inner",
                                                   {{"flag", DataDefinition::Create<bool>()}});
  // Fields are listed as names, inner, self but print as inner, names, self. The nested structure
  // is written out in full, the reference by name only.
  const auto outer = StructDefinition::GetInstance(
      "com.example.outer",
      {{"names", ListDefinition::GetInstance(DataDefinition::Create<std::string>())},
       {"inner", OptionalDefinition::GetInstance(inner)},
       {"self", StructRefDefinition::GetInstance("com.example.outer")}});
  EXPECT_EQ(outer->ToString(),
            "struct com.example.outer{inner: optional<struct com.example.inner{flag: boolean}>, "
            "names: list<string>, self: ref com.example.outer}");
  EXPECT_EQ(StructDefinition::GetInstance("com.example.empty", {})->ToString(),
            "struct com.example.empty{}");
  // These two live outside a shared_ptr, so printing must not depend on shared ownership of the
  // root.
  EXPECT_EQ(PrimitiveDefinition(99).ToString(), "primitive(99)");
  EXPECT_EQ(ListDefinition(nullptr).ToString(), "list<null>");
}

// A structure whose field refers back to the structure itself.
TEST(DataDefinitionTest, SelfReferenceIsBoundWeaklyAndTheTreeIsFreed) {
  std::weak_ptr<const DataDefinition> weakStructure;
  // Declared outside the block so that it outlives the structure and can show that its target is
  // gone.
  std::shared_ptr<StructRefDefinition> ref = StructRefDefinition::GetInstance("com.example.node");
  {
    DataDefinitionPtr structure = StructDefinition::GetInstance(
        "com.example.node", {{"next", OptionalDefinition::GetInstance(ref)},
                             {"value", DataDefinition::Create<std::int64_t>()}});
    // Binding has to come second, since the structure takes the reference as input. The tree owns
    // the reference through "next"; a strong link back would close an ownership cycle, and the
    // structure would never expire.
    ref->targetDefinition(structure);
    weakStructure = structure;

    EXPECT_EQ(ref->target(), structure);
    // Printing a cycle ends at the reference.
    EXPECT_EQ(structure->ToString(),
              "struct com.example.node{next: optional<ref com.example.node>, value: long}");
  }
  EXPECT_TRUE(weakStructure.expired());
  EXPECT_EQ(ref->target(), nullptr);

  // Binding again replaces the target.
  const DataDefinitionPtr other = StructDefinition::GetInstance("com.example.node", {});
  ref->targetDefinition(other);
  EXPECT_EQ(ref->target(), other);
}

// ---- Depth -----------------------------------------------------------------------------

constexpr int kDefinitionDepth = 200000;

// Indexed by i % 4, in the same order as the switch in BuildDeepDefinition; the three must change
// together.
const char* const kDefinitionOpen[] = {"list<", "struct s{f: ", "optional<", "union-case(tag t)<"};
const char* const kDefinitionClose[] = {">", "}", ">", ">"};

// Level i, counted from the leaf, is a list, a structure, an optional or a union case in
// turn.
DataDefinitionPtr BuildDeepDefinition() {
  // Built from the leaf outwards, so i = 0 is the innermost level and the last i, 199999, is the
  // root. As 199999 % 4 is 3, the root is a union case.
  DataDefinitionPtr definition = DataDefinition::Create<bool>();
  for (int i = 0; i < kDefinitionDepth; ++i) {
    switch (i % 4) {
      case 0:
        definition = ListDefinition::GetInstance(definition);
        break;
      case 1:
        definition = StructDefinition::GetInstance("s", {{"f", definition}});
        break;
      case 2:
        definition = OptionalDefinition::GetInstance(definition);
        break;
      default:
        definition = UnionCaseDefinition::GetInstance(definition, "t", nullptr);
        break;
    }
  }
  return definition;
}

// Printing and freeing recursed once per level, which no stack survives at this depth in
// an unoptimised or sanitized build. A thread of its own has the platform's default stack.
TEST(DataDefinitionDepthTest, DeepChainIsPrintedAndFreedWithoutRecursion) {
  std::thread([] {
    // Outlives the block below and, being weak, does not keep the leaf alive.
    std::weak_ptr<const DataDefinition> leaf;
    {
      DataDefinitionPtr definition = BuildDeepDefinition();
      DataDefinitionPtr node = definition;
      std::string expected;
      // Openings run from the root inwards and closings from the leaf outwards. Four levels would
      // give "union-case(tag t)<optional<struct s{f: list<boolean>}>>".
      for (int i = kDefinitionDepth - 1; i >= 0; --i) expected += kDefinitionOpen[i % 4];
      expected += "boolean";
      for (int i = 0; i < kDefinitionDepth; ++i) expected += kDefinitionClose[i % 4];
      const std::string text = definition->ToString();
      EXPECT_EQ(text.size(), expected.size());
      EXPECT_TRUE(text == expected);  // not EXPECT_EQ: a failure would print megabytes

      // A level printed on its own starts at that level.
      const auto& top = static_cast<const UnionCaseDefinition&>(*definition);
      // The root is a union case only while the depth is a multiple of four; the cast above relies
      // on that too. Its opening is 18 characters and its closing one, which the substr below cuts
      // off.
      const std::size_t open = std::string(kDefinitionOpen[3]).size();
      EXPECT_TRUE(top.element()->ToString() == expected.substr(open, expected.size() - open - 1));
      // Steps down to the boolean leaf. The root pointer keeps every level alive meanwhile, so the
      // raw pointers from the casts stay valid.
      while (node->GetType().kind != kBooleanKind) {
        if (const auto* list = dynamic_cast<const ListDefinition*>(node.get())) {
          node = list->element();
        } else if (const auto* structure = dynamic_cast<const StructDefinition*>(node.get())) {
          node = structure->fields().at("f");
        } else if (const auto* optional = dynamic_cast<const OptionalDefinition*>(node.get())) {
          node = optional->element();
        } else {
          node = static_cast<const UnionCaseDefinition&>(*node).element();
        }
      }
      // At the end of the block node goes first and then definition, the last owner of the chain.
      // The leaf expires only if the release reached the very bottom.
      leaf = node;
    }
    EXPECT_TRUE(leaf.expired());
  }).join();
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
