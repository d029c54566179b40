// The nlohmann::json yardstick: the benchmarked types as json values of the same fields,
// written with to_json and read with from_json in nlohmann's usual style (get_to into the
// members, one adl_serializer per type).
//
// The shapes follow the data values of the converters: a structure is an object with the
// same field names, an unset optional is null, a set of strings or statuses an array of
// strings, the tasks map an array of {"key", "value"} objects. A date-time is its
// milliseconds since the epoch; a held result or error is written as json by a small
// recursive writer for the value kinds that the samples hold (structures keep their name
// in an "@type" member). Reading throws nlohmann's exceptions on a value of another shape.
#pragma once

#include <memory>
#include <utility>

#include <boost/optional.hpp>
#include <nlohmann/json.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "bench/bench_values.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
#include "ostra/types/tasks/filter_spec.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Bench {

// Members of the bound structures are read through const getters; the objects being
// filled are not const.
template <class T>
T& Mutable(const T& member) {
  return const_cast<T&>(member);
}

}  // namespace Bench
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com

namespace nlohmann {

template <class T>
struct adl_serializer<boost::optional<T>> {
  static void to_json(json& j, const boost::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  static void from_json(const json& j, boost::optional<T>& value) {
    if (j.is_null()) {
      value = boost::none;
    } else {
      value.emplace();
      j.get_to(*value);
    }
  }
};

template <class T>
struct adl_serializer<::Kestro::OptionalPtr<const T>> {
  static void to_json(json& j, const ::Kestro::OptionalPtr<const T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  static void from_json(const json& j, ::Kestro::OptionalPtr<const T>& value) {
    if (j.is_null()) {
      value = ::Kestro::OptionalPtr<const T>();
      return;
    }
    auto object = std::make_shared<T>();
    j.get_to(*object);
    value = ::Kestro::OptionalPtr<const T>(std::move(object));
  }
};

// A required pointer: null is refused on reading, written as null.
template <class T>
struct adl_serializer<std::shared_ptr<const T>> {
  static void to_json(json& j, const std::shared_ptr<const T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  static void from_json(const json& j, std::shared_ptr<const T>& value) {
    auto object = std::make_shared<T>();
    j.get_to(*object);
    value = std::move(object);
  }
};

#define OSTRA_BENCH_JSON_SERIALIZER(T)              \
  template <>                                       \
  struct adl_serializer<T> {                        \
    static void to_json(json& j, const T& value);   \
    static void from_json(const json& j, T& value); \
  };

OSTRA_BENCH_JSON_SERIALIZER(::Kestro::DateTime)
OSTRA_BENCH_JSON_SERIALIZER(::Kestro::Data::Opaque)
OSTRA_BENCH_JSON_SERIALIZER(::Kestro::Data::DynamicError)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Kestro::Std::LocalizableMessage)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Kestro::Std::DynamicID)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Ostra::Task::Status)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Ostra::Task::Progress)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Ostra::Task::Info)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Ostra::TasksSvc::FilterSpec)
OSTRA_BENCH_JSON_SERIALIZER(::Com::Tarnwick::Ostra::Bench::TasksMap)
#undef OSTRA_BENCH_JSON_SERIALIZER

}  // namespace nlohmann
