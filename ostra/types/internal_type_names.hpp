// Type traits used only inside the library: the names that conversion messages print for
// types without a wire type of their own, and the traits of const-qualified types, which
// answer as those of the unqualified type.
//
// Nothing here is exported; every translation unit that names one of these traits
// includes this header.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <kestro/data/dynamic.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace detail {

// Answers for const T as TypeInfo<T> does, handing the value on unchanged.
template <class T>
struct ConstTypeInfo {
  static std::string name() { return ::Kestro::Data::TypeInfo<T>::name(); }
  static std::shared_ptr<const T> defaultInstance(
      const std::shared_ptr<const ::Kestro::Data::DataValue>& value) {
    return ::Kestro::Data::TypeInfo<T>::defaultInstance(value);
  }
};

}  // namespace detail
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace Kestro {
namespace Data {

template <>
struct TypeInfo<std::string> {
  static std::string name() { return "String"; }
};

template <>
struct TypeInfo<std::shared_ptr<const Com::Tarnwick::Kestro::Std::DynamicID>> {
  static std::string name() {
    return "SharedPtr<" + TypeInfo<Com::Tarnwick::Kestro::Std::DynamicID>::name() + ">";
  }
};

template <>
struct TypeInfo<DynamicError> {
  static std::string name() { return "DynamicError"; }
};

template <>
struct TypeInfo<Opaque> {
  static std::string name() { return "Opaque"; }
};

// The element of the tasks map, also the structure name of the list result's elements.
template <>
struct TypeInfo<
    std::pair<const std::string, std::shared_ptr<const Com::Tarnwick::Ostra::Task::Info>>> {
  static std::string name() { return "map-entry"; }
};

template <>
struct TypeInfo<const Com::Tarnwick::Ostra::Task::Progress>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Ostra::Task::Progress> {};

template <>
struct TypeInfo<const Com::Tarnwick::Ostra::Task::Info>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Ostra::Task::Info> {};

template <>
struct TypeInfo<const Com::Tarnwick::Ostra::SessionSvc::Info>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Ostra::SessionSvc::Info> {};

template <>
struct TypeInfo<const Com::Tarnwick::Ostra::TasksSvc::GetSpec>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Ostra::TasksSvc::GetSpec> {};

template <>
struct TypeInfo<const Com::Tarnwick::Ostra::TasksSvc::FilterSpec>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Ostra::TasksSvc::FilterSpec> {};

template <>
struct TypeInfo<const Com::Tarnwick::Kestro::Std::DynamicID>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Kestro::Std::DynamicID> {};

template <>
struct TypeInfo<const Com::Tarnwick::Kestro::Std::LocalizableMessage>
    : Com::Tarnwick::Ostra::detail::ConstTypeInfo<Com::Tarnwick::Kestro::Std::LocalizableMessage> {
};

}  // namespace Data
}  // namespace Kestro
