/*
 * Checks the states a filter can be in and what copying and moving do to them. The cases keep
 * three states of a member apart: unset, set but empty, and set with content. Ordering is checked
 * per container, since the status set sorts its elements while the target list must not. The
 * unknown fields are reached through UnknownFieldsAccess, as the class has no public accessor for
 * them.
 */
#include "ostra/types/tasks/filter_spec.hpp"

#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Ostra::Task::Status;
using Com::Tarnwick::Ostra::TasksSvc::FilterSpec;
using ::Kestro::Data::UnknownFieldsAccess;

TEST(FilterSpecTest, DefaultLeavesEveryMemberUnset) {
  const FilterSpec spec;
  EXPECT_FALSE(spec.tasks());
  EXPECT_FALSE(spec.services());
  EXPECT_FALSE(spec.operations());
  EXPECT_FALSE(spec.status());
  EXPECT_FALSE(spec.targets());
  EXPECT_FALSE(spec.users());
  // A new filter holds no unknown-fields structure at all, rather than an empty one.
  EXPECT_EQ(UnknownFieldsAccess::Of(spec), nullptr);
}

TEST(FilterSpecTest, AnEmptySetIsPresent) {
  FilterSpec spec;
  FilterSpec& result = spec.tasks(std::set<std::string>()).users(std::set<std::string>{"b", "a"});
  EXPECT_EQ(&result, &spec);
  // ASSERT, not EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(spec.tasks());
  EXPECT_TRUE(spec.tasks()->empty());
  EXPECT_EQ(*spec.users(), (std::set<std::string>{"a", "b"}));
  EXPECT_FALSE(spec.services());
}

TEST(FilterSpecTest, StatusSetIsOrderedByValue) {
  FilterSpec spec;
  spec.status(std::set<Status>{Status(Status::FAILED), Status(Status::PENDING)});
  std::vector<Status::EnumType> order;
  // The set is copied into a vector so that its iteration order is compared with a written-out
  // order: FAILED is inserted before PENDING, yet PENDING comes out first.
  for (const Status& status : *spec.status()) order.push_back(status);
  EXPECT_EQ(order, (std::vector<Status::EnumType>{Status::PENDING, Status::FAILED}));
}

TEST(FilterSpecTest, TargetsKeepOrderAndRepetitions) {
  const auto a = std::make_shared<const DynamicID>("file", "a");
  const auto b = std::make_shared<const DynamicID>("file", "b");
  FilterSpec spec;
  spec.targets(std::list<std::shared_ptr<const DynamicID>>{b, a, b});
  // Elements are compared as pointers, so this also shows that the filter holds the same DynamicID
  // objects, with b twice.
  EXPECT_EQ(*spec.targets(), (std::list<std::shared_ptr<const DynamicID>>{b, a, b}));
}

TEST(FilterSpecTest, MovesTakeTheUnknownFieldsAndLeaveOptionalsEngaged) {
  FilterSpec source;
  source.tasks(std::set<std::string>{"t1"}).status(std::set<Status>{Status(Status::RUNNING)});
  const auto fields = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  // Of gives access to the holder itself, so assigning here puts the structure into source.
  UnknownFieldsAccess::Of(source) = fields;

  const FilterSpec copy(source);
  EXPECT_EQ(UnknownFieldsAccess::Of(copy), fields);
  EXPECT_EQ(*copy.tasks(), *source.tasks());

  // The copy above has to come first, because this move empties the holder in source.
  FilterSpec moved(std::move(source));
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
  EXPECT_EQ(*moved.tasks(), std::set<std::string>{"t1"});
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
  // Only the engaged state is checked, since the contents of a moved-from set are unspecified.
  // users was never set, so it stays unset.
  EXPECT_TRUE(source.tasks());
  EXPECT_TRUE(source.status());
  EXPECT_FALSE(source.users());

  FilterSpec assigned;
  assigned = std::move(moved);
  EXPECT_EQ(UnknownFieldsAccess::Of(assigned), fields);
  EXPECT_EQ(assigned.status()->size(), 1u);
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), nullptr);
  EXPECT_TRUE(moved.tasks());
}

TEST(FilterSpecTest, TypeInfo) {
  using Traits = ::Kestro::Data::TypeInfo<FilterSpec>;
  EXPECT_EQ(Traits::name(), "com.tarnwick.ostra.tasks.filter_spec");
  const auto first = Traits::defaultInstance(nullptr);
  const auto second = Traits::defaultInstance(nullptr);
  ASSERT_NE(first, nullptr);
  // Compares addresses: two calls must not hand out one shared object.
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->tasks());
  EXPECT_FALSE(first->status());
}

}  // namespace
