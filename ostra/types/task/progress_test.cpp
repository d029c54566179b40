#include "ostra/types/task/progress.hpp"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Com::Tarnwick::Ostra::Task::Progress;
using ::Kestro::Data::UnknownFieldsAccess;

std::shared_ptr<const LocalizableMessage> Message() {
  return std::make_shared<const LocalizableMessage>("ostra.test.step", "Step {1}",
                                                    std::list<std::string>{"2"});
}

// A progress with every member set and unknown fields received.
Progress Filled() {
  Progress progress(10, 4, Message());
  UnknownFieldsAccess::Of(progress) = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  return progress;
}

// Moves source into a new object, by move construction or by move assignment.
Progress MoveOut(Progress& source, bool assign) {
  if (!assign) return Progress(std::move(source));
  Progress target;
  target = std::move(source);
  return target;
}

TEST(ProgressTest, DefaultAndFieldConstruction) {
  const Progress empty;
  EXPECT_EQ(empty.total(), 0);
  EXPECT_EQ(empty.completed(), 0);
  EXPECT_EQ(empty.message(), nullptr);
  EXPECT_EQ(UnknownFieldsAccess::Of(empty), nullptr);

  const auto message = Message();
  const Progress progress(-3, 1LL << 40, message);
  EXPECT_EQ(progress.total(), -3);
  EXPECT_EQ(progress.completed(), 1LL << 40);
  EXPECT_EQ(progress.message(), message);
  EXPECT_EQ(UnknownFieldsAccess::Of(progress), nullptr);
}

TEST(ProgressTest, SettersChainOnTheSameObject) {
  Progress progress;
  const auto message = Message();
  Progress& result = progress.total(7).completed(3).message(message);
  EXPECT_EQ(&result, &progress);
  EXPECT_EQ(progress.total(), 7);
  EXPECT_EQ(progress.completed(), 3);
  EXPECT_EQ(progress.message(), message);
}

TEST(ProgressTest, CopiesShareTheMessageAndTheUnknownFields) {
  const Progress source = Filled();
  const Progress copy(source);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.message(), source.message());
  EXPECT_EQ(UnknownFieldsAccess::Of(copy), UnknownFieldsAccess::Of(source));
  EXPECT_EQ(copy.total(), 10);

  Progress assigned;
  assigned = source;
  EXPECT_EQ(assigned.message(), source.message());
  EXPECT_EQ(UnknownFieldsAccess::Of(assigned), UnknownFieldsAccess::Of(source));
  EXPECT_EQ(assigned.completed(), 4);
}

TEST(ProgressTest, MovesTakeThePointersOverAndCopyTheCounters) {
  for (const bool assign : {false, true}) {
    SCOPED_TRACE(assign ? "move assignment" : "move construction");
    Progress source = Filled();
    const auto message = source.message();
    const auto fields = UnknownFieldsAccess::Of(source);
    const Progress target = MoveOut(source, assign);
    EXPECT_EQ(target.message(), message);
    EXPECT_EQ(UnknownFieldsAccess::Of(target), fields);
    EXPECT_EQ(target.total(), 10);
    EXPECT_EQ(source.message(), nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
    EXPECT_EQ(source.total(), 10);
    EXPECT_EQ(source.completed(), 4);
  }
}

TEST(ProgressTest, TypeInfo) {
  using Info = ::Kestro::Data::TypeInfo<Progress>;
  EXPECT_EQ(Info::name(), "com.tarnwick.ostra.task.progress");
  const auto first = Info::defaultInstance(nullptr);
  const auto second = Info::defaultInstance(::Kestro::Data::StructValue::GetInstance("x"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (const auto& made : {first, second}) {
    EXPECT_EQ(made->total(), 0);
    EXPECT_EQ(made->completed(), 0);
    EXPECT_EQ(made->message(), nullptr);
    EXPECT_EQ(UnknownFieldsAccess::Of(*made), nullptr);
  }
}

}  // namespace
