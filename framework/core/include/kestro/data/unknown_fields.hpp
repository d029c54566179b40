// The hidden first member of every bound structure: the fields received for the
// structure that it does not declare, kept so that they are sent back unchanged.
#pragma once

#include <memory>

#include <kestro/data/value.hpp>

namespace Kestro {
namespace Data {

struct UnknownFieldsAccess;

// Null means nothing extra was received. Copies share the structure value; moves take it
// over and leave the source null. There is no accessor: the conversions and validators
// reach it through UnknownFieldsAccess.
class UnknownFieldsHolder {
 public:
  UnknownFieldsHolder() = default;

 private:
  friend struct UnknownFieldsAccess;
  std::shared_ptr<StructValue> fields_;
};

// How the framework's conversions and validators reach the hidden member of a bound
// structure; each bound structure names this struct a friend.
struct UnknownFieldsAccess {
  template <class T>
  static std::shared_ptr<StructValue>& Of(T& structure) {
    return structure.unknownFields.fields_;
  }
  template <class T>
  static const std::shared_ptr<StructValue>& Of(const T& structure) {
    return structure.unknownFields.fields_;
  }
};

}  // namespace Data
}  // namespace Kestro
