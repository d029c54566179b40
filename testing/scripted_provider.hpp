// An API provider for tests of the client road that must answer later, from another
// thread or in a way no bound implementation would (two final answers, an unreadable
// output): it records every call with its own copy of the result callback and either
// runs a script inside Invoke or leaves the call pending for the test to answer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_provider.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/data/value.hpp>
#include <kestro/progress.hpp>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

// One invocation as the provider saw it. The result callback is the provider's own copy:
// answering through it works after Invoke has returned.
struct ScriptedCall {
  std::shared_ptr<const ::Kestro::Core::MethodIdentifier> method;
  ::Kestro::Data::DataValuePtr input;
  std::shared_ptr<::Kestro::Core::AsyncActivation> activation;
  ::Kestro::Core::AsyncApiResultCb result;
  std::thread::id thread;

  std::string service() const { return method ? method->serviceName() : std::string(); }
  std::string methodName() const { return method ? method->methodName() : std::string(); }

  void Succeed(const ::Kestro::Data::DataValuePtr& output) const {
    result(::Kestro::Core::MethodResult::GetInstance(output), ::Kestro::Progress::complete(),
           ::Kestro::Core::AsyncApiResultCb::Continuation());
  }
  void Fail(const std::shared_ptr<const ::Kestro::Data::ErrorValue>& error) const {
    result(::Kestro::Core::MethodResult::GetErrorInstance(error), ::Kestro::Progress::complete(),
           ::Kestro::Core::AsyncApiResultCb::Continuation());
  }
  // An answer without method result.
  void Update(const ::Kestro::Progress& progress) const {
    result(nullptr, progress, ::Kestro::Core::AsyncApiResultCb::Continuation());
  }
};

// Thread-safe: Invoke may run on any number of threads while the test takes and answers
// calls on others. The script runs outside the provider's lock.
class ScriptedProvider : public ::Kestro::Core::AsyncApiProvider {
 public:
  // Runs inside Invoke with the recorded call; it may answer through call.result at once.
  using Script = std::function<void(const ScriptedCall& call)>;

  // Without a script every call stays pending until the test answers it.
  static std::shared_ptr<ScriptedProvider> GetInstance(Script script = Script()) {
    return std::make_shared<ScriptedProvider>(std::move(script));
  }

  explicit ScriptedProvider(Script script) : script_(std::move(script)) {}

  // Answers whatever it is invoked with, so it declares no service.
  std::list<std::shared_ptr<const ::Kestro::Core::InterfaceIdentifier>> GetInterfaceIdentifiers()
      const override {
    return {};
  }

  void Invoke(const std::shared_ptr<const ::Kestro::Core::MethodIdentifier>& method,
              const ::Kestro::Data::DataValuePtr& input,
              const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
              const ::Kestro::Core::AsyncApiResultCb& result) override {
    ScriptedCall call{method, input, activation, result, std::this_thread::get_id()};
    if (script_) script_(call);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(std::move(call));
      ++invocations_;
    }
    arrived_.notify_all();
  }

  // The calls recorded since the last TakeCalls, in arrival order; the provider keeps no
  // copy of them afterwards.
  std::vector<ScriptedCall> TakeCalls() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ScriptedCall> taken;
    taken.swap(calls_);
    return taken;
  }

  // Waits until at least count calls are recorded and not yet taken; false on timeout.
  bool WaitForCalls(std::size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return calls_.size() >= count; });
  }

  // Every call since the provider was made, taken or not.
  std::size_t invocations() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return invocations_;
  }

 private:
  const Script script_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<ScriptedCall> calls_;
  std::size_t invocations_ = 0;
};

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
