#include <kestro/data/dynamic.hpp>

namespace Kestro {
namespace Data {
namespace detail {

HeldDataValue::HeldDataValue() : value_(VoidValue::GetInstance()) {}

HeldDataValue::~HeldDataValue() = default;

}  // namespace detail
}  // namespace Data
}  // namespace Kestro
