#include "ostra/services/tasks/async_service_interface.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace TasksSvc {

// Out of line so that the virtual table and the type information live in the library.
AsyncServiceInterface::~AsyncServiceInterface() = default;

}  // namespace TasksSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::TasksSvc::AsyncServiceInterface>::name() {
  return "com.tarnwick.ostra.tasks";
}

}  // namespace Data
}  // namespace Kestro
