/*
 * Builds, prints and frees trees of data definitions. The factories return each node in a new
 * shared_ptr, and composites hold their children as DataDefinitionPtr, so one child can stand in
 * several trees. ToString of a composite runs a fresh DefinitionPrinter over the whole tree, while
 * primitives and references write their own short text. Destructors of composites pass their
 * children to a shared release list. Both ways the depth of a tree costs heap and not call stack.
 */
#include <kestro/data/definition.hpp>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/src/release_list.hpp"

namespace Kestro {
namespace Data {

namespace detail {
namespace {

// Prints a definition tree with an explicit stack. A level writes the text before its
// first child at once and pushes the rest, texts and children, turned around, so that
// they come off in order. Texts are literals or names that the tree owns, which outlives
// the printing. Primitives, references and definition classes of other libraries print
// themselves.
class DefinitionPrinter {
 public:
  // For a list of strings, PrintOne writes "list<" and pushes ">" and then the child; the child
  // comes off first and writes "string", then ">" follows.
  std::string Run(const DataDefinition& root) {
    out_.reserve(128);
    stack_.reserve(32);
    PrintOne(&root);
    while (!stack_.empty()) {
      // Copied before the pop, because PrintOne may push and so reallocate the vector under a
      // reference.
      const Item item = stack_.back();
      stack_.pop_back();
      if (item.isChild) {
        PrintOne(item.definition);
      } else {
        out_.append(item.text.data(), item.text.size());
      }
    }
    // A member is not moved by a plain return. The move leaves the printer without a defined text,
    // so one printer serves one Run.
    return std::move(out_);
  }

 private:
  // The flag tells the two uses apart; a null address cannot, since a null child is legal and
  // prints as "null".
  struct Item {
    const DataDefinition* definition;
    std::string_view text;
    bool isChild;
  };

  void Later(std::string_view text) { stack_.push_back(Item{nullptr, text, false}); }
  // Keeps the bare address and no share of ownership, so the tree must stay unchanged until Run
  // returns.
  void LaterChild(const DataDefinitionPtr& child) { stack_.push_back(Item{child.get(), {}, true}); }

  void PrintOne(const DataDefinition* definition) {
    if (definition == nullptr) {
      out_ += "null";
    } else if (!PrintLevel(*definition)) {
      out_ += definition->ToString();
    }
  }

  // Prints a definition with children; false for any other definition.
  bool PrintLevel(const DataDefinition& definition) {
    // The kind picks the class to try and the cast confirms it. A class that reports one of these
    // kinds without being that class yields false, and PrintOne falls back on its own ToString.
    switch (definition.GetType().kind) {
      case kStructKind:
        if (const auto* structure = dynamic_cast<const StructDefinition*>(&definition)) {
          out_ += "struct ";
          out_ += structure->name();
          out_ += "{";
          // Pushed first so that it comes off last. With fields a and b the stack then yields "a",
          // ": ", child a, ", ", "b", ": ", child b and "}".
          Later("}");
          const StructDefinition::Fields& fields = structure->fields();
          for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
            LaterChild(field->second);
            Later(": ");
            Later(field->first);
            // In this reverse walk the last field visited is the first one printed, and it alone
            // gets no separator before it.
            if (std::next(field) != fields.rend()) Later(", ");
          }
          return true;
        }
        return false;
      case kListKind:
        if (const auto* list = dynamic_cast<const ListDefinition*>(&definition)) {
          out_ += "list<";
          Later(">");
          LaterChild(list->element());
          return true;
        }
        return false;
      case kOptionalKind:
        if (const auto* optional = dynamic_cast<const OptionalDefinition*>(&definition)) {
          out_ += "optional<";
          Later(">");
          LaterChild(optional->element());
          return true;
        }
        return false;
      case kUnionCaseDefinitionKind:
        if (const auto* unionCase = dynamic_cast<const UnionCaseDefinition*>(&definition)) {
          out_ += "union-case(tag ";
          out_ += unionCase->tagField();
          out_ += ")<";
          Later(">");
          LaterChild(unionCase->element());
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  std::string out_;
  std::vector<Item> stack_;
};

}  // namespace
}  // namespace detail

DataDefinition::~DataDefinition() = default;

std::shared_ptr<const DataDefinition>* DataDefinition::ReleaseLink() const noexcept {
  return nullptr;
}

namespace {
using Tree = detail::ReleaseList<DataDefinition>;
}  // namespace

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
      // The integer kind prints as "long", whereas read failures in data_value.cpp call the same
      // kind "integer".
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
      // A kind without a name still prints, with its number: 99 gives "primitive(99)".
      return "primitive(" + std::to_string(kind_) + ")";
  }
}

std::shared_ptr<StructDefinition> StructDefinition::GetInstance(const std::string& name,
                                                                const Fields& fields) {
  return std::make_shared<StructDefinition>(name, fields);
}

std::string StructDefinition::ToString() const { return detail::DefinitionPrinter().Run(*this); }

StructDefinition::~StructDefinition() {
  // Runs in the destructor body, while fields_ still exists. Left to the member destructors, a
  // chain of n structures would nest n destructor calls.
  Tree::Release([this] {
    for (auto& field : fields_) Tree::Give(field.second);
  });
}

// The result is not const because its target is bound later, once the structure that contains the
// reference exists. The target is held weakly, so there is no child to hand over on destruction.
std::shared_ptr<StructRefDefinition> StructRefDefinition::GetInstance(const std::string& name) {
  return std::make_shared<StructRefDefinition>(name);
}

// The name only: a reference usually closes a cycle, and following it would not end.
std::string StructRefDefinition::ToString() const { return "ref " + name_; }

// A null element is accepted and prints as "list<null>".
std::shared_ptr<ListDefinition> ListDefinition::GetInstance(const DataDefinitionPtr& element) {
  return std::make_shared<ListDefinition>(element);
}

std::string ListDefinition::ToString() const { return detail::DefinitionPrinter().Run(*this); }

ListDefinition::~ListDefinition() {
  Tree::Release([this] { Tree::Give(element_); });
}

std::shared_ptr<OptionalDefinition> OptionalDefinition::GetInstance(
    const DataDefinitionPtr& element) {
  return std::make_shared<OptionalDefinition>(element);
}

std::string OptionalDefinition::ToString() const { return detail::DefinitionPrinter().Run(*this); }

OptionalDefinition::~OptionalDefinition() {
  Tree::Release([this] { Tree::Give(element_); });
}

// caseTest may be empty as far as building and printing go: the text shows the tag field and the
// element, and the test is not called for it.
std::shared_ptr<UnionCaseDefinition> UnionCaseDefinition::GetInstance(
    const DataDefinitionPtr& element, const std::string& tagField, const CaseTest& caseTest) {
  return std::make_shared<UnionCaseDefinition>(element, tagField, caseTest);
}

std::string UnionCaseDefinition::ToString() const { return detail::DefinitionPrinter().Run(*this); }

UnionCaseDefinition::~UnionCaseDefinition() {
  Tree::Release([this] { Tree::Give(element_); });
}

}  // namespace Data
}  // namespace Kestro
