#include "kestro/data/native_error.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Kestro::CoreMessage;
using Kestro::Data::ErrorValue;
using Kestro::Data::NativeError;
using Kestro::Data::NativeErrorHelper;
using Kestro::Data::StringValue;

TEST(NativeErrorHelperTest, ErrorValueFirstThenNativeErrorThenNothing) {
  const auto localizer = Kestro::L10n::MakeDefaultRequestLocalizer();
  const auto given = ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found");
  const NativeError native("com.tarnwick.kestro.std.errors.unauthorized",
                           {CoreMessage("kestro.data.unset.field", "task")},
                           {{"detail", StringValue::GetInstance("no access")}});

  EXPECT_EQ(NativeErrorHelper::GetError(given, native, localizer), given);
  EXPECT_EQ(NativeErrorHelper::GetError(given, boost::none, localizer), given);
  EXPECT_EQ(NativeErrorHelper::GetError(nullptr, boost::none, localizer), nullptr);

  const auto built = NativeErrorHelper::GetError(nullptr, native, localizer);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->errorType(), "com.tarnwick.kestro.std.errors.unauthorized");
  ASSERT_EQ(built->messages().size(), 1u);
  EXPECT_EQ(built->messages().front().id, "kestro.data.unset.field");
  EXPECT_EQ(built->messages().front().args, std::list<std::string>{"task"});
  ASSERT_EQ(built->fields().count("detail"), 1u);
  EXPECT_EQ(built->fields().at("detail")->ToString(), "\"no access\"");
}

}  // namespace
