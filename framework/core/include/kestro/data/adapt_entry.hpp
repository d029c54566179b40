// The work entries shared by the converters and the definition adapter, and the work
// containers of the converters (the definition adapter's is in definition_adapter.hpp).
//
// A conversion never recurses: the adapt function of a type handles one level and queues
// one entry {source, adapt function, destination} per part that is still to be done; a
// driver runs entries until the container is empty. The containers here only keep those
// entries. Rules every adapt function relies on:
//   - Push appends at the back; no converter ever pushes at the front.
//   - Drop empties the sequence (entries destroyed one by one from the back, storage
//     given up) and sets `stopped`, also when nothing was pending, so that a driver can tell
//     a stopped conversion from a finished one even when the step that stopped it wrote no
//     message. Drop is the only way an adapt function removes entries.
//   - The driver takes the last entry out before running it, so the running function may
//     push and may drop freely.
//   - A destination stays at a fixed address until its entry has run or been dropped.
#pragma once

#include <cstddef>
#include <forward_list>
#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <kestro/core_export.hpp>

#if defined(__GNUC__) || defined(__clang__)
#define KESTRO_DATA_ALWAYS_INLINE inline __attribute__((always_inline))
#define KESTRO_DATA_NOINLINE __attribute__((noinline))
#else
#define KESTRO_DATA_ALWAYS_INLINE inline
#define KESTRO_DATA_NOINLINE
#endif

namespace Kestro {
namespace Data {

namespace detail {

// The calling thread's spare block for the work sequences: Take hands it over when it
// holds at least bytes (setting bytes to its size), else returns null; Keep stores block
// (made by operator new) as the spare when it is larger than the one kept, freeing the
// smaller one, and returns false when it keeps nothing (the caller frees block then).
// The spare is freed when the thread ends; a conversion that runs later on that thread
// (from a host's thread-local destructor) finds none and keeps none.
KESTRO_CORE_EXPORT void* TakeSpareWorkBlock(std::size_t& bytes, std::size_t alignment);
KESTRO_CORE_EXPORT bool KeepSpareWorkBlock(void* block, std::size_t bytes, std::size_t alignment);

// The pending entries of one driver call: a stack of entries in one contiguous block, the
// first few inside the sequence itself (a driver keeps it in its frame, so a small
// conversion and a nested one allocate nothing). A larger block is taken from, and given
// back to, a spare that each thread keeps for the next call, so that a thread that converts
// again and again stops allocating for its work lists.
template <class Entry, std::size_t InlineCount = 32>
class WorkSequence {
 public:
  WorkSequence() = default;
  WorkSequence(const WorkSequence&) = delete;
  WorkSequence& operator=(const WorkSequence&) = delete;
  ~WorkSequence() { ReleaseStorage(); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  Entry& back() { return data_[size_ - 1]; }
  const Entry& back() const { return data_[size_ - 1]; }
  Entry& front() { return data_[0]; }
  const Entry& front() const { return data_[0]; }
  Entry* begin() { return data_; }
  Entry* end() { return data_ + size_; }

  // Inlined into every adapt function: a push is a handful of stores.
  template <class... Args>
  KESTRO_DATA_ALWAYS_INLINE void emplace_back(Args&&... args) {
    if (size_ == capacity_) Grow();
    ::new (static_cast<void*>(data_ + size_)) Entry(std::forward<Args>(args)...);
    ++size_;
  }
  void push_back(Entry&& entry) { emplace_back(std::move(entry)); }
  void push_back(const Entry& entry) { emplace_back(entry); }
  void pop_back() { data_[--size_].~Entry(); }
  // Moves the last entry out and removes it.
  Entry TakeBack() {
    Entry last(std::move(data_[size_ - 1]));
    pop_back();
    return last;
  }
  // Destroys the entries from the back.
  void clear() {
    while (size_ != 0) pop_back();
  }
  // Empties the sequence and gives its block up (to the thread's spare, or freed).
  void ReleaseStorage() {
    clear();
    if (data_ != InlineData()) {
      GiveBack(data_, capacity_);
      data_ = InlineData();
      capacity_ = InlineCount;
    }
  }

 private:
  // Blocks above this many entries are freed rather than kept for the next call.
  static constexpr std::size_t kSpareLimit = std::size_t{1} << 17;

  Entry* InlineData() { return reinterpret_cast<Entry*>(&inline_); }

  static void GiveBack(Entry* block, std::size_t capacity) {
    if (capacity > kSpareLimit ||
        !KeepSpareWorkBlock(block, capacity * sizeof(Entry), alignof(Entry))) {
      ::operator delete(block);
    }
  }

  KESTRO_DATA_NOINLINE void Grow() {
    const std::size_t wanted = capacity_ * 2;
    std::size_t bytes = wanted * sizeof(Entry);
    Entry* block = static_cast<Entry*>(TakeSpareWorkBlock(bytes, alignof(Entry)));
    if (block == nullptr) {
      block = static_cast<Entry*>(::operator new(bytes));
      bytes = wanted * sizeof(Entry);
    }
    const std::size_t capacity = bytes / sizeof(Entry);
    for (std::size_t i = 0; i < size_; ++i) {
      ::new (static_cast<void*>(block + i)) Entry(std::move(data_[i]));
      data_[i].~Entry();
    }
    if (data_ != InlineData()) GiveBack(data_, capacity_);
    data_ = block;
    capacity_ = capacity;
  }

  typename std::aligned_storage<sizeof(Entry) * InlineCount, alignof(Entry)>::type inline_;
  Entry* data_ = InlineData();
  std::size_t size_ = 0;
  std::size_t capacity_ = InlineCount;
};

// How an entry keeps its source: as given, unless a converter says otherwise.
template <class Src>
struct EntrySourceStorage {
  using type = Src;
};

// Selects the constructor of an entry that borrows its source.
struct BorrowSource {};

}  // namespace detail

// One pending step. Container is the template of the converter's work container; the
// entry's own container type is Container<BasicAdaptEntry, std::allocator<...>>.
// Copying an entry copies all three members (a value-to-native entry built from a value
// thereby shares it; one that borrows a slot of the received tree copies the borrow).
template <class Src, class Dst, class Messages, template <class, class> class Container>
struct BasicAdaptEntry {
  using Source = Src;
  using Destination = Dst;
  using MessageList = Messages;
  using ContainerType = Container<BasicAdaptEntry, std::allocator<BasicAdaptEntry>>;
  using AdaptFunction = void (*)(const Src&, const Dst&, ContainerType&, Messages&);
  using SourceStorage = typename detail::EntrySourceStorage<Src>::type;

  BasicAdaptEntry(const Src& theSource, AdaptFunction theAdaptFunction, const Dst& theDestination)
      : source(theSource), adaptFunction(theAdaptFunction), destination(theDestination) {}
  BasicAdaptEntry(Src&& theSource, AdaptFunction theAdaptFunction, const Dst& theDestination)
      : source(std::move(theSource)),
        adaptFunction(theAdaptFunction),
        destination(theDestination) {}
  // The entry refers to theSource, which must stay where it is until the entry has run.
  BasicAdaptEntry(detail::BorrowSource, const Src& theSource, AdaptFunction theAdaptFunction,
                  const Dst& theDestination)
      : source(SourceStorage::Borrow(theSource)),
        adaptFunction(theAdaptFunction),
        destination(theDestination) {}

  void Run(ContainerType& container, Messages& messages) const {
    adaptFunction(source, destination, container, messages);
  }

  SourceStorage source;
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

  void Push(Entry&& entry) { entries_.push_back(std::move(entry)); }
  void Push(const Entry& entry) { entries_.push_back(entry); }
  template <class... Args>
  KESTRO_DATA_ALWAYS_INLINE void Emplace(Args&&... args) {
    entries_.emplace_back(std::forward<Args>(args)...);
  }
  void Drop() {
    entries_.ReleaseStorage();
    stopped_ = true;
  }
  bool IsEmpty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  Entry TakeLast() { return entries_.TakeBack(); }
  // True once Drop has run.
  bool stopped() const { return stopped_; }
  const AdaptFunction& rootAdaptFunction() const { return rootAdaptFunction_; }

 private:
  detail::WorkSequence<Entry> entries_;
  std::map<const void*, const void*> map_;
  AdaptFunction rootAdaptFunction_;
  bool stopped_ = false;
};

namespace V2N_internal {

// The value-to-native work stack. `map` is reserved for the framework's own bookkeeping;
// no adapt function reads or writes it. `stopped` is set by Drop.
template <class Entry, class Alloc>
struct StackMapCnt {
  StackMapCnt() = default;
  StackMapCnt(const StackMapCnt&) = delete;
  StackMapCnt& operator=(const StackMapCnt&) = delete;

  void Push(Entry&& entry) { entries.push_back(std::move(entry)); }
  void Push(const Entry& entry) { entries.push_back(entry); }
  template <class... Args>
  KESTRO_DATA_ALWAYS_INLINE void Emplace(Args&&... args) {
    entries.emplace_back(std::forward<Args>(args)...);
  }
  void Drop() {
    entries.ReleaseStorage();
    stopped = true;
  }
  bool IsEmpty() const { return entries.empty(); }
  std::size_t size() const { return entries.size(); }
  Entry TakeLast() { return entries.TakeBack(); }

  // Shared sources of entries that have run, kept until the driver call ends so that the
  // entries their steps queued may borrow them like slots of the received tree. Declared
  // first, destroyed last.
  std::forward_list<typename Entry::Source> kept;
  detail::WorkSequence<Entry> entries;
  std::map<const void*, const void*> map;
  bool stopped = false;
};

}  // namespace V2N_internal

}  // namespace Data
}  // namespace Kestro
