// The task types package "com.tarnwick.ostra.task": task status, the annotation
// enumerations, progress, common info and task info.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "conversion/bound_types_conversion.hpp"
#include "types/definitions.hpp"
#include "types/union_case.hpp"
#include "types/validators.hpp"

#include "types/task/annotations.hpp"
#include "types/task/common_info.hpp"
#include "types/task/info.hpp"
#include "types/task/progress.hpp"
#include "types/task/status.hpp"
