/*
 * Drives the per-thread allocation switch through direct calls of operator new and checks which of
 * them fail. Each helper makes one allocation, frees it and reports a failure as false, so a test
 * can arm the switch, make a known sequence of calls and compare the answers with the count. The
 * assertions run after Disarm, so that what they allocate is neither counted nor failed.
 */
#include "tests/alloc_failure/failing_allocator.hpp"

#include <cstdint>
#include <new>

#include <gtest/gtest.h>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace AllocFailure {
namespace {

constexpr std::size_t kAlignment = 64;

// Each allocates and frees through one replaceable form, called directly so that no
// new-expression can be elided; false when the allocation failed.
bool Plain() {
  try {
    ::operator delete(::operator new(8));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
bool Array() {
  try {
    ::operator delete[](::operator new[](8));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
bool NoThrow() {
  // A failure arrives as null here, and deleting null does nothing, so the delete needs no check.
  void* memory = ::operator new(8, std::nothrow);
  ::operator delete(memory, std::nothrow);
  return memory != nullptr;
}
bool ArrayNoThrow() {
  void* memory = ::operator new[](8, std::nothrow);
  ::operator delete[](memory, std::nothrow);
  return memory != nullptr;
}
bool Aligned() {
  try {
    void* memory = ::operator new(8, std::align_val_t(kAlignment));
    // A misaligned block gives false too, just as a failed allocation does.
    const bool aligned = reinterpret_cast<std::uintptr_t>(memory) % kAlignment == 0;
    ::operator delete(memory, std::align_val_t(kAlignment));
    return aligned;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
bool AlignedNoThrow() {
  void* memory = ::operator new[](8, std::align_val_t(kAlignment), std::nothrow);
  ::operator delete[](memory, std::align_val_t(kAlignment), std::nothrow);
  return memory != nullptr;
}

TEST(FailingAllocatorTest, EachFormFailsAtItsTurnOnly) {
  struct Case {
    const char* name;
    bool (*allocate)();
  };
  const Case cases[] = {
      {"new", &Plain},           {"new[]", &Array},
      {"nothrow new", &NoThrow}, {"nothrow new[]", &ArrayNoThrow},
      {"aligned new", &Aligned}, {"aligned nothrow new[]", &AlignedNoThrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The calls count 1, 2, 3 and only the second equals failAt; the failed one is counted too.
    // Arm also clears the count and the injected flag left by the previous case.
    Arm(2);
    const bool first = c.allocate();
    const bool second = c.allocate();
    const bool third = c.allocate();
    const bool injected = Injected();
    const std::uint64_t counted = Disarm();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    EXPECT_TRUE(injected);
    EXPECT_EQ(counted, 3u);
  }
}

TEST(FailingAllocatorTest, UnarmedScopesNeitherCountNorFail) {
  Arm(1);
  bool inside = false;
  {
    const Unarmed unarmed;
    {
      // Leaving this scope restores paused to true, not false; otherwise the next Plain would
      // count as 1 and fail.
      const Unarmed nested;
      inside = Plain();
    }
    inside = inside && Plain();
  }
  const bool outside = Plain();
  const std::uint64_t counted = Disarm();
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
  EXPECT_EQ(counted, 1u);
}

TEST(FailingAllocatorTest, DisarmedAllocationsSucceed) {
  Arm(1);
  // The count is still 0 and failAt still 1, so the next allocation would fail if the switch
  // stayed armed.
  Disarm();
  EXPECT_TRUE(Plain());
  EXPECT_FALSE(Injected());
}

}  // namespace
}  // namespace AllocFailure
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
