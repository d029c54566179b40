// The drivers of the two converters. Pending entries are taken from the back, so the
// entries that one step queued run last-queued first, each with everything it queues in
// turn, before anything queued earlier.
#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace {

template <class Container>
void RunPending(Container& container, std::list<BaseMessage>& messages) {
  while (!container.IsEmpty()) {
    const auto entry = container.TakeLast();
    entry.Run(container, messages);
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
