/*
 * Checks the six operation descriptors against one table: names, input and output trees, and
 * errors in their declared order. The descriptors' static functions are stored as pointers, so one
 * loop can call them for every operation. Further tests cover the input fields, the independence
 * of repeated calls, and assignment. The last test concerns the interface identifier, which copies
 * the name it is given.
 */
#include "ostra/types/method_descriptors.hpp"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestro/data/definition.hpp>

#include <kestro/data/definition_adapter.hpp>
#include "ostra/types/definitions.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace {

using ::Kestro::Data::DataDefinition;
using ::Kestro::Data::StructDefinition;
using Definition = std::shared_ptr<const DataDefinition>;

// The static functions of the descriptor classes have matching signatures, so plain function
// pointers bring them into one table without a common base class.
struct DescriptorCase {
  const char* name;
  std::string (*methodName)();
  Definition (*inputDef)();
  Definition (*outputDef)();
  std::list<Definition> (*errorDefs)();
  const char* methodText;
  const char* inputName;   // the input structure's name
  const char* outputText;  // the output's text form up to its first brace
  std::vector<std::string> errors;
  Definition (*expectedInput)();  // the same trees through the adapter's entry points
  Definition (*expectedOutput)();
};

template <class T>
Definition EntryPoint() {
  Definition result;
  ::Kestro::Data::NativeToDefinitionAdapter::Adapt<T>(&result);
  return result;
}

using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;

// Expands to four initialisers in the order of the members methodName, inputDef, outputDef and
// errorDefs, so moving those members means changing this macro too.
#define DESCRIPTOR(C) &C::methodName, &C::inputDef, &C::outputDef, &C::errorDefs

const char* const kInput = "com.tarnwick.kestro.operation_input";

// For the session and task info outputs the expected tree is built from a shared pointer while the
// descriptor adapts the plain type. Both must give the same text.
const DescriptorCase kDescriptors[] = {
    {"session create",
     DESCRIPTOR(SessionSvc::CreateMethod),
     "create",
     kInput,
     "secret",
     {"unauthenticated", "service_unavailable"},
     &EntryPoint<::Kestro::OperationInput>,
     &EntryPoint<::Kestro::SecretString>},
    {"session delete",
     DESCRIPTOR(SessionSvc::DeleteMethod),
     "delete",
     kInput,
     "void",
     {"unauthenticated", "service_unavailable"},
     &EntryPoint<::Kestro::OperationInput>,
     &EntryPoint<::Kestro::Void>},
    {"session get",
     DESCRIPTOR(SessionSvc::GetMethod),
     "get",
     kInput,
     "struct com.tarnwick.ostra.session.info",
     {"unauthenticated", "service_unavailable"},
     &EntryPoint<::Kestro::OperationInput>,
     &EntryPoint<std::shared_ptr<const SessionSvc::Info>>},
    {"tasks get",
     DESCRIPTOR(TasksSvc::GetMethod),
     "get",
     kInput,
     "struct com.tarnwick.ostra.task.info",
     {"error", "not_found", "resource_inaccessible", "service_unavailable", "unauthenticated",
      "unauthorized"},
     &EntryPoint<TasksSvc::GetMethod::Input>,
     &EntryPoint<std::shared_ptr<const Task::Info>>},
    {"tasks list",
     DESCRIPTOR(TasksSvc::ListMethod),
     "list",
     kInput,
     "list<struct map-entry",
     {"invalid_argument", "resource_inaccessible", "service_unavailable", "unauthenticated",
      "unauthorized"},
     &EntryPoint<TasksSvc::ListMethod::Input>,
     &EntryPoint<TasksMap>},
    {"tasks cancel",
     DESCRIPTOR(TasksSvc::CancelMethod),
     "cancel",
     kInput,
     "void",
     {"error", "not_allowed_in_current_state", "not_found", "resource_inaccessible",
      "service_unavailable", "unauthenticated", "unauthorized", "unsupported"},
     &EntryPoint<TasksSvc::CancelMethod::Input>,
     &EntryPoint<::Kestro::Void>},
};
#undef DESCRIPTOR

// Cuts off the field list: "list<struct map-entry{key: ..." becomes "list<struct map-entry".
// Without a brace, find returns npos and substr keeps the whole text, so "void" stays "void".
std::string TextUpToBrace(const Definition& definition) {
  const std::string text = definition->ToString();
  return text.substr(0, text.find('{'));
}

TEST(MethodDescriptorsTest, NameInputOutputAndErrorsInDeclaredOrder) {
  for (const auto& c : kDescriptors) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.methodName(), c.methodText);

    const auto input = std::dynamic_pointer_cast<const StructDefinition>(c.inputDef());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->name(), c.inputName);

    const Definition output = c.outputDef();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(TextUpToBrace(output), c.outputText);
    EXPECT_EQ(input->ToString(), c.expectedInput()->ToString());
    EXPECT_EQ(output->ToString(), c.expectedOutput()->ToString());

    std::vector<std::string> errors;
    for (const Definition& error : c.errorDefs()) {
      const auto structure = std::dynamic_pointer_cast<const StructDefinition>(error);
      ASSERT_NE(structure, nullptr);
      // Drops as many characters as the common prefix has, which is 31, so
      // "com.tarnwick.kestro.std.errors.not_found" leaves "not_found". A shorter name would make
      // substr throw std::out_of_range.
      errors.push_back(
          structure->name().substr(std::string("com.tarnwick.kestro.std.errors.").size()));
    }
    // Comparing the vectors checks the number and the order of the errors as well as their names.
    EXPECT_EQ(errors, c.errors);
  }
}

// The inputs all have the same structure name, so the name check above cannot tell the generic
// input from one with parameters; the fields can.
TEST(MethodDescriptorsTest, InputsWithoutParametersAreTheGenericInputAndOthersHaveFields) {
  EXPECT_TRUE(std::dynamic_pointer_cast<const StructDefinition>(SessionSvc::GetMethod::inputDef())
                  ->fields()
                  .empty());
  const auto get =
      std::dynamic_pointer_cast<const StructDefinition>(TasksSvc::GetMethod::inputDef());
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(get->fields().count("task"), 1u);
  EXPECT_EQ(get->fields().count("spec"), 1u);
  const auto list =
      std::dynamic_pointer_cast<const StructDefinition>(TasksSvc::ListMethod::inputDef());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->fields().size(), 2u);
  const auto cancel =
      std::dynamic_pointer_cast<const StructDefinition>(TasksSvc::CancelMethod::inputDef());
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->fields().size(), 1u);
}

TEST(MethodDescriptorsTest, EveryCallBuildsNewObjects) {
  for (const auto& c : kDescriptors) {
    SCOPED_TRACE(c.name);
    // Both temporary pointers live until the comparison is over, so the second tree cannot reuse
    // the address of a freed first one. A cached tree would make them equal.
    EXPECT_NE(c.inputDef(), c.inputDef());
    EXPECT_NE(c.outputDef(), c.outputDef());
    const auto first = c.errorDefs();
    const auto second = c.errorDefs();
    ASSERT_EQ(first.size(), second.size());
    // Looks at the first error only; front() is valid because each descriptor in the table lists
    // at least two errors.
    EXPECT_NE(first.front(), second.front());
  }
}

// Equal addresses show that assignment returns the left-hand object itself and not a copy. A named
// const object on the right selects copy assignment, a temporary selects move assignment.
TEST(MethodDescriptorsTest, AssignmentDoesNothingAndReturnsTheObject) {
  SessionSvc::CreateMethod create;
  const SessionSvc::CreateMethod other;
  EXPECT_EQ(&(create = other), &create);
  EXPECT_EQ(&(create = SessionSvc::CreateMethod()), &create);
  SessionSvc::DeleteMethod remove;
  EXPECT_EQ(&(remove = SessionSvc::DeleteMethod()), &remove);
  SessionSvc::GetMethod get;
  const SessionSvc::GetMethod otherGet;
  EXPECT_EQ(&(get = otherGet), &get);
}

TEST(InterfaceIdentifierTest, CopiesItsName) {
  std::string name = "com.tarnwick.ostra.tasks";
  const auto identifier = std::make_shared<const ::Kestro::Core::InterfaceIdentifier>(name);
  // Changing the source string after construction shows that the identifier holds its own copy; a
  // stored reference would now read "changed".
  name = "changed";
  EXPECT_EQ(identifier->name(), "com.tarnwick.ostra.tasks");
}

}  // namespace
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
