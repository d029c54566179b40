// Optional shared pointer of the optional structure-valued fields of bound structures.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Kestro {

// A null pointer means unset. There is deliberately no move constructor: moving an
// OptionalPtr copies it and the source keeps its pointer, while move assignment takes
// the pointer over and leaves the source null. Bound structures rely on both.
template <class T>
class OptionalPtr {
 public:
  OptionalPtr() = default;
  OptionalPtr(std::nullptr_t) {}                             // NOLINT: implicit like a pointer
  OptionalPtr(const std::shared_ptr<T>& ptr) : ptr_(ptr) {}  // NOLINT: implicit like a pointer
  OptionalPtr(const OptionalPtr&) = default;
  OptionalPtr& operator=(const OptionalPtr&) = default;
  OptionalPtr& operator=(OptionalPtr&& other) noexcept {
    ptr_ = std::move(other.ptr_);
    return *this;
  }
  ~OptionalPtr() = default;

  const std::shared_ptr<T>& get() const { return ptr_; }
  bool isSet() const { return ptr_ != nullptr; }
  explicit operator bool() const { return ptr_ != nullptr; }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }

 private:
  std::shared_ptr<T> ptr_;
};

}  // namespace Kestro
