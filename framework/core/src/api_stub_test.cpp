/*
 * Checks how an API stub picks the activation for a call, what it answers without a provider, and
 * how long it keeps the provider alive. A recording provider stores the arguments of a call and
 * answers at once, inside Invoke, so a test can look at the records and the answer as soon as
 * Invoke returns. The tests share no state.
 */
#include "kestro/stub/api_stub.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/core/error_types.hpp>

#include "framework/core/src/test_api_method.hpp"

namespace {

using Kestro::Progress;
using Kestro::Core::AsyncActivation;
using Kestro::Core::AsyncApiResultCb;
using Kestro::Core::MethodResult;
using Kestro::Stub::AsyncApiStub;

// Records what reaches the provider.
class RecordingProvider final : public Kestro::Core::AsyncApiProvider {
 public:
  std::list<std::shared_ptr<const Kestro::Core::InterfaceIdentifier>> GetInterfaceIdentifiers()
      const override {
    return {};
  }
  void Invoke(const std::shared_ptr<const Kestro::Core::MethodIdentifier>& method,
              const std::shared_ptr<const Kestro::Data::DataValue>& input,
              const std::shared_ptr<AsyncActivation>& activation,
              const AsyncApiResultCb& result) override {
    // The three vectors grow together, so one index names the same call in all of them.
    methods.push_back(method);
    inputs.push_back(input);
    activations.push_back(activation);
    // The input comes back as the output, so a test can recognise its own call by comparing
    // pointers.
    result(MethodResult::GetInstance(input), Progress::complete(), {});
  }

  std::vector<std::shared_ptr<const Kestro::Core::MethodIdentifier>> methods;
  std::vector<std::shared_ptr<const Kestro::Data::DataValue>> inputs;
  std::vector<std::shared_ptr<AsyncActivation>> activations;
};

TEST(AsyncApiStubTest, NullActivationBecomesADupOfTheDefaultOne) {
  const auto provider = std::make_shared<RecordingProvider>();
  const auto defaultActivation = AsyncActivation::GetInstance();
  // This mark tells a duplicate of the default activation from a newly made one; the pointers
  // differ from the default in both cases.
  defaultActivation->resourceId("default");
  const auto stub = AsyncApiStub::GetInstance(provider, defaultActivation);
  EXPECT_EQ(stub->apiProvider(), provider);
  EXPECT_EQ(stub->defaultActivation(), defaultActivation);

  const auto method = Kestro::Testing::MakeMethodId("svc", "get");
  const auto input = Kestro::Data::StringValue::GetInstance("in");
  int answers = 0;
  // A right answer adds 1 and a wrong one adds 100, so the final 3 can only come from three right
  // answers.
  const AsyncApiResultCb result(
      [&](const std::shared_ptr<const MethodResult>& r, const Progress&,
          AsyncApiResultCb::Continuation&&) { answers += r && r->output() == input ? 1 : 100; });

  stub->Invoke(method, input, nullptr, result);
  stub->Invoke(method, input, nullptr, result);
  const auto own = AsyncActivation::GetInstance();
  stub->Invoke(method, input, own, result);

  ASSERT_EQ(provider->activations.size(), 3u);
  EXPECT_NE(provider->activations[0], defaultActivation);
  EXPECT_EQ(provider->activations[0]->resourceId(), "default");
  EXPECT_NE(provider->activations[0], provider->activations[1]) << "a new duplicate per call";
  EXPECT_EQ(provider->activations[2], own) << "the caller's own activation, as it is";
  EXPECT_EQ(provider->methods[0], method);
  EXPECT_EQ(provider->inputs[0], input);
  EXPECT_EQ(answers, 3);
}

TEST(AsyncApiStubTest, WithoutDefaultActivationANewOneIsMade) {
  const auto provider = std::make_shared<RecordingProvider>();
  // The temporary stub lives until the end of this statement, which is enough because the provider
  // answers inside Invoke.
  AsyncApiStub(provider, nullptr)
      .Invoke(Kestro::Testing::MakeMethodId("svc", "get"), nullptr, nullptr,
              AsyncApiResultCb([](const std::shared_ptr<const MethodResult>&, const Progress&,
                                  AsyncApiResultCb::Continuation&&) {}));
  ASSERT_EQ(provider->activations.size(), 1u);
  EXPECT_NE(provider->activations[0], nullptr);
}

TEST(AsyncApiStubTest, WithoutProviderTheCallIsAnsweredWithAServerError) {
  std::shared_ptr<const MethodResult> answer;
  // The error also arrives before Invoke returns, so the captured reference is filled when the
  // checks below run.
  const auto stub = AsyncApiStub::GetInstance(nullptr);
  stub->Invoke(Kestro::Testing::MakeMethodId("svc", "get"), nullptr, nullptr,
               AsyncApiResultCb([&](const std::shared_ptr<const MethodResult>& r, const Progress&,
                                    AsyncApiResultCb::Continuation&&) { answer = r; }));
  ASSERT_NE(answer, nullptr);
  EXPECT_FALSE(answer->success());
  EXPECT_EQ(answer->error()->errorType(), Kestro::Core::kInternalServerError);
  EXPECT_EQ(answer->error()->messages().front().id, "kestro.stub.no.provider");
}

// A callback that releases the last reference to the API stub while the provider answers
// at once: the provider stays alive until its Invoke has returned.
TEST(AsyncApiStubTest, CallHoldsTheProviderWhenTheStubIsReleasedDuringTheAnswer) {
  auto provider = std::make_shared<RecordingProvider>();
  const std::weak_ptr<RecordingProvider> alive = provider;
  auto stub = AsyncApiStub::GetInstance(provider);
  // From here the stub is the only owner of the provider, so releasing the stub would destroy it
  // if the call held no reference of its own.
  provider.reset();
  bool aliveInAnswer = false;
  // The call goes through a plain pointer because the callback empties the shared one, and a
  // second shared pointer would keep the stub alive and spoil the test.
  const AsyncApiStub* const raw = stub.get();
  raw->Invoke(Kestro::Testing::MakeMethodId("svc", "get"), nullptr, nullptr,
              AsyncApiResultCb([&](const std::shared_ptr<const MethodResult>&, const Progress&,
                                   AsyncApiResultCb::Continuation&&) {
                // This destroys the stub in the middle of its own Invoke. The raw pointer dangles
                // afterwards and must not be used again.
                stub.reset();
                aliveInAnswer = !alive.expired();
              }));
  EXPECT_TRUE(aliveInAnswer);
  // Once Invoke has returned, its local reference is gone too, so the call left no owner behind.
  EXPECT_TRUE(alive.expired());
}

}  // namespace
