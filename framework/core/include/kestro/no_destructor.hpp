// Kestro::detail::NoDestructor<T>, the holder of what the libraries make once and keep for
// the process: the object is built in place on first use and never destroyed.
//
// Hosts' own static objects are built before ours and destroyed after them, and they
// finish their calls, log and convert from their destructors; a function-local static
// with a destructor would be gone by then. Held here, the object outlives every exit-time
// destructor. What it owns is left to the process's end, as the standard error
// categories are.
//
//   const std::string& Name() {
//     static const NoDestructor<std::string> name("com.example");
//     return *name;
//   }
//
// Threads: the initialisation of a function-local static is already guarded; the held
// object is as thread-safe as T.
#pragma once

#include <new>
#include <utility>

namespace Kestro {
namespace detail {

template <class T>
class NoDestructor {
 public:
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  // Trivial: T's destructor never runs, and nothing is registered to run at exit.
  ~NoDestructor() = default;

  const T& operator*() const noexcept { return *get(); }
  T& operator*() noexcept { return *get(); }
  const T* operator->() const noexcept { return get(); }
  T* operator->() noexcept { return get(); }
  const T* get() const noexcept { return std::launder(reinterpret_cast<const T*>(storage_)); }
  T* get() noexcept { return std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace detail
}  // namespace Kestro
