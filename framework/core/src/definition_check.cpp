#include <kestro/data/definition_check.hpp>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include <kestro/data/adapt_entry.hpp>
#include <kestro/data/adapt_traits.hpp>

#include <boost/logic/tribool.hpp>

namespace Kestro {
namespace Data {

namespace {

bool IsCompoundKind(std::uint32_t kind) {
  return kind == kDynamicStructKind || kind == kErrorKind || kind == kStructKind;
}

// Every value class reports one fixed kind code, so the code decides the class, as it
// does for the converters' casts.
template <class V>
const V* ValueAs(const DataValue* value, std::uint32_t kind) {
  return value != nullptr && value->kindCode() == kind ? static_cast<const V*>(value) : nullptr;
}

// The definition classes are final, so a definition is of class D exactly when its
// dynamic type is D: the test dynamic_cast makes, without the search through the bases.
template <class D>
const D* DefinitionAs(const DataDefinition* definition) {
  return typeid(*definition) == typeid(D) ? static_cast<const D*>(definition) : nullptr;
}

// The caller's value and definition own every node that the walk visits, so the work
// list holds plain pointers. The one exception are the structures that references lead
// to: a reference holds its structure weakly, so the walk holds each one it follows.
class Checker {
 public:
  explicit Checker(std::list<BaseMessage>& messages) : messages_(messages) {}

  bool Run(const DataValue* value, const DataDefinition* definition) {
    pending_.push_back({value, definition});
    while (!pending_.empty()) {
      const Pending item = pending_.back();
      pending_.pop_back();
      if (!Step(item.value, item.definition)) return false;
    }
    return true;
  }

 private:
  struct Pending {
    const DataValue* value;
    const DataDefinition* definition;
  };

  bool Step(const DataValue* value, const DataDefinition* definition) {
    if (definition == nullptr || value == nullptr) return Mismatch(definition, value);
    switch (definition->GetType().kind) {
      case kStructKind:
        if (const auto* structure = DefinitionAs<StructDefinition>(definition)) {
          return CheckStruct(*value, *structure);
        }
        break;
      case kOptionalKind:
        if (const auto* optional = DefinitionAs<OptionalDefinition>(definition)) {
          return CheckContent(*value, *definition, optional->element().get());
        }
        break;
      case kUnionCaseDefinitionKind:
        // Outside a structure there is no tag to decide by.
        if (const auto* unionCase = DefinitionAs<UnionCaseDefinition>(definition)) {
          return CheckContent(*value, *definition, unionCase->element().get());
        }
        break;
      case kListKind:
        if (const auto* list = DefinitionAs<ListDefinition>(definition)) {
          return CheckList(*value, *list);
        }
        break;
      case kStructRefDefinitionKind:
        if (const auto* ref = DefinitionAs<StructRefDefinition>(definition)) {
          return FollowRef(*value, *ref);
        }
        break;
      case kOpaqueDefinitionKind:
      case kDynamicErrorDefinitionKind:
        return true;
      default:
        break;
    }
    if (value->kindCode() != definition->GetType().kind) return Mismatch(definition, value);
    return true;
  }

  bool CheckStruct(const DataValue& value, const StructDefinition& definition) {
    if (!IsCompoundKind(value.kindCode())) return Mismatch(&definition, &value);
    const auto* compound = static_cast<const CompoundValue*>(&value);
    const CompoundValue::Fields& valueFields = compound->fields();
    // Fields are queued in name order and then turned around, so that they are taken, and
    // reported, in name order. Both field maps are sorted by name, so one merge walk finds
    // every declared field without a search.
    const std::size_t firstQueued = pending_.size();
    auto received = valueFields.begin();
    TagLookup tag;
    for (const auto& field : definition.fields()) {
      const DataDefinition* fieldDefinition = field.second.get();
      int order = -1;
      while (received != valueFields.end() &&
             (order = detail::CompareFieldName(received->first, field.first)) < 0) {
        ++received;
      }
      const DataValue* fieldValue =
          received != valueFields.end() && order == 0 ? received->second.get() : nullptr;
      if (fieldDefinition != nullptr &&
          fieldDefinition->GetType().kind == kUnionCaseDefinitionKind) {
        if (const auto* unionCase = DefinitionAs<UnionCaseDefinition>(fieldDefinition)) {
          if (!CheckUnionCase(field.first, *unionCase, fieldValue, *compound, definition, tag)) {
            return false;
          }
          continue;
        }
      }
      if (fieldValue == nullptr) {
        if (fieldDefinition != nullptr && fieldDefinition->GetType().kind == kOptionalKind) {
          continue;
        }
        messages_.push_back(
            CoreMessage("kestro.data.definition.missing.field", field.first, definition.name()));
        return false;
      }
      pending_.push_back({fieldValue, fieldDefinition});
    }
    std::reverse(pending_.begin() + static_cast<std::ptrdiff_t>(firstQueued), pending_.end());
    return true;
  }

  // The tag field that the union cases of one structure name, looked up once for all of
  // them (they name the same one).
  struct TagLookup {
    const std::string* name = nullptr;
    const DataValue* value = nullptr;
  };

  bool CheckUnionCase(const std::string& name, const UnionCaseDefinition& definition,
                      const DataValue* fieldValue, const CompoundValue& structure,
                      const StructDefinition& structDefinition, TagLookup& lookup) {
    const OptionalValue* optional = nullptr;
    if (fieldValue != nullptr) {
      optional = ValueAs<OptionalValue>(fieldValue, kOptionalKind);
      if (optional == nullptr) return Mismatch(&definition, fieldValue);
    }
    const bool isSet = optional != nullptr && optional->isSet();

    if (lookup.name == nullptr || *lookup.name != definition.tagField()) {
      const auto tagFound = structure.fields().find(definition.tagField());
      lookup.name = &definition.tagField();
      lookup.value = tagFound == structure.fields().end() ? nullptr : tagFound->second.get();
    }
    const DataValue* tagValue = lookup.value;
    if (tagValue == nullptr) {
      messages_.push_back(CoreMessage("kestro.data.definition.missing.field", definition.tagField(),
                                      structDefinition.name()));
      return false;
    }
    const auto* tag = ValueAs<StringValue>(tagValue, kStringKind);
    if (tag == nullptr) {
      const PrimitiveDefinition tagDefinition(kStringKind);
      return Mismatch(&tagDefinition, tagValue);
    }

    // A definition made without a case test leaves the field free.
    const boost::logic::tribool decision = definition.caseTest()
                                               ? definition.caseTest()(tag->value())
                                               : boost::logic::tribool(boost::logic::indeterminate);
    if (decision && !isSet) {
      messages_.push_back(
          CoreMessage("kestro.data.definition.union.case.required", name, tag->value()));
      return false;
    }
    if (!decision && isSet) {
      messages_.push_back(
          CoreMessage("kestro.data.definition.union.case.forbidden", name, tag->value()));
      return false;
    }
    if (isSet) pending_.push_back({optional->value().get(), definition.element().get()});
    return true;
  }

  // An optional value, set or not, whose content matches element when set.
  bool CheckContent(const DataValue& value, const DataDefinition& definition,
                    const DataDefinition* element) {
    const auto* optional = ValueAs<OptionalValue>(&value, kOptionalKind);
    if (optional == nullptr) return Mismatch(&definition, &value);
    if (optional->isSet()) pending_.push_back({optional->value().get(), element});
    return true;
  }

  bool CheckList(const DataValue& value, const ListDefinition& definition) {
    const DataDefinition* element = definition.element().get();
    if (const auto* list = ValueAs<ListValue>(&value, kListKind)) {
      // Turned around so that the first element is taken first.
      for (auto it = list->elements().rbegin(); it != list->elements().rend(); ++it) {
        pending_.push_back({it->get(), element});
      }
      return true;
    }
    if (value.kindCode() == kStringListKind && element != nullptr &&
        element->GetType().kind == kStringKind) {
      return true;
    }
    return Mismatch(&definition, &value);
  }

  // A reference stands for the structure it is bound to; bound to anything else, or no
  // longer bound, it matches nothing (so references cannot lead round in a circle).
  bool FollowRef(const DataValue& value, const StructRefDefinition& ref) {
    const DataDefinitionPtr target = ref.target();
    if (!target || target->GetType().kind != kStructKind) return Mismatch(&ref, &value);
    if (std::find(heldTargets_.begin(), heldTargets_.end(), target) == heldTargets_.end()) {
      heldTargets_.push_back(target);
    }
    pending_.push_back({&value, target.get()});
    return true;
  }

  bool Mismatch(const DataDefinition* definition, const DataValue* value) {
    const std::string expected = definition == nullptr ? "null" : definition->ToString();
    const int kind = value == nullptr ? 0 : static_cast<int>(value->GetType().kind);
    messages_.push_back(CoreMessage("kestro.data.definition.mismatch", expected, kind));
    return false;
  }

  std::list<BaseMessage>& messages_;
  // The first entries in the checker itself: most checks allocate nothing for the list.
  detail::WorkSequence<Pending, 64> pending_;
  std::vector<DataDefinitionPtr> heldTargets_;
};

}  // namespace

bool MatchesDefinition(const std::shared_ptr<const DataValue>& value,
                       const std::shared_ptr<const DataDefinition>& definition,
                       std::list<BaseMessage>& messages) {
  Checker checker(messages);
  return checker.Run(value.get(), definition.get());
}

}  // namespace Data
}  // namespace Kestro
