#include "kestro/provider/local_api_provider.hpp"

#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <kestro/core/error_types.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/no_destructor.hpp>

namespace Kestro {
namespace Provider {
namespace {

using Core::AsyncApiResultCb;

std::shared_ptr<const Core::MethodResult> ErrorResult(const char* errorType,
                                                      const BaseMessage& message) {
  return Core::MethodResult::GetErrorInstance(
      Data::ErrorValue::GetInstance(errorType, std::list<BaseMessage>{message}));
}

// One call's guard: what all copies of its guarded callback share, in one allocation
// that dies with the last copy.
//
// The answers of the call are serialised without holding a lock while the caller's
// callback runs: the thread that finds the call idle delivers its answer and then, before
// it returns, the answers that other threads gave meanwhile, in the order they came; a
// thread that finds another one delivering queues its answer and returns at once. An
// answer given from inside the callback, on the delivering thread, is delivered there
// and then, nested in the one that runs.
class CallGuard {
 public:
  CallGuard(const AsyncApiResultCb& callerResult,
            const std::shared_ptr<std::atomic<std::uint64_t>>& droppedCounter,
            const std::shared_ptr<const Core::MethodIdentifier>& method)
      : result_(callerResult), dropped_(droppedCounter), method_(method) {}
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

  // The last copy is gone: a call without a final answer is answered as abandoned, with
  // the reserved answer when there is no memory to make that one. No other thread can be
  // delivering, since each delivery holds a copy. The answer runs inside a destructor,
  // where an exception has nowhere to go; one from the caller's callback is dropped.
  ~CallGuard() {
    if (accepted_) return;
    std::shared_ptr<const Core::MethodResult> abandoned;
    try {
      abandoned = ErrorResult(Core::kInternalServerError,
                              CoreMessage("kestro.provider.call.abandoned", method_->serviceName(),
                                          method_->methodName()));
    } catch (const std::bad_alloc&) {
      abandoned = Core::MethodResult::GetReservedErrorInstance();
    }
    accepted_ = finalDelivered_ = true;
    try {
      result_(abandoned, Progress::complete(), AsyncApiResultCb::Continuation());
    } catch (...) {  // NOLINT(bugprone-empty-catch): see above
    }
  }

  void Answer(const std::shared_ptr<const Core::MethodResult>& methodResult,
              const Progress& progress, AsyncApiResultCb::Continuation&& next) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (accepted_) {
        Drop();
        return;
      }
      if (delivering_ && deliverer_ != std::this_thread::get_id()) {
        Queue(methodResult, progress, std::move(next));
        return;
      }
      // No final answer was taken, so none was delivered: this one goes to the caller.
      if (methodResult) accepted_ = finalDelivered_ = true;
      if (delivering_ || methodResult) {
        // From inside the callback that runs on this thread, nested in it; or a final
        // answer to an idle call, after which nothing is queued or delivered.
        lock.unlock();
        result_(methodResult, progress, std::move(next));
        return;
      }
      delivering_ = true;
      deliverer_ = std::this_thread::get_id();
    }
    DeliverAndDrain(methodResult, progress, std::move(next));
  }

  void MarkAnswered() {
    const std::lock_guard<std::mutex> lock(mutex_);
    accepted_ = true;
  }

 private:
  struct Queued {
    std::shared_ptr<const Core::MethodResult> result;
    Progress progress;
    AsyncApiResultCb::Continuation next;
  };

  void Drop() { dropped_->fetch_add(1, std::memory_order_relaxed); }

  // Leaves an answer to the delivering thread; under mutex_. A final answer that cannot
  // be queued for want of memory is taken all the same, and the reserved answer is
  // delivered in its place: the chain that gave it has closed behind it. A progress that
  // cannot be queued leaves as the exception, to the thread that gave it.
  void Queue(const std::shared_ptr<const Core::MethodResult>& methodResult,
             const Progress& progress, AsyncApiResultCb::Continuation&& next) {
    try {
      queued_.push_back(Queued{methodResult, progress, std::move(next)});
    } catch (const std::bad_alloc&) {
      if (!methodResult) throw;
      unqueuedFinal_ = true;
    }
    if (methodResult) accepted_ = true;
  }

  // Delivers this thread's answer, then what other threads queued until none is left,
  // also when the answer's callback threw; that exception leaves this call.
  void DeliverAndDrain(const std::shared_ptr<const Core::MethodResult>& methodResult,
                       const Progress& progress, AsyncApiResultCb::Continuation&& next) {
    struct DrainOnExit {
      CallGuard& guard;
      ~DrainOnExit() { guard.DrainQueued(); }
    };
    const DrainOnExit drain{*this};
    result_(methodResult, progress, std::move(next));
  }

  // Delivers the queued answers in order, then marks the call idle. Their givers have
  // returned, so an exception of the caller's callback has nowhere to go and is dropped.
  void DrainQueued() noexcept {
    std::vector<Queued> batch;
    for (;;) {
      bool reserved = false;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        batch.clear();
        if (!queued_.empty()) {
          batch.swap(queued_);
        } else if (unqueuedFinal_) {
          // It came after everything queued before it, and nothing was queued after it.
          unqueuedFinal_ = false;
          reserved = true;
        } else {
          delivering_ = false;
          deliverer_ = std::thread::id();
          return;
        }
      }
      if (reserved) {
        DeliverQueued(Core::MethodResult::GetReservedErrorInstance(), Progress::complete(),
                      AsyncApiResultCb::Continuation());
      }
      for (Queued& answer : batch) {
        DeliverQueued(answer.result, answer.progress, std::move(answer.next));
      }
    }
  }

  // A queued answer goes to the caller unless a final one went before it: a progress
  // queued while a final answer was delivered nested in the running callback.
  void DeliverQueued(const std::shared_ptr<const Core::MethodResult>& methodResult,
                     const Progress& progress, AsyncApiResultCb::Continuation&& next) noexcept {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (finalDelivered_) {
        Drop();
        return;
      }
      if (methodResult) finalDelivered_ = true;
    }
    try {
      result_(methodResult, progress, std::move(next));
    } catch (...) {  // NOLINT(bugprone-empty-catch): see DrainQueued
    }
  }

  std::mutex mutex_;
  // Guarded by mutex_: a final answer was taken (delivered, queued or stood for by an
  // exception), so every later answer is dropped; one was handed to the caller; one was
  // taken that could not be queued; a thread is delivering, and which; what other threads
  // gave meanwhile, in order.
  bool accepted_ = false;
  bool finalDelivered_ = false;
  bool unqueuedFinal_ = false;
  bool delivering_ = false;
  std::thread::id deliverer_;
  std::vector<Queued> queued_;
  const AsyncApiResultCb result_;
  const std::shared_ptr<std::atomic<std::uint64_t>> dropped_;
  // Names the call in the abandoned answer; immutable, so read without the lock.
  const std::shared_ptr<const Core::MethodIdentifier> method_;
};

// Marks the call answered when the method's Invoke leaves by an exception: the exception
// is the answer.
class MarkAnsweredOnUnwind {
 public:
  explicit MarkAnsweredOnUnwind(CallGuard& state)
      : state_(state), uncaught_(std::uncaught_exceptions()) {}
  MarkAnsweredOnUnwind(const MarkAnsweredOnUnwind&) = delete;
  MarkAnsweredOnUnwind& operator=(const MarkAnsweredOnUnwind&) = delete;
  ~MarkAnsweredOnUnwind() {
    if (std::uncaught_exceptions() > uncaught_) state_.MarkAnswered();
  }

 private:
  CallGuard& state_;
  int uncaught_;
};

}  // namespace

std::shared_ptr<LocalApiProvider> LocalApiProvider::GetInstance() {
  return std::shared_ptr<LocalApiProvider>(new LocalApiProvider());
}

// Makes the reserved answer now, while the provider is made, so that no call has to.
LocalApiProvider::LocalApiProvider() : dropped_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
  static_cast<void>(Core::MethodResult::GetReservedErrorInstance());
}

LocalApiProvider::~LocalApiProvider() = default;

bool LocalApiProvider::Register(const std::shared_ptr<const AsyncApiInterface>& iface) {
  if (!iface || !iface->identifier()) return false;
  const std::string& name = iface->identifier()->name();
  const std::lock_guard<std::mutex> lock(mutex_);
  return interfaces_.emplace(name, iface).second;
}

bool LocalApiProvider::Unregister(const std::string& serviceName) {
  std::shared_ptr<const AsyncApiInterface> removed;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = interfaces_.find(serviceName);
    if (found == interfaces_.end()) return false;
    removed = std::move(found->second);
    interfaces_.erase(found);
  }
  // removed, possibly the last owner of the interface and the implementation, dies here,
  // outside the lock.
  return true;
}

std::list<std::shared_ptr<const Core::InterfaceIdentifier>>
LocalApiProvider::GetInterfaceIdentifiers() const {
  std::list<std::shared_ptr<const Core::InterfaceIdentifier>> identifiers;
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : interfaces_) identifiers.push_back(entry.second->identifier());
  return identifiers;
}

std::uint64_t LocalApiProvider::droppedAnswers() const {
  return dropped_->load(std::memory_order_relaxed);
}

void LocalApiProvider::Invoke(const std::shared_ptr<const Core::MethodIdentifier>& method,
                              const std::shared_ptr<const Data::DataValue>& input,
                              const std::shared_ptr<Core::AsyncActivation>& activation,
                              const AsyncApiResultCb& result) {
  const std::shared_ptr<LocalApiProvider> self = shared_from_this();

  // Read in place: the identifier is immutable and the caller holds it for the call.
  static const detail::NoDestructor<std::string> kNone;
  const std::string& serviceName =
      method && method->interfaceIdentifier() ? method->interfaceIdentifier()->name() : *kNone;
  const std::string& methodName = method ? method->methodName() : *kNone;
  std::shared_ptr<const AsyncApiInterface> iface;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = interfaces_.find(serviceName);
    if (found != interfaces_.end()) iface = found->second;
  }
  if (!method || !iface) {
    result(ErrorResult(Core::kNotFoundError,
                       CoreMessage("kestro.provider.service.unknown", serviceName)),
           Progress::complete(), AsyncApiResultCb::Continuation());
    return;
  }
  const std::shared_ptr<const AsyncApiMethod> target = iface->method(methodName);
  if (!target) {
    result(ErrorResult(Core::kNotFoundError,
                       CoreMessage("kestro.provider.method.unknown", serviceName, methodName)),
           Progress::complete(), AsyncApiResultCb::Continuation());
    return;
  }

  const std::shared_ptr<Core::AsyncActivation> callActivation =
      activation ? activation->Dup() : Core::AsyncActivation::GetInstance();
  const auto guard = std::make_shared<CallGuard>(result, dropped_, method);
  // Armed before anything else can fail: from here on an exception that leaves Invoke is
  // the call's one outcome, and the guard, released with it, does not answer as well.
  const MarkAnsweredOnUnwind markOnUnwind(*guard);
  // An answer runs inside this callable, which its AsyncApiResultCb keeps alive until the
  // answer returns, and with it the guard: an answer nested in another may release the
  // last copy of the callback.
  const AsyncApiResultCb guarded(
      [guard](const std::shared_ptr<const Core::MethodResult>& methodResult,
              const Progress& progress, AsyncApiResultCb::Continuation&& next) {
        guard->Answer(methodResult, progress, std::move(next));
      });
  target->Invoke(input, callActivation, guarded);
}

}  // namespace Provider
}  // namespace Kestro
