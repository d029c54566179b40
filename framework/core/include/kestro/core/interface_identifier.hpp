// The identifier that names a service.
#pragma once

#include <string>

namespace Kestro {
namespace Core {

// A service identifier such as "com.tarnwick.ostra.tasks". Made anew for each use, held
// through a std::shared_ptr and passed on as a shared pointer to const. Immutable, so
// one object may be read from any number of threads.
class InterfaceIdentifier {
 public:
  explicit InterfaceIdentifier(const std::string& name) : name_(name) {}

  const std::string& name() const { return name_; }

  friend bool operator==(const InterfaceIdentifier& a, const InterfaceIdentifier& b) {
    return a.name_ == b.name_;
  }
  friend bool operator!=(const InterfaceIdentifier& a, const InterfaceIdentifier& b) {
    return !(a == b);
  }

 private:
  std::string name_;
};

}  // namespace Core
}  // namespace Kestro
