#include <kestro/data/definition.hpp>

#include <memory>
#include <string>

namespace Kestro {
namespace Data {

namespace detail {
namespace {

std::string ElementText(const DataDefinitionPtr& element) {
  return element ? element->ToString() : std::string("null");
}

}  // namespace
}  // namespace detail

DataDefinition::~DataDefinition() = default;

// Each call makes a new definition: callers may hold and compare them by identity.
template <>
DataDefinitionPtr DataDefinition::Create<Void>() {
  return std::make_shared<const PrimitiveDefinition>(kVoidKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<std::string>() {
  return std::make_shared<const PrimitiveDefinition>(kStringKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<std::int64_t>() {
  return std::make_shared<const PrimitiveDefinition>(kIntegerKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<bool>() {
  return std::make_shared<const PrimitiveDefinition>(kBooleanKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<DateTime>() {
  return std::make_shared<const PrimitiveDefinition>(kDateTimeKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<SecretString>() {
  return std::make_shared<const PrimitiveDefinition>(kSecretKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<DynamicError>() {
  return std::make_shared<const PrimitiveDefinition>(kDynamicErrorDefinitionKind);
}
template <>
DataDefinitionPtr DataDefinition::Create<Opaque>() {
  return std::make_shared<const PrimitiveDefinition>(kOpaqueDefinitionKind);
}

std::string PrimitiveDefinition::ToString() const {
  switch (kind_) {
    case kVoidKind:
      return "void";
    case kBooleanKind:
      return "boolean";
    case kIntegerKind:
      return "long";
    case kDoubleKind:
      return "double";
    case kStringKind:
      return "string";
    case kBinaryKind:
      return "binary";
    case kSecretKind:
      return "secret";
    case kDateTimeKind:
      return "date_time";
    case kOpaqueDefinitionKind:
      return "opaque";
    case kDynamicErrorDefinitionKind:
      return "dynamic_error";
    default:
      return "primitive(" + std::to_string(kind_) + ")";
  }
}

std::shared_ptr<StructDefinition> StructDefinition::GetInstance(const std::string& name,
                                                                const Fields& fields) {
  return std::make_shared<StructDefinition>(name, fields);
}

std::string StructDefinition::ToString() const {
  std::string out = "struct " + name_ + "{";
  bool first = true;
  for (const auto& field : fields_) {
    if (!first) out += ", ";
    first = false;
    out += field.first;
    out += ": ";
    out += detail::ElementText(field.second);
  }
  out += "}";
  return out;
}

std::shared_ptr<StructRefDefinition> StructRefDefinition::GetInstance(const std::string& name) {
  return std::make_shared<StructRefDefinition>(name);
}

// The name only: a reference usually closes a cycle, and following it would not end.
std::string StructRefDefinition::ToString() const { return "ref " + name_; }

std::shared_ptr<ListDefinition> ListDefinition::GetInstance(const DataDefinitionPtr& element) {
  return std::make_shared<ListDefinition>(element);
}

std::string ListDefinition::ToString() const {
  return "list<" + detail::ElementText(element_) + ">";
}

std::shared_ptr<OptionalDefinition> OptionalDefinition::GetInstance(
    const DataDefinitionPtr& element) {
  return std::make_shared<OptionalDefinition>(element);
}

std::string OptionalDefinition::ToString() const {
  return "optional<" + detail::ElementText(element_) + ">";
}

std::shared_ptr<UnionCaseDefinition> UnionCaseDefinition::GetInstance(
    const DataDefinitionPtr& element, const std::string& tagField, const CaseTest& caseTest) {
  return std::make_shared<UnionCaseDefinition>(element, tagField, caseTest);
}

std::string UnionCaseDefinition::ToString() const {
  return "union-case(tag " + tagField_ + ")<" + detail::ElementText(element_) + ">";
}

}  // namespace Data
}  // namespace Kestro
