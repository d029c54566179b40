// The tasks service "com.tarnwick.ostra.tasks": its specifications, operation descriptors
// with their input records, constants, the service interface, its client stub and its
// binder.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/definitions.hpp"
#include "ostra/types/union_case.hpp"
#include "ostra/types/validators.hpp"

#include "ostra/services/tasks/async_service_binder.hpp"
#include "ostra/services/tasks/async_service_interface.hpp"
#include "ostra/services/tasks/async_service_stub.hpp"
#include "ostra/types/method_descriptors.hpp"
#include "ostra/types/struct_info.hpp"
#include "ostra/types/tasks/constants.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"
