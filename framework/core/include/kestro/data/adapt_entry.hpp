// The work entries shared by the converters and the definition adapter, and the work
// containers of the converters (the definition adapter's is in definition_adapter.hpp).
//
// A conversion never recurses: the adapt function of a type handles one level and queues
// one entry {source, adapt function, destination} per part that is still to be done; a
// driver runs entries until the container is empty. The containers here only keep those
// entries. Rules every adapt function relies on:
//   - Push appends at the back; no converter ever pushes at the front.
//   - Drop empties the sequence (entries destroyed one by one from the back, storage
//     freed) and sets `stopped`, also when nothing was pending, so that a driver can tell
//     a stopped conversion from a finished one even when the step that stopped it wrote no
//     message. Drop is the only way an adapt function removes entries.
//   - The driver takes the last entry out before running it, so the running function may
//     push and may drop freely.
//   - A destination stays at a fixed address until its entry has run or been dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace Kestro {
namespace Data {

namespace detail {

// Destroys the entries from the back, then swaps the emptied deque with a fresh one so
// that its blocks are returned to the allocator at once.
template <class Sequence>
void DropEntries(Sequence& entries) {
  while (!entries.empty()) entries.pop_back();
  Sequence().swap(entries);
}

}  // namespace detail

// One pending step. Container is the template of the converter's work container; the
// entry's own container type is Container<BasicAdaptEntry, std::allocator<...>>.
// Copying an entry copies all three members (a value-to-native entry thereby shares its
// part of the received tree).
template <class Src, class Dst, class Messages, template <class, class> class Container>
struct BasicAdaptEntry {
  using Source = Src;
  using Destination = Dst;
  using MessageList = Messages;
  using ContainerType = Container<BasicAdaptEntry, std::allocator<BasicAdaptEntry>>;
  using AdaptFunction = void (*)(const Src&, const Dst&, ContainerType&, Messages&);

  BasicAdaptEntry(const Src& theSource, AdaptFunction theAdaptFunction, const Dst& theDestination)
      : source(theSource), adaptFunction(theAdaptFunction), destination(theDestination) {}

  void Run(ContainerType& container, Messages& messages) const {
    adaptFunction(source, destination, container, messages);
  }

  Src source;
  AdaptFunction adaptFunction;
  Dst destination;
};

// The native-to-value work container. `map` is reserved for the framework's own
// bookkeeping; no adapt function reads or writes it.
template <class Entry, class Alloc>
class Deque {
 public:
  using AdaptFunction = typename Entry::AdaptFunction;

  explicit Deque(const AdaptFunction& rootAdaptFunction) : rootAdaptFunction_(rootAdaptFunction) {}
  Deque(const Deque&) = delete;
  Deque& operator=(const Deque&) = delete;

  void Push(Entry&& entry) {
    if (live_ != entries_.end()) {
      *live_ = std::move(entry);
      ++live_;
    } else {
      entries_.push_back(std::move(entry));
      live_ = entries_.end();
    }
  }
  void Push(const Entry& entry) { Push(Entry(entry)); }
  void Drop() {
    detail::DropEntries(entries_);
    live_ = entries_.end();
    stopped_ = true;
  }
  bool IsEmpty() const { return live_ == entries_.begin(); }
  std::size_t size() const { return static_cast<std::size_t>(live_ - entries_.begin()); }
  Entry TakeLast() {
    --live_;
    return std::move(*live_);
  }
  // True once Drop has run.
  bool stopped() const { return stopped_; }
  const AdaptFunction& rootAdaptFunction() const { return rootAdaptFunction_; }

 private:
  std::deque<Entry, Alloc> entries_;
  std::map<const void*, const void*> map_;
  AdaptFunction rootAdaptFunction_;
  bool stopped_ = false;
  typename std::deque<Entry, Alloc>::iterator live_ = entries_.end();
};

namespace V2N_internal {

// The value-to-native work stack. `map` is reserved for the framework's own bookkeeping;
// no adapt function reads or writes it. `stopped` is set by Drop.
template <class Entry, class Alloc>
struct StackMapCnt {
  StackMapCnt() = default;
  StackMapCnt(const StackMapCnt&) = delete;
  StackMapCnt& operator=(const StackMapCnt&) = delete;

  void Push(Entry&& entry) {
    if (live != entries.end()) {
      *live = std::move(entry);
      ++live;
    } else {
      entries.push_back(std::move(entry));
      live = entries.end();
    }
  }
  void Push(const Entry& entry) { Push(Entry(entry)); }
  void Drop() {
    detail::DropEntries(entries);
    live = entries.end();
    stopped = true;
  }
  bool IsEmpty() const { return live == entries.begin(); }
  std::size_t size() const { return static_cast<std::size_t>(live - entries.begin()); }
  Entry TakeLast() {
    --live;
    return std::move(*live);
  }

  std::deque<Entry, Alloc> entries;
  std::map<const void*, const void*> map;
  bool stopped = false;
  typename std::deque<Entry, Alloc>::iterator live = entries.end();
};

}  // namespace V2N_internal

}  // namespace Data
}  // namespace Kestro
