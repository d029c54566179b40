// Constants of the tasks service.
#pragma once

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

struct OSTRA_EXPORT Constants {
  // The resource type of a task identifier, "com.tarnwick.ostra.task". For hosts; the
  // library's own operations do not read it.
  static const char* const RESOURCE_TYPE;

  Constants() = default;
  Constants(const Constants&) = default;
  // There is nothing to assign.
  Constants& operator=(const Constants& other);
  Constants& operator=(Constants&& other) noexcept;
};

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
