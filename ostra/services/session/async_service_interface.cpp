#include "ostra/services/session/async_service_interface.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace SessionSvc {

// Out of line so that the virtual table and the type information live in the library.
AsyncServiceInterface::~AsyncServiceInterface() = default;

}  // namespace SessionSvc
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

std::string TypeInfo<Com::Tarnwick::Ostra::SessionSvc::AsyncServiceInterface>::name() {
  return "com.tarnwick.ostra.session";
}

}  // namespace Data
}  // namespace Kestro
