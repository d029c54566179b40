// Conversion of the framework's generic operation input, the input of operations that
// take no parameters.
#include <kestro/data/type_info.hpp>

#include <kestro/data/native_to_value.hpp>
#include <kestro/data/value_to_native.hpp>

namespace Kestro {
namespace Data {

namespace {

void OperationInputToValue(const NativeConstPtr& /*source*/, DataValuePtr* const& destination,
                           NativeToValueAdapter::WorkContainer& /*deque*/,
                           std::list<BaseMessage>& /*messages*/) {
  *destination = StructValue::GetInstance(TypeInfo<OperationInput>::name());
}

// Fields of other kinds and unset optionals are passed over: only a set optional field
// carries an argument that an operation without parameters cannot take.
void ValueToOperationInput(const DataValuePtr& value, const NativePtr& target,
                           ValueToNativeAdapter::WorkStack& stack,
                           std::list<BaseMessage>& messages) {
  OperationInput& input = *target.As<OperationInput>();
  const std::shared_ptr<const CompoundValue> compound =
      ValueToNativeAdapter::CastValue<CompoundValue>(value);
  if (!compound) {
    input.flag = 0;
    messages.push_back(CoreMessage("kestro.data.operation.input.invalid.type",
                                   static_cast<int>(detail::KindOf(value))));
    stack.Drop();
    return;
  }
  bool unexpected = false;
  for (const auto& field : compound->fields()) {
    const std::shared_ptr<const OptionalValue> optional =
        ValueToNativeAdapter::CastValue<OptionalValue>(field.second);
    if (!optional || !optional->isSet()) continue;
    messages.push_back(CoreMessage("kestro.data.operation.input.unexpected.field", field.first));
    unexpected = true;
  }
  if (unexpected) {
    input.flag = 0;
    stack.Drop();
  }
}

}  // namespace

NativeToValueAdapter::AdaptFunction NativeToValueAdapter::AdaptMethod<OperationInput>::Get(
    const OperationInput* /*selector*/) {
  return &OperationInputToValue;
}

ValueToNativeAdapter::AdaptFunction ValueToNativeAdapter::AdaptMethod<OperationInput>::Get(
    const OperationInput* /*selector*/) {
  return &ValueToOperationInput;
}

}  // namespace Data
}  // namespace Kestro
