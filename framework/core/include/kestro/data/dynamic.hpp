// Framework value types that carry a data value as it is: the error of a task
// (DynamicError) and the result of a task (Opaque).
#pragma once

#include <memory>
#include <utility>

#include <kestro/core_export.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Data {

namespace detail {

// One shared data value, the void value after default construction. Copies share the
// value; moves take it over and leave the source empty, and an empty one cannot be sent.
class KESTRO_CORE_EXPORT HeldDataValue {
 public:
  HeldDataValue();
  explicit HeldDataValue(const DataValuePtr& value) : value_(value) {}
  HeldDataValue(const HeldDataValue&) = default;
  HeldDataValue(HeldDataValue&& other) noexcept : value_(std::move(other.value_)) {}
  HeldDataValue& operator=(const HeldDataValue&) = default;
  HeldDataValue& operator=(HeldDataValue&& other) noexcept {
    value_ = std::move(other.value_);
    return *this;
  }
  virtual ~HeldDataValue();

  const DataValuePtr& value() const { return value_; }
  void value(const DataValuePtr& value) { value_ = value; }

 private:
  DataValuePtr value_;
};

}  // namespace detail

class KESTRO_CORE_EXPORT DynamicError final : public detail::HeldDataValue {
 public:
  using HeldDataValue::HeldDataValue;
};

class KESTRO_CORE_EXPORT Opaque final : public detail::HeldDataValue {
 public:
  using HeldDataValue::HeldDataValue;
};

}  // namespace Data
}  // namespace Kestro
