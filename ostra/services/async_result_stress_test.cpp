// Result handles used from many threads, each through its own copies.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/basic_types.hpp>

#include "ostra/services/async_result.hpp"

namespace {

using ::Kestro::Progress;
using ::Kestro::Void;
using VoidHandle = ::Kestro::AsyncResult<Void, ::Kestro::AsyncResultTerminateCbPolicy>;

constexpr int kThreads = 16;
constexpr int kDeliveriesPerThread = 10000;

struct Totals {
  std::atomic<std::int64_t> progress{0};
  std::atomic<std::int64_t> finals{0};
};

// Every copy carries its own counter (mutable state in the callable): copies that shared
// it would race.
TEST(AsyncResultStressTest, ThreadsDeliverThroughTheirOwnCopies) {
  const auto totals = std::make_shared<Totals>();
  const VoidHandle base(
      [totals, ownCalls = std::int64_t{0}](const boost::optional<Void>& value,
                                           const std::shared_ptr<const ::Kestro::Data::ErrorValue>&,
                                           const Progress&) mutable {
        ++ownCalls;
        (value ? totals->finals : totals->progress).fetch_add(1, std::memory_order_relaxed);
      });

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&base] {
      VoidHandle mine(base);
      for (int i = 1; i <= kDeliveriesPerThread; ++i) {
        if (i % 10 == 0) {
          // A final delivery arms the copy it goes through: take a fresh one each time.
          const VoidHandle last(mine);
          last(Void());
        } else {
          mine.progress(Progress(0, kDeliveriesPerThread, i));
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(totals->finals.load(), kThreads * kDeliveriesPerThread / 10);
  EXPECT_EQ(totals->progress.load(), kThreads * kDeliveriesPerThread * 9 / 10);
  base.progress(Progress(0, 1, 0));
  EXPECT_EQ(totals->progress.load(), kThreads * kDeliveriesPerThread * 9 / 10 + 1);
}

}  // namespace
