/*
 * Defines what the descriptors of the session and tasks operations answer: the operation's name
 * and the definition trees of its input, output and errors. The trees come from the adapter,
 * mostly through BuildOf, which picks the adapt function for a type and passes it to Build.
 * Nothing is cached, so a caller that needs a tree repeatedly should keep the pointer it gets.
 */
#include "ostra/types/method_descriptors.hpp"

#include <map>

#include <kestro/basic_types.hpp>
#include <kestro/std/definitions.hpp>
#include <kestro/std/types.hpp>

#include <kestro/data/definition_adapter.hpp>
#include <kestro/messages/message.hpp>
#include "ostra/types/definitions.hpp"
#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/info.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {

namespace {

using ::Kestro::Data::DataDefinition;
using ::Kestro::Data::NativeToDefinitionAdapter;
using Definition = std::shared_ptr<const DataDefinition>;
using DefinitionList = std::list<Definition>;
namespace Errors = ::Com::Tarnwick::Kestro::Std::Errors;

// One definition tree, built with a message list that nobody reads.
Definition Build(const NativeToDefinitionAdapter::AdaptFunction& fn) {
  Definition result;
  const std::list<::Kestro::BaseMessage> messages;
  // This form takes the adapt function as an argument, so it serves both the functions found
  // through AdaptMethod and one that a descriptor names itself.
  NativeToDefinitionAdapter::Adapt(fn, &result, messages);
  return result;
}

template <class T>
Definition BuildOf() {
  return Build(NativeToDefinitionAdapter::AdaptMethod<T>::Get());
}

// The definitions of the listed error structures, in the order given.
template <class... E>
DefinitionList ErrorDefinitions() {
  // The fold over the comma operator runs from left to right, so the list keeps the order of the
  // template arguments: <Unauthenticated, ServiceUnavailable> puts the unauthenticated structure
  // first. Each error is built in an adapter run of its own.
  DefinitionList result;
  (result.push_back(BuildOf<E>()), ...);
  return result;
}

}  // namespace

namespace SessionSvc {

std::string CreateMethod::methodName() { return "create"; }
Definition CreateMethod::inputDef() { return BuildOf<::Kestro::OperationInput>(); }
Definition CreateMethod::outputDef() {
  // Names the primitive adapt function directly instead of looking it up through AdaptMethod.
  return Build(&NativeToDefinitionAdapter::AdaptPrimitive<::Kestro::SecretString>);
}
DefinitionList CreateMethod::errorDefs() {
  return ErrorDefinitions<Errors::Unauthenticated, Errors::ServiceUnavailable>();
}
// The copy constructor is defaulted but assignment has a body of its own, so a data member added
// to the class would be copied by the constructor and not by assignment.
CreateMethod& CreateMethod::operator=(const CreateMethod&) { return *this; }
CreateMethod& CreateMethod::operator=(CreateMethod&&) noexcept { return *this; }

std::string DeleteMethod::methodName() { return "delete"; }
Definition DeleteMethod::inputDef() { return BuildOf<::Kestro::OperationInput>(); }
Definition DeleteMethod::outputDef() {
  Definition result;
  // An operation without output still has a definition, the one whose text is "void", and not a
  // null pointer.
  NativeToDefinitionAdapter::Adapt<::Kestro::Void>(&result);
  return result;
}
DefinitionList DeleteMethod::errorDefs() {
  return ErrorDefinitions<Errors::Unauthenticated, Errors::ServiceUnavailable>();
}
DeleteMethod& DeleteMethod::operator=(const DeleteMethod&) { return *this; }
DeleteMethod& DeleteMethod::operator=(DeleteMethod&&) noexcept { return *this; }

std::string GetMethod::methodName() { return "get"; }
Definition GetMethod::inputDef() { return BuildOf<::Kestro::OperationInput>(); }
// Info is here the session information of the enclosing namespace, not Task::Info.
Definition GetMethod::outputDef() { return BuildOf<Info>(); }
DefinitionList GetMethod::errorDefs() {
  return ErrorDefinitions<Errors::Unauthenticated, Errors::ServiceUnavailable>();
}
GetMethod& GetMethod::operator=(const GetMethod&) { return *this; }
GetMethod& GetMethod::operator=(GetMethod&&) noexcept { return *this; }

}  // namespace SessionSvc

namespace TasksSvc {

std::string GetMethod::methodName() { return "get"; }
// Input is the record nested in the descriptor, whose fields are the operation's parameters. The
// session operations have none and use the generic OperationInput.
Definition GetMethod::inputDef() { return BuildOf<Input>(); }
Definition GetMethod::outputDef() { return BuildOf<Task::Info>(); }
DefinitionList GetMethod::errorDefs() {
  return ErrorDefinitions<Errors::Error, Errors::NotFound, Errors::ResourceInaccessible,
                          Errors::ServiceUnavailable, Errors::Unauthenticated,
                          Errors::Unauthorized>();
}

std::string ListMethod::methodName() { return "list"; }
Definition ListMethod::inputDef() { return BuildOf<Input>(); }
Definition ListMethod::outputDef() {
  // The map becomes a list of "map-entry" structures, each holding the task's key and its info.
  return BuildOf<std::map<std::string, std::shared_ptr<const Task::Info>>>();
}
DefinitionList ListMethod::errorDefs() {
  return ErrorDefinitions<Errors::InvalidArgument, Errors::ResourceInaccessible,
                          Errors::ServiceUnavailable, Errors::Unauthenticated,
                          Errors::Unauthorized>();
}

std::string CancelMethod::methodName() { return "cancel"; }
Definition CancelMethod::inputDef() { return BuildOf<Input>(); }
Definition CancelMethod::outputDef() {
  Definition result;
  NativeToDefinitionAdapter::Adapt<::Kestro::Void>(&result);
  return result;
}
DefinitionList CancelMethod::errorDefs() {
  // NotAllowedInCurrentState and Unsupported are listed for this operation alone. The order
  // matters to the descriptor test, which compares the names in sequence.
  return ErrorDefinitions<Errors::Error, Errors::NotAllowedInCurrentState, Errors::NotFound,
                          Errors::ResourceInaccessible, Errors::ServiceUnavailable,
                          Errors::Unauthenticated, Errors::Unauthorized, Errors::Unsupported>();
}

}  // namespace TasksSvc

}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
