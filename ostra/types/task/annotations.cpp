/*
 * Defines the enumeration classes nested in CommonInfoAnnotations and InfoAnnotations, which name
 * a union tag and sets of union cases. They all follow one pattern: a static Strings::values table
 * holds the names, the constructors hand the Enum base either a value or _UNKNOWN with a text, and
 * operator EnumType turns value() back into an enumerator. The two outer classes repeat the sets
 * they have in common as separate types, so a change to a shared name has to be made in both.
 */
#include "ostra/types/task/annotations.hpp"

#include <cstdint>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

// The tag name is at index 0, the text for _UNKNOWN at 1 and a closing nullptr at 2. With _UNKNOWN
// equal to 1 the bound is 1 + 2 = 3, an exact fit. More initializers than the bound do not
// compile; fewer leave null entries at the end.
const char* CommonInfoAnnotations::UnionTags::Strings::values[_UNKNOWN + 2] = {"status", "_UNKNOWN",
                                                                               nullptr};

// Leaves the target as it is. The names are in a static table common to all objects of this type,
// so there are no names to copy.
CommonInfoAnnotations::UnionTags::Strings& CommonInfoAnnotations::UnionTags::Strings::operator=(
    const Strings&) {
  return *this;
}
// Takes nothing from its source either, so a moved-from Strings is unchanged.
CommonInfoAnnotations::UnionTags::Strings& CommonInfoAnnotations::UnionTags::Strings::operator=(
    Strings&&) noexcept {
  return *this;
}

// A default object is _UNKNOWN and not the first name of the table, so an unset tag is not
// mistaken for status.
CommonInfoAnnotations::UnionTags::UnionTags() : Enum(_UNKNOWN) {}
// The text is not looked up in Strings::values here: even the text status is handed to the base
// together with _UNKNOWN.
CommonInfoAnnotations::UnionTags::UnionTags(const std::string& text) : Enum(_UNKNOWN, text) {}
// An enumerator matches this overload exactly and reaches the base without passing through
// toEnumType.
CommonInfoAnnotations::UnionTags::UnionTags(const EnumType& value) : Enum(value) {}
// The number becomes unsigned before toEnumType sees it: 1 stays 1, but -1 arrives as 4294967295.
// A negative argument therefore counts as a very large one.
CommonInfoAnnotations::UnionTags::UnionTags(int value)
    : Enum(::Kestro::toEnumType<UnionTags>(static_cast<std::uint32_t>(value))) {}
// Copy and move are defaulted here and, unlike the assignments of Strings, do carry the value
// over, in the way the Enum base copies or moves it.
CommonInfoAnnotations::UnionTags::UnionTags(const UnionTags& other) = default;
CommonInfoAnnotations::UnionTags::UnionTags(UnionTags&& other) noexcept = default;
CommonInfoAnnotations::UnionTags& CommonInfoAnnotations::UnionTags::operator=(
    const UnionTags& other) = default;
CommonInfoAnnotations::UnionTags& CommonInfoAnnotations::UnionTags::operator=(
    UnionTags&& other) noexcept = default;
CommonInfoAnnotations::UnionTags::~UnionTags() = default;
// The static_cast makes no range check, so the result is only as good as the number that value()
// returns.
CommonInfoAnnotations::UnionTags::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// Lists FAILED alone, at index 0. The same name is at index 3 in the StartTimeUnionCases table and
// at 1 in the EndTimeUnionCases table, so an index means nothing without its table.
const char* CommonInfoAnnotations::ErrorUnionCases::Strings::values[_UNKNOWN + 2] = {
    "FAILED", "_UNKNOWN", nullptr};

CommonInfoAnnotations::ErrorUnionCases::Strings&
CommonInfoAnnotations::ErrorUnionCases::Strings::operator=(const Strings&) {
  return *this;
}
CommonInfoAnnotations::ErrorUnionCases::Strings&
CommonInfoAnnotations::ErrorUnionCases::Strings::operator=(Strings&&) noexcept {
  return *this;
}

// Starts at _UNKNOWN even though there is just one named case; FAILED has to be asked for
// explicitly.
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases() : Enum(_UNKNOWN) {}
// Passing the text FAILED also sends _UNKNOWN to the base. To construct from the named case, pass
// the enumerator.
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases(const EnumType& value) : Enum(value) {}
// The template argument selects the conversion for this enumeration, so it has to change with the
// class when such a block is copied.
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases(int value)
    : Enum(::Kestro::toEnumType<ErrorUnionCases>(static_cast<std::uint32_t>(value))) {}
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases(const ErrorUnionCases& other) = default;
CommonInfoAnnotations::ErrorUnionCases::ErrorUnionCases(ErrorUnionCases&& other) noexcept = default;
CommonInfoAnnotations::ErrorUnionCases& CommonInfoAnnotations::ErrorUnionCases::operator=(
    const ErrorUnionCases& other) = default;
CommonInfoAnnotations::ErrorUnionCases& CommonInfoAnnotations::ErrorUnionCases::operator=(
    ErrorUnionCases&& other) noexcept = default;
CommonInfoAnnotations::ErrorUnionCases::~ErrorUnionCases() = default;
CommonInfoAnnotations::ErrorUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// RUNNING is at 0, BLOCKED at 1, SUCCEEDED at 2, FAILED at 3, _UNKNOWN at 4 and nullptr at 5,
// which fills a bound of 6 when _UNKNOWN is 4. A new name goes in front of _UNKNOWN, and _UNKNOWN
// has to grow by one with it, or the list no longer fits the bound.
const char* CommonInfoAnnotations::StartTimeUnionCases::Strings::values[_UNKNOWN + 2] = {
    "RUNNING", "BLOCKED", "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

CommonInfoAnnotations::StartTimeUnionCases::Strings&
CommonInfoAnnotations::StartTimeUnionCases::Strings::operator=(const Strings&) {
  return *this;
}
CommonInfoAnnotations::StartTimeUnionCases::Strings&
CommonInfoAnnotations::StartTimeUnionCases::Strings::operator=(Strings&&) noexcept {
  return *this;
}

CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases() : Enum(_UNKNOWN) {}
// Accepts an empty text or a name that is not in the table without raising an error here.
CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const EnumType& value)
    : Enum(value) {}
// A number beyond the table, such as 9, is not rejected here; toEnumType decides what becomes of
// it.
CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(int value)
    : Enum(::Kestro::toEnumType<StartTimeUnionCases>(static_cast<std::uint32_t>(value))) {}
CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const StartTimeUnionCases& other) =
    default;
// Together with the noexcept move assignment this lets standard containers move such objects when
// they rearrange them.
CommonInfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(
    StartTimeUnionCases&& other) noexcept = default;
CommonInfoAnnotations::StartTimeUnionCases& CommonInfoAnnotations::StartTimeUnionCases::operator=(
    const StartTimeUnionCases& other) = default;
CommonInfoAnnotations::StartTimeUnionCases& CommonInfoAnnotations::StartTimeUnionCases::operator=(
    StartTimeUnionCases&& other) noexcept = default;
CommonInfoAnnotations::StartTimeUnionCases::~StartTimeUnionCases() = default;
CommonInfoAnnotations::StartTimeUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// RUNNING and BLOCKED are left out, so SUCCEEDED is at 0 and FAILED at 1, each two places lower
// than in the StartTimeUnionCases table. With _UNKNOWN at 2 the bound is 4, which the two names,
// _UNKNOWN and nullptr fill.
const char* CommonInfoAnnotations::EndTimeUnionCases::Strings::values[_UNKNOWN + 2] = {
    "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

CommonInfoAnnotations::EndTimeUnionCases::Strings&
CommonInfoAnnotations::EndTimeUnionCases::Strings::operator=(const Strings&) {
  return *this;
}
CommonInfoAnnotations::EndTimeUnionCases::Strings&
CommonInfoAnnotations::EndTimeUnionCases::Strings::operator=(Strings&&) noexcept {
  return *this;
}

CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases() : Enum(_UNKNOWN) {}
CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const EnumType& value) : Enum(value) {}
// Numbers do not carry over between the case enumerations: position 1 is FAILED in this table but
// BLOCKED in the StartTimeUnionCases table. Go from one to the other by name.
CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(int value)
    : Enum(::Kestro::toEnumType<EndTimeUnionCases>(static_cast<std::uint32_t>(value))) {}
CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const EndTimeUnionCases& other) =
    default;
CommonInfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(EndTimeUnionCases&& other) noexcept =
    default;
CommonInfoAnnotations::EndTimeUnionCases& CommonInfoAnnotations::EndTimeUnionCases::operator=(
    const EndTimeUnionCases& other) = default;
CommonInfoAnnotations::EndTimeUnionCases& CommonInfoAnnotations::EndTimeUnionCases::operator=(
    EndTimeUnionCases&& other) noexcept = default;
CommonInfoAnnotations::EndTimeUnionCases::~EndTimeUnionCases() = default;
CommonInfoAnnotations::EndTimeUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// Holds the same text as the tag table of CommonInfoAnnotations but is a separate array of a
// separate type; editing one leaves the other as it was.
const char* InfoAnnotations::UnionTags::Strings::values[_UNKNOWN + 2] = {"status", "_UNKNOWN",
                                                                         nullptr};

// Writes nothing, so self-assignment needs no special case; returning the target keeps assignment
// expressions usable.
InfoAnnotations::UnionTags::Strings& InfoAnnotations::UnionTags::Strings::operator=(
    const Strings&) {
  return *this;
}
InfoAnnotations::UnionTags::Strings& InfoAnnotations::UnionTags::Strings::operator=(
    Strings&&) noexcept {
  return *this;
}

InfoAnnotations::UnionTags::UnionTags() : Enum(_UNKNOWN) {}
InfoAnnotations::UnionTags::UnionTags(const std::string& text) : Enum(_UNKNOWN, text) {}
InfoAnnotations::UnionTags::UnionTags(const EnumType& value) : Enum(value) {}
// The conversion to unsigned wraps modulo 2 to the power 32 and so is defined for every int: 0 to
// 2147483647 pass unchanged, and negative numbers land above that range.
InfoAnnotations::UnionTags::UnionTags(int value)
    : Enum(::Kestro::toEnumType<UnionTags>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::UnionTags::UnionTags(const UnionTags& other) = default;
InfoAnnotations::UnionTags::UnionTags(UnionTags&& other) noexcept = default;
InfoAnnotations::UnionTags& InfoAnnotations::UnionTags::operator=(const UnionTags& other) = default;
InfoAnnotations::UnionTags& InfoAnnotations::UnionTags::operator=(UnionTags&& other) noexcept =
    default;
InfoAnnotations::UnionTags::~UnionTags() = default;
InfoAnnotations::UnionTags::operator EnumType() const { return static_cast<EnumType>(value()); }

// One name, _UNKNOWN and nullptr make three entries, matching a bound of 3 when _UNKNOWN is 1.
const char* InfoAnnotations::ErrorUnionCases::Strings::values[_UNKNOWN + 2] = {"FAILED", "_UNKNOWN",
                                                                               nullptr};

InfoAnnotations::ErrorUnionCases::Strings& InfoAnnotations::ErrorUnionCases::Strings::operator=(
    const Strings&) {
  return *this;
}
InfoAnnotations::ErrorUnionCases::Strings& InfoAnnotations::ErrorUnionCases::Strings::operator=(
    Strings&&) noexcept {
  return *this;
}

InfoAnnotations::ErrorUnionCases::ErrorUnionCases() : Enum(_UNKNOWN) {}
InfoAnnotations::ErrorUnionCases::ErrorUnionCases(const std::string& text) : Enum(_UNKNOWN, text) {}
// The way to construct the FAILED case directly, since the default and text constructors both
// start from _UNKNOWN.
InfoAnnotations::ErrorUnionCases::ErrorUnionCases(const EnumType& value) : Enum(value) {}
InfoAnnotations::ErrorUnionCases::ErrorUnionCases(int value)
    : Enum(::Kestro::toEnumType<ErrorUnionCases>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::ErrorUnionCases::ErrorUnionCases(const ErrorUnionCases& other) = default;
InfoAnnotations::ErrorUnionCases::ErrorUnionCases(ErrorUnionCases&& other) noexcept = default;
InfoAnnotations::ErrorUnionCases& InfoAnnotations::ErrorUnionCases::operator=(
    const ErrorUnionCases& other) = default;
InfoAnnotations::ErrorUnionCases& InfoAnnotations::ErrorUnionCases::operator=(
    ErrorUnionCases&& other) noexcept = default;
InfoAnnotations::ErrorUnionCases::~ErrorUnionCases() = default;
InfoAnnotations::ErrorUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// The names and their order are the same as in the ProgressUnionCases and ResultUnionCases tables
// below, yet each class has its own array, so a new case must be added to each one that should
// list it.
const char* InfoAnnotations::StartTimeUnionCases::Strings::values[_UNKNOWN + 2] = {
    "RUNNING", "BLOCKED", "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

InfoAnnotations::StartTimeUnionCases::Strings&
InfoAnnotations::StartTimeUnionCases::Strings::operator=(const Strings&) {
  return *this;
}
InfoAnnotations::StartTimeUnionCases::Strings&
InfoAnnotations::StartTimeUnionCases::Strings::operator=(Strings&&) noexcept {
  return *this;
}

InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases() : Enum(_UNKNOWN) {}
// The table is not consulted, so a differently spelled name such as running is treated here just
// like RUNNING.
InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const EnumType& value) : Enum(value) {}
InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(int value)
    : Enum(::Kestro::toEnumType<StartTimeUnionCases>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(const StartTimeUnionCases& other) =
    default;
InfoAnnotations::StartTimeUnionCases::StartTimeUnionCases(StartTimeUnionCases&& other) noexcept =
    default;
InfoAnnotations::StartTimeUnionCases& InfoAnnotations::StartTimeUnionCases::operator=(
    const StartTimeUnionCases& other) = default;
InfoAnnotations::StartTimeUnionCases& InfoAnnotations::StartTimeUnionCases::operator=(
    StartTimeUnionCases&& other) noexcept = default;
InfoAnnotations::StartTimeUnionCases::~StartTimeUnionCases() = default;
InfoAnnotations::StartTimeUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// Within InfoAnnotations, FAILED is at index 1 in this table, at 0 in the ErrorUnionCases table
// and at 3 in the three tables with four cases.
const char* InfoAnnotations::EndTimeUnionCases::Strings::values[_UNKNOWN + 2] = {
    "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

InfoAnnotations::EndTimeUnionCases::Strings& InfoAnnotations::EndTimeUnionCases::Strings::operator=(
    const Strings&) {
  return *this;
}
InfoAnnotations::EndTimeUnionCases::Strings& InfoAnnotations::EndTimeUnionCases::Strings::operator=(
    Strings&&) noexcept {
  return *this;
}

InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases() : Enum(_UNKNOWN) {}
InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const EnumType& value) : Enum(value) {}
// Position 2 belongs to _UNKNOWN in this table but to SUCCEEDED in the tables with four cases, so
// a number taken from one of those is misread here.
InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(int value)
    : Enum(::Kestro::toEnumType<EndTimeUnionCases>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(const EndTimeUnionCases& other) = default;
InfoAnnotations::EndTimeUnionCases::EndTimeUnionCases(EndTimeUnionCases&& other) noexcept = default;
InfoAnnotations::EndTimeUnionCases& InfoAnnotations::EndTimeUnionCases::operator=(
    const EndTimeUnionCases& other) = default;
InfoAnnotations::EndTimeUnionCases& InfoAnnotations::EndTimeUnionCases::operator=(
    EndTimeUnionCases&& other) noexcept = default;
InfoAnnotations::EndTimeUnionCases::~EndTimeUnionCases() = default;
InfoAnnotations::EndTimeUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// This set has no counterpart in CommonInfoAnnotations. It names all four cases, with FAILED last
// before _UNKNOWN at index 4.
const char* InfoAnnotations::ProgressUnionCases::Strings::values[_UNKNOWN + 2] = {
    "RUNNING", "BLOCKED", "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

InfoAnnotations::ProgressUnionCases::Strings&
InfoAnnotations::ProgressUnionCases::Strings::operator=(const Strings&) {
  return *this;
}
InfoAnnotations::ProgressUnionCases::Strings&
InfoAnnotations::ProgressUnionCases::Strings::operator=(Strings&&) noexcept {
  return *this;
}

// The initial _UNKNOWN differs from RUNNING, the first name in the table, so a default object does
// not claim a running task.
InfoAnnotations::ProgressUnionCases::ProgressUnionCases() : Enum(_UNKNOWN) {}
InfoAnnotations::ProgressUnionCases::ProgressUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
InfoAnnotations::ProgressUnionCases::ProgressUnionCases(const EnumType& value) : Enum(value) {}
// StartTimeUnionCases and ResultUnionCases list the same names, so a wrong template argument is
// easy to overlook; it has to be this class.
InfoAnnotations::ProgressUnionCases::ProgressUnionCases(int value)
    : Enum(::Kestro::toEnumType<ProgressUnionCases>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::ProgressUnionCases::ProgressUnionCases(const ProgressUnionCases& other) = default;
InfoAnnotations::ProgressUnionCases::ProgressUnionCases(ProgressUnionCases&& other) noexcept =
    default;
InfoAnnotations::ProgressUnionCases& InfoAnnotations::ProgressUnionCases::operator=(
    const ProgressUnionCases& other) = default;
InfoAnnotations::ProgressUnionCases& InfoAnnotations::ProgressUnionCases::operator=(
    ProgressUnionCases&& other) noexcept = default;
InfoAnnotations::ProgressUnionCases::~ProgressUnionCases() = default;
InfoAnnotations::ProgressUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

// Found in InfoAnnotations only. Unlike EndTimeUnionCases it also names RUNNING and BLOCKED, so
// being listed here does not mean that a task has finished.
const char* InfoAnnotations::ResultUnionCases::Strings::values[_UNKNOWN + 2] = {
    "RUNNING", "BLOCKED", "SUCCEEDED", "FAILED", "_UNKNOWN", nullptr};

InfoAnnotations::ResultUnionCases::Strings& InfoAnnotations::ResultUnionCases::Strings::operator=(
    const Strings&) {
  return *this;
}
InfoAnnotations::ResultUnionCases::Strings& InfoAnnotations::ResultUnionCases::Strings::operator=(
    Strings&&) noexcept {
  return *this;
}

InfoAnnotations::ResultUnionCases::ResultUnionCases() : Enum(_UNKNOWN) {}
InfoAnnotations::ResultUnionCases::ResultUnionCases(const std::string& text)
    : Enum(_UNKNOWN, text) {}
InfoAnnotations::ResultUnionCases::ResultUnionCases(const EnumType& value) : Enum(value) {}
// The number is not compared with the table here: 3, the position of FAILED, and 300 take the same
// path into toEnumType.
InfoAnnotations::ResultUnionCases::ResultUnionCases(int value)
    : Enum(::Kestro::toEnumType<ResultUnionCases>(static_cast<std::uint32_t>(value))) {}
InfoAnnotations::ResultUnionCases::ResultUnionCases(const ResultUnionCases& other) = default;
InfoAnnotations::ResultUnionCases::ResultUnionCases(ResultUnionCases&& other) noexcept = default;
InfoAnnotations::ResultUnionCases& InfoAnnotations::ResultUnionCases::operator=(
    const ResultUnionCases& other) = default;
InfoAnnotations::ResultUnionCases& InfoAnnotations::ResultUnionCases::operator=(
    ResultUnionCases&& other) noexcept = default;
InfoAnnotations::ResultUnionCases::~ResultUnionCases() = default;
// Being const, the conversion also works on constant objects and leaves the stored value alone.
InfoAnnotations::ResultUnionCases::operator EnumType() const {
  return static_cast<EnumType>(value());
}

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
