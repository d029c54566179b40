#include "ostra/types/task/common_info.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <boost/optional/optional_io.hpp>

namespace {

using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Kestro::Std::LocalizableMessage;
using Com::Tarnwick::Ostra::Task::CommonInfo;
using Com::Tarnwick::Ostra::Task::Status;
using ::Kestro::Data::UnknownFieldsAccess;

std::shared_ptr<const LocalizableMessage> Description() {
  return std::make_shared<const LocalizableMessage>("ostra.test.copy", "Copying files",
                                                    std::list<std::string>{});
}

// Common info with every member set and unknown fields received.
CommonInfo Filled() {
  CommonInfo info(Description(), "com.tarnwick.files", "copy", Status(Status::FAILED), true);
  info.parent(std::string("task-1"))
      .target(std::shared_ptr<const DynamicID>(std::make_shared<DynamicID>("file", "a.txt")))
      .error(::Kestro::Data::DynamicError())
      .startTime(::Kestro::DateTime::FromMilliseconds(1000))
      .endTime(::Kestro::DateTime::FromMilliseconds(2000))
      .user(std::string("alice"));
  UnknownFieldsAccess::Of(info) = ::Kestro::Data::StructValue::GetInstance("unknownFields");
  return info;
}

TEST(CommonInfoTest, DefaultAndFieldConstruction) {
  const CommonInfo empty;
  EXPECT_EQ(UnknownFieldsAccess::Of(empty), nullptr);
  EXPECT_EQ(empty.description(), nullptr);
  EXPECT_TRUE(empty.service().empty());
  EXPECT_TRUE(empty.operation().empty());
  EXPECT_FALSE(empty.parent());
  EXPECT_FALSE(empty.target());
  EXPECT_EQ(static_cast<Status::EnumType>(empty.status()), Status::_UNKNOWN);
  EXPECT_STREQ(::Kestro::enumToString(empty.status()), "_UNKNOWN");
  EXPECT_FALSE(empty.cancelable());
  EXPECT_FALSE(empty.error());
  EXPECT_FALSE(empty.startTime());
  EXPECT_FALSE(empty.endTime());
  EXPECT_FALSE(empty.user());

  const auto description = Description();
  const CommonInfo info(description, "svc", "op", Status(std::string("PAUSED")), true);
  EXPECT_EQ(info.description(), description);
  EXPECT_EQ(info.service(), "svc");
  EXPECT_EQ(info.operation(), "op");
  EXPECT_STREQ(::Kestro::enumToString(info.status()), "PAUSED");
  EXPECT_TRUE(info.cancelable());
  EXPECT_FALSE(info.parent());
  EXPECT_FALSE(info.target());
  EXPECT_EQ(UnknownFieldsAccess::Of(info), nullptr);
}

TEST(CommonInfoTest, SettersChainOnTheSameObject) {
  CommonInfo info;
  CommonInfo& result = info.service("svc").operation("op").cancelable(true);
  EXPECT_EQ(&result, &info);
  EXPECT_EQ(info.service(), "svc");
  EXPECT_EQ(info.operation(), "op");
  EXPECT_TRUE(info.cancelable());
}

TEST(CommonInfoTest, CopiesSharePointersAndUnknownFields) {
  const CommonInfo source = Filled();
  CommonInfo assigned;
  assigned = source;
  const CommonInfo constructed(source);
  for (const CommonInfo* copy : std::initializer_list<const CommonInfo*>{&assigned, &constructed}) {
    SCOPED_TRACE(copy == &assigned ? "copy assignment" : "copy construction");
    EXPECT_EQ(UnknownFieldsAccess::Of(*copy), UnknownFieldsAccess::Of(source));
    EXPECT_EQ(copy->description(), source.description());
    EXPECT_EQ(copy->target().get(), source.target().get());
    EXPECT_EQ(copy->error()->value(), source.error()->value());
    EXPECT_EQ(copy->parent(), source.parent());
    EXPECT_EQ(copy->endTime(), source.endTime());
    EXPECT_EQ(static_cast<Status::EnumType>(copy->status()), Status::FAILED);
  }
}

TEST(CommonInfoTest, MovesKeepOptionalsEngagedAndTreatTheTargetByKind) {
  for (const bool assign : {false, true}) {
    SCOPED_TRACE(assign ? "move assignment" : "move construction");
    CommonInfo source = Filled();
    const auto target = source.target().get();
    const auto fields = UnknownFieldsAccess::Of(source);

    CommonInfo moved;
    if (assign) {
      moved = std::move(source);
    } else {
      CommonInfo constructed(std::move(source));
      moved = constructed;
    }
    EXPECT_EQ(moved.target().get(), target);
    EXPECT_EQ(UnknownFieldsAccess::Of(moved), fields);
    EXPECT_EQ(moved.user(), std::string("alice"));

    // A move construction copies the target; a move assignment takes it over.
    EXPECT_EQ(source.target().get(), assign ? nullptr : target);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(UnknownFieldsAccess::Of(source), nullptr);
    EXPECT_EQ(source.description(), nullptr);
    EXPECT_TRUE(source.parent());
    EXPECT_TRUE(source.user());
    EXPECT_TRUE(source.error());
    EXPECT_TRUE(source.startTime());
  }
}

TEST(CommonInfoTest, TypeInfo) {
  using Traits = ::Kestro::Data::TypeInfo<CommonInfo>;
  EXPECT_EQ(Traits::name(), "com.tarnwick.ostra.task.common_info");
  const auto first = Traits::defaultInstance(nullptr);
  const auto second = Traits::defaultInstance(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->cancelable());
  EXPECT_EQ(first->description(), nullptr);
}

}  // namespace
