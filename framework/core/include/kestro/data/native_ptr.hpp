// Untyped, non-owning pointers to native objects: the sources and destinations of the
// converters' work entries.
//
// A work entry carries the adapt function that is made for one native type together with
// the object it works on, so the pointer itself needs no type: the adapt function casts it
// back to the type it was made for. Neither class owns what it designates; the object must
// outlive every entry that points at it.
#pragma once

namespace Kestro {

class NativeConstPtr {
 public:
  NativeConstPtr() = default;
  template <class T>
  explicit NativeConstPtr(const T* object) : object_(object) {}

  // Only valid with the type the pointer was made from.
  template <class T>
  const T* As() const {
    return static_cast<const T*>(object_);
  }
  const void* get() const { return object_; }

 private:
  const void* object_ = nullptr;
};

class NativePtr {
 public:
  NativePtr() = default;
  template <class T>
  explicit NativePtr(T* object) : object_(object) {}

  // Only valid with the type the pointer was made from.
  template <class T>
  T* As() const {
    return static_cast<T*>(object_);
  }
  void* get() const { return object_; }

 private:
  void* object_ = nullptr;
};

}  // namespace Kestro
