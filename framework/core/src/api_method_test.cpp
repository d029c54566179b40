#include "kestro/provider/api_method.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kestro::Progress;
using Kestro::Data::DataValue;
using Kestro::Data::ErrorValue;
using Kestro::Data::StringValue;
using ResultCb = Kestro::Provider::AsyncApiMethod::ResultCb;
using Value = boost::optional<std::shared_ptr<const DataValue>>;

static_assert(std::is_abstract<Kestro::Provider::AsyncApiMethod>::value, "");
static_assert(std::has_virtual_destructor<Kestro::Provider::AsyncApiMethod>::value, "");

struct Call {
  bool valueSet;
  bool errorSet;
  Progress progress;
  bool nextSet;
};

ResultCb Recording(std::vector<Call>& calls) {
  return ResultCb([&calls](const Value& value, const std::shared_ptr<const ErrorValue>& error,
                           const Progress& progress, ResultCb::Continuation&& next) {
    calls.push_back(
        Call{static_cast<bool>(value), error != nullptr, progress, static_cast<bool>(next)});
  });
}

const std::shared_ptr<const DataValue> kValue = StringValue::GetInstance("v");
const std::shared_ptr<const ErrorValue> kError = ErrorValue::GetInstance("e");

TEST(ResultCbTest, DisarmsAfterTheFirstValueOrErrorOnly) {
  const struct {
    const char* name;
    Value value;
    std::shared_ptr<const ErrorValue> error;
    bool disarms;
  } cases[] = {
      {"progress", Value(), nullptr, false},
      {"value", Value(kValue), nullptr, true},
      {"error", Value(), kError, true},
      {"value and error", Value(kValue), kError, true},
      {"engaged null value", Value(std::shared_ptr<const DataValue>()), nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Call> calls;
    ResultCb cb = Recording(calls);
    cb(Value(), nullptr, Progress(0, 5, 1), ResultCb::Continuation());
    cb(c.value, c.error, Progress(0, 5, 2), ResultCb::Continuation());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].valueSet, static_cast<bool>(c.value));
    EXPECT_EQ(calls[1].errorSet, c.error != nullptr);
    EXPECT_EQ(calls[1].progress, Progress(0, 5, 2));
    EXPECT_EQ(static_cast<bool>(cb), !c.disarms);
    if (c.disarms) {
      EXPECT_THROW(cb(Value(), nullptr, Progress(0, 5, 3), ResultCb::Continuation()),
                   std::bad_function_call);
    } else {
      cb(Value(kValue), nullptr, Progress(0, 1, 1), ResultCb::Continuation());
      EXPECT_EQ(calls.size(), 3u);
    }
  }
}

TEST(ResultCbTest, EmptyThrowsAndCopiesAreIndependent) {
  ResultCb empty;
  EXPECT_THROW(empty(Value(), nullptr, Progress(0, 1, 0), ResultCb::Continuation()),
               std::bad_function_call);

  std::vector<Call> calls;
  ResultCb original = Recording(calls);
  ResultCb copy(original);
  original(Value(kValue), nullptr, Progress::complete(), ResultCb::Continuation());
  copy(Value(), kError, Progress::complete(), ResultCb::Continuation());
  EXPECT_EQ(calls.size(), 2u);

  ResultCb moved(Recording(calls));
  const ResultCb target(std::move(moved));
  EXPECT_TRUE(static_cast<bool>(target));
}

TEST(ResultCbTest, ContinuationIsPassedOnAndAThrowingFinalTargetLeavesItEmpty) {
  std::shared_ptr<ResultCb> received;
  const auto target = [&](const Value&, const std::shared_ptr<const ErrorValue>& error,
                          const Progress&, ResultCb::Continuation&& next) {
    if (error) throw std::runtime_error("target failed");
    const ResultCb::Continuation taken = std::move(next);
    taken(std::make_shared<ResultCb>());
  };
  ResultCb cb(target);
  cb(Value(kValue), nullptr, Progress::complete(),
     [&](std::shared_ptr<ResultCb> next) { received = std::move(next); });
  EXPECT_NE(received, nullptr);
  EXPECT_FALSE(static_cast<bool>(cb));

  // Disarmed before its target ran, the object is not written to after the throw.
  ResultCb failing(target);
  EXPECT_THROW(failing(Value(), kError, Progress::complete(), ResultCb::Continuation()),
               std::runtime_error);
  EXPECT_FALSE(static_cast<bool>(failing));
  EXPECT_THROW(failing(Value(), nullptr, Progress(0, 5, 1), ResultCb::Continuation()),
               std::bad_function_call);
}

// A final call from inside a progress call through the same object: the target runs to
// its end, and the object is disarmed afterwards.
TEST(ResultCbTest, FinalCallFromInsideAProgressCall) {
  auto heard = std::make_shared<std::vector<std::string>>();
  ResultCb* self = nullptr;
  ResultCb cb([heard, &self](const Value& value, const std::shared_ptr<const ErrorValue>&,
                             const Progress&, ResultCb::Continuation&&) {
    if (value) {
      heard->push_back("value");
      return;
    }
    heard->push_back("progress");
    (*self)(Value(kValue), nullptr, Progress::complete(), ResultCb::Continuation());
    heard->push_back("after the nested call");
  });
  self = &cb;
  const std::shared_ptr<std::vector<std::string>> record = heard;
  heard.reset();

  cb(Value(), nullptr, Progress(0, 5, 1), ResultCb::Continuation());

  EXPECT_EQ(*record, (std::vector<std::string>{"progress", "value", "after the nested call"}));
  EXPECT_EQ(record.use_count(), 1) << "the target went when the progress call returned";
  EXPECT_FALSE(static_cast<bool>(cb));
}

}  // namespace
