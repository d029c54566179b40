// Compile-time classification of the native types that the converters handle, so that the
// generic adapt-function getters can name the adapt function of a type without a lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/optional.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/enum.hpp>
#include <kestro/optional_ptr.hpp>

namespace Kestro {
namespace Data {
namespace detail {

template <class T>
struct AlwaysFalse : std::false_type {};

// boost::optional<P> and Kestro::OptionalPtr<const P>: Held is the payload type as the
// optional holds it, Payload the same without const.
template <class T>
struct OptionalTraits : std::false_type {};
template <class P>
struct OptionalTraits<boost::optional<P>> : std::true_type {
  using Held = P;
  using Payload = P;
};
template <class P>
struct OptionalTraits<OptionalPtr<P>> : std::true_type {
  using Held = P;
  using Payload = typename std::remove_const<P>::type;
};

template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::list<E, A>> : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class E, class C, class A>
struct IsSet<std::set<E, C, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// std::shared_ptr<const P>: a required structure pointer; Pointee is P.
template <class T>
struct SharedPtrTraits : std::false_type {};
template <class P>
struct SharedPtrTraits<std::shared_ptr<const P>> : std::true_type {
  using Pointee = P;
};

template <class T>
struct IsOpaque : std::integral_constant<bool, std::is_same<T, DynamicError>::value ||
                                                   std::is_same<T, Opaque>::value> {};

template <class T>
struct IsPrimitive
    : std::integral_constant<
          bool, std::is_same<T, std::string>::value || std::is_same<T, DateTime>::value ||
                    std::is_same<T, std::int64_t>::value || std::is_same<T, bool>::value ||
                    std::is_same<T, Void>::value || std::is_same<T, SecretString>::value> {};

// Primitives that no driver converts on receipt: the entry wrappers read them directly.
template <class T>
struct IsDirectRead : std::integral_constant<bool, std::is_same<T, Void>::value ||
                                                       std::is_same<T, std::string>::value ||
                                                       std::is_same<T, SecretString>::value> {};

template <class T>
struct IsEnum : std::is_base_of<Enum, T> {};

// Lists and sets of strings.
template <class T>
struct IsStringContainer : std::false_type {};
template <class A>
struct IsStringContainer<std::list<std::string, A>> : std::true_type {};
template <class C, class A>
struct IsStringContainer<std::set<std::string, C, A>> : std::true_type {};

// Field types whose step on the sending side writes its slot and nothing else: it queues
// nothing and never fails. Primitives, enumerations, lists and sets of strings, and
// optionals of these.
template <class T>
struct IsSendingLeaf : std::integral_constant<bool, IsPrimitive<T>::value || IsEnum<T>::value ||
                                                        IsStringContainer<T>::value> {};
template <class P>
struct IsSendingLeaf<boost::optional<P>> : IsSendingLeaf<P> {};
template <class P>
struct IsSendingLeaf<OptionalPtr<P>> : IsSendingLeaf<typename std::remove_const<P>::type> {};

// Field types whose step on the receiving side queues nothing: it writes its destination,
// or appends its message and drops the pending entries. Those of the sending side, and
// opaque values, and optionals of these; Void and SecretString have no step of their own.
template <class T>
struct IsReceivingLeaf
    : std::integral_constant<bool, ((IsPrimitive<T>::value && !std::is_same<T, Void>::value &&
                                     !std::is_same<T, SecretString>::value) ||
                                    IsEnum<T>::value || IsOpaque<T>::value ||
                                    IsStringContainer<T>::value)> {};
template <class P>
struct IsReceivingLeaf<boost::optional<P>> : IsReceivingLeaf<P> {};
template <class P>
struct IsReceivingLeaf<OptionalPtr<P>> : IsReceivingLeaf<typename std::remove_const<P>::type> {};

// True when names is sorted in strictly ascending byte order, as the extra-field pass of
// the receiving side needs its known-name lists.
template <std::size_t N>
constexpr bool IsSortedNameList(const std::string_view (&names)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (!(names[i - 1] < names[i])) return false;
  }
  return true;
}

// Where each field of a structure's wire order stands in its sorted known-name list:
// sorted[w] is the index in knownNames of the w-th field that visitFields visits, N for a
// name outside the list. Made once per structure, from its field list.
template <std::size_t N>
struct FieldOrder {
  template <class VisitFields>
  FieldOrder(const std::string_view (&knownNames)[N], VisitFields& visitFields) {
    for (std::size_t& index : sorted) index = N;
    std::size_t wire = 0;
    visitFields([&](std::string_view name, const auto& /*member*/) {
      std::size_t index = 0;
      while (index < N && knownNames[index] != name) ++index;
      if (wire < N) sorted[wire] = index;
      ++wire;
    });
  }
  std::size_t sorted[N];
};

}  // namespace detail
}  // namespace Data
}  // namespace Kestro
