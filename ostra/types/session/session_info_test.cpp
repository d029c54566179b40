/*
 * Checks Info as a value type: what construction leaves in the fields, chaining of the setters,
 * how copies and moves treat the unknown fields, and the TypeInfo traits. UnknownFieldsAccess::Of
 * reaches the private holder, both to read it and to plant a value in it.
 */
#include "ostra/types/session/session_info.hpp"

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Ostra::SessionSvc::Info;
using ::Kestro::DateTime;
using ::Kestro::Data::UnknownFieldsAccess;

TEST(SessionInfoTest, DefaultAndFieldConstruction) {
  const Info empty;
  EXPECT_TRUE(empty.user().empty());
  EXPECT_EQ(empty.createdTime(), DateTime());
  EXPECT_EQ(empty.lastAccessedTime(), DateTime());
  EXPECT_EQ(UnknownFieldsAccess::Of(empty), nullptr);

  // The two times differ, so a constructor that swapped its adjacent DateTime arguments would fail
  // below.
  const Info info("alice", DateTime::FromMilliseconds(1), DateTime::FromMilliseconds(2));
  EXPECT_EQ(info.user(), "alice");
  EXPECT_EQ(info.createdTime(), DateTime::FromMilliseconds(1));
  EXPECT_EQ(info.lastAccessedTime(), DateTime::FromMilliseconds(2));
  EXPECT_EQ(UnknownFieldsAccess::Of(info), nullptr);
}

TEST(SessionInfoTest, SettersChainOnTheSameObject) {
  Info info;
  Info& result = info.user("bob").lastAccessedTime(DateTime::FromMilliseconds(5));
  // Comparing addresses proves that the chain ended on info itself and not on another Info.
  EXPECT_EQ(&result, &info);
  EXPECT_EQ(info.user(), "bob");
  EXPECT_EQ(info.lastAccessedTime(), DateTime::FromMilliseconds(5));
}

TEST(SessionInfoTest, CopiesShareAndMovesTakeTheUnknownFields) {
  Info source("alice", DateTime::FromMilliseconds(1), DateTime::FromMilliseconds(2));
  // Kept in a local so that later checks can still compare with this pointer after source has
  // given it up.
  const auto fields = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  UnknownFieldsAccess::Of(source) = fields;

  const Info copy(source);
  EXPECT_EQ(UnknownFieldsAccess::Of(copy), fields);
  EXPECT_EQ(UnknownFieldsAccess::Of(source), fields);

  Info moved(std::move(source));
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
  EXPECT_EQ(moved.user(), "alice");
  // Reading source after the move is deliberate: it must have handed the pointer over, not shared
  // it.
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);  // NOLINT(bugprone-use-after-move)

  Info assigned;
  assigned = std::move(moved);
  EXPECT_EQ(UnknownFieldsAccess::Of(assigned), fields);
  EXPECT_EQ(assigned.createdTime(), DateTime::FromMilliseconds(1));
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), nullptr);  // NOLINT(bugprone-use-after-move)
}

TEST(SessionInfoTest, TypeInfo) {
  using Traits = ::Kestro::Data::TypeInfo<Info>;
  EXPECT_EQ(Traits::name(), "com.tarnwick.ostra.session.info");
  const auto first = Traits::defaultInstance(nullptr);
  const auto second = Traits::defaultInstance(nullptr);
  ASSERT_NE(first, nullptr);
  // Both pointers are still held, so unequal addresses mean two separate objects.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->user().empty());
  EXPECT_EQ(first->createdTime(), DateTime());
}

}  // namespace
