// The drivers of the two converters. Pending entries are taken from the back, so the
// entries that one step queued run last-queued first, each with everything it queues in
// turn, before anything queued earlier.
#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace detail {

namespace {

// One block per thread. The state itself is trivially destructible, so it stays usable
// until the thread is gone: a host's thread-local object destroyed after the reaper may
// still convert, and then finds no spare and keeps none.
struct SpareWorkBlock {
  void* block;
  std::size_t bytes;
  bool reaped;
};
thread_local SpareWorkBlock spare{nullptr, 0, false};

// Frees the thread's spare when the thread ends and marks it gone.
struct SpareWorkBlockReaper {
  SpareWorkBlockReaper() = default;
  SpareWorkBlockReaper(const SpareWorkBlockReaper&) = delete;
  SpareWorkBlockReaper& operator=(const SpareWorkBlockReaper&) = delete;
  ~SpareWorkBlockReaper() {
    ::operator delete(spare.block);
    spare = SpareWorkBlock{nullptr, 0, true};
  }
};

// Registers the reaper on the thread's first kept block: the one thread-exit destructor of
// the libraries, which frees what the thread kept and leaves nothing behind.
void ArmSpareWorkBlockReaper() {
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wexit-time-destructors"
#endif
  static thread_local SpareWorkBlockReaper reaper;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  static_cast<void>(reaper);
}

}  // namespace

// Blocks come from the plain operator new, whose alignment suits every entry type.
void* TakeSpareWorkBlock(std::size_t& bytes, std::size_t alignment) {
  if (spare.block == nullptr || spare.bytes < bytes ||
      alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    return nullptr;
  }
  void* const block = spare.block;
  bytes = spare.bytes;
  spare.block = nullptr;
  spare.bytes = 0;
  return block;
}

bool KeepSpareWorkBlock(void* block, std::size_t bytes, std::size_t alignment) {
  if (spare.reaped || bytes <= spare.bytes || alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    return false;
  }
  ArmSpareWorkBlockReaper();
  ::operator delete(spare.block);
  spare.block = block;
  spare.bytes = bytes;
  return true;
}

}  // namespace detail

namespace {

// Entries to native objects are plain words: the last one is copied out and removed.
void RunPending(NativeToValueAdapter::WorkContainer& container, std::list<BaseMessage>& messages) {
  while (!container.IsEmpty()) {
    const NativeToValueAdapter::Entry entry = container.TakeLast();
    entry.Run(container, messages);
  }
}

// An entry that borrows its source is run from copies of its words, after its removal; one
// that shares its source is run from a copy of the value that the stack keeps until the
// call ends, since the entries that its step queues borrow it.
void RunPending(ValueToNativeAdapter::WorkStack& stack, std::list<BaseMessage>& messages) {
  auto& entries = stack.entries;
  while (!entries.empty()) {
    ValueToNativeAdapter::Entry& last = entries.back();
    const DataValuePtr* const slot = last.source.slot();
    if (slot != nullptr) {
      const ValueToNativeAdapter::AdaptFunction adapt = last.adaptFunction;
      const NativePtr destination = last.destination;
      entries.pop_back();
      adapt(*slot, destination, stack, messages);
    } else {
      const ValueToNativeAdapter::Entry entry = stack.TakeLast();
      stack.kept.push_front(entry.source.get());
      entry.adaptFunction(stack.kept.front(), entry.destination, stack, messages);
    }
  }
}

}  // namespace

bool NativeToValueAdapter::Adapt(const NativeConstPtr& source, const AdaptFunction& root,
                                 DataValuePtr* const& destination, std::list<BaseMessage>& messages,
                                 const L10n::RequestLocalizer& /*localizer*/) {
  const std::size_t messageCount = messages.size();
  WorkContainer deque(root);
  root(source, destination, deque, messages);
  RunPending(deque, messages);
  return !deque.stopped() && messages.size() == messageCount;
}

bool ValueToNativeAdapter::Adapt(const DataValuePtr& value, const AdaptFunction& root,
                                 const NativePtr& destination, std::list<BaseMessage>& messages) {
  const std::size_t messageCount = messages.size();
  WorkStack stack;
  root(value, destination, stack, messages);
  RunPending(stack, messages);
  return !stack.stopped && messages.size() == messageCount;
}

}  // namespace Data
}  // namespace Kestro
