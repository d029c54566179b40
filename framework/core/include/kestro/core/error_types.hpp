// The framework's own error types, which the core and the bindings raise themselves.
#pragma once

namespace Kestro {
namespace Core {

// Input that cannot be used: it fails conversion, its definition or its validator.
inline constexpr const char kInvalidArgumentError[] =
    "com.tarnwick.kestro.std.errors.invalid_argument";
// A fault on the provider's side: a result that cannot be sent, a call that ended without
// a result, an error that the operation does not declare.
inline constexpr const char kInternalServerError[] =
    "com.tarnwick.kestro.std.errors.internal_server_error";
// A service or operation that the provider does not offer.
inline constexpr const char kNotFoundError[] = "com.tarnwick.kestro.std.errors.not_found";

}  // namespace Core
}  // namespace Kestro
