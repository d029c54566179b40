// The non-recursive release of trees of shared nodes: data values and data definitions.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Kestro {
namespace Data {
namespace detail {

// Releases the children of a node that is being destroyed one at a time, so that no
// destructor runs inside another however deep the tree is.
//
// A node hands its children over only from its own destructor. That runs after the last
// owner let go, and the reference count's decrement to zero orders every other thread's
// use of the node before it, so the node is this thread's alone. The children are then
// released like any shared pointer; when one was the last reference, its destructor runs
// here, inside the outermost one, and adds its own children to the same per-thread list
// instead of releasing them. The outermost destructor on a thread empties the list.
template <class Node>
class ReleaseList {
 public:
  using Pending = std::vector<std::shared_ptr<const Node>>;

  // take(Pending&) moves the dying node's children to the back of the list.
  template <class Take>
  static void Release(Take take) noexcept {
    Pending*& current = Current();
    if (current != nullptr) {
      take(*current);
      return;
    }
    Pending pending;
    take(pending);
    if (pending.empty()) return;
    current = &pending;
    while (!pending.empty()) {
      std::shared_ptr<const Node> node = std::move(pending.back());
      pending.pop_back();
      node.reset();
    }
    current = nullptr;
  }

 private:
  // A plain pointer: nothing to destroy at thread exit, and a release that runs after
  // the thread's other thread-local objects are gone still finds it.
  static Pending*& Current() noexcept {
    static thread_local Pending* current = nullptr;
    return current;
  }
};

}  // namespace detail
}  // namespace Data
}  // namespace Kestro
