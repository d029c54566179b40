// The tasks service "com.tarnwick.ostra.tasks": its specifications, operation descriptors
// with their input records, constants, the service interface, its client stub and its
// binder.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "conversion/bound_types_conversion.hpp"
#include "types/definitions.hpp"
#include "types/union_case.hpp"
#include "types/validators.hpp"

#include "services/tasks/async_service_binder.hpp"
#include "services/tasks/async_service_interface.hpp"
#include "services/tasks/async_service_stub.hpp"
#include "types/method_descriptors.hpp"
#include "types/struct_info.hpp"
#include "types/tasks/constants.hpp"
#include "types/tasks/filter_spec.hpp"
#include "types/tasks/get_spec.hpp"
#include "types/tasks/method_inputs.hpp"
