// Many client threads call through one stub while another thread answers every call.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/data/value.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/progress.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "testing/builders.hpp"
#include "testing/conversion.hpp"
#include "testing/result_recorder.hpp"
#include "testing/scripted_provider.hpp"

namespace {

namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
namespace Testing = ::Com::Tarnwick::Ostra::Testing;
using ::Kestro::Progress;
using TaskPtr = std::shared_ptr<const Ostra::Task::Info>;

// 16 clients with 200 calls each make 3200 calls, the total that the answering thread must reach.
constexpr int kClients = 16;
constexpr int kCallsPerClient = 200;

// Answers each tasks call with a task whose operation is the requested task identifier,
// each session call with a token; a progress update first.
void AnswerAll(Testing::ScriptedProvider& provider, std::size_t total) {
  std::size_t answered = 0;
  while (answered < total) {
    // A wait that times out is simply repeated. Only the count ends the loop, so total must equal
    // the number of calls the clients make.
    if (!provider.WaitForCalls(1, std::chrono::milliseconds(100))) continue;
    for (const Testing::ScriptedCall& call : provider.TakeCalls()) {
      call.Update(Progress(0, 2, 1));
      // Both services share one provider, so the service name tells the calls apart. The clients
      // call only Get on the tasks stub, which is why the input can be read as GetMethod's.
      if (call.service() == "com.tarnwick.ostra.session") {
        call.Succeed(Data::StringValue::GetInstance("token"));
      } else {
        Ostra::TasksSvc::GetMethod::Input input;
        std::list<::Kestro::BaseMessage> messages;
        ASSERT_TRUE(Testing::Receive(call.input, input, messages));
        Ostra::Task::Info task;
        task.description(Testing::SampleMessage("stress")).operation(input.task);
        Data::DataValuePtr output;
        ASSERT_TRUE(Testing::Send(task, output, messages));
        call.Succeed(output);
      }
      ++answered;
    }
  }
}

TEST(StubsStressTest, ManyClientThreadsThroughOneStubAnsweredFromAnotherThread) {
  const auto provider = Testing::ScriptedProvider::GetInstance();
  const auto apiStub = ::Kestro::Stub::AsyncApiStub::GetInstance(provider);
  const auto tasks = Ostra::TasksSvc::AsyncServiceStub::GetInstance(apiStub);
  const auto session = Ostra::SessionSvc::AsyncServiceStub::GetInstance(apiStub);

  // std::thread copies its arguments; std::ref makes the answering thread work on the same
  // provider.
  std::thread answerer(AnswerAll, std::ref(*provider),
                       static_cast<std::size_t>(kClients) * kCallsPerClient);
  std::vector<std::thread> clients;
  clients.reserve(kClients);
  std::atomic<int> mismatches{0};
  for (int client = 0; client < kClients; ++client) {
    // client is captured by value because the loop changes it while the threads run.
    clients.emplace_back([&, client] {
      Testing::ResultRecorder<TaskPtr> gotTasks;
      Testing::ResultRecorder<::Kestro::SecretString> tokens;
      // One handle serves all calls of its kind, as final answers arm only the copies made for
      // each call.
      const auto taskHandle = gotTasks.handle();
      const auto tokenHandle = tokens.handle();
      std::set<std::string> asked;
      std::size_t sessionCalls = 0;
      for (int i = 0; i < kCallsPerClient; ++i) {
        // True for i = 3, 7, up to 199, so each client makes 50 session calls and 150 tasks calls.
        if (i % 4 == 3) {
          session->Create(nullptr, tokenHandle);
          ++sessionCalls;
        } else {
          // Unique across clients and calls, for instance "task-3-17", so an answer routed to the
          // wrong client is noticed.
          const std::string id = "task-" + std::to_string(client) + "-" + std::to_string(i);
          asked.insert(id);
          tasks->Get(id, ::Kestro::OptionalPtr<const Ostra::TasksSvc::GetSpec>(), nullptr,
                     taskHandle);
        }
      }
      // Each call brings an update and a success: 150 tasks calls give 300 deliveries, 50 session
      // calls give 100.
      ASSERT_TRUE(gotTasks.WaitFor(2 * asked.size()));
      ASSERT_TRUE(tokens.WaitFor(2 * sessionCalls));
      std::set<std::string> answered;
      for (const auto& delivery : gotTasks.deliveries()) {
        // Progress updates carry no value and are skipped.
        if (!delivery.value) continue;
        if (!*delivery.value) {
          ++mismatches;
          continue;
        }
        answered.insert((*delivery.value)->operation());
      }
      // Catches lost answers as well as foreign ones.
      if (answered != asked) ++mismatches;
      for (const auto& delivery : tokens.deliveries()) {
        if (delivery.value && delivery.value->value() != "token") ++mismatches;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  answerer.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(provider->invocations(), static_cast<std::size_t>(kClients) * kCallsPerClient);
}

}  // namespace
