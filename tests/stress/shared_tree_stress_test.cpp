// Sixteen threads over one shared received tree, its native copies and definitions, and
// the message records and format engine: every operation that the library says may run on
// several threads at once. Each thread does 10,000 iterations; an iteration does one
// operation, chosen in turn, so that every kind overlaps with every other while each
// iteration stays cheap enough for ThreadSanitizer. What each operation yields is compared
// with what it yielded on the main thread before the threads started.
#include <atomic>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/data/validator.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/format.hpp>
#include <kestro/messages/message.hpp>

#include "ostra/types/method_descriptors.hpp"
#include "ostra/types/validators.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

namespace Data = ::Kestro::Data;
using Data::DataDefinitionPtr;
using Data::DataValuePtr;
using Data::UnknownFieldsAccess;
using Data::Validator;
using ::Kestro::BaseMessage;
using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;

constexpr int kThreads = 16;
constexpr int kIterations = 10000;

struct Validity {
  bool lenient;
  bool strict;
  std::size_t messages;
};

Validity Validate(const Task::Info& info) {
  std::list<BaseMessage> messages;
  Validity validity{};
  validity.lenient = Validator::isValid(info, Validator::kDefault, messages);
  validity.strict = Validator::isValid(info, Validator::kRejectUnknownFields, messages);
  validity.messages = messages.size();
  return validity;
}

bool operator==(const Validity& a, const Validity& b) {
  return a.lenient == b.lenient && a.strict == b.strict && a.messages == b.messages;
}

template <class T>
std::string SendText(const T& native) {
  DataValuePtr value;
  std::list<BaseMessage> messages;
  if (!Testing::Send(native, value, messages) || !value) return "(not sent)";
  return value->ToString();
}

// A fully populated task whose members agree with its status, so that it matches its
// definition and the check walks the whole tree.
Task::Info FailedTask(const std::string& tag) {
  Task::Info info = Testing::SampleTaskInfo(tag);
  info.status(Task::Status::FAILED);
  return info;
}

std::string FormatSample(int number) {
  struct Record {
    char code[4];
  };
  const Record record{{'E', '4', '0', '4'}};
  return ::Kestro::Format(::Kestro::StringView("{1:5}|{2}|{3:.3}"), number, record.code,
                          std::string("message"));
}

// What every thread shares, built before the threads start and only read by them, and
// what each operation yielded here.
class SharedTreeStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::list<BaseMessage> messages;
    ASSERT_TRUE(Testing::Send(
        std::shared_ptr<const Task::Info>(std::make_shared<const Task::Info>(FailedTask("task"))),
        tree_, messages));
    const TasksMap sampleTasks{{"task-1", std::make_shared<const Task::Info>(FailedTask("one"))},
                               {"task-2", std::make_shared<const Task::Info>(FailedTask("two"))}};
    ASSERT_TRUE(Testing::Send(sampleTasks, mapTree_, messages));
    ASSERT_TRUE(Testing::Receive(tree_, received_, messages));
    ASSERT_NE(UnknownFieldsAccess::Of(received_), nullptr);
    holderSize_ = UnknownFieldsAccess::Of(received_)->fields().size();
    const auto withExtra = std::static_pointer_cast<Data::StructValue>(tree_->Clone());
    withExtra->SetField("zz_extra", Testing::Text("x"));
    extra_ = withExtra;
    taskDefinition_ = TasksSvc::GetMethod::outputDef();
    mapDefinition_ = TasksSvc::ListMethod::outputDef();
    inputDefinition_ = TasksSvc::GetMethod::inputDef();
    current_ = tree_->Clone();

    treeText_ = tree_->ToString();
    sentText_ = SendText(received_);
    validity_ = Validate(received_);
    TasksMap tasks;
    ASSERT_TRUE(Testing::Receive(mapTree_, tasks, messages));
    mapText_ = SendText(tasks);
    std::list<BaseMessage> mismatch;
    Data::MatchesDefinition(Testing::Integer(1), taskDefinition_, mismatch);
    ASSERT_EQ(mismatch.size(), 1u);
    mismatchText_ = mismatch.front().defaultMessage;
    taskDefinitionText_ = taskDefinition_->ToString();
    taskMatches_ = Data::MatchesDefinition(tree_, taskDefinition_, messages);
    mapMatches_ = Data::MatchesDefinition(mapTree_, mapDefinition_, messages);
    inputMatches_ = Data::MatchesDefinition(tree_, inputDefinition_, messages);
    formatted_ = FormatSample(7);
  }

  // One operation; false when it yields other than it did on the main thread.
  bool Step(int operation, int iteration) {
    std::list<BaseMessage> messages;
    switch (operation) {
      case 0: {  // receive through the shared-pointer root form and validate
        std::shared_ptr<const Task::Info> info;
        if (!Testing::Receive(tree_, info, messages) || !info) return false;
        return Validate(*info) == validity_;
      }
      case 1: {  // receive, then send back
        Task::Info info;
        if (!Testing::Receive(tree_, info, messages)) return false;
        return SendText(info) == sentText_;
      }
      case 2:  // send the shared native object
        return SendText(received_) == sentText_ && Validate(received_) == validity_;
      case 3:  // the definition check, matching and not
        return Data::MatchesDefinition(tree_, taskDefinition_, messages) == taskMatches_ &&
               Data::MatchesDefinition(tree_, inputDefinition_, messages) == inputMatches_ &&
               Data::MatchesDefinition(mapTree_, mapDefinition_, messages) == mapMatches_ &&
               !Data::MatchesDefinition(Testing::Integer(iteration), taskDefinition_, messages) &&
               messages.back().defaultMessage == mismatchText_;
      case 4:  // print the shared tree and definition
        return tree_->ToString() == treeText_ && taskDefinition_->ToString() == taskDefinitionText_;
      case 5: {  // a copy shares the holder of extra fields; receive more into the copy
        Task::Info copy = received_;
        if (!Testing::Receive(extra_, copy, messages)) return false;
        return UnknownFieldsAccess::Of(copy)->fields().size() == holderSize_ + 1 &&
               UnknownFieldsAccess::Of(received_)->fields().size() == holderSize_;
      }
      case 6: {  // release copies: the last owner of a replaced tree frees it, on any thread
        DataValuePtr tree = std::atomic_load(&current_);
        DataValuePtr result;
        if (!static_cast<const Data::CompoundValue&>(*tree).GetField("result", result, messages)) {
          return false;
        }
        if (iteration % 8 == 0) std::atomic_store(&current_, DataValuePtr(tree_->Clone()));
        DataDefinitionPtr definition = taskDefinition_;
        tree.reset();
        const bool same = result->ToString().size() > 0;
        result.reset();
        definition.reset();
        return same;
      }
      case 7: {  // the tasks map
        TasksMap tasks;
        if (!Testing::Receive(mapTree_, tasks, messages)) return false;
        return SendText(tasks) == mapText_;
      }
      default: {  // message records and the format engine
        const ::Kestro::CoreMessage message("kestro.data.definition.mismatch", "long", iteration);
        const std::error_code code =
            ::Kestro::make_error_code(::Kestro::FormatError::kMoreSpecifiersThanExpected);
        return message.args.size() == 2 && !message.defaultMessage.empty() &&
               code.message() == "More specifiers than expected." && FormatSample(7) == formatted_;
      }
    }
  }

  static constexpr int kOperations = 9;

  DataValuePtr tree_;
  DataValuePtr mapTree_;
  DataValuePtr extra_;
  DataValuePtr current_;  // replaced now and then: read and written with std::atomic_*
  Task::Info received_;
  std::size_t holderSize_ = 0;
  DataDefinitionPtr taskDefinition_;
  DataDefinitionPtr mapDefinition_;
  DataDefinitionPtr inputDefinition_;

  std::string treeText_;
  std::string sentText_;
  std::string mapText_;
  std::string mismatchText_;
  std::string taskDefinitionText_;
  std::string formatted_;
  Validity validity_{};
  bool taskMatches_ = false;
  bool mapMatches_ = false;
  bool inputMatches_ = false;
};

TEST_F(SharedTreeStressTest, SixteenThreadsShareOneReceivedTree) {
  std::atomic<int> failures{0};
  std::mutex firstFailureMutex;
  int firstFailure = -1;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kIterations; ++i) {
        const int operation = (i + t) % kOperations;
        if (Step(operation, i)) continue;
        if (failures.fetch_add(1) == 0) {
          const std::lock_guard<std::mutex> lock(firstFailureMutex);
          firstFailure = operation;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0) << "first failing operation: " << firstFailure;
  EXPECT_TRUE(taskMatches_);
  EXPECT_TRUE(mapMatches_);
  EXPECT_TRUE(validity_.lenient);
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
