/*
 * Checks how the input records hold their arguments and what remains in a record after a copy or a
 * move. Specifications are compared by pointer, so the tests prove sharing and not just equal
 * content. The last test ties the type names to the framework's own instead of to a literal text.
 */
#include "ostra/types/tasks/method_inputs.hpp"

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Ostra::TasksSvc::CancelMethod;
using Com::Tarnwick::Ostra::TasksSvc::FilterSpec;
using Com::Tarnwick::Ostra::TasksSvc::GetMethod;
using Com::Tarnwick::Ostra::TasksSvc::GetSpec;
using Com::Tarnwick::Ostra::TasksSvc::ListMethod;
using ::Kestro::Data::UnknownFieldsAccess;

// Builds the object as non-const because the setter needs that, then returns it as a pointer to
// const, the form the records take.
std::shared_ptr<const GetSpec> Spec() {
  auto spec = std::make_shared<GetSpec>();
  spec->returnAll(true);
  return spec;
}

TEST(MethodInputsTest, DefaultConstruction) {
  const GetMethod::Input get;
  EXPECT_TRUE(get.task.empty());
  EXPECT_FALSE(get.spec);
  // Default records carry no unknown-fields structure, which gives the move checks below a clear
  // null to compare with.
  EXPECT_EQ(UnknownFieldsAccess::Of(get), nullptr);

  const ListMethod::Input list;
  EXPECT_FALSE(list.filterSpec);
  EXPECT_FALSE(list.resultSpec);
  EXPECT_EQ(UnknownFieldsAccess::Of(list), nullptr);

  const CancelMethod::Input cancel;
  EXPECT_TRUE(cancel.task.empty());
  EXPECT_EQ(UnknownFieldsAccess::Of(cancel), nullptr);
}

TEST(MethodInputsTest, ConstructionFromValuesSharesTheSpecifications) {
  const auto spec = Spec();
  const GetMethod::Input get("task-7", spec);
  EXPECT_EQ(get.task, "task-7");
  // Equal pointers mean that the record refers to the very object passed in.
  EXPECT_EQ(get.spec.get(), spec);

  const auto filter = std::make_shared<const FilterSpec>();
  const ListMethod::Input list(filter, spec);
  EXPECT_EQ(list.filterSpec.get(), filter);
  EXPECT_EQ(list.resultSpec.get(), spec);
  EXPECT_EQ(UnknownFieldsAccess::Of(list), nullptr);

  const CancelMethod::Input cancel("task-8");
  EXPECT_EQ(cancel.task, "task-8");
}

TEST(MethodInputsTest, CopiesAndMovesGoMemberByMember) {
  const auto spec = Spec();
  const auto fields = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  GetMethod::Input source("task-7", spec);
  // The constructor does not take unknown fields, so they are put in through the access helper,
  // before the copy and the moves that must carry them.
  UnknownFieldsAccess::Of(source) = fields;

  const GetMethod::Input copy(source);
  EXPECT_EQ(UnknownFieldsAccess::Of(copy), fields);
  EXPECT_EQ(copy.spec.get(), spec);

  // Move construction copies the specification pointer, move assignment takes it over.
  GetMethod::Input moved(std::move(source));
  EXPECT_EQ(moved.task, "task-7");
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
  // The source keeps its specification even though its unknown fields have left; the two members
  // react differently to the same move.
  EXPECT_EQ(source.spec.get(), spec);

  GetMethod::Input assigned;
  // The structure first put into source has now passed through moved into assigned, while copy
  // still shares it.
  assigned = std::move(moved);
  EXPECT_EQ(assigned.spec.get(), spec);
  EXPECT_EQ(UnknownFieldsAccess::Of(assigned), fields);
  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_FALSE(moved.spec);
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), nullptr);
}

TEST(MethodInputsTest, RecordsAnswerWithTheOperationInputName) {
  // The expected name is asked of the framework, so the test holds whatever that name is.
  const std::string expected = ::Kestro::Data::TypeInfo<::Kestro::OperationInput>::name();
  EXPECT_EQ(::Kestro::Data::TypeInfo<GetMethod::Input>::name(), expected);
  EXPECT_EQ(::Kestro::Data::TypeInfo<ListMethod::Input>::name(), expected);
  EXPECT_EQ(::Kestro::Data::TypeInfo<CancelMethod::Input>::name(), expected);
}

}  // namespace
