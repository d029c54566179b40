// The definition of the framework's generic operation input: a structure without fields.
#include <list>
#include <memory>

#include <kestro/data/definition.hpp>
#include <kestro/data/type_info.hpp>

#include <kestro/data/definition_adapter.hpp>

namespace Kestro {
namespace Data {

namespace {

void AdaptOperationInput(const NativeToDefinitionAdapter::SrcType& /*source*/,
                         std::shared_ptr<const DataDefinition>* const& target,
                         NativeToDefinitionAdapter::WorkContainer& /*container*/,
                         const std::list<BaseMessage>& /*messages*/) {
  *target =
      StructDefinition::GetInstance(TypeInfo<OperationInput>::name(), StructDefinition::Fields());
}

}  // namespace

NativeToDefinitionAdapter::AdaptFunction
NativeToDefinitionAdapter::AdaptMethod<OperationInput>::Get() {
  return &AdaptOperationInput;
}

}  // namespace Data
}  // namespace Kestro
