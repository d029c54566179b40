// The wire names of the declared fields of each bound structure, sorted in ascending byte
// order (the order of std::string comparison, and of the fields in a structure value).
// The receiving side merges a received structure's fields against these lists to find
// the fields that the structure does not declare.
#pragma once

#include <string_view>

#include <kestro/data/adapt_traits.hpp>

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace detail {

inline constexpr std::string_view kProgressFieldNames[] = {"completed", "message", "total"};

inline constexpr std::string_view kCommonInfoFieldNames[] = {
    "cancelable", "description", "end_time", "error",  "operation", "parent",
    "service",    "start_time",  "status",   "target", "user"};

inline constexpr std::string_view kTaskInfoFieldNames[] = {
    "cancelable", "description", "end_time",   "error",  "operation", "parent", "progress",
    "result",     "service",     "start_time", "status", "target",    "user"};

inline constexpr std::string_view kSessionInfoFieldNames[] = {"created_time", "last_accessed_time",
                                                              "user"};

inline constexpr std::string_view kGetSpecFieldNames[] = {"exclude_result", "return_all"};

inline constexpr std::string_view kFilterSpecFieldNames[] = {"operations", "services", "status",
                                                             "targets",    "tasks",    "users"};

inline constexpr std::string_view kGetInputFieldNames[] = {"spec", "task"};

inline constexpr std::string_view kListInputFieldNames[] = {"filter_spec", "result_spec"};

inline constexpr std::string_view kCancelInputFieldNames[] = {"task"};

static_assert(::Kestro::Data::detail::IsSortedNameList(kProgressFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kCommonInfoFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kTaskInfoFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kSessionInfoFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kGetSpecFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kFilterSpecFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kGetInputFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kListInputFieldNames));
static_assert(::Kestro::Data::detail::IsSortedNameList(kCancelInputFieldNames));

}  // namespace detail
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
