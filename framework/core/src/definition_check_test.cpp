#include <kestro/data/definition_check.hpp>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/logic/tribool.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Data {
namespace {

using boost::logic::indeterminate;
using boost::logic::tribool;

// ---- Builders ---------------------------------------------------------------------------

DataDefinitionPtr StringDef() { return DataDefinition::Create<std::string>(); }
DataDefinitionPtr LongDef() { return DataDefinition::Create<std::int64_t>(); }

DataDefinitionPtr StructDef(const std::string& name, const StructDefinition::Fields& fields) {
  return StructDefinition::GetInstance(name, fields);
}

DataValuePtr Text(const std::string& text) { return StringValue::GetInstance(text); }
DataValuePtr Number(std::int64_t number) { return IntegerValue::GetInstance(number); }

DataValuePtr Unset() { return OptionalValue::GetInstance(); }
DataValuePtr Set(const DataValuePtr& content) {
  const auto optional = OptionalValue::GetInstance();
  optional->value(content);
  return optional;
}

DataValuePtr List(const std::vector<DataValuePtr>& elements,
                  ListValue::Kind kind = ListValue::Kind::kList) {
  const auto list = ListValue::GetInstance(kind);
  for (const auto& element : elements) list->elements().push_back(element);
  return list;
}

DataValuePtr StringList(const std::vector<std::string>& texts) {
  const auto list = ListValueString::GetInstance();
  for (const auto& text : texts) list->Append(text);
  return list;
}

DataValuePtr Struct(const std::string& name,
                    const std::vector<std::pair<std::string, DataValuePtr>>& fields) {
  const auto value = StructValue::GetInstance(name);
  for (const auto& field : fields) value->SetField(field.first, field.second);
  return value;
}

// A case test over the tag: "must" requires the field, "may" allows it, anything else
// forbids it.
tribool MustMayOrNot(const std::string& tag) {
  if (tag == "must") return true;
  if (tag == "may") return indeterminate;
  return false;
}

// test.job{status: string, extra: union case of long on "status"}
DataDefinitionPtr JobDef() {
  return StructDef(
      "test.job",
      {{"status", StringDef()},
       {"extra", UnionCaseDefinition::GetInstance(LongDef(), "status", &MustMayOrNot)}});
}

DataValuePtr Job(const std::string& status, const DataValuePtr& extra) {
  if (!extra) return Struct("test.job", {{"status", Text(status)}});
  return Struct("test.job", {{"status", Text(status)}, {"extra", extra}});
}

// ---- Cases ------------------------------------------------------------------------------

struct MatchCase {
  const char* name;
  std::function<DataValuePtr()> value;
  std::function<DataDefinitionPtr()> definition;
};

const MatchCase kMatches[] = {
    {"string", [] { return Text("x"); }, &StringDef},
    {"long", [] { return Number(7); }, &LongDef},
    {"boolean", [] { return BooleanValue::GetInstance(true); },
     [] { return DataDefinition::Create<bool>(); }},
    {"date-time", [] { return DateTimeValue::GetInstance(DateTime()); },
     [] { return DataDefinition::Create<DateTime>(); }},
    {"secret", [] { return SecretValue::GetInstance(SecretString("s")); },
     [] { return DataDefinition::Create<SecretString>(); }},
    {"void", [] { return VoidValue::GetInstance(); },
     [] { return DataDefinition::Create<Void>(); }},
    {"opaque takes a structure",
     [] {
       return Struct("any", {{"a", Number(1)}});
     },
     [] { return DataDefinition::Create<Opaque>(); }},
    {"opaque takes a string", [] { return Text(""); },
     [] { return DataDefinition::Create<Opaque>(); }},
    {"dynamic error takes an error",
     [] { return ErrorValue::GetInstance("test.error", std::list<BaseMessage>()); },
     [] { return DataDefinition::Create<DynamicError>(); }},
    {"structure ignores the value's name and extra fields",
     [] {
       return Struct("other.name", {{"id", Text("1")}, {"surplus", Number(2)}});
     },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     }},
    {"structure without its optional field",
     [] {
       return Struct("test.s", {{"id", Text("1")}});
     },
     [] {
       return StructDef(
           "test.s", {{"id", StringDef()}, {"note", OptionalDefinition::GetInstance(StringDef())}});
     }},
    {"dynamic structure",
     [] {
       const auto value = DynamicStructValue::GetInstance("d");
       value->SetField("id", Text("1"));
       return DataValuePtr(value);
     },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     }},
    {"error value as a structure",
     [] {
       const auto value = ErrorValue::GetInstance("test.error", std::list<BaseMessage>());
       value->SetField("id", Text("1"));
       return DataValuePtr(value);
     },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     }},
    {"optional unset", &Unset, [] { return OptionalDefinition::GetInstance(StringDef()); }},
    {"optional set", [] { return Set(Text("x")); },
     [] { return OptionalDefinition::GetInstance(StringDef()); }},
    {"list of strings",
     [] {
       return List({Text("a"), Text("b")});
     },
     [] { return ListDefinition::GetInstance(StringDef()); }},
    {"empty list", [] { return List({}); }, [] { return ListDefinition::GetInstance(LongDef()); }},
    {"set and map kinds are lists",
     [] { return List({List({Number(1)}, ListValue::Kind::kSet)}, ListValue::Kind::kMap); },
     [] { return ListDefinition::GetInstance(ListDefinition::GetInstance(LongDef())); }},
    {"string list for a list of strings",
     [] {
       return StringList({"a", "b"});
     },
     [] { return ListDefinition::GetInstance(StringDef()); }},
    {"optional list of strings as a string list", [] { return Set(StringList({})); },
     [] { return OptionalDefinition::GetInstance(ListDefinition::GetInstance(StringDef())); }},
    {"required union case set", [] { return Job("must", Set(Number(1))); }, &JobDef},
    {"allowed union case set", [] { return Job("may", Set(Number(1))); }, &JobDef},
    {"allowed union case unset", [] { return Job("may", Unset()); }, &JobDef},
    {"allowed union case absent", [] { return Job("may", nullptr); }, &JobDef},
    {"forbidden union case unset", [] { return Job("never", Unset()); }, &JobDef},
    {"forbidden union case absent", [] { return Job("never", nullptr); }, &JobDef},
    {"union case outside a structure", [] { return Set(Number(1)); },
     [] { return UnionCaseDefinition::GetInstance(LongDef(), "status", &MustMayOrNot); }},
};

TEST(DefinitionCheckTest, MatchingValuesPassWithoutMessages) {
  for (const auto& c : kMatches) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages;
    EXPECT_TRUE(MatchesDefinition(c.value(), c.definition(), messages));
    EXPECT_TRUE(messages.empty());
  }
}

struct MismatchCase {
  const char* name;
  std::function<DataValuePtr()> value;
  std::function<DataDefinitionPtr()> definition;
  const char* id;
  std::list<std::string> args;
};

const MismatchCase kMismatches[] = {
    {"wrong primitive kind",
     [] { return Number(1); },
     &StringDef,
     "kestro.data.definition.mismatch",
     {"string", "3"}},
    {"structure expected",
     [] { return Text("x"); },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     },
     "kestro.data.definition.mismatch",
     {"struct test.s{id: string}", "5"}},
    {"missing required field",
     [] { return Struct("test.s", {}); },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     },
     "kestro.data.definition.missing.field",
     {"id", "test.s"}},
    {"empty slot counts as missing",
     [] {
       const auto value = StructValue::GetInstance("test.s");
       value->FieldSlot("id");
       return DataValuePtr(value);
     },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     },
     "kestro.data.definition.missing.field",
     {"id", "test.s"}},
    {"wrong field kind",
     [] {
       return Struct("test.s", {{"id", Number(1)}});
     },
     [] {
       return StructDef("test.s", {{"id", StringDef()}});
     },
     "kestro.data.definition.mismatch",
     {"string", "3"}},
    {"bare value for an optional",
     [] { return Text("x"); },
     [] { return OptionalDefinition::GetInstance(StringDef()); },
     "kestro.data.definition.mismatch",
     {"optional<string>", "5"}},
    {"optional content",
     [] { return Set(Number(1)); },
     [] { return OptionalDefinition::GetInstance(StringDef()); },
     "kestro.data.definition.mismatch",
     {"string", "3"}},
    {"optional set to nothing",
     [] { return Set(nullptr); },
     [] { return OptionalDefinition::GetInstance(StringDef()); },
     "kestro.data.definition.mismatch",
     {"string", "0"}},
    {"list element",
     [] {
       return List({Text("a"), Number(2)});
     },
     [] { return ListDefinition::GetInstance(StringDef()); },
     "kestro.data.definition.mismatch",
     {"string", "3"}},
    {"string list for a list of longs",
     [] { return StringList({"1"}); },
     [] { return ListDefinition::GetInstance(LongDef()); },
     "kestro.data.definition.mismatch",
     {"list<long>", "20"}},
    {"structure for a list",
     [] { return Struct("s", {}); },
     [] { return ListDefinition::GetInstance(LongDef()); },
     "kestro.data.definition.mismatch",
     {"list<long>", "9"}},
    {"unbound reference",
     [] { return Struct("test.s", {}); },
     [] { return DataDefinitionPtr(StructRefDefinition::GetInstance("test.s")); },
     "kestro.data.definition.mismatch",
     {"ref test.s", "9"}},
    {"no value",
     [] { return DataValuePtr(); },
     &StringDef,
     "kestro.data.definition.mismatch",
     {"string", "0"}},
    {"no definition",
     [] { return Text("x"); },
     [] { return DataDefinitionPtr(); },
     "kestro.data.definition.mismatch",
     {"null", "5"}},
    {"union case set when forbidden",
     [] { return Job("never", Set(Number(1))); },
     &JobDef,
     "kestro.data.definition.union.case.forbidden",
     {"extra", "never"}},
    {"union case unset when required",
     [] { return Job("must", Unset()); },
     &JobDef,
     "kestro.data.definition.union.case.required",
     {"extra", "must"}},
    {"union case absent when required",
     [] { return Job("must", nullptr); },
     &JobDef,
     "kestro.data.definition.union.case.required",
     {"extra", "must"}},
    {"union case not sent as an optional",
     [] { return Job("must", Number(1)); },
     &JobDef,
     "kestro.data.definition.mismatch",
     {"union-case(tag status)<long>", "3"}},
    {"union case content",
     [] { return Job("must", Set(Text("1"))); },
     &JobDef,
     "kestro.data.definition.mismatch",
     {"long", "5"}},
    {"union tag missing",
     [] {
       return Struct("test.job", {{"extra", Unset()}});
     },
     &JobDef,
     "kestro.data.definition.missing.field",
     {"status", "test.job"}},
    {"union tag not a string",
     [] {
       return Struct("test.job", {{"status", Number(1)}, {"extra", Unset()}});
     },
     &JobDef,
     "kestro.data.definition.mismatch",
     {"string", "3"}},
};

TEST(DefinitionCheckTest, MismatchesAreRefusedWithOneMessageAppended) {
  for (const auto& c : kMismatches) {
    SCOPED_TRACE(c.name);
    std::list<BaseMessage> messages{BaseMessage("earlier", "kept", {})};
    EXPECT_FALSE(MatchesDefinition(c.value(), c.definition(), messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.front().id, "earlier");
    EXPECT_EQ(messages.back().id, c.id);
    EXPECT_EQ(messages.back().args, c.args);
    EXPECT_FALSE(messages.back().defaultMessage.empty());
  }
}

TEST(DefinitionCheckTest, StopsAtTheFirstMismatchInFieldNameOrder) {
  const DataDefinitionPtr definition =
      StructDef("test.s", {{"a", StringDef()}, {"b", StringDef()}, {"c", StringDef()}});
  std::list<BaseMessage> messages;
  EXPECT_FALSE(MatchesDefinition(Struct("test.s", {{"b", Number(1)}, {"c", Number(2)}}), definition,
                                 messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.missing.field");
  EXPECT_EQ(messages.front().args, (std::list<std::string>{"a", "test.s"}));

  messages.clear();
  EXPECT_FALSE(
      MatchesDefinition(Struct("test.s", {{"a", Text("")}, {"b", Number(1)}, {"c", Number(2)}}),
                        definition, messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.mismatch");
}

TEST(DefinitionCheckTest, MessagesCarryNoSecret) {
  std::list<BaseMessage> messages;
  const DataValuePtr secret = SecretValue::GetInstance(SecretString("hunter2"));
  EXPECT_FALSE(MatchesDefinition(Struct("s", {{"id", secret}}),
                                 StructDef("s", {{"id", StringDef()}}), messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().defaultMessage.find("hunter2"), std::string::npos);
  for (const auto& arg : messages.front().args) EXPECT_EQ(arg.find("hunter2"), std::string::npos);
}

// test.tree{children: list<ref test.tree>}; the returned structure owns the cycle's only
// strong half, so the tree is freed with it.
std::shared_ptr<const StructDefinition> TreeDef() {
  const auto ref = StructRefDefinition::GetInstance("test.tree");
  const auto tree =
      StructDefinition::GetInstance("test.tree", {{"children", ListDefinition::GetInstance(ref)}});
  ref->targetDefinition(tree);
  return tree;
}

// A chain of depth trees, each the only child of its parent; the innermost one gets
// innermost as its children value.
DataValuePtr DeepTree(std::size_t depth, const DataValuePtr& innermost) {
  DataValuePtr value = Struct("test.tree", {{"children", innermost}});
  for (std::size_t i = 1; i < depth; ++i) {
    value = Struct("test.tree", {{"children", List({value})}});
  }
  return value;
}

TEST(DefinitionCheckTest, FollowsReferencesThroughADeepValueWithoutRecursion) {
  const auto tree = TreeDef();
  constexpr std::size_t kDepth = 200000;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(MatchesDefinition(DeepTree(kDepth, List({})), tree, messages));
  EXPECT_TRUE(messages.empty());

  EXPECT_FALSE(
      MatchesDefinition(DeepTree(kDepth, List({Struct("test.tree", {})})), tree, messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.missing.field");
  EXPECT_EQ(messages.front().args, (std::list<std::string>{"children", "test.tree"}));
}

TEST(DefinitionCheckTest, OpaqueFieldTakesAMillionLevelsDeepValue) {
  DataValuePtr payload = Text("bottom");
  for (int i = 0; i < 1000000; ++i) payload = Set(payload);
  std::list<BaseMessage> messages;
  EXPECT_TRUE(MatchesDefinition(
      Struct("test.s", {{"payload", payload}}),
      StructDef("test.s", {{"payload", DataDefinition::Create<Opaque>()}}), messages));
  EXPECT_TRUE(messages.empty());
}

TEST(DefinitionCheckTest, ReferenceWhoseStructureIsGoneMatchesNothing) {
  const auto ref = StructRefDefinition::GetInstance("test.s");
  ref->targetDefinition(StructDef("test.s", {}));  // freed at once: the ref holds it weakly
  std::list<BaseMessage> messages;
  EXPECT_FALSE(MatchesDefinition(Struct("test.s", {}), ref, messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.mismatch");
}

// The mismatch message holds the definition's text, which is printed without recursion
// however deep the definition is.
TEST(DefinitionCheckTest, MismatchOfADeepDefinitionNamesItsWholeText) {
  constexpr int kDepth = 200000;
  DataDefinitionPtr definition = StringDef();
  std::string expected;
  for (int i = 0; i < kDepth; ++i) {
    definition = OptionalDefinition::GetInstance(definition);
    expected += "optional<";
  }
  expected += "string" + std::string(kDepth, '>');
  std::list<BaseMessage> messages;
  std::thread([&] {
    EXPECT_FALSE(MatchesDefinition(Number(1), definition, messages));
    definition.reset();
  }).join();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().id, "kestro.data.definition.mismatch");
  ASSERT_EQ(messages.front().args.size(), 2u);
  EXPECT_TRUE(messages.front().args.front() == expected);
  EXPECT_EQ(messages.front().args.back(), "3");
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
