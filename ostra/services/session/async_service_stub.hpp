// SessionSvc::AsyncServiceStub, the client side of the session service: every operation
// is sent through the framework's API stub, and its answers come back as native values on
// the caller's result handle.
//
// Use: GetInstance (or the constructor) over a shared Kestro::Stub::AsyncApiStub, then
// Create, Delete or Get with an activation (null for a duplicate of the API stub's default
// one) and a result handle.
//
// What the caller's handle receives (see ostra/services/async_result_wrapper.hpp for answers):
// - the framework's answers, on a copy of the handle: the caller's handle object stays
//   open and may be passed to another call;
// - a call that cannot be sent (its input does not convert, or the stub holds no API
//   stub) is answered before the operation returns on the caller's handle object itself,
//   which that arms.
// The stub checks nothing else: no validator runs and nothing is compared with the
// operation's definitions; that is the provider's side.
//
// One outcome, also when memory runs out: every call ends for the caller with its final
// callback once, or with an exception out of the operation (std::bad_alloc when the call
// cannot be made or sent), never both and never neither. An answer whose output cannot be
// read for want of memory reaches the handle as an internal-server error without messages,
// and a provider that keeps the rule (the in-process one does) answers an abandoned or
// undeliverable call once.
//
// Lifetime: the stub shares its API stub for its whole life. A call holds nothing of the
// stub, so answers may arrive after the stub is gone, and a callback may release the stub
// while it is being answered. A host's static or thread-local object may call through a
// stub from its destructor at exit (a last cancel, a logout): nothing the call uses is
// destroyed before it.
//
// Threads: operations may run on several threads at once, also on one stub. Assigning to
// a stub while another thread calls through it is not synchronised.
#pragma once

#include <memory>

#include <kestro/basic_types.hpp>
#include <kestro/stub/api_stub.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/services/session/async_service_interface.hpp"
#include "ostra/types/ostra_export.hpp"
#include "ostra/types/session/session_info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

class OSTRA_EXPORT AsyncServiceStub : public AsyncServiceInterface {
 public:
  // A null API stub is kept; every call through such a stub is answered with an
  // internal-server error ("kestro.stub.no.provider").
  explicit AsyncServiceStub(const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub);
  AsyncServiceStub(const AsyncServiceStub& other);
  // The other stub holds no API stub afterwards.
  AsyncServiceStub(AsyncServiceStub&& other) noexcept;
  AsyncServiceStub& operator=(const AsyncServiceStub& other);
  AsyncServiceStub& operator=(AsyncServiceStub&& other) noexcept;
  ~AsyncServiceStub() override;

  // A new stub on every call.
  static std::shared_ptr<AsyncServiceStub> GetInstance(
      const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub);

  std::shared_ptr<const ::Kestro::Stub::AsyncApiStub> apiStub() const;

  void Create(const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
              const ::Kestro::AsyncResult<::Kestro::SecretString,
                                          ::Kestro::AsyncResultTerminateCbPolicy>& result) override;
  void Delete(const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
              const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>&
                  result) override;
  void Get(const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
           const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                       ::Kestro::AsyncResultTerminateCbPolicy>& result) override;

 private:
  // The call routines: the operation's input record, the caller's activation and handle,
  // and the API stub to call through.
  static void invokeCreate(
      const ::Kestro::OperationInput& input,
      const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
      const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>&
          result,
      const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub);
  static void invokeDelete(
      const ::Kestro::OperationInput& input,
      const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
      const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>& result,
      const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub);
  static void invokeGet(const ::Kestro::OperationInput& input,
                        const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
                        const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                                    ::Kestro::AsyncResultTerminateCbPolicy>& result,
                        const std::shared_ptr<::Kestro::Stub::AsyncApiStub>& apiStub);

  std::shared_ptr<::Kestro::Stub::AsyncApiStub> apiStub_;
};

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
