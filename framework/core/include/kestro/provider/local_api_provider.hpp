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
// - The method receives a guarded callback. Answers through it and all its copies are
//   serialised (one at a time, whatever the threads: the caller's callback runs under the
//   call's own lock, so it must not wait for another thread that answers the same call;
//   answering again from inside it, on its thread, is fine). The first final answer (a
//   non-null method result) wins; every answer after it is dropped and counted
//   (droppedAnswers).
//   When the last copy is destroyed with no final answer, the caller's callback receives
//   an internal-server error with the message "kestro.provider.call.abandoned" (service,
//   operation), on the thread that destroyed the copy.
// - If the method's Invoke throws, the exception passes to the caller of Invoke and stands
//   for the answer: later answers of that call are dropped, and it is not reported as
//   abandoned.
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
