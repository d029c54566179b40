#include "kestro/core/api_provider.hpp"

#include "kestro/core/api_result_cb.hpp"

namespace Kestro {
namespace Core {

// Out of line so that the virtual table and the type information live in the core.
AsyncApiResultCb::~AsyncApiResultCb() = default;
AsyncApiProvider::~AsyncApiProvider() = default;

}  // namespace Core
}  // namespace Kestro
