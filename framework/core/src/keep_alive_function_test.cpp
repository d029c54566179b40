/*
 * Drives a copyable callable wrapper through the two things that set it apart here: its target may
 * let go of the wrapper from within its own call, and an empty wrapper throws when called. The
 * first test runs one scenario over four ways of letting go and follows the captured state by
 * reference count. The second checks that copies carry separate state and that null sources count
 * as empty.
 */
#include "kestro/keep_alive_function.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kestro::detail::KeepAliveFunction;
using Function = KeepAliveFunction<void(int)>;

// The holder of a running target replaced, emptied or destroyed from inside the target's
// own call: the target runs to its end with what it captured, and is released afterwards.
TEST(KeepAliveFunctionTest, TargetOutlivesItsHolderDuringItsCall) {
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<Function>&)> release;
  };
  const Case cases[] = {
      {"replaced", [](std::unique_ptr<Function>& holder) { *holder = [](int) {}; }},
      {"emptied", [](std::unique_ptr<Function>& holder) { *holder = nullptr; }},
      {"moved from", [](std::unique_ptr<Function>& holder) { Function taken(std::move(*holder)); }},
      {"destroyed", [](std::unique_ptr<Function>& holder) { holder.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto seen = std::make_shared<std::vector<int>>();
    std::unique_ptr<Function> holder;
    // The target captures the holder by reference, so it sees the pointer this assignment fills in
    // and can release itself through it.
    holder = std::make_unique<Function>([seen, &holder, &c](int n) {
      seen->push_back(n);
      c.release(holder);
      seen->push_back(n + 1);
    });
    const std::weak_ptr<std::vector<int>> watch = seen;
    // Moving out of the local leaves this record and the target's capture as the two owners. A
    // count of 1 after the call therefore proves that the capture is gone.
    const std::shared_ptr<std::vector<int>> record = std::move(seen);
    const Function& running = *holder;

    running(1);

    EXPECT_EQ(*record, (std::vector<int>{1, 2}));
    EXPECT_EQ(watch.use_count(), 1) << "released when the call returned";
  }
}

TEST(KeepAliveFunctionTest, CopiesAreIndependentAndEmptyOnesThrow) {
  int calls = 0;
  // The count lives in the target and is written out on each call, so calls shows the count of
  // whichever wrapper ran last: 1, 2, then 1 from the copy. Shared state would give 3.
  Function counting = [&calls, own = 0](int) mutable { calls = ++own; };
  Function copy = counting;
  counting(0);
  counting(0);
  copy(0);
  EXPECT_EQ(calls, 1) << "the copy counts on its own";

  const Function empties[] = {Function(), Function(nullptr),
                              Function(static_cast<void (*)(int)>(nullptr)),
                              Function(std::function<void(int)>())};
  // The truth value is checked as well as the throw, because a wrapped empty std::function would
  // throw the same exception by itself.
  for (const Function& empty : empties) {
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(0), std::bad_function_call);
  }
  EXPECT_TRUE(Function([](int) {}));
}

}  // namespace
