// The standard types' definitions are built directly with the core's factories: this
// library sits below the bindings and cannot call the definition adapter's driver.
#include <kestro/std/definitions.hpp>

#include <list>
#include <memory>
#include <string>

#include <kestro/data/definition.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/type_info.hpp>

namespace Kestro {
namespace Data {

namespace {

namespace Std = Com::Tarnwick::Kestro::Std;
using Definition = std::shared_ptr<const DataDefinition>;

// Shared by the message's own adapt function and by the standard errors, so a message nested in an
// error is described exactly like one on its own. Each call builds a new field map.
Definition LocalizableMessageDefinition() {
  StructDefinition::Fields fields;
  fields["id"] = DataDefinition::Create<std::string>();
  fields["default_message"] = DataDefinition::Create<std::string>();
  fields["args"] = ListDefinition::GetInstance(DataDefinition::Create<std::string>());
  return StructDefinition::GetInstance(TypeInfo<Std::LocalizableMessage>::name(), fields);
}

// The parameter list is the one AdaptFunction demands. Source, container and messages stay unnamed
// because the type alone decides the result, while target is written through without a check and
// so must not be null.
void AdaptDynamicId(const NativeToDefinitionAdapter::SrcType& /*source*/, Definition* const& target,
                    NativeToDefinitionAdapter::WorkContainer& /*container*/,
                    const std::list<BaseMessage>& /*messages*/) {
  StructDefinition::Fields fields;
  fields["type"] = DataDefinition::Create<std::string>();
  fields["id"] = DataDefinition::Create<std::string>();
  *target = StructDefinition::GetInstance(TypeInfo<Std::DynamicID>::name(), fields);
}

void AdaptLocalizableMessage(const NativeToDefinitionAdapter::SrcType& /*source*/,
                             Definition* const& target,
                             NativeToDefinitionAdapter::WorkContainer& /*container*/,
                             const std::list<BaseMessage>& /*messages*/) {
  *target = LocalizableMessageDefinition();
}

// E contributes nothing but its name: for NotFound the structure is called
// "com.tarnwick.kestro.std.errors.not_found" and has the same two fields as every other standard
// error. A field added to one error class alone would therefore not show up in its definition.
template <class E>
void AdaptStandardError(const NativeToDefinitionAdapter::SrcType& /*source*/,
                        Definition* const& target,
                        NativeToDefinitionAdapter::WorkContainer& /*container*/,
                        const std::list<BaseMessage>& /*messages*/) {
  StructDefinition::Fields fields;
  // The native list holds shared pointers, but the element is defined as the plain message
  // structure, with no optional around it.
  fields["messages"] = ListDefinition::GetInstance(LocalizableMessageDefinition());
  // The optional wrapper mirrors the boost::optional member, which keeps an absent value distinct
  // from a present one.
  fields["data"] = OptionalDefinition::GetInstance(DataDefinition::Create<Opaque>());
  *target = StructDefinition::GetInstance(TypeInfo<E>::name(), fields);
}

}  // namespace

// Returns only the function's address; the tree is built when that function runs.
NativeToDefinitionAdapter::AdaptFunction
NativeToDefinitionAdapter::AdaptMethod<Std::DynamicID>::Get() {
  return &AdaptDynamicId;
}

NativeToDefinitionAdapter::AdaptFunction
NativeToDefinitionAdapter::AdaptMethod<Std::LocalizableMessage>::Get() {
  return &AdaptLocalizableMessage;
}

// E has to be a class in Std::Errors with a TypeInfo specialisation, since AdaptStandardError asks
// it for the name.
#define KESTRO_STD_DEFINE_ERROR_GETTER(E)                         \
  NativeToDefinitionAdapter::AdaptFunction                        \
  NativeToDefinitionAdapter::AdaptMethod<Std::Errors::E>::Get() { \
    return &AdaptStandardError<Std::Errors::E>;                   \
  }
// This list has to match the getters declared in the header. One declared there but left out here
// fails at link time, once something uses it.
KESTRO_STD_DEFINE_ERROR_GETTER(Error)
KESTRO_STD_DEFINE_ERROR_GETTER(InvalidArgument)
KESTRO_STD_DEFINE_ERROR_GETTER(NotAllowedInCurrentState)
KESTRO_STD_DEFINE_ERROR_GETTER(NotFound)
KESTRO_STD_DEFINE_ERROR_GETTER(ResourceInaccessible)
KESTRO_STD_DEFINE_ERROR_GETTER(ServiceUnavailable)
KESTRO_STD_DEFINE_ERROR_GETTER(Unauthenticated)
KESTRO_STD_DEFINE_ERROR_GETTER(Unauthorized)
KESTRO_STD_DEFINE_ERROR_GETTER(Unsupported)
#undef KESTRO_STD_DEFINE_ERROR_GETTER

}  // namespace Data
}  // namespace Kestro
