#include "kestro/provider/api_method_helper.hpp"

#include <list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>

namespace {

using Kestro::Core::kInternalServerError;
using Kestro::Core::kInvalidArgumentError;
using Kestro::Core::MethodResult;
using Kestro::Data::DataDefinition;
using Kestro::Data::ErrorValue;
using Kestro::Data::IntegerValue;
using Kestro::Data::StringValue;
using Kestro::Data::StructDefinition;
using Kestro::Data::StructRefDefinition;
using Kestro::Provider::ApiMethodHelper;

std::list<std::string> MessageIds(const std::shared_ptr<const MethodResult>& result) {
  std::list<std::string> ids;
  for (const auto& message : result->error()->messages()) ids.push_back(message.id);
  return ids;
}

TEST(ApiMethodHelperTest, ValidateInputAnswersAMismatchWithAnInvalidArgumentError) {
  const auto definition = DataDefinition::Create<std::string>();
  const std::shared_ptr<const MethodResult> untouched = MethodResult::GetTerminationInstance();

  std::shared_ptr<const MethodResult> result = untouched;
  EXPECT_TRUE(
      ApiMethodHelper::ValidateInput("get", definition, StringValue::GetInstance("a"), result));
  EXPECT_EQ(result, untouched);

  for (const auto& input :
       {std::shared_ptr<const Kestro::Data::DataValue>(IntegerValue::GetInstance(1)),
        std::shared_ptr<const Kestro::Data::DataValue>()}) {
    result = nullptr;
    EXPECT_FALSE(ApiMethodHelper::ValidateInput("get", definition, input, result));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->success());
    EXPECT_EQ(result->error()->errorType(), kInvalidArgumentError);
    EXPECT_EQ(MessageIds(result), std::list<std::string>{"kestro.data.definition.mismatch"});
  }
}

TEST(ApiMethodHelperTest, ValidateOutputPassesAMatchAndTurnsAMismatchIntoAServerError) {
  const auto definition = DataDefinition::Create<std::string>();
  const auto output = StringValue::GetInstance("a");
  const auto ok = ApiMethodHelper::ValidateOutput("get", definition, output);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->success());
  EXPECT_EQ(ok->output(), output);

  const auto bad = ApiMethodHelper::ValidateOutput("get", definition, IntegerValue::GetInstance(2));
  ASSERT_NE(bad, nullptr);
  EXPECT_FALSE(bad->success());
  EXPECT_EQ(bad->error()->errorType(), kInternalServerError);
  EXPECT_EQ(MessageIds(bad), std::list<std::string>{"kestro.data.definition.mismatch"});
}

TEST(ApiMethodHelperTest, ValidateErrorAdmitsDeclaredAndFrameworkErrorsOnly) {
  const std::list<std::shared_ptr<const DataDefinition>> declared{
      StructDefinition::GetInstance("com.tarnwick.kestro.std.errors.not_found", {}),
      StructRefDefinition::GetInstance("com.tarnwick.kestro.std.errors.unauthorized"),
      DataDefinition::Create<std::string>(),
      nullptr,
  };
  const struct {
    const char* name;
    std::shared_ptr<const ErrorValue> error;
    bool passes;
    std::string messageId;
  } cases[] = {
      {"declared structure", ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found"),
       true, ""},
      {"declared reference", ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.unauthorized"),
       true, ""},
      {"invalid argument", ErrorValue::GetInstance(kInvalidArgumentError), true, ""},
      {"internal server error", ErrorValue::GetInstance(kInternalServerError), true, ""},
      {"undeclared", ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.unsupported"), false,
       "kestro.provider.undeclared.error"},
      {"empty type", ErrorValue::GetInstance(""), false, "kestro.provider.undeclared.error"},
      {"null", nullptr, false, "kestro.provider.missing.error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = ApiMethodHelper::ValidateError("cancel", declared, c.error);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->success());
    if (c.passes) {
      EXPECT_EQ(result->error(), c.error);
      continue;
    }
    EXPECT_EQ(result->error()->errorType(), kInternalServerError);
    ASSERT_EQ(MessageIds(result), std::list<std::string>{c.messageId});
    const auto& args = result->error()->messages().front().args;
    EXPECT_EQ(args.front(), "cancel");
    if (c.error) {
      EXPECT_EQ(args.back(), c.error->errorType()) << "names the undeclared type";
    }
  }
}

}  // namespace
