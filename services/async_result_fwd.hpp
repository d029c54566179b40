// Forward declarations of the result handle and the activation, for headers that only
// name them in declarations (the service interfaces).
//
// The definitions must match: AsyncResult is a class template over the value type and
// the delivery policy, declared here without default arguments.
#pragma once

namespace Kestro {

struct AsyncResultTerminateCbPolicy;

template <class T, class Policy>
class AsyncResult;

namespace Core {
class AsyncActivation;
}  // namespace Core

}  // namespace Kestro
