// Forward declarations of the result handles and the activation, for headers that only
// name them in declarations (the service interfaces).
//
// The definitions must match: AsyncResult and AsyncStreamResult are class templates over
// the value type and the delivery policy, declared here without default arguments.
#pragma once

namespace Kestro {

struct AsyncResultTerminateCbPolicy;
struct AsyncStreamResultTerminateCbPolicy;

template <class T, class Policy>
class AsyncResult;

template <class T, class Policy>
class AsyncStreamResult;

namespace Core {
class AsyncActivation;
}  // namespace Core

}  // namespace Kestro
