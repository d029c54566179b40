// The session service "com.tarnwick.ostra.session": session information, the operation
// descriptors, the service interface, its client stub and its binder.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/definitions.hpp"
#include "ostra/types/union_case.hpp"
#include "ostra/types/validators.hpp"

#include "ostra/services/session/async_service_binder.hpp"
#include "ostra/services/session/async_service_interface.hpp"
#include "ostra/services/session/async_service_stub.hpp"
#include "ostra/types/method_descriptors.hpp"
#include "ostra/types/session/session_info.hpp"
