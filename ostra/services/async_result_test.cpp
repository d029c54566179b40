/*
 * Checks the result handle, and briefly its stream form, from the receiving end: recording
 * callables go into the slots, a test delivers through the handle, then compares what was logged
 * and how many copies of the callables still live. A table of slot and delivery combinations runs
 * through MakeHandle and Deliver; the tests after it take copying, moving, throwing and re-entry
 * one at a time. Another delivery through an armed handle would take the whole test binary down,
 * so such sequences stand only inside EXPECT_DEATH, where a child process dies instead.
 */
#include "ostra/services/async_result.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>
#include <kestro/optional_ptr.hpp>

#include "ostra/types/task/info.hpp"

namespace {

using ::Kestro::AsyncResult;
using ::Kestro::AsyncResultTerminateCbPolicy;
using ::Kestro::Progress;
using ::Kestro::SecretString;
using ::Kestro::Void;
using ::Kestro::Data::ErrorValue;
using ::Kestro::Data::NativeError;
using TaskInfoPtr = std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info>;

template <class T>
using Handle = AsyncResult<T, AsyncResultTerminateCbPolicy>;
using VoidHandle = Handle<Void>;

// What one callback call saw.
struct Seen {
  int slot = 0;  // 1 or 2
  bool valueSet = false;
  std::shared_ptr<const ErrorValue> error;
  // Stays false for a call through the first slot, whose form has no native error argument.
  bool nativeErrorSet = false;
  // No delivery in these tests sends this triple, so a progress that was not recorded cannot pass
  // for a real one.
  Progress progress = Progress(-1, -1, -1);
};

// Callables of both forms that log every call and count their own live copies, so a test
// can tell when the handle released them.
struct Log {
  std::vector<Seen> calls;
  // Copies of the callable alive right now, temporaries included; Probe counts them up and down. A
  // count of 1 means that exactly one holder is left.
  int liveFirst = 0;
  int liveSecond = 0;
};

// Shared base that does the counting. live must be a member of *log: log_ then keeps the counter
// in existence for as long as a probe points to it, even if the test has dropped its own pointer.
class Probe {
 public:
  Probe(const std::shared_ptr<Log>& log, int& live) : log_(log), live_(&live) { ++*live_; }
  // Declaring the copy constructor leaves Probe without a move constructor, so moving a probe also
  // copies it: the count rises by one and falls again when the source dies.
  Probe(const Probe& other) : log_(other.log_), live_(other.live_) { ++*live_; }
  Probe& operator=(const Probe&) = delete;
  // The body runs before log_ is destroyed, so the counter is still there even when this probe
  // holds the last reference to the log.
  ~Probe() { --*live_; }

 protected:
  std::shared_ptr<Log> log_;
  int* live_;
};

// Takes the three-argument form only, so the handle's one-callable constructor puts it into the
// first slot.
template <class T>
struct FirstProbe : Probe {
  explicit FirstProbe(const std::shared_ptr<Log>& log) : Probe(log, log->liveFirst) {}
  void operator()(const boost::optional<T>& value, const std::shared_ptr<const ErrorValue>& error,
                  const Progress& progress) const {
    Seen seen;
    seen.slot = 1;
    seen.valueSet = static_cast<bool>(value);
    seen.error = error;
    seen.progress = progress;
    log_->calls.push_back(seen);
  }
};

// Takes the four-argument form only, so the one-callable constructor puts it into the second slot,
// where the native error can be seen too.
template <class T>
struct SecondProbe : Probe {
  explicit SecondProbe(const std::shared_ptr<Log>& log) : Probe(log, log->liveSecond) {}
  void operator()(const boost::optional<T>& value, const std::shared_ptr<const ErrorValue>& error,
                  const boost::optional<NativeError>& nativeError, const Progress& progress) const {
    Seen seen;
    seen.slot = 2;
    seen.valueSet = static_cast<bool>(value);
    seen.error = error;
    seen.nativeErrorSet = static_cast<bool>(nativeError);
    seen.progress = progress;
    log_->calls.push_back(seen);
  }
};

enum class Slots { kFirstOnly, kSecondOnly, kBoth };
// The first three are final and arm the handle; kProgress and kGeneral leave it open.
enum class Delivery { kValue, kError, kNullError, kProgress, kGeneral };

// The probes passed in are temporaries that die before the caller goes on, so each filled slot
// then accounts for one live copy.
VoidHandle MakeHandle(Slots slots, const std::shared_ptr<Log>& log) {
  switch (slots) {
    case Slots::kFirstOnly:
      return VoidHandle(FirstProbe<Void>(log));
    case Slots::kSecondOnly:
      return VoidHandle(SecondProbe<Void>(log));
    case Slots::kBoth:
      break;
  }
  return VoidHandle(FirstProbe<Void>(log), SecondProbe<Void>(log));
}

// One shared instance for all tests, so that they can compare pointers and prove that the handle
// passes on the very error it was given.
const std::shared_ptr<const ErrorValue> kError =
    ErrorValue::GetInstance("com.tarnwick.kestro.std.errors.not_found");

void Deliver(const VoidHandle& handle, Delivery delivery) {
  switch (delivery) {
    case Delivery::kValue:
      handle(Void());
      return;
    case Delivery::kError:
      handle.error(kError);
      return;
    case Delivery::kNullError:
      handle.error(nullptr);
      return;
    case Delivery::kProgress:
      handle.progress(Progress(3, 10, 7));
      return;
    case Delivery::kGeneral:
      // All four arguments are set, and the progress differs from the {0, 1, 1} of a final
      // delivery, so a dropped or replaced argument shows up in the log.
      handle(boost::optional<Void>(Void()), kError, NativeError("native.type"), Progress(2, 5, 3));
      return;
  }
}

// The input (slots, delivery) and what the probe that ran must have seen. errorSet is false for a
// null error, which reaches the callback as null.
struct DeliveryCase {
  const char* name;
  Slots slots;
  Delivery delivery;
  int slot;
  bool valueSet;
  bool errorSet;
  bool nativeErrorSet;
  Progress progress;
  bool armed;
};

// For example, "error, both" fills both slots; the first one holds a callable, so slot 1 runs and
// sees the error with {0, 1, 1}. The delivery is final, so both live counts must drop to 0,
// although the second probe never ran.
const DeliveryCase kDeliveryCases[] = {
    // name                      slots               delivery             slot value error
    // native progress armed
    {"value, second only", Slots::kSecondOnly, Delivery::kValue, 2, true, false, false,
     Progress(0, 1, 1), true},
    {"value, first only", Slots::kFirstOnly, Delivery::kValue, 1, true, false, false,
     Progress(0, 1, 1), true},
    {"value, both", Slots::kBoth, Delivery::kValue, 1, true, false, false, Progress(0, 1, 1), true},
    {"error, second only", Slots::kSecondOnly, Delivery::kError, 2, false, true, false,
     Progress(0, 1, 1), true},
    {"error, both", Slots::kBoth, Delivery::kError, 1, false, true, false, Progress(0, 1, 1), true},
    {"null error, first only", Slots::kFirstOnly, Delivery::kNullError, 1, false, false, false,
     Progress(0, 1, 1), true},
    {"null error, second only", Slots::kSecondOnly, Delivery::kNullError, 2, false, false, false,
     Progress(0, 1, 1), true},
    {"progress, first only", Slots::kFirstOnly, Delivery::kProgress, 1, false, false, false,
     Progress(3, 10, 7), false},
    {"progress, second only", Slots::kSecondOnly, Delivery::kProgress, 2, false, false, false,
     Progress(3, 10, 7), false},
    {"progress, both", Slots::kBoth, Delivery::kProgress, 1, false, false, false,
     Progress(3, 10, 7), false},
    {"general, second only: all four", Slots::kSecondOnly, Delivery::kGeneral, 2, true, true, true,
     Progress(2, 5, 3), false},
    {"general, both: native error not seen", Slots::kBoth, Delivery::kGeneral, 1, true, true, false,
     Progress(2, 5, 3), false},
    {"general, first only", Slots::kFirstOnly, Delivery::kGeneral, 1, true, true, false,
     Progress(2, 5, 3), false},
};

TEST(AsyncResultTest, EachDeliveryReachesTheSlotOfTheRuleWithWhatItPasses) {
  for (const DeliveryCase& c : kDeliveryCases) {
    SCOPED_TRACE(c.name);
    const auto log = std::make_shared<Log>();
    const VoidHandle handle = MakeHandle(c.slots, log);
    Deliver(handle, c.delivery);

    // Must be fatal: front() on an empty log is undefined behaviour. It also shows that one
    // delivery runs one callback, even with both slots filled.
    ASSERT_EQ(log->calls.size(), 1u);
    const Seen& seen = log->calls.front();
    EXPECT_EQ(seen.slot, c.slot);
    EXPECT_EQ(seen.valueSet, c.valueSet);
    EXPECT_EQ(seen.error != nullptr, c.errorSet);
    if (c.errorSet) {
      EXPECT_EQ(seen.error, kError);
    }
    EXPECT_EQ(seen.nativeErrorSet, c.nativeErrorSet);
    EXPECT_EQ(seen.progress, c.progress);
    // Arming releases both callables, whichever slot ran; an open handle keeps them.
    const int expectedFirst = (c.slots == Slots::kSecondOnly || c.armed) ? 0 : 1;
    // With kBoth and kProgress both counts stay 1; with kFirstOnly the second is 0 from the start,
    // as no second probe was made.
    const int expectedSecond = (c.slots == Slots::kFirstOnly || c.armed) ? 0 : 1;
    EXPECT_EQ(log->liveFirst, expectedFirst);
    EXPECT_EQ(log->liveSecond, expectedSecond);
  }
}

TEST(AsyncResultTest, OpenAfterProgressAndGeneralDeliveries) {
  const auto log = std::make_shared<Log>();
  const VoidHandle handle{SecondProbe<Void>(log)};
  handle.progress(Progress(3, 10, 7));
  // {0, 4, 4} here and {0, 1, 1} on the next line look complete but do not arm: that depends on
  // which member is called, not on the progress numbers.
  handle(boost::optional<Void>(), nullptr, boost::none, Progress(0, 4, 4));
  handle.progress(Progress(0, 1, 1));
  handle(Void());
  ASSERT_EQ(log->calls.size(), 4u);
  EXPECT_TRUE(log->calls.back().valueSet);
  // The value delivery came last and is the only final one of the four, so only now is the probe
  // released.
  EXPECT_EQ(log->liveSecond, 0);
}

TEST(AsyncResultTest, ValueDeliveryPassesACopyOfTheValue) {
  std::map<std::string, TaskInfoPtr> seenMap;
  boost::optional<TaskInfoPtr> seenNull;
  SecretString seenSecret;

  using MapHandle = Handle<std::map<std::string, TaskInfoPtr>>;
  const MapHandle mapHandle([&](const boost::optional<std::map<std::string, TaskInfoPtr>>& value,
                                const std::shared_ptr<const ErrorValue>&, const Progress&) {
    // A failed ASSERT leaves only this lambda, not the test; it guards the dereference below.
    ASSERT_TRUE(value);
    seenMap = *value;
  });
  std::map<std::string, TaskInfoPtr> tasks;
  tasks["a"] = std::make_shared<const Com::Tarnwick::Ostra::Task::Info>();
  // A null pointer inside the map must survive the copy as an entry of its own.
  tasks["b"] = nullptr;
  mapHandle(tasks);
  // The mapped pointers compare by address, so the copied map must share the same Info object
  // under "a", not hold a clone of it.
  EXPECT_EQ(seenMap, tasks);

  // A null pointer is a value like any other: engaged, unchecked, and the handle arms.
  const Handle<TaskInfoPtr> infoHandle(
      [&](const boost::optional<TaskInfoPtr>& value, const std::shared_ptr<const ErrorValue>&,
          const boost::optional<NativeError>&, const Progress&) { seenNull = value; });
  infoHandle(TaskInfoPtr());
  ASSERT_TRUE(seenNull);
  EXPECT_EQ(*seenNull, nullptr);

  const Handle<SecretString> secretHandle([&](const boost::optional<SecretString>& value,
                                              const std::shared_ptr<const ErrorValue>&,
                                              const Progress&) { seenSecret = *value; });
  secretHandle(SecretString("token"));
  EXPECT_EQ(seenSecret.value(), "token");
}

TEST(AsyncResultTest, ValueIsReleasedBeforeTheDeliveryReturns) {
  const auto info = std::make_shared<const Com::Tarnwick::Ostra::Task::Info>();
  long useCountInside = 0;
  const Handle<TaskInfoPtr> handle([&](const boost::optional<TaskInfoPtr>&,
                                       const std::shared_ptr<const ErrorValue>&,
                                       const Progress&) { useCountInside = info.use_count(); });
  handle(info);
  // Two owners: info itself and the one copy made for the delivery. The argument is taken by
  // reference and the lambda captures by reference, so neither adds a count.
  EXPECT_EQ(useCountInside, 2);
  EXPECT_EQ(info.use_count(), 1);
}

// Each copy owns its own callables: state inside a callable is not shared.
TEST(AsyncResultTest, CopiesAreIndependentHandles) {
  auto calls = std::make_shared<std::vector<int>>();
  // calls is shared by all copies of the lambda, while n is copied along with it. The logged
  // numbers therefore tell whether two handles run the same callable or separate clones.
  auto counting = [calls, n = 0](const boost::optional<Void>&,
                                 const std::shared_ptr<const ErrorValue>&,
                                 const Progress&) mutable { calls->push_back(++n); };
  VoidHandle original(counting);  // not const: the copy below must still copy
  original.progress(Progress(0, 3, 1));
  original.progress(Progress(0, 3, 2));

  // From a non-const source the forwarding constructor would be the better match if IsThisHandle
  // did not rule it out.
  VoidHandle copy(original);
  const VoidHandle copyOfConst(static_cast<const VoidHandle&>(original));
  copy.progress(Progress(0, 3, 3));
  original.progress(Progress(0, 3, 3));
  copyOfConst.progress(Progress(0, 3, 3));
  // Each copy's counter went on from 2 on its own.
  EXPECT_EQ(*calls, (std::vector<int>{1, 2, 3, 3, 3}));

  // A final delivery through the original leaves the copies open.
  original(Void());
  copy.error(kError);
  copyOfConst(Void());
  // Five progress calls and three final ones, one through each handle.
  EXPECT_EQ(calls->size(), 8u);
}

TEST(AsyncResultTest, MovingTakesTheCallablesOver) {
  const auto log = std::make_shared<Log>();
  // Not const: std::move on a const handle would pick the copy constructor and leave two live
  // probes.
  VoidHandle source{SecondProbe<Void>(log)};
  const VoidHandle target(std::move(source));
  EXPECT_EQ(log->liveSecond, 1);
  target(Void());
  EXPECT_EQ(log->calls.size(), 1u);
}

TEST(AsyncResultTest, CallableOfAFinalDeliveryDiesInsideTheDelivery) {
  const auto log = std::make_shared<Log>();
  bool aliveDuringCall = false;
  // The probe is only a captured member here. The final delivery moves the callable out of the
  // slot before running it, so the count must still be exactly 1 during the call: neither released
  // early nor cloned.
  const VoidHandle handle([probe = FirstProbe<Void>(log), log, &aliveDuringCall](
                              const boost::optional<Void>&,
                              const std::shared_ptr<const ErrorValue>&,
                              const Progress&) { aliveDuringCall = log->liveFirst == 1; });
  EXPECT_EQ(log->liveFirst, 1);
  handle.error(kError);
  EXPECT_TRUE(aliveDuringCall);
  EXPECT_EQ(log->liveFirst, 0);
}

TEST(AsyncResultTest, ThrowingCallbackLeavesTheHandleOpen) {
  const auto log = std::make_shared<Log>();
  auto info = std::make_shared<const Com::Tarnwick::Ostra::Task::Info>();
  bool fail = true;
  const Handle<TaskInfoPtr> handle([probe = SecondProbe<TaskInfoPtr>(log), &fail](
                                       const boost::optional<TaskInfoPtr>&,
                                       const std::shared_ptr<const ErrorValue>&,
                                       const boost::optional<NativeError>&, const Progress&) {
    // fail is captured by reference, so the callable already stored in the handle sees the later
    // change to false.
    if (fail) throw std::runtime_error("callback failed");
  });
  EXPECT_THROW(handle(info), std::runtime_error);
  EXPECT_EQ(info.use_count(), 1) << "the copy made for the call is released";
  EXPECT_EQ(log->liveSecond, 1) << "not armed: the callable is still in place";
  // Reaching the same exception again shows that the callables were put back after the first
  // throw; a handle left armed would end the process here.
  EXPECT_THROW(handle.error(kError), std::runtime_error);
  EXPECT_THROW(handle.progress(Progress(0, 2, 1)), std::runtime_error);

  fail = false;
  // The retry runs to its end, so this time the handle stays armed and lets go of the probe.
  handle(info);
  EXPECT_EQ(log->liveSecond, 0);
}

TEST(AsyncResultTest, BothSlotsEmptyThrowsOnEveryDeliveryWithoutArming) {
  // An empty std::function still has the four-argument form, so it is accepted as a callable, but
  // its slot counts as empty.
  const VoidHandle handle(VoidHandle::SecondCallback{});
  EXPECT_THROW(handle.progress(Progress(0, 1, 0)), std::bad_function_call);
  // The check for empty slots comes before anything is moved or armed, so a failed final delivery
  // can be repeated with the same result.
  EXPECT_THROW(handle(Void()), std::bad_function_call);
  EXPECT_THROW(handle.error(kError), std::bad_function_call);
  EXPECT_THROW(handle(boost::none, nullptr, boost::none, Progress(0, 1, 0)),
               std::bad_function_call);
  EXPECT_THROW(handle(Void()), std::bad_function_call) << "still not armed";
}

// A callable that takes both forms goes into the second slot; copying and moving a handle
// never go through the templated constructor.
TEST(AsyncResultTest, ConstructorsFillTheSlotsOfTheCallablesForms) {
  int slot = 0;
  // Fits both slots; which overload runs tells which slot the constructor chose.
  struct Both {
    int* slot;
    void operator()(const boost::optional<Void>&, const std::shared_ptr<const ErrorValue>&,
                    const Progress&) const {
      *slot = 1;
    }
    void operator()(const boost::optional<Void>&, const std::shared_ptr<const ErrorValue>&,
                    const boost::optional<NativeError>&, const Progress&) const {
      *slot = 2;
    }
  };
  VoidHandle both{Both{&slot}};
  both(Void());
  EXPECT_EQ(slot, 2);

  slot = 0;
  // A generic lambda also fits both forms, so the number of arguments it receives gives the slot
  // away: four means the second.
  const VoidHandle generic([&slot](const auto&... args) { slot = sizeof...(args) == 4 ? 2 : 1; });
  generic.progress(Progress(0, 1, 0));
  EXPECT_EQ(slot, 2);

  static_assert(!std::is_constructible<VoidHandle, int>::value, "not a callable");
  static_assert(!std::is_convertible<VoidHandle::SecondCallback, VoidHandle>::value,
                "explicit: a handle is never made by accident");
  // std::vector moves its elements on growth only if that cannot throw; otherwise it would copy
  // the handles, callables and all.
  static_assert(std::is_nothrow_move_constructible<VoidHandle>::value, "");
}

// A progress callback that cancels: it delivers an error through the same object and
// goes on using its own state afterwards. The callable it runs in must still be alive.
TEST(AsyncResultTest, CallbackThatDeliversAgainThroughTheSameObjectRunsInLiveMemory) {
  std::vector<std::string> events;
  // The lambda needs the address of a handle that does not exist yet, so it holds a reference to
  // this pointer, which must be set before the first delivery.
  const VoidHandle* self = nullptr;
  const VoidHandle handle([&events, &self, state = std::make_shared<std::string>("pending")](
                              const boost::optional<Void>&,
                              const std::shared_ptr<const ErrorValue>& error,
                              const Progress& progress) {
    if (error) {
      events.push_back("error");
      // This return also stops a second round: the error arrives with {0, 1, 1}, whose third is 1
      // as well, so going on would deliver through the handle just armed and end the process.
      return;
    }
    if (progress.third == 1) {
      self->error(kError);  // arms the handle and replaces this very callable
      *state = "cancelled";
      events.push_back("after cancel: " + *state);
    }
  });
  self = &handle;
  handle.progress(Progress(0, 2, 1));
  // "error" comes first because the nested delivery runs to its end inside the progress callback,
  // which only then goes on.
  EXPECT_EQ(events, (std::vector<std::string>{"error", "after cancel: cancelled"}));
}

TEST(AsyncStreamResultTest, HoldsTheFilterInTheSecondSlotUntilDestroyed) {
  using Stream = ::Kestro::AsyncStreamResult<Void, ::Kestro::AsyncStreamResultTerminateCbPolicy>;
  const auto token = std::make_shared<int>(0);
  auto filter = [token](const boost::optional<Void>&, const std::shared_ptr<const ErrorValue>&,
                        const boost::optional<NativeError>&, const Progress&,
                        Stream::NextResultCallback&&) {};
  {
    const ::Kestro::OptionalPtr<Stream> stream(std::make_shared<Stream>(filter));
    EXPECT_FALSE(stream->hasFirst());
    EXPECT_TRUE(stream->hasSecond());
    const Stream fromRvalue{decltype(filter)(filter)};
    // The four owners are token, the capture in filter, the copy inside the shared stream and the
    // one inside fromRvalue. The temporary that fromRvalue was built from is already gone.
    EXPECT_EQ(token.use_count(), 4);
  }
  EXPECT_EQ(token.use_count(), 2);
}

// ---- Deliveries after a final one end the process. ------------------------------------

class AsyncResultDeathTest : public testing::Test {
 protected:
  // In this style each death test starts the test binary afresh for its child process instead of
  // going on from a bare fork, which matters once other threads exist.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// first must be a final delivery; after a progress or general one the handle is still open and
// nothing would die.
struct AfterFinalCase {
  const char* name;
  Delivery first;
  Delivery second;
};

const AfterFinalCase kAfterFinalCases[] = {
    {"value then error", Delivery::kValue, Delivery::kError},
    {"value then value", Delivery::kValue, Delivery::kValue},
    {"error then value", Delivery::kError, Delivery::kValue},
    {"null error then null error", Delivery::kNullError, Delivery::kNullError},
    {"value then progress", Delivery::kValue, Delivery::kProgress},
    {"error then general", Delivery::kError, Delivery::kGeneral},
};

TEST_F(AsyncResultDeathTest, AnyDeliveryAfterAFinalOneThroughTheSameObject) {
  for (const AfterFinalCase& c : kAfterFinalCases) {
    SCOPED_TRACE(c.name);
    // Arming fills both slots, so the outcome must be the same whichever of them held a callable
    // before.
    for (Slots slots : {Slots::kFirstOnly, Slots::kSecondOnly, Slots::kBoth}) {
      // The empty pattern accepts any output. The statement has to end the process: an exception
      // leaving it, such as std::bad_function_call from emptied slots, fails the test.
      EXPECT_DEATH(
          {
            const VoidHandle handle = MakeHandle(slots, std::make_shared<Log>());
            Deliver(handle, c.first);
            Deliver(handle, c.second);
          },
          "");
    }
  }
}

TEST_F(AsyncResultDeathTest, CopyAndMoveOfAnArmedHandleAreArmed) {
  EXPECT_DEATH(
      {
        const VoidHandle handle = MakeHandle(Slots::kSecondOnly, std::make_shared<Log>());
        handle(Void());
        const VoidHandle copy(handle);
        copy.progress(Progress(0, 2, 1));
      },
      "");
  // The move has to carry the terminating callbacks along; a target with empty slots would throw
  // instead of dying.
  EXPECT_DEATH(
      {
        VoidHandle handle = MakeHandle(Slots::kFirstOnly, std::make_shared<Log>());
        handle.error(kError);
        const VoidHandle moved(std::move(handle));
        moved(Void());
      },
      "");
}

// Inside the callback of a final delivery the object is armed already.
TEST_F(AsyncResultDeathTest, DeliveryFromInsideAFinalDeliverysCallback) {
  for (Delivery nested : {Delivery::kError, Delivery::kValue, Delivery::kProgress}) {
    // The outer delivery arms the object before it runs the lambda, so the nested one meets the
    // terminating callback, even when it is a mere progress update.
    EXPECT_DEATH(
        {
          const VoidHandle* self = nullptr;
          const VoidHandle handle([&self, nested](const boost::optional<Void>&,
                                                  const std::shared_ptr<const ErrorValue>&,
                                                  const Progress&) { Deliver(*self, nested); });
          self = &handle;
          handle(Void());
        },
        "");
  }
}

// The copy that the final delivery did not go through stays usable: the same sequence
// through two copies does not end the process.
TEST(AsyncResultTest, ACopyTakenBeforeTheFinalDeliveryStaysOpen) {
  const auto log = std::make_shared<Log>();
  const VoidHandle handle{SecondProbe<Void>(log)};
  // Must be taken before the final delivery: a copy made afterwards would be armed too.
  const VoidHandle copy(handle);
  handle(Void());
  copy.error(kError);
  // Both probes write to the same log, so entry 1 is the copy's call; the fatal check guards that
  // index.
  ASSERT_EQ(log->calls.size(), 2u);
  EXPECT_EQ(log->calls[1].error, kError);
}

}  // namespace
