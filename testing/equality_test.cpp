/*
 * Checks the two comparison helpers on pairs that differ in a known place. The SameValueTree tests
 * search the failure message for the path to the first difference, while the SameNative test
 * changes one member of a fresh sample at a time. Equal pairs are compared as well, so a helper
 * that rejects everything fails too.
 */
#include "testing/equality.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "testing/builders.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {
namespace {

using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::ListValue;

// The leaf is at index 1 of the list in field a, so a difference in it has the path .a[1].
DataValuePtr Tree(const DataValuePtr& leaf) {
  return StructOf("s", {{"a", ListOf(ListValue::Kind::kList, {Text("x"), leaf})},
                        {"b", OptionalOf(Integer(1))}});
}

TEST(SameValueTreeTest, FindsTheFirstDifferenceAndItsPath) {
  EXPECT_TRUE(SameValueTree(Tree(Text("y")), Tree(Text("y"))));
  EXPECT_TRUE(SameValueTree(nullptr, nullptr));
  struct Case {
    const char* name;
    DataValuePtr other;
    const char* path;
  };
  // The name and fields cases differ at the root, whose path is empty: the missing b has to be
  // reported before the differing a is looked into.
  const Case cases[] = {
      {"text", Tree(Text("z")), "'.a[1]'"},
      {"kind", Tree(Integer(3)), "'.a[1]'"},
      {"null slot", Tree(nullptr), "'.a[1]'"},
      {"name", StructOf("t", {}), "''"},
      {"fields", StructOf("s", {{"a", Text("")}}), "''"},
      {"set flag",
       StructOf("s", {{"a", ListOf(ListValue::Kind::kList, {Text("x"), Text("y")})},
                      {"b", ::Kestro::Data::OptionalValue::GetInstance()}}),
       "'.b'"},
      {"list kind",
       StructOf("s", {{"a", ListOf(ListValue::Kind::kSet, {Text("x"), Text("y")})},
                      {"b", OptionalOf(Integer(1))}}),
       "'.a'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ::testing::AssertionResult result = SameValueTree(Tree(Text("y")), c.other);
    EXPECT_FALSE(result);
    // The quotes belong to the search: without the closing one, .a would also match a message
    // about .a[1].
    EXPECT_NE(std::string(result.message()).find(c.path), std::string::npos) << result.message();
  }
}

TEST(SameValueTreeTest, ShortensTheDeepestPaths) {
  DataValuePtr a = Text("a");
  DataValuePtr b = Text("b");
  for (int i = 0; i < 100; ++i) {
    a = OptionalOf(a);
    b = OptionalOf(b);
  }
  const ::testing::AssertionResult result = SameValueTree(a, b);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("?...?"), std::string::npos);
}

TEST(SameNativeTest, ComparesEveryMemberAndTheUnknownFields) {
  const Task::Info sample = SampleTaskInfo();
  EXPECT_TRUE(SameNative(sample, SampleTaskInfo()));

  Task::Info other = SampleTaskInfo();
  other.status(Task::Status("PAUSED_other"));
  EXPECT_FALSE(SameNative(sample, other));

  // A fresh sample each time, or the previous change alone would explain the mismatch.
  other = SampleTaskInfo();
  ::Kestro::Data::UnknownFieldsAccess::Of(other)->SetField("zzz", Text("changed"));
  EXPECT_FALSE(SameNative(sample, other));

  other = SampleTaskInfo();
  // The member points to a const Progress, so a changed copy takes its place.
  auto progress = std::make_shared<Task::Progress>(*other.progress());
  progress->message(SampleMessage("other"));
  other.progress(::Kestro::OptionalPtr<const Task::Progress>(progress));
  EXPECT_FALSE(SameNative(sample, other));

  TasksSvc::FilterSpec filter = SampleFilterSpec();
  auto targets = *filter.targets();
  targets.front() = SampleDynamicId("c");
  filter.targets(targets);
  EXPECT_FALSE(SameNative(SampleFilterSpec(), filter));
  EXPECT_FALSE(SameNative(TasksSvc::FilterSpec(), SampleFilterSpec()));
}

}  // namespace
}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
