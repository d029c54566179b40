// Deep comparisons for tests: data value trees (iterative, so trees a million levels deep
// compare without exhausting the stack) and every bound structure, member by member,
// unknown fields included. Each returns a gtest assertion result that names the path of
// the first difference, for use as EXPECT_TRUE(SameValueTree(expected, actual)).
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/unknown_fields.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>
#include <kestro/optional_ptr.hpp>
#include <kestro/std/types.hpp>

#include "ostra/types/session/session_info.hpp"
#include "ostra/types/task/common_info.hpp"
#include "ostra/types/task/info.hpp"
#include "ostra/types/task/progress.hpp"
#include "ostra/types/task/status.hpp"
#include "ostra/types/tasks/filter_spec.hpp"
#include "ostra/types/tasks/get_spec.hpp"
#include "ostra/types/tasks/method_inputs.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Testing {

using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;

namespace detail {

using ::Kestro::Data::DataValue;
using ::Kestro::Data::DataValuePtr;

template <class V>
const V& As(const DataValue& value) {
  return static_cast<const V&>(value);
}

inline bool SameMessages(const std::list<::Kestro::BaseMessage>& a,
                         const std::list<::Kestro::BaseMessage>& b) {
  if (a.size() != b.size()) return false;
  auto other = b.begin();
  for (const auto& message : a) {
    if (message.id != other->id || message.defaultMessage != other->defaultMessage ||
        message.args != other->args) {
      return false;
    }
    ++other;
  }
  return true;
}

// Compares one node of each tree, without their children; queues the pairs of children.
// Returns the text of the difference, empty when the nodes agree.
// The walk keeps each visited node's step (".name", "[3]", "?") with the index of its
// parent, so that paths cost memory proportional to the tree, not to its depth squared.
struct PathStep {
  std::size_t parent;
  std::string text;
};

struct PendingPair {
  std::size_t step;
  const DataValue* expected;
  const DataValue* actual;
};

inline std::string PathOf(const std::vector<PathStep>& steps, std::size_t step) {
  std::vector<const std::string*> texts;
  for (std::size_t at = step; at != 0; at = steps[at].parent) texts.push_back(&steps[at].text);
  std::string path;
  const std::size_t shown = 32;
  for (std::size_t i = texts.size(); i > 0; --i) {
    const std::size_t fromTop = texts.size() - i;
    if (texts.size() > 2 * shown && fromTop == shown) path += "...";
    if (texts.size() > 2 * shown && fromTop >= shown && i > shown) continue;
    path += *texts[i - 1];
  }
  return path;
}

inline std::string CompareNode(const DataValue& a, const DataValue& b, std::vector<PathStep>& steps,
                               std::vector<PendingPair>& pending, std::size_t step) {
  namespace Data = ::Kestro::Data;
  const auto kind = a.GetType().kind;
  if (kind != b.GetType().kind) {
    return "kind " + std::to_string(kind) + " vs " + std::to_string(b.GetType().kind);
  }
  const auto queue = [&steps, &pending, step](std::string text, const DataValuePtr& x,
                                              const DataValuePtr& y) {
    steps.push_back({step, std::move(text)});
    pending.push_back({steps.size() - 1, x.get(), y.get()});
  };
  switch (kind) {
    case Data::kVoidKind:
      return "";
    case Data::kBooleanKind:
      return As<Data::BooleanValue>(a).value() == As<Data::BooleanValue>(b).value() ? ""
                                                                                    : "boolean";
    case Data::kIntegerKind:
      return As<Data::IntegerValue>(a).value() == As<Data::IntegerValue>(b).value() ? ""
                                                                                    : "integer";
    case Data::kDoubleKind: {
      const double x = As<Data::DoubleValue>(a).value();
      const double y = As<Data::DoubleValue>(b).value();
      return x == y || (x != x && y != y) ? "" : "double";
    }
    case Data::kStringKind:
      return As<Data::StringValue>(a).value() == As<Data::StringValue>(b).value()
                 ? ""
                 : "text " + a.ToString() + " vs " + b.ToString();
    case Data::kBinaryKind:
      return As<Data::BinaryValue>(a).value() == As<Data::BinaryValue>(b).value() ? "" : "bytes";
    case Data::kSecretKind:
      return As<Data::SecretValue>(a).value() == As<Data::SecretValue>(b).value() ? "" : "secret";
    case Data::kDateTimeKind:
      return As<Data::DateTimeValue>(a).value() == As<Data::DateTimeValue>(b).value() ? ""
                                                                                      : "date-time";
    case Data::kOptionalKind: {
      const auto& x = As<Data::OptionalValue>(a);
      const auto& y = As<Data::OptionalValue>(b);
      if (x.isSet() != y.isSet()) return "set flag";
      if (x.isSet()) queue("?", x.value(), y.value());
      return "";
    }
    case Data::kListKind: {
      const auto& x = As<Data::ListValue>(a);
      const auto& y = As<Data::ListValue>(b);
      if (x.kind() != y.kind()) return "list kind";
      if (x.elements().size() != y.elements().size()) return "element count";
      std::size_t index = 0;
      auto other = y.elements().begin();
      for (const auto& element : x.elements()) {
        queue("[" + std::to_string(index++) + "]", element, *other++);
      }
      return "";
    }
    case Data::kStringListKind:
      return As<Data::ListValueString>(a).values() == As<Data::ListValueString>(b).values()
                 ? ""
                 : "strings " + a.ToString() + " vs " + b.ToString();
    case Data::kIntegerListKind:
      return As<Data::ListValueInteger>(a).values() == As<Data::ListValueInteger>(b).values()
                 ? ""
                 : "integers";
    case Data::kDoubleListKind:
      return As<Data::ListValueDouble>(a).values() == As<Data::ListValueDouble>(b).values()
                 ? ""
                 : "doubles";
    case Data::kBooleanListKind:
      return As<Data::ListValueBoolean>(a).values() == As<Data::ListValueBoolean>(b).values()
                 ? ""
                 : "booleans";
    case Data::kErrorKind:
      if (!SameMessages(As<Data::ErrorValue>(a).messages(), As<Data::ErrorValue>(b).messages())) {
        return "error messages";
      }
      [[fallthrough]];
    case Data::kStructKind:
    case Data::kDynamicStructKind: {
      const auto& x = As<Data::CompoundValue>(a);
      const auto& y = As<Data::CompoundValue>(b);
      if (x.name() != y.name()) return "name " + x.name() + " vs " + y.name();
      if (x.fields().size() != y.fields().size()) {
        return "field count " + a.ToString().substr(0, 200) + " vs " + b.ToString().substr(0, 200);
      }
      auto other = y.fields().begin();
      for (const auto& field : x.fields()) {
        if (field.first != other->first) return "field " + field.first + " vs " + other->first;
        queue("." + field.first, field.second, other->second);
        ++other;
      }
      return "";
    }
    default:
      return "unknown kind " + std::to_string(kind);
  }
}

}  // namespace detail

// Deep equality of two data value trees: kinds, names, texts, numbers, field names and
// element order; an empty slot equals only an empty slot.
inline ::testing::AssertionResult SameValueTree(const ::Kestro::Data::DataValuePtr& expected,
                                                const ::Kestro::Data::DataValuePtr& actual) {
  std::vector<detail::PathStep> steps{{0, ""}};
  std::vector<detail::PendingPair> pending{{0, expected.get(), actual.get()}};
  while (!pending.empty()) {
    const detail::PendingPair item = pending.back();
    pending.pop_back();
    const auto* a = item.expected;
    const auto* b = item.actual;
    if (a == nullptr || b == nullptr) {
      if (a != b) {
        return ::testing::AssertionFailure()
               << "at '" << detail::PathOf(steps, item.step) << "': " << (a ? "value" : "null")
               << " vs " << (b ? "value" : "null");
      }
      continue;
    }
    const std::string difference = detail::CompareNode(*a, *b, steps, pending, item.step);
    if (!difference.empty()) {
      return ::testing::AssertionFailure()
             << "at '" << detail::PathOf(steps, item.step) << "': " << difference;
    }
  }
  return ::testing::AssertionSuccess();
}

namespace detail {

// Collects the first difference between two native objects, member by member.
class NativeComparer {
 public:
  bool failed() const { return failed_; }
  const std::string& difference() const { return difference_; }

  void Fail(const std::string& path, const std::string& what) {
    if (failed_) return;
    failed_ = true;
    difference_ = path + ": " + what;
  }

  template <class T>
  void Plain(const std::string& path, const T& a, const T& b) {
    if (!(a == b)) {
      std::ostringstream text;
      text << a << " vs " << b;
      Fail(path, text.str());
    }
  }

  void Value(const std::string& path, const std::string& a, const std::string& b) {
    Plain(path, a, b);
  }
  void Value(const std::string& path, std::int64_t a, std::int64_t b) { Plain(path, a, b); }
  void Value(const std::string& path, bool a, bool b) { Plain(path, a, b); }
  void Value(const std::string& path, const ::Kestro::DateTime& a, const ::Kestro::DateTime& b) {
    Plain(path, a, b);
  }
  void Value(const std::string& path, const Task::Status& a, const Task::Status& b) {
    if (a.value() != b.value() || a.text() != b.text()) {
      Fail(path, "status " + std::to_string(a.value()) + " '" + a.text() + "' vs " +
                     std::to_string(b.value()) + " '" + b.text() + "'");
    }
  }
  void Tree(const std::string& path, const ::Kestro::Data::DataValuePtr& a,
            const ::Kestro::Data::DataValuePtr& b) {
    const ::testing::AssertionResult same = SameValueTree(a, b);
    if (!same) Fail(path, same.message());
  }
  void Value(const std::string& path, const ::Kestro::Data::DynamicError& a,
             const ::Kestro::Data::DynamicError& b) {
    Tree(path, a.value(), b.value());
  }
  void Value(const std::string& path, const ::Kestro::Data::Opaque& a,
             const ::Kestro::Data::Opaque& b) {
    Tree(path, a.value(), b.value());
  }

  template <class T>
  void UnknownFields(const std::string& path, const T& a, const T& b) {
    const auto& x = ::Kestro::Data::UnknownFieldsAccess::Of(a);
    const auto& y = ::Kestro::Data::UnknownFieldsAccess::Of(b);
    Tree(path + ".unknownFields", x, y);
  }

  void Value(const std::string& path, const Com::Tarnwick::Kestro::Std::DynamicID& a,
             const Com::Tarnwick::Kestro::Std::DynamicID& b) {
    Value(path + ".type", a.type(), b.type());
    Value(path + ".id", a.id(), b.id());
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const Com::Tarnwick::Kestro::Std::LocalizableMessage& a,
             const Com::Tarnwick::Kestro::Std::LocalizableMessage& b) {
    Value(path + ".id", a.id(), b.id());
    Value(path + ".defaultMessage", a.defaultMessage(), b.defaultMessage());
    Value(path + ".args", a.args(), b.args());
    UnknownFields(path, a, b);
  }

  template <class P>
  void Value(const std::string& path, const std::shared_ptr<const P>& a,
             const std::shared_ptr<const P>& b) {
    if (!a || !b) {
      if (a || b) Fail(path, a ? "set vs null" : "null vs set");
      return;
    }
    Value(path, *a, *b);
  }
  template <class P>
  void Value(const std::string& path, const ::Kestro::OptionalPtr<const P>& a,
             const ::Kestro::OptionalPtr<const P>& b) {
    Value(path, a.get(), b.get());
  }
  template <class P>
  void Value(const std::string& path, const boost::optional<P>& a, const boost::optional<P>& b) {
    if (!a || !b) {
      if (a || b) Fail(path, a ? "engaged vs unset" : "unset vs engaged");
      return;
    }
    Value(path, *a, *b);
  }
  template <class E>
  void Value(const std::string& path, const std::list<E>& a, const std::list<E>& b) {
    if (a.size() != b.size()) return Fail(path, "size");
    auto other = b.begin();
    std::size_t index = 0;
    for (const E& element : a) Value(path + "[" + std::to_string(index++) + "]", element, *other++);
  }
  template <class E>
  void Value(const std::string& path, const std::set<E>& a, const std::set<E>& b) {
    if (a.size() != b.size()) return Fail(path, "size");
    auto other = b.begin();
    std::size_t index = 0;
    for (const E& element : a) Value(path + "{" + std::to_string(index++) + "}", element, *other++);
  }
  template <class V>
  void Value(const std::string& path, const std::map<std::string, V>& a,
             const std::map<std::string, V>& b) {
    if (a.size() != b.size()) return Fail(path, "size");
    auto other = b.begin();
    for (const auto& element : a) {
      if (element.first != other->first) return Fail(path, "key " + element.first);
      Value(path + "[" + element.first + "]", element.second, other->second);
      ++other;
    }
  }

  void Value(const std::string& path, const Task::Progress& a, const Task::Progress& b) {
    Value(path + ".total", a.total(), b.total());
    Value(path + ".completed", a.completed(), b.completed());
    Value(path + ".message", a.message(), b.message());
    UnknownFields(path, a, b);
  }

  template <class I>
  void CommonMembers(const std::string& path, const I& a, const I& b) {
    Value(path + ".description", a.description(), b.description());
    Value(path + ".service", a.service(), b.service());
    Value(path + ".operation", a.operation(), b.operation());
    Value(path + ".parent", a.parent(), b.parent());
    Value(path + ".target", a.target(), b.target());
    Value(path + ".status", a.status(), b.status());
    Value(path + ".cancelable", a.cancelable(), b.cancelable());
    Value(path + ".error", a.error(), b.error());
    Value(path + ".startTime", a.startTime(), b.startTime());
    Value(path + ".endTime", a.endTime(), b.endTime());
    Value(path + ".user", a.user(), b.user());
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const Task::CommonInfo& a, const Task::CommonInfo& b) {
    CommonMembers(path, a, b);
  }
  void Value(const std::string& path, const Task::Info& a, const Task::Info& b) {
    Value(path + ".progress", a.progress(), b.progress());
    Value(path + ".result", a.result(), b.result());
    CommonMembers(path, a, b);
  }
  void Value(const std::string& path, const SessionSvc::Info& a, const SessionSvc::Info& b) {
    Value(path + ".user", a.user(), b.user());
    Value(path + ".createdTime", a.createdTime(), b.createdTime());
    Value(path + ".lastAccessedTime", a.lastAccessedTime(), b.lastAccessedTime());
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const TasksSvc::GetSpec& a, const TasksSvc::GetSpec& b) {
    Value(path + ".returnAll", a.returnAll(), b.returnAll());
    Value(path + ".excludeResult", a.excludeResult(), b.excludeResult());
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const TasksSvc::FilterSpec& a,
             const TasksSvc::FilterSpec& b) {
    Value(path + ".tasks", a.tasks(), b.tasks());
    Value(path + ".services", a.services(), b.services());
    Value(path + ".operations", a.operations(), b.operations());
    Value(path + ".status", a.status(), b.status());
    Value(path + ".targets", a.targets(), b.targets());
    Value(path + ".users", a.users(), b.users());
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const TasksSvc::GetMethod::Input& a,
             const TasksSvc::GetMethod::Input& b) {
    Value(path + ".task", a.task, b.task);
    Value(path + ".spec", a.spec, b.spec);
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const TasksSvc::ListMethod::Input& a,
             const TasksSvc::ListMethod::Input& b) {
    Value(path + ".filterSpec", a.filterSpec, b.filterSpec);
    Value(path + ".resultSpec", a.resultSpec, b.resultSpec);
    UnknownFields(path, a, b);
  }
  void Value(const std::string& path, const TasksSvc::CancelMethod::Input& a,
             const TasksSvc::CancelMethod::Input& b) {
    Value(path + ".task", a.task, b.task);
    UnknownFields(path, a, b);
  }

 private:
  bool failed_ = false;
  std::string difference_;
};

}  // namespace detail

// Deep equality of two native values of a bound type (or a container of them): every
// member, the objects behind pointers rather than the pointers, held data values and
// unknown fields as trees.
template <class T>
::testing::AssertionResult SameNative(const T& expected, const T& actual) {
  detail::NativeComparer comparer;
  comparer.Value("", expected, actual);
  if (comparer.failed()) return ::testing::AssertionFailure() << "at " << comparer.difference();
  return ::testing::AssertionSuccess();
}

}  // namespace Testing
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
