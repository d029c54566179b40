// The core's catalogue of default-language message patterns.
//
// Each pattern numbers its placeholders from {1} in the order of the message's
// arguments. A message built without arguments keeps its pattern unformatted, so the
// patterns of such messages hold no brace at all.

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include <kestro/messages/message.hpp>

namespace Kestro {
namespace detail {
namespace {

struct CatalogueEntry {
  std::string_view id;
  std::string_view pattern;
};

// Sorted by identifier (checked below), searched by binary search.
constexpr CatalogueEntry kCatalogue[] = {
    {"kestro.data.bad.cast1", "Cannot convert the text '{1}' to the expected type."},
    {"kestro.data.bad.cast2", "Cannot convert a value of kind {1} to {2}."},
    {"kestro.data.compound.field.extra", "Field '{2}' is not a member of {1}.{3}"},
    {"kestro.data.compound.field.missing", "Field '{1}' is missing from {2}."},
    {"kestro.data.definition.mismatch",
     "A value matching {1} was expected, but a value of kind {2} was given."},
    {"kestro.data.definition.missing.field", "Field '{1}' of {2} is missing."},
    {"kestro.data.definition.union.case.forbidden",
     "Field '{1}' must not be set when the union tag is '{2}'."},
    {"kestro.data.definition.union.case.required",
     "Field '{1}' must be set when the union tag is '{2}'."},
    {"kestro.data.duplicate.map.element", "The map already holds the key {1}."},
    {"kestro.data.duplicate.set.element", "The set already holds the element {1}."},
    {"kestro.data.invalid.type", "The value has a type that cannot be used here."},
    {"kestro.data.operation.input.invalid.type",
     "The operation input must be a structure, but a value of kind {1} was given."},
    {"kestro.data.operation.input.unexpected.field",
     "The operation takes no input, but the field '{1}' was given."},
    {"kestro.data.union.invalid.case.state.isnotset.short",
     "Field '{2}' of {1} must be set for the current union tag."},
    {"kestro.data.union.invalid.case.state.isset.short",
     "Field '{2}' of {1} must not be set for the current union tag."},
    {"kestro.data.union.missing.tag.field",
     "The union tag field '{1}' is missing or holds an unknown value."},
    {"kestro.data.unset.field", "A value of type {1} is not set."},
    {"kestro.data.unset.non.optional.field", "A required value of type {1} is not set."},
    {"kestro.data.value.kind.mismatch",
     "A value of type {1} was expected, but a value of kind {2} was given."},
    {"kestro.data.value.missing", "A value of type {1} was expected, but none was given."},
    {"kestro.data.value.parse.failed", "The text '{2}' is not a valid {1}."},
    {"kestro.invoke.invalid.input", "The input of method {1} is invalid."},
    {"kestro.invoke.missing.error", "The call failed without an error that says why."},
    {"kestro.invoke.terminated", "The provider ended the call without a result."},
    {"kestro.provider.call.abandoned",
     "The call of operation '{2}' of service {1} was abandoned without a result."},
    {"kestro.provider.method.signal.not.connected", "The method has no handler connected."},
    {"kestro.provider.method.unknown", "The service {1} has no operation '{2}'."},
    {"kestro.provider.missing.error", "Method {1} failed without an error."},
    {"kestro.provider.service.unknown", "The service '{1}' is not available."},
    {"kestro.provider.undeclared.error",
     "Method {1} answered with the error {2}, which it does not declare."},
    {"kestro.std.localizable.message.empty.id", "The localizable message has an empty identifier."},
    {"kestro.stub.no.provider", "No API provider is connected."},
};

// An identifier that is not in the catalogue. The pattern is formatted with the
// message's own arguments, whatever their number, so it holds no placeholder; the
// identifier itself stays in the record.
constexpr std::string_view kUnknownPattern = "Unknown message.";

constexpr bool IsStrictlySorted() {
  for (std::size_t i = 1; i < std::size(kCatalogue); ++i) {
    if (!(kCatalogue[i - 1].id < kCatalogue[i].id)) return false;
  }
  return true;
}
static_assert(IsStrictlySorted(), "catalogue entries must be sorted and unique by identifier");

}  // namespace
}  // namespace detail

std::string Message<CoreTag>::DefaultMessageForId(const std::string& id) {
  using detail::CatalogueEntry;
  const std::string_view key(id);
  const auto* const end = std::end(detail::kCatalogue);
  const auto* const found = std::lower_bound(
      std::begin(detail::kCatalogue), end, key,
      [](const CatalogueEntry& entry, std::string_view k) { return entry.id < k; });
  if (found != end && found->id == key) return std::string(found->pattern);
  return std::string(detail::kUnknownPattern);
}

}  // namespace Kestro
