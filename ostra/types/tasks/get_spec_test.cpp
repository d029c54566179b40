/*
 * Checks that each flag keeps unset apart from false, and what copies and moves leave behind.
 * Flags that are set are compared with whole optionals, while a plain boolean test is used only to
 * ask whether a flag is unset.
 */
#include "ostra/types/tasks/get_spec.hpp"

#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <boost/optional/optional_io.hpp>

namespace {

using Com::Tarnwick::Ostra::TasksSvc::GetSpec;
using ::Kestro::Data::UnknownFieldsAccess;

TEST(GetSpecTest, DefaultLeavesBothUnset) {
  const GetSpec spec;
  EXPECT_FALSE(spec.returnAll());
  EXPECT_FALSE(spec.excludeResult());
  EXPECT_EQ(UnknownFieldsAccess::Of(spec), nullptr);
}

TEST(GetSpecTest, SettersChainAndFalseIsNotUnset) {
  GetSpec spec;
  GetSpec& result = spec.returnAll(false).excludeResult(true);
  EXPECT_EQ(&result, &spec);
  // EXPECT_TRUE(spec.returnAll()) would pass for false as well as true, so the value is compared
  // as an optional. Printing an optional when such a check fails relies on optional_io.hpp.
  EXPECT_EQ(spec.returnAll(), boost::optional<bool>(false));
  EXPECT_EQ(spec.excludeResult(), boost::optional<bool>(true));
  // boost::none takes the flag from false back to unset, which is a different state.
  spec.returnAll(boost::none);
  EXPECT_FALSE(spec.returnAll());
}

TEST(GetSpecTest, MovesTakeTheUnknownFieldsAndCopyTheFlags) {
  GetSpec source;
  source.returnAll(true).excludeResult(false);
  const auto fields = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  UnknownFieldsAccess::Of(source) = fields;

  const GetSpec copy(source);
  EXPECT_EQ(UnknownFieldsAccess::Of(copy), fields);

  GetSpec moved(std::move(source));
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
  EXPECT_EQ(moved.returnAll(), boost::optional<bool>(true));
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
  // Moving a bool just copies it, so the source keeps both flags although its unknown fields are
  // gone.
  EXPECT_EQ(source.returnAll(), boost::optional<bool>(true));
  EXPECT_EQ(source.excludeResult(), boost::optional<bool>(false));

  GetSpec assigned;
  // Move assignment must treat the holder as move construction does, so the fields pass from moved
  // to assigned.
  assigned = std::move(moved);
  EXPECT_EQ(UnknownFieldsAccess::Of(assigned), fields);
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), nullptr);
  EXPECT_EQ(moved.returnAll(), boost::optional<bool>(true));
}

TEST(GetSpecTest, TypeInfo) {
  using Traits = ::Kestro::Data::TypeInfo<GetSpec>;
  EXPECT_EQ(Traits::name(), "com.tarnwick.ostra.tasks.get_spec");
  const auto first = Traits::defaultInstance(nullptr);
  const auto second = Traits::defaultInstance(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->returnAll());
  EXPECT_FALSE(first->excludeResult());
}

}  // namespace
