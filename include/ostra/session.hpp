// The session service "com.tarnwick.ostra.session": session information, the operation
// descriptors, the service interface, its client stub and its binder.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "conversion/bound_types_conversion.hpp"
#include "types/definitions.hpp"
#include "types/union_case.hpp"
#include "types/validators.hpp"

#include "services/session/async_service_binder.hpp"
#include "services/session/async_service_interface.hpp"
#include "services/session/async_service_stub.hpp"
#include "types/method_descriptors.hpp"
#include "types/session/session_info.hpp"
