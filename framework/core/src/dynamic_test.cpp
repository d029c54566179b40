#include <kestro/data/dynamic.hpp>

#include <utility>

#include <gtest/gtest.h>

namespace Kestro {
namespace Data {
namespace {

TEST(HeldDataValueTest, DefaultHoldsANewVoidValue) {
  const DynamicError first;
  const Opaque second;
  ASSERT_NE(first.value(), nullptr);
  ASSERT_NE(second.value(), nullptr);
  EXPECT_EQ(first.value()->GetType().kind, kVoidKind);
  EXPECT_EQ(second.value()->GetType().kind, kVoidKind);
  EXPECT_NE(first.value().get(), second.value().get());
}

TEST(HeldDataValueTest, CopiesShareAndMovesTakeOver) {
  const DataValuePtr held = StringValue::GetInstance("result");
  Opaque original(held);
  const Opaque copy(original);
  EXPECT_EQ(copy.value(), held);
  Opaque moved(std::move(original));
  EXPECT_EQ(moved.value(), held);
  EXPECT_EQ(original.value(), nullptr);  // NOLINT(bugprone-use-after-move): the contract
  Opaque assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.value(), held);
  EXPECT_EQ(moved.value(), nullptr);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
