// SessionSvc::AsyncServiceInterface, the session service "com.tarnwick.ostra.session" as
// a native interface: implemented by the host's provider and by the client stub.
//
// Every operation reports its outcome through the result handle it is given: any number
// of progress updates, then one value or one error. It may do so before it returns or
// later, on any thread. An implementation that answers later keeps a copy of the handle:
// the reference it is given dies when the operation returns. Each copy is an independent
// handle and must be delivered through from one thread at a time; a second final delivery
// through the same copy ends the process. On the provider side a progress update whose
// third counter equals its second ends the call: the caller receives the framework's
// termination result and nothing after it. The activation is that of the call.
//
// An implementation answers an error with error() or as a native error (the general
// delivery). The types an operation may answer, each "com.tarnwick.kestro.std.errors."
// followed by the name:
//   Create, Delete, Get   unauthenticated, service_unavailable
// and, for every operation, the framework's own invalid_argument and internal_server_error.
// Any other type reaches the caller as an internal-server error (message
// "kestro.provider.undeclared.error"). The caller may also hear, from the road itself:
// invalid_argument for input that does not convert or validate, internal_server_error for
// a value that cannot be sent or does not match the operation's definition and for a call
// ended by a complete progress, and, from the client stub, the short "invalid_argument"
// for an output it cannot read.
//
// Shutdown, on the provider side: a pending result handle keeps its whole call alive,
// and with it the bound implementation (each handle holds the call's callback chain,
// which holds the method signal, which holds the implementation). An implementation's
// destructor therefore never runs while it still keeps handles of its own, and cannot be
// the place to answer them: complete every pending handle, or drop it, when the host
// shuts the service down. A dropped handle delivers nothing; what the caller then hears
// is the framework's affair (the in-process provider answers an abandoned call with an
// internal-server error). A complete progress ends the call as well and releases the
// chain, even while the implementation keeps the handle. Shutting down may happen in a
// host's static or thread-local destructors at exit: the libraries destroy nothing that
// the handles, the binders and the provider use, so completing or dropping handles and
// unregistering work there as anywhere.
#pragma once

#include <memory>
#include <string>

#include <kestro/basic_types.hpp>
#include <kestro/data/type_info.hpp>

#include "ostra/services/async_result.hpp"
#include "ostra/types/ostra_export.hpp"
#include "ostra/types/session/session_info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

class OSTRA_EXPORT AsyncServiceInterface {
 public:
  AsyncServiceInterface() = default;
  AsyncServiceInterface(const AsyncServiceInterface&) = default;

  // Opens a session; the result is its secret token.
  virtual void Create(
      const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
      const ::Kestro::AsyncResult<::Kestro::SecretString, ::Kestro::AsyncResultTerminateCbPolicy>&
          result) = 0;
  // Ends the session of the call.
  virtual void Delete(
      const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
      const ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>&
          result) = 0;
  // Describes the session of the call.
  virtual void Get(const std::shared_ptr<::Kestro::Core::AsyncActivation>& activation,
                   const ::Kestro::AsyncResult<std::shared_ptr<const Info>,
                                               ::Kestro::AsyncResultTerminateCbPolicy>& result) = 0;

  virtual ~AsyncServiceInterface();
};

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

// The service identifier.
template <>
struct OSTRA_EXPORT TypeInfo<Com::Tarnwick::Ostra::SessionSvc::AsyncServiceInterface> {
  static std::string name();
};

}  // namespace Data
}  // namespace Kestro
