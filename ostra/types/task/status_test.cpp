#include "ostra/types/task/status.hpp"

#include <climits>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/messages/format.hpp>

namespace {

using Com::Tarnwick::Ostra::Task::Status;

TEST(StatusTest, TableListsTheNamesThenUnknownThenNull) {
  ASSERT_EQ(std::size(Status::Strings::values), 7u);
  const std::vector<std::string> expected = {"PENDING",   "RUNNING", "BLOCKED",
                                             "SUCCEEDED", "FAILED",  "_UNKNOWN"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Status::Strings::values[i], nullptr);
    EXPECT_EQ(Status::Strings::values[i], expected[i]);
  }
  EXPECT_EQ(Status::Strings::values[6], nullptr);
  EXPECT_EQ(static_cast<int>(Status::_UNKNOWN), 5);
}

TEST(StatusTest, LookupIsExactAndKeepsOutsideNames) {
  struct Case {
    std::string text;
    Status::EnumType value;
    const char* keptText;
    const char* written;
  };
  static const Case kCases[] = {
      {"PENDING", Status::PENDING, "", "PENDING"},
      {"RUNNING", Status::RUNNING, "", "RUNNING"},
      {"BLOCKED", Status::BLOCKED, "", "BLOCKED"},
      {"SUCCEEDED", Status::SUCCEEDED, "", "SUCCEEDED"},
      {"FAILED", Status::FAILED, "", "FAILED"},
      // "_UNKNOWN" is itself a table entry, so it carries no text.
      {"_UNKNOWN", Status::_UNKNOWN, "", "_UNKNOWN"},
      {"", Status::_UNKNOWN, "", "_UNKNOWN"},
      {"running", Status::_UNKNOWN, "running", "running"},
      {"RUNNING ", Status::_UNKNOWN, "RUNNING ", "RUNNING "},
      {"FAIL", Status::_UNKNOWN, "FAIL", "FAIL"},
      {"FAILEDX", Status::_UNKNOWN, "FAILEDX", "FAILEDX"},
      {"CANCELLED", Status::_UNKNOWN, "CANCELLED", "CANCELLED"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const Status status = ::Kestro::enumFromString<Status>(c.text);
    EXPECT_EQ(static_cast<Status::EnumType>(status), c.value);
    EXPECT_EQ(status.text(), c.keptText);
    EXPECT_STREQ(::Kestro::enumToString(status), c.written);
  }
}

TEST(StatusTest, LookupComparesTheWholeLength) {
  const std::string withZero("RUNNING\0", 8);
  const Status status = ::Kestro::enumFromString<Status>(withZero);
  EXPECT_EQ(static_cast<Status::EnumType>(status), Status::_UNKNOWN);
  EXPECT_EQ(status.text(), withZero);
}

TEST(StatusTest, IntegersOutsideTheListedRangeGiveUnknown) {
  struct Case {
    int value;
    Status::EnumType expected;
  };
  static const Case kCases[] = {
      {0, Status::PENDING},        {4, Status::FAILED},         {5, Status::_UNKNOWN},
      {6, Status::_UNKNOWN},       {7, Status::_UNKNOWN},       {-1, Status::_UNKNOWN},
      {INT_MIN, Status::_UNKNOWN}, {INT_MAX, Status::_UNKNOWN},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    const Status status(c.value);
    EXPECT_EQ(static_cast<Status::EnumType>(status), c.expected);
    EXPECT_TRUE(status.text().empty());
  }
}

TEST(StatusTest, ConstructionFromTextDoesNoLookup) {
  const Status failed(std::string("FAILED"));
  EXPECT_EQ(static_cast<Status::EnumType>(failed), Status::_UNKNOWN);
  EXPECT_STREQ(::Kestro::enumToString(failed), "FAILED");

  const Status empty{std::string()};
  EXPECT_STREQ(::Kestro::enumToString(empty), "_UNKNOWN");
}

TEST(StatusTest, DefaultIsUnknownWithoutText) {
  const Status status;
  EXPECT_EQ(static_cast<Status::EnumType>(status), Status::_UNKNOWN);
  EXPECT_TRUE(status.text().empty());
  EXPECT_STREQ(::Kestro::enumToString(status), "_UNKNOWN");
}

TEST(StatusTest, CopiesCarryTheTextAndAssignmentReplacesIt) {
  const Status outside(std::string("PAUSED"));
  Status copy(outside);
  EXPECT_EQ(copy.text(), "PAUSED");
  Status moved(std::move(copy));
  EXPECT_EQ(moved.text(), "PAUSED");
  EXPECT_EQ(static_cast<Status::EnumType>(moved), Status::_UNKNOWN);

  moved = Status(Status::RUNNING);
  EXPECT_EQ(static_cast<Status::EnumType>(moved), Status::RUNNING);
  EXPECT_TRUE(moved.text().empty());
  EXPECT_STREQ(::Kestro::enumToString(moved), "RUNNING");
}

TEST(StatusTest, StreamsAsItsInteger) {
  std::ostringstream out;
  out << Status(Status::FAILED) << ' ' << Status(std::string("PAUSED")) << ' ' << Status();
  EXPECT_EQ(out.str(), "4 5 5");
  // Message arguments go through the stream writer of the format engine.
  EXPECT_EQ(::Kestro::FormatValue(Status(Status::BLOCKED)), "2");
  EXPECT_EQ(::Kestro::FormatValue(Status(std::string("PAUSED"))), "5");
}

TEST(StatusTest, OrderedSetKeepsDistinctOutsideNames) {
  const std::set<Status> statuses = {Status(Status::FAILED),   Status(Status::PENDING),
                                     Status(std::string("b")), Status(std::string("a")),
                                     Status(Status::RUNNING),  Status(std::string("a")),
                                     Status(Status::FAILED)};
  std::vector<std::string> written;
  written.reserve(statuses.size());
  for (const Status& status : statuses) written.emplace_back(::Kestro::enumToString(status));
  EXPECT_EQ(written, (std::vector<std::string>{"PENDING", "RUNNING", "FAILED", "a", "b"}));
}

TEST(StatusTest, TypeName) {
  EXPECT_EQ(::Kestro::Data::TypeInfo<Status>::name(), "com.tarnwick.ostra.task.status");
}

}  // namespace
