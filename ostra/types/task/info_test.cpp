#include "ostra/types/task/info.hpp"

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <boost/optional/optional_io.hpp>

namespace {

using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Com::Tarnwick::Ostra::Task::Info;
using Com::Tarnwick::Ostra::Task::Progress;
using Com::Tarnwick::Ostra::Task::Status;
using ::Kestro::Data::UnknownFieldsAccess;

std::shared_ptr<const LocalizableMessage> Description() {
  return std::make_shared<const LocalizableMessage>("ostra.test.copy", "Copying files",
                                                    std::list<std::string>{});
}

// A task info with every member set and unknown fields received.
Info Filled() {
  Info info(Description(), "com.tarnwick.files", "copy", Status(Status::FAILED), true);
  info.progress(std::shared_ptr<const Progress>(std::make_shared<Progress>(3, 3, Description())))
      .result(::Kestro::Data::Opaque())
      .parent(std::string("task-1"))
      .target(std::shared_ptr<const DynamicID>(std::make_shared<DynamicID>("file", "a.txt")))
      .error(::Kestro::Data::DynamicError())
      .startTime(::Kestro::DateTime::FromMilliseconds(1000))
      .endTime(::Kestro::DateTime::FromMilliseconds(2000))
      .user(std::string("alice"));
  UnknownFieldsAccess::Of(info) = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  return info;
}

// Copies source into a new object, by copy construction or by copy assignment.
Info CopyOut(const Info& source, bool assign) {
  if (!assign) return Info(source);
  Info target;
  target = source;
  return target;
}

// Moves source into a new object, by move construction or by move assignment.
Info MoveOut(Info& source, bool assign) {
  if (!assign) return Info(std::move(source));
  Info target;
  target = std::move(source);
  return target;
}

TEST(TaskInfoTest, DefaultConstruction) {
  const Info info;
  EXPECT_EQ(UnknownFieldsAccess::Of(info), nullptr);
  EXPECT_FALSE(info.progress());
  EXPECT_FALSE(info.result());
  EXPECT_EQ(info.description(), nullptr);
  EXPECT_TRUE(info.service().empty());
  EXPECT_TRUE(info.operation().empty());
  EXPECT_FALSE(info.parent());
  EXPECT_FALSE(info.target());
  EXPECT_EQ(static_cast<Status::EnumType>(info.status()), Status::_UNKNOWN);
  EXPECT_STREQ(::Kestro::enumToString(info.status()), "_UNKNOWN");
  EXPECT_FALSE(info.cancelable());
  EXPECT_FALSE(info.error());
  EXPECT_FALSE(info.startTime());
  EXPECT_FALSE(info.endTime());
  EXPECT_FALSE(info.user());
}

TEST(TaskInfoTest, FieldConstructorTakesTheRequiredFieldsOnly) {
  const auto description = Description();
  const Info info(description, "svc", "op", Status(Status::RUNNING), true);
  EXPECT_EQ(info.description(), description);
  EXPECT_EQ(info.service(), "svc");
  EXPECT_EQ(info.operation(), "op");
  EXPECT_EQ(static_cast<Status::EnumType>(info.status()), Status::RUNNING);
  EXPECT_TRUE(info.cancelable());
  EXPECT_FALSE(info.progress());
  EXPECT_FALSE(info.result());
  EXPECT_FALSE(info.parent());
  EXPECT_FALSE(info.target());
  EXPECT_FALSE(info.error());
  EXPECT_EQ(UnknownFieldsAccess::Of(info), nullptr);
}

TEST(TaskInfoTest, SettersChainOnTheSameObject) {
  Info info;
  Info& result = info.service("svc").operation("op");
  EXPECT_EQ(&result, &info);
  EXPECT_EQ(info.service(), "svc");
  EXPECT_EQ(info.operation(), "op");
}

TEST(TaskInfoTest, CopiesSharePointersAndUnknownFields) {
  const Info source = Filled();
  for (const bool assign : {false, true}) {
    SCOPED_TRACE(assign ? "copy assignment" : "copy construction");
    const Info copy = CopyOut(source, assign);
    EXPECT_EQ(UnknownFieldsAccess::Of(copy), UnknownFieldsAccess::Of(source));
    EXPECT_EQ(copy.description(), source.description());
    EXPECT_EQ(copy.progress().get(), source.progress().get());
    EXPECT_EQ(copy.target().get(), source.target().get());
    EXPECT_EQ(copy.result()->value(), source.result()->value());
    EXPECT_EQ(copy.error()->value(), source.error()->value());
    EXPECT_EQ(copy.parent(), source.parent());
    EXPECT_EQ(copy.user(), source.user());
    EXPECT_EQ(copy.startTime(), source.startTime());
    EXPECT_EQ(copy.endTime(), source.endTime());
    EXPECT_EQ(static_cast<Status::EnumType>(copy.status()), Status::FAILED);
    EXPECT_TRUE(copy.cancelable());
  }
}

TEST(TaskInfoTest, MoveConstructionCopiesTheOptionalPointers) {
  Info source = Filled();
  const auto progress = source.progress().get();
  const auto target = source.target().get();
  const auto fields = UnknownFieldsAccess::Of(source);
  const auto description = source.description();

  const Info moved = MoveOut(source, false);
  EXPECT_EQ(moved.progress().get(), progress);
  EXPECT_EQ(moved.target().get(), target);
  EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
  EXPECT_EQ(moved.description(), description);
  EXPECT_EQ(moved.parent(), std::string("task-1"));
  EXPECT_EQ(moved.user(), std::string("alice"));
  EXPECT_EQ(static_cast<Status::EnumType>(moved.status()), Status::FAILED);

  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_EQ(source.progress().get(), progress);
  EXPECT_EQ(source.target().get(), target);
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
  EXPECT_EQ(source.description(), nullptr);
  EXPECT_TRUE(source.parent());
  EXPECT_TRUE(source.user());
  EXPECT_TRUE(source.result());
  EXPECT_TRUE(source.error());
  EXPECT_TRUE(source.cancelable());
}

TEST(TaskInfoTest, MoveAssignmentTakesTheOptionalPointersOver) {
  Info source = Filled();
  const auto progress = source.progress().get();
  const auto target = source.target().get();

  const Info moved = MoveOut(source, true);
  EXPECT_EQ(moved.progress().get(), progress);
  EXPECT_EQ(moved.target().get(), target);
  EXPECT_NE(UnknownFieldsAccess::Of(moved), nullptr);
  EXPECT_NE(moved.description(), nullptr);

  // NOLINTNEXTLINE(bugprone-use-after-move)
  EXPECT_FALSE(source.progress());
  EXPECT_FALSE(source.target());
  EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
  EXPECT_EQ(source.description(), nullptr);
  EXPECT_TRUE(source.parent());
  EXPECT_TRUE(source.user());
}

TEST(TaskInfoTest, AssigningOptionalsFollowsTheSource) {
  Info target = Filled();
  const Info unset;
  target = unset;
  EXPECT_FALSE(target.parent());
  EXPECT_FALSE(target.result());
  EXPECT_FALSE(target.progress());
  EXPECT_EQ(UnknownFieldsAccess::Of(target), nullptr);

  target = Filled();
  EXPECT_EQ(target.parent(), std::string("task-1"));
  EXPECT_TRUE(target.progress());
}

TEST(TaskInfoTest, TypeInfo) {
  using Traits = ::Kestro::Data::TypeInfo<Info>;
  EXPECT_EQ(Traits::name(), "com.tarnwick.ostra.task.info");
  const auto first = Traits::defaultInstance(nullptr);
  const auto second = Traits::defaultInstance(::Kestro::Data::StructValue::GetInstance("x"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->progress());
  EXPECT_FALSE(first->cancelable());
  EXPECT_EQ(static_cast<Status::EnumType>(second->status()), Status::_UNKNOWN);
}

}  // namespace
