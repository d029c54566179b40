/*
 * Pins the exact text of the task resource type, with a null check that must end the test first.
 */
#include "ostra/types/tasks/constants.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Ostra::TasksSvc::Constants;

TEST(TasksConstantsTest, ResourceTypeOfATask) {
  ASSERT_NE(Constants::RESOURCE_TYPE, nullptr);
  EXPECT_EQ(std::string(Constants::RESOURCE_TYPE), "com.tarnwick.ostra.task");
}

}  // namespace
