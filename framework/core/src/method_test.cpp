#include "kestro/core/method.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>

namespace {

using Kestro::Core::InterfaceIdentifier;
using Kestro::Core::MethodDefinition;
using Kestro::Core::MethodIdentifier;
using Kestro::Core::MethodResult;
using Kestro::Data::DataDefinition;
using Kestro::Data::ErrorValue;
using Kestro::Data::StringValue;

std::string FirstMessageId(const MethodResult& result) {
  if (!result.error() || result.error()->messages().empty()) return std::string();
  return result.error()->messages().front().id;
}

TEST(MethodIdentifierTest, KeepsServiceAndOperation) {
  const auto service = std::make_shared<const InterfaceIdentifier>("com.tarnwick.ostra.tasks");
  const auto id = MethodIdentifier::GetInstance(service, "list");
  EXPECT_EQ(id->interfaceIdentifier(), service);
  EXPECT_EQ(id->serviceName(), "com.tarnwick.ostra.tasks");
  EXPECT_EQ(id->methodName(), "list");
  EXPECT_NE(MethodIdentifier::GetInstance(service, "list"), id) << "a new object per call";

  const auto orphan = MethodIdentifier::GetInstance(nullptr, "get");
  EXPECT_EQ(orphan->interfaceIdentifier(), nullptr);
  EXPECT_EQ(orphan->serviceName(), "");
}

TEST(MethodDefinitionTest, KeepsIdentifierAndDefinitions) {
  const std::shared_ptr<const MethodIdentifier> id = MethodIdentifier::GetInstance(
      std::make_shared<const InterfaceIdentifier>("com.tarnwick.ostra.session"), "create");
  const auto input = DataDefinition::Create<Kestro::Void>();
  const auto output = DataDefinition::Create<Kestro::SecretString>();
  const auto definition = MethodDefinition::GetInstance(id, input, output);
  EXPECT_EQ(definition->identifier(), id);
  EXPECT_EQ(definition->inputDefinition(), input);
  EXPECT_EQ(definition->outputDefinition(), output);
}

TEST(MethodResultTest, SuccessCarriesItsOutputAndNoError) {
  const auto output = StringValue::GetInstance("done");
  const auto result = MethodResult::GetInstance(output);
  EXPECT_TRUE(result->success());
  EXPECT_EQ(result->output(), output);
  EXPECT_EQ(result->error(), nullptr);
}

// A failed result always carries an error, so a client can read it without a test.
TEST(MethodResultTest, FailedResultsAlwaysCarryAnError) {
  const auto error = ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found");
  const struct {
    const char* name;
    std::shared_ptr<MethodResult> result;
    std::string errorType;
    std::string messageId;
  } cases[] = {
      {"given error, unchanged", MethodResult::GetErrorInstance(error),
       "com.tarnwick.kestro.std.errors.not_found", ""},
      {"null error", MethodResult::GetErrorInstance(nullptr), Kestro::Core::kInternalServerError,
       "kestro.invoke.missing.error"},
      {"termination", MethodResult::GetTerminationInstance(), Kestro::Core::kInternalServerError,
       "kestro.invoke.terminated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.result->success());
    EXPECT_EQ(c.result->output(), nullptr);
    ASSERT_NE(c.result->error(), nullptr);
    EXPECT_EQ(c.result->error()->errorType(), c.errorType);
    EXPECT_EQ(FirstMessageId(*c.result), c.messageId);
  }
  EXPECT_EQ(MethodResult::GetErrorInstance(error)->error(), error);
  EXPECT_NE(MethodResult::GetTerminationInstance(), MethodResult::GetTerminationInstance());
}

}  // namespace
