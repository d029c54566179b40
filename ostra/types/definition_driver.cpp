// The driver of the definition adapter: the one part of the engine that belongs to the
// bindings rather than to the core.
#include <kestro/data/definition_adapter.hpp>

namespace Kestro {
namespace Data {

void NativeToDefinitionAdapter::Adapt(const AdaptFunction& fn,
                                      std::shared_ptr<const DataDefinition>* const& target,
                                      const std::list<BaseMessage>& messages) {
  // The container, with its recursion table and every pending entry, lives for this call
  // only, also when a framework call throws.
  WorkContainer container(fn);
  const SrcType source;
  container.run(source, target, messages);
}

}  // namespace Data
}  // namespace Kestro
