// Two threads that share parts of one tree let go of them at the same time: whichever
// release is the last one frees the shared nodes, and it must be ordered after every use
// of them on the other thread. ThreadSanitizer checks that order.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>

#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "tests/stress/barrier.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::BaseMessage;
using ::Kestro::Data::DataValuePtr;
using ::Kestro::Data::UnknownFieldsAccess;

constexpr int kRounds = 10000;

DataValuePtr SentTask() {
  DataValuePtr value;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(Testing::Send(Testing::SampleTaskInfo(), value, messages));
  return value;
}

// Each round, one thread receives a task from a tree that both threads hold, lets its own
// reference to the tree go and prints the opaque result it kept (which shares the tree's
// nodes); the other thread reads the tree a varying number of times, then lets the
// owner's reference go.
TEST(ValueReleaseStressTest, LastReleaseIsOrderedAfterTheOtherThreadsReads) {
  const DataValuePtr sample = SentTask();
  ASSERT_NE(sample, nullptr);
  std::vector<DataValuePtr> receiverRefs(kRounds);
  std::vector<DataValuePtr> ownerRefs(kRounds);
  for (int i = 0; i < kRounds; ++i) {
    ownerRefs[i] = sample->Clone();
    receiverRefs[i] = ownerRefs[i];
  }
  const std::string expected = [&] {
    Task::Info info;
    std::list<BaseMessage> messages;
    EXPECT_TRUE(Testing::Receive(sample, info, messages));
    return info.result()->value()->ToString();
  }();

  Testing::SpinBarrier barrier(2);
  int mismatches = 0;
  std::thread receiver([&] {
    for (int i = 0; i < kRounds; ++i) {
      barrier.Wait();
      Task::Info info;
      std::list<BaseMessage> messages;
      if (!Testing::Receive(receiverRefs[i], info, messages)) ++mismatches;
      receiverRefs[i].reset();
      if (!info.result() || info.result()->value()->ToString() != expected) ++mismatches;
    }
  });
  std::size_t printed = 0;
  for (int i = 0; i < kRounds; ++i) {
    barrier.Wait();
    for (int reads = i % 3; reads > 0; --reads) printed += ownerRefs[i]->ToString().size();
    ownerRefs[i].reset();
  }
  receiver.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(printed, 0u);
}

// Copies of a received structure share its holder of extra fields. Each round two
// copies, one per thread, receive the same extra field with values of their own at the
// same time; neither may write the holder that the other one reads.
TEST(UnknownFieldsStressTest, CopiesSharingAHolderAreReceivedIntoOnTwoThreads) {
  const auto withExtra = [](const std::string& text) -> DataValuePtr {
    return Testing::StructOf("com.tarnwick.ostra.tasks.get_spec", {{"extra", Testing::Text(text)}});
  };
  const DataValuePtr shared = withExtra("shared");
  std::vector<TasksSvc::GetSpec> firstCopies(kRounds);
  std::vector<TasksSvc::GetSpec> secondCopies(kRounds);
  for (int i = 0; i < kRounds; ++i) {
    TasksSvc::GetSpec original;
    std::list<BaseMessage> messages;
    ASSERT_TRUE(Testing::Receive(shared, original, messages));
    firstCopies[i] = original;
    secondCopies[i] = original;
  }  // the two copies of a round alone share its holder

  // The threads start each round together, then one of them reads a little first, a
  // varying amount, so that either one's write can come during the other's copying.
  Testing::SpinBarrier barrier(2);
  const auto receiveAll = [&](std::vector<TasksSvc::GetSpec>& copies, const std::string& text,
                              int lead, int& failures) {
    const DataValuePtr value = withExtra(text);
    const std::string expected = Testing::Text(text)->ToString();
    std::size_t printed = 0;
    for (int i = 0; i < kRounds; ++i) {
      barrier.Wait();
      for (int reads = (i + lead) % 4; reads > 0; --reads) printed += value->ToString().size();
      std::list<BaseMessage> messages;
      if (!Testing::Receive(value, copies[i], messages)) ++failures;
      const auto& holder = UnknownFieldsAccess::Of(copies[i]);
      if (!holder || holder->fields().size() != 1 ||
          holder->fields().begin()->second->ToString() != expected) {
        ++failures;
      }
    }
    if (printed == 0) ++failures;
  };
  int firstFailures = 0;
  int secondFailures = 0;
  std::thread other([&] { receiveAll(secondCopies, "second", 2, secondFailures); });
  receiveAll(firstCopies, "first", 0, firstFailures);
  other.join();
  EXPECT_EQ(firstFailures, 0);
  EXPECT_EQ(secondFailures, 0);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
