#include "ostra/types/tasks/constants.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

const char* const Constants::RESOURCE_TYPE = "com.tarnwick.ostra.task";

Constants& Constants::operator=(const Constants&) { return *this; }
Constants& Constants::operator=(Constants&&) noexcept { return *this; }

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
