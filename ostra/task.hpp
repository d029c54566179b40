// The task types package "com.tarnwick.ostra.task": task status, the annotation
// enumerations, progress, common info and task info.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/definitions.hpp"
#include "ostra/types/union_case.hpp"
#include "ostra/types/validators.hpp"

#include "ostra/types/task/annotations.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
