// The non-recursive release of trees of shared nodes, data values and data definitions,
// which allocates nothing and so cannot fail.
#pragma once

#include <memory>
#include <utility>

namespace Kestro {
namespace Data {
namespace detail {

// Releases the children of a node that is being destroyed one at a time, so that no
// destructor runs inside another however deep the tree is.
//
// A node hands its children over only from its own destructor. That runs after the last
// owner let go, and the reference count's decrement to zero orders every other thread's
// use of the node before it, so the node is this thread's alone. A child that has no
// children of its own, or that other owners still hold, is released at once: that runs
// no destructor with children to release, or, when another owner lets go at the same
// moment, one that hands its children to this list in turn. A child with children that
// nobody else holds joins the thread's pending list, linked through a slot of its own
// (Node::ReleaseLink), so the list needs no memory. The outermost destructor on a thread
// empties the list, one node at a time; each adds its children as it dies.
template <class Node>
class ReleaseList {
 public:
  using Ptr = std::shared_ptr<const Node>;

  // From a dying node's destructor: give() hands each child over with Give.
  template <class GiveChildren>
  static void Release(GiveChildren give) noexcept {
    Ptr*& head = Head();
    if (head != nullptr) {
      give();
      return;
    }
    Ptr pending;
    head = &pending;
    give();
    while (pending) {
      Ptr node = std::move(pending);
      pending = std::move(*node->ReleaseLink());
      node.reset();
    }
    head = nullptr;
  }

  // Takes child over, leaving it empty; only while a Release runs on this thread.
  static void Give(Ptr& child) noexcept {
    if (!child) return;
    Ptr* const link = child.use_count() == 1 ? child->ReleaseLink() : nullptr;
    if (link == nullptr) {
      child.reset();
      return;
    }
    Ptr& head = *Head();
    *link = std::move(head);
    head = std::move(child);
  }

 private:
  // A plain pointer: nothing to destroy at thread exit, and a release that runs after
  // the thread's other thread-local objects are gone still finds it.
  static Ptr*& Head() noexcept {
    static thread_local Ptr* head = nullptr;
    return head;
  }
};

}  // namespace detail
}  // namespace Data
}  // namespace Kestro
