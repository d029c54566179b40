// An API provider that serves, inside this process, the provider interfaces registered
// with it: what a host or a test puts between client stubs and bound implementations.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <kestro/core/activation.hpp>
#include <kestro/core/api_provider.hpp>
#include <kestro/core/api_result_cb.hpp>
#include <kestro/core/interface_identifier.hpp>
#include <kestro/core/method.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/value.hpp>
#include <kestro/provider/api_interface.hpp>

namespace Kestro {
namespace Provider {

// Holds provider interfaces by service identifier and dispatches each invoke to the
// method of that name.
//
// Per call:
// - An unknown service or operation, or a null method identifier, is answered before
//   Invoke returns with a not-found error ("com.tarnwick.kestro.std.errors.not_found",
//   message "kestro.provider.service.unknown" or "kestro.provider.method.unknown").
// - The method receives its own Dup of the caller's activation (a new activation when the
//   caller gives none), so what it sets there stays with the call.
// - The method receives a guarded callback. Answers through it and all its copies reach
//   the caller one at a time, whatever the threads, and no lock is held while the
//   caller's callback runs: the thread that finds the call idle delivers its answer, then
//   the answers that other threads gave meanwhile, in the order they came; a thread that
//   finds another one delivering leaves its answer to that one and returns at once. So
//   an answer may run on a thread other than the one that gave it, and the caller's
//   callback may wait for, or call into, other threads that answer the same or other
//   calls; an answer that another thread gives to this call meanwhile is heard once the
//   callback has returned. An answer given from inside the callback, on its thread, is
//   delivered there and then. The first final answer (a non-null method result) wins; every answer after
//   it is dropped and counted (droppedAnswers), as is a progress that was waiting while
//   the final answer was delivered.
//   When the last copy is destroyed with no final answer, the caller's callback receives
//   an internal-server error with the message "kestro.provider.call.abandoned" (service,
//   operation), on the thread that destroyed the copy.
// - If the method's Invoke throws, the exception passes to the caller of Invoke and stands
//   for the answer: later answers of that call are dropped, and it is not reported as
//   abandoned.
// - One outcome, also when memory runs out: every call ends for its caller with the final
//   callback once or with an exception out of Invoke, never both and never neither. An
//   answer that cannot be made for want of memory (the abandoned answer, or another
//   thread's final answer that cannot be left to the delivering thread) is replaced by
//   Core::MethodResult::GetReservedErrorInstance(), an internal-server error without
//   messages that the provider makes when it is made.
//
// Threads: registration and dispatch may run at once on any threads. The registry lock is
// never held while calling out: lookups copy the interface out, and an interface that
// Unregister removes is released after the lock. A pending call keeps its interface and
// method alive, not the provider; the provider keeps itself alive while it dispatches.
class KESTRO_CORE_EXPORT LocalApiProvider final
    : public Core::AsyncApiProvider,
      public std::enable_shared_from_this<LocalApiProvider> {
 public:
  static std::shared_ptr<LocalApiProvider> GetInstance();

  ~LocalApiProvider() override;

  // Adds iface under its identifier's name. False, and nothing changed, when iface or its
  // identifier is null or a service of that name is registered already.
  bool Register(const std::shared_ptr<const AsyncApiInterface>& iface);
  // Removes the service; false when none of that name is registered. Calls in progress
  // finish normally.
  bool Unregister(const std::string& serviceName);

  std::list<std::shared_ptr<const Core::InterfaceIdentifier>> GetInterfaceIdentifiers()
      const override;

  void Invoke(const std::shared_ptr<const Core::MethodIdentifier>& method,
              const std::shared_ptr<const Data::DataValue>& input,
              const std::shared_ptr<Core::AsyncActivation>& activation,
              const Core::AsyncApiResultCb& result) override;

  // How many answers arrived after a call's final answer and were dropped, over all calls.
  std::uint64_t droppedAnswers() const;

 private:
  LocalApiProvider();

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const AsyncApiInterface>> interfaces_;
  std::shared_ptr<std::atomic<std::uint64_t>> dropped_;
};

}  // namespace Provider
}  // namespace Kestro
