// The drivers of the two converters. Pending entries are taken from the back, so the
// entries that one step queued run last-queued first, each with everything it queues in
// turn, before anything queued earlier.
#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace detail {

namespace {

// One block per thread, freed when the thread ends.
struct SpareWorkBlock {
  SpareWorkBlock() = default;
  SpareWorkBlock(const SpareWorkBlock&) = delete;
  SpareWorkBlock& operator=(const SpareWorkBlock&) = delete;
  ~SpareWorkBlock() { ::operator delete(block); }
  void* block = nullptr;
  std::size_t bytes = 0;
};

SpareWorkBlock& ThreadSpare() {
  static thread_local SpareWorkBlock spare;
  return spare;
}

}  // namespace

// Blocks come from the plain operator new, whose alignment suits every entry type.
void* TakeSpareWorkBlock(std::size_t& bytes, std::size_t alignment) {
  SpareWorkBlock& spare = ThreadSpare();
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
  SpareWorkBlock& spare = ThreadSpare();
  if (bytes <= spare.bytes || alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return false;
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
