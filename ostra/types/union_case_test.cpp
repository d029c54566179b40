/*
 * Runs the union-case functors of the task annotations against real statuses and near misses. A
 * table pairs each functor with the tags it must accept and with the answer it gives for them, and
 * one loop checks every pair. Three-valued answers are turned into text first, so that
 * indeterminate can be compared and shown like the other two.
 */
#include "ostra/types/union_case.hpp"

#include <functional>
#include <set>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "ostra/types/task/annotations.hpp"

namespace {

using Com::Tarnwick::Ostra::Task::CommonInfoAnnotations;
using Com::Tarnwick::Ostra::Task::InfoAnnotations;
using ::Kestro::Data::OptUnionCaseAnyEnumValue;
using ::Kestro::Data::UnionCaseAnyEnumValue;

using UnionCaseFunction = std::function<boost::logic::tribool(const std::string&)>;

// An empty class has no data that could differ between copies, including the one held by
// std::function.
static_assert(std::is_empty<UnionCaseAnyEnumValue<InfoAnnotations::ProgressUnionCases>>::value,
              "the union-case tests carry no data");
static_assert(std::is_empty<OptUnionCaseAnyEnumValue<InfoAnnotations::ResultUnionCases>>::value,
              "the union-case tests carry no data");

const char* Describe(boost::logic::tribool value) {
  // Indeterminate must be tested first: in a condition it counts as not true, so the line below
  // would call it "false".
  if (boost::logic::indeterminate(value)) return "indeterminate";
  return value ? "true" : "false";
}

// One row of the table: a functor behind the common function type, and what is expected of it.
struct FunctorCase {
  const char* name;
  UnionCaseFunction test;
  bool optional;  // indeterminate instead of true for a listed tag
  std::set<std::string> listed;
};

// PENDING is in none of the three sets, so each functor must answer false for it.
const std::set<std::string> kStarted = {"RUNNING", "BLOCKED", "SUCCEEDED", "FAILED"};
const std::set<std::string> kEnded = {"SUCCEEDED", "FAILED"};
const std::set<std::string> kFailed = {"FAILED"};

// Eight functors and fourteen tags give 112 checks.
TEST(UnionCaseTest, EveryFunctorOfTheTaskDefinitionsAnswersForItsListedTagsOnly) {
  const FunctorCase functors[] = {
      {"common info error", OptUnionCaseAnyEnumValue<CommonInfoAnnotations::ErrorUnionCases>(),
       true, kFailed},
      {"common info start_time",
       UnionCaseAnyEnumValue<CommonInfoAnnotations::StartTimeUnionCases>(), false, kStarted},
      {"common info end_time", UnionCaseAnyEnumValue<CommonInfoAnnotations::EndTimeUnionCases>(),
       false, kEnded},
      {"info progress", UnionCaseAnyEnumValue<InfoAnnotations::ProgressUnionCases>(), false,
       kStarted},
      {"info result", OptUnionCaseAnyEnumValue<InfoAnnotations::ResultUnionCases>(), true,
       kStarted},
      {"info error", OptUnionCaseAnyEnumValue<InfoAnnotations::ErrorUnionCases>(), true, kFailed},
      {"info start_time", UnionCaseAnyEnumValue<InfoAnnotations::StartTimeUnionCases>(), false,
       kStarted},
      {"info end_time", UnionCaseAnyEnumValue<InfoAnnotations::EndTimeUnionCases>(), false, kEnded},
  };
  // The statuses, then texts that only look like one of them.
  const char* const tags[] = {"PENDING",  "RUNNING", "BLOCKED",  "SUCCEEDED", "FAILED",
                              "_UNKNOWN", "running", "Failed",   "",          "FAILED ",
                              "FAIL",     "PAUSED",  "_unknown", "status"};
  for (const FunctorCase& functor : functors) {
    // The traces add the row's name and the tag to a failure message, which would otherwise show
    // only the two differing answers.
    SCOPED_TRACE(functor.name);
    for (const char* tag : tags) {
      SCOPED_TRACE(std::string("tag '") + tag + "'");
      const char* expected = "false";
      // For "info result", which is optional, RUNNING expects "indeterminate" and PENDING "false";
      // for "info progress", RUNNING expects "true". The lookup is exact, so "running" and "FAILED
      // " with its trailing space keep the default "false".
      if (functor.listed.count(tag) != 0) expected = functor.optional ? "indeterminate" : "true";
      EXPECT_STREQ(Describe(functor.test(tag)), expected);
    }
  }
}

// Calls the functors without std::function, on const objects, which compiles only while operator()
// is const.
TEST(UnionCaseTest, ConstFunctorsAnswerDirectly) {
  const UnionCaseAnyEnumValue<CommonInfoAnnotations::StartTimeUnionCases> started;
  EXPECT_TRUE(started("RUNNING"));
  EXPECT_FALSE(started("PENDING"));
  const OptUnionCaseAnyEnumValue<CommonInfoAnnotations::ErrorUnionCases> failed;
  // Indeterminate has to be asked for explicitly, because EXPECT_TRUE would fail on it.
  EXPECT_TRUE(boost::logic::indeterminate(failed("FAILED")));
  EXPECT_FALSE(failed("SUCCEEDED"));
  // A tag with an embedded null byte matches no entry, though its C prefix would.
  EXPECT_FALSE(failed(std::string("FAILED\0x", 8)));
}

}  // namespace
