// Fuzzes every receiving entry point of the value conversion with data value trees of
// any shape.
//
// The input bytes describe one tree (grammar below): any value class, any nesting, null
// slots, structure names and field names drawn from those of the bound types or made of
// the input. Each tree is
//   - deep-copied with Clone, and the copy must equal it node for node and share none;
//   - printed with ToString when it has at most kMaxPrintedNodes nodes (printing is
//     linear in the tree, and small trees reach all of its paths);
//   - checked with MatchesDefinition against the input and output definition of every
//     operation of both services;
//   - received into each bound structure, the tasks map, a task status, a task info
//     through the shared-pointer root form, the generic operation input, and by the
//     direct reads of SecretString, Void and std::string.
// Every record received is validated under policies 0 and 1. Every one that can be sent
// is sent back; what was sent must read back into a new object and send again to an
// equal value (a value that the converters wrote is one that they read without loss),
// and when the record is valid its definition must accept what it sent.
//
// Grammar: a node's own bytes, then the subtrees of its children one after another (a
// missing byte reads as 0, so a short input ends in null slots). A node's own bytes:
//   kind % 19: 0 null slot    1 void         2 boolean b        3 integer w
//              4 double w     5 string t     6 binary t         7 secret t
//              8 date-time w  9 unset optional                  10 set optional (1 child)
//              11 list: list kind byte, count (count children)
//              12-15 string / integer / double / boolean list: count, count plain values
//              16 structure, 17 dynamic structure: name, count, count field names (one
//                 child per name; a repeated name gets none)
//              18 error: name, message count, that many (identifier t), then as 16
//   w: 8 bytes, little endian      count: a byte % 16
//   t, name: a selector byte; below 0xC0 it picks an entry of a fixed table (texts or names
//            that the converters look for), else a length byte % 64 and that many bytes.
// A tree has at most 10,000 nodes (plain list values count one each); its depth is bound
// by the input length, since every level takes at least one byte. The converters, the
// printer, the copy, the check and the destructors are not recursive, so depth costs no
// stack.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <kestro/basic_types.hpp>
#include <kestro/data/definition.hpp>
#include <kestro/data/definition_check.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/validator.hpp>
#include <kestro/data/value.hpp>
#include <kestro/messages/message.hpp>

#include "ostra/conversion/bound_types_conversion.hpp"
#include "ostra/types/definitions.hpp"
#include "ostra/types/method_descriptors.hpp"
#include "ostra/types/validators.hpp"

namespace {

namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
using Data::DataValuePtr;
using TasksMap = std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>;

constexpr std::size_t kMaxNodes = 10000;
constexpr std::size_t kMaxPrintedNodes = 512;
constexpr unsigned kMaxCount = 16;
constexpr unsigned kMaxTextLength = 64;
constexpr std::uint8_t kFirstRawSelector = 0xC0;

// Texts that the readers parse or compare with.
const char* const kTexts[] = {"",
                              "RUNNING",
                              "PENDING",
                              "BLOCKED",
                              "SUCCEEDED",
                              "FAILED",
                              "_UNKNOWN",
                              "running",
                              "true",
                              "false",
                              "0",
                              "-1",
                              "42",
                              "-9223372036854775808",
                              "9223372036854775807",
                              "9223372036854775808",
                              "2025-12-26T07:13:25.123Z",
                              "9999-12-31T23:59:59.999999999Z",
                              "0000-01-01T00:00:00Z",
                              "2025-02-30T00:00:00Z",
                              "{1}",
                              "task-1",
                              "map-entry"};

// Field names of the bound structures, of the standard types and of map entries.
const char* const kFieldNames[] = {"",
                                   "args",
                                   "cancelable",
                                   "completed",
                                   "created_time",
                                   "default_message",
                                   "description",
                                   "end_time",
                                   "error",
                                   "exclude_result",
                                   "filter_spec",
                                   "id",
                                   "key",
                                   "last_accessed_time",
                                   "message",
                                   "operation",
                                   "operations",
                                   "parent",
                                   "progress",
                                   "result",
                                   "result_spec",
                                   "return_all",
                                   "service",
                                   "services",
                                   "spec",
                                   "start_time",
                                   "status",
                                   "target",
                                   "targets",
                                   "task",
                                   "tasks",
                                   "total",
                                   "type",
                                   "user",
                                   "users",
                                   "value",
                                   "eta"};

// Structure names: the bound types' and the standard types' wire names, and the names
// that the converters give to map entries and unknown-field holders. The operation-input
// name is the framework's and is added at run time.
const char* const kStructureNames[] = {"com.tarnwick.ostra.task.progress",
                                       "com.tarnwick.ostra.task.common_info",
                                       "com.tarnwick.ostra.task.info",
                                       "com.tarnwick.ostra.session.info",
                                       "com.tarnwick.ostra.tasks.get_spec",
                                       "com.tarnwick.ostra.tasks.filter_spec",
                                       "com.tarnwick.kestro.std.dynamic_id",
                                       "com.tarnwick.kestro.std.localizable_message",
                                       "map-entry",
                                       "unknownFields",
                                       ""};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

  std::uint64_t Word() {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return word;
  }

  unsigned Count() { return Byte() % kMaxCount; }

  // An entry of table, or raw bytes of the input.
  template <std::size_t N>
  std::string Pick(const char* const (&table)[N]) {
    const std::uint8_t selector = Byte();
    if (selector < kFirstRawSelector) return table[selector % N];
    std::size_t length = Byte() % kMaxTextLength;
    if (length > size_ - position_) length = size_ - position_;
    std::string text(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Builds the tree without recursion: a node is made when its slot is taken from the
// pending list, and the slots of its children are queued. Slots live inside values that
// the tree already owns (field map nodes, list elements, the optional's slot), so they
// stay where they are while building goes on.
class TreeBuilder {
 public:
  explicit TreeBuilder(Reader& reader) : reader_(reader) {}

  // Children are built in order, each with its whole subtree before the next one: the
  // input holds a node's own bytes, then the subtrees of its children one after another.
  // The nodes made so far; after Build, the size of the tree.
  std::size_t Nodes() const { return nodes_; }

  DataValuePtr Build() {
    DataValuePtr root;
    pending_.push_back(&root);
    while (!pending_.empty()) {
      DataValuePtr* slot = pending_.back();
      pending_.pop_back();
      children_.clear();
      *slot = MakeNode();
      pending_.insert(pending_.end(), children_.rbegin(), children_.rend());
    }
    return root;
  }

 private:
  // Reads one node's own bytes and lists the slots of its children in children_. Null
  // once the node budget is spent.
  DataValuePtr MakeNode() {
    const std::uint8_t kind = reader_.Byte() % 19;
    if (kind == 0 || !Spend()) return nullptr;
    switch (kind) {
      case 1:
        return Data::VoidValue::GetInstance();
      case 2:
        return Data::BooleanValue::GetInstance((reader_.Byte() & 1) != 0);
      case 3:
        return Data::IntegerValue::GetInstance(static_cast<std::int64_t>(reader_.Word()));
      case 4:
        return Data::DoubleValue::GetInstance(Double(reader_.Word()));
      case 5:
        return Data::StringValue::GetInstance(reader_.Pick(kTexts));
      case 6: {
        const std::string bytes = reader_.Pick(kTexts);
        return Data::BinaryValue::GetInstance(
            std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      }
      case 7:
        return Data::SecretValue::GetInstance(::Kestro::SecretString(reader_.Pick(kTexts)));
      case 8:
        return Data::DateTimeValue::GetInstance(
            ::Kestro::DateTime::FromMilliseconds(static_cast<std::int64_t>(reader_.Word())));
      case 9:
        return Data::OptionalValue::GetInstance();
      case 10: {
        auto optional = Data::OptionalValue::GetInstance();
        children_.push_back(&optional->value(nullptr));
        return optional;
      }
      case 11: {
        const auto listKind = static_cast<Data::ListValue::Kind>(reader_.Byte() % 4);
        auto list = Data::ListValue::GetInstance(listKind);
        for (unsigned count = reader_.Count(); count > 0; --count) {
          list->elements().emplace_back();
          children_.push_back(&list->elements().back());
        }
        return list;
      }
      case 12: {
        auto list = Data::ListValueString::GetInstance();
        for (unsigned count = reader_.Count(); count > 0 && Spend(); --count) {
          list->Append(reader_.Pick(kTexts));
        }
        return list;
      }
      case 13: {
        auto list = Data::ListValueInteger::GetInstance();
        for (unsigned count = reader_.Count(); count > 0 && Spend(); --count) {
          list->Append(static_cast<std::int64_t>(reader_.Word()));
        }
        return list;
      }
      case 14: {
        auto list = Data::ListValueDouble::GetInstance();
        for (unsigned count = reader_.Count(); count > 0 && Spend(); --count) {
          list->Append(Double(reader_.Word()));
        }
        return list;
      }
      case 15: {
        auto list = Data::ListValueBoolean::GetInstance();
        for (unsigned count = reader_.Count(); count > 0 && Spend(); --count) {
          list->Append((reader_.Byte() & 1) != 0);
        }
        return list;
      }
      case 16: {
        auto structure = Data::StructValue::GetInstance(StructureName());
        QueueFields(*structure);
        return structure;
      }
      case 17: {
        auto structure = Data::DynamicStructValue::GetInstance(StructureName());
        QueueFields(*structure);
        return structure;
      }
      default: {
        const std::string errorType = StructureName();
        std::list<::Kestro::BaseMessage> messages;
        for (unsigned count = reader_.Count(); count > 0; --count) {
          messages.emplace_back(reader_.Pick(kTexts), "{1}", std::list<std::string>{"x"});
        }
        auto error = Data::ErrorValue::GetInstance(errorType, messages);
        QueueFields(*error);
        return error;
      }
    }
  }

  std::string StructureName() {
    static const std::string operationInput = Data::TypeInfo<::Kestro::OperationInput>::name();
    if (reader_.Byte() % 8 == 0) return operationInput;
    return reader_.Pick(kStructureNames);
  }

  // A repeated name is read but not queued again: its slot holds the first field's value.
  void QueueFields(Data::CompoundValue& compound) {
    for (unsigned count = reader_.Count(); count > 0; --count) {
      const std::string name = reader_.Pick(kFieldNames);
      if (compound.fields().count(name) != 0) continue;
      children_.push_back(&compound.FieldSlot(name));
    }
  }

  static double Double(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  bool Spend() {
    if (nodes_ == kMaxNodes) return false;
    ++nodes_;
    return true;
  }

  Reader& reader_;
  std::vector<DataValuePtr*> pending_;
  std::vector<DataValuePtr*> children_;
  std::size_t nodes_ = 0;
};

// Stops the run with a report that names the broken rule; libFuzzer keeps the input.
void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "conversion_fuzzer: %s\n", rule);
  std::abort();
}

void RequireMatch(const DataValuePtr& value, const Data::DataDefinitionPtr& definition,
                  const char* rule) {
  std::list<::Kestro::BaseMessage> messages;
  if (Data::MatchesDefinition(value, definition, messages)) return;
  for (const auto& message : messages) {
    std::fprintf(stderr, "  %s: %s\n", message.id.c_str(), message.defaultMessage.c_str());
  }
  Require(false, rule);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameMessages(const std::list<::Kestro::BaseMessage>& a,
                  const std::list<::Kestro::BaseMessage>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->id != j->id || i->defaultMessage != j->defaultMessage || i->args != j->args) {
      return false;
    }
  }
  return true;
}

template <class V>
const V& As(const Data::DataValue& value) {
  return static_cast<const V&>(value);
}

template <class V>
bool SameScalar(const Data::DataValue& a, const Data::DataValue& b) {
  return As<V>(a).value() == As<V>(b).value();
}

template <class V>
bool SamePlainList(const Data::DataValue& a, const Data::DataValue& b) {
  return As<V>(a).values() == As<V>(b).values();
}

// True when b equals a node for node: the same classes, contents (doubles to the bit,
// secrets by their text) and shapes. Under distinct no node of b may be one of a's, as
// for a deep copy; otherwise a subtree that both share is equal as it stands (a task
// result passes through the converters untouched). Walks with a work list, as the
// library does.
bool SameTree(const DataValuePtr& left, const DataValuePtr& right, bool distinct) {
  std::vector<std::pair<const Data::DataValue*, const Data::DataValue*>> pending{
      {left.get(), right.get()}};
  while (!pending.empty()) {
    const Data::DataValue* a = pending.back().first;
    const Data::DataValue* b = pending.back().second;
    pending.pop_back();
    if (a == b) {
      if (distinct && a != nullptr) return false;
      continue;
    }
    if (a == nullptr || b == nullptr) return false;
    const std::uint32_t kind = a->GetType().kind;
    if (b->GetType().kind != kind) return false;
    bool same = true;
    switch (kind) {
      case Data::kVoidKind:
        break;
      case Data::kBooleanKind:
        same = SameScalar<Data::BooleanValue>(*a, *b);
        break;
      case Data::kIntegerKind:
        same = SameScalar<Data::IntegerValue>(*a, *b);
        break;
      case Data::kDoubleKind:
        same = SameBits(As<Data::DoubleValue>(*a).value(), As<Data::DoubleValue>(*b).value());
        break;
      case Data::kStringKind:
        same = SameScalar<Data::StringValue>(*a, *b);
        break;
      case Data::kBinaryKind:
        same = SameScalar<Data::BinaryValue>(*a, *b);
        break;
      case Data::kSecretKind:
        same = SameScalar<Data::SecretValue>(*a, *b);
        break;
      case Data::kDateTimeKind:
        same = SameScalar<Data::DateTimeValue>(*a, *b);
        break;
      case Data::kOptionalKind: {
        const auto& x = As<Data::OptionalValue>(*a);
        const auto& y = As<Data::OptionalValue>(*b);
        same = x.isSet() == y.isSet();
        pending.emplace_back(x.value().get(), y.value().get());
        break;
      }
      case Data::kListKind: {
        const auto& x = As<Data::ListValue>(*a);
        const auto& y = As<Data::ListValue>(*b);
        same = x.kind() == y.kind() && x.elements().size() == y.elements().size();
        if (!same) break;
        for (auto i = x.elements().begin(), j = y.elements().begin(); i != x.elements().end();
             ++i, ++j) {
          pending.emplace_back(i->get(), j->get());
        }
        break;
      }
      case Data::kStringListKind:
        same = SamePlainList<Data::ListValueString>(*a, *b);
        break;
      case Data::kIntegerListKind:
        same = SamePlainList<Data::ListValueInteger>(*a, *b);
        break;
      case Data::kDoubleListKind: {
        const auto& x = As<Data::ListValueDouble>(*a).values();
        const auto& y = As<Data::ListValueDouble>(*b).values();
        same = x.size() == y.size();
        for (std::size_t i = 0; same && i < x.size(); ++i) same = SameBits(x[i], y[i]);
        break;
      }
      case Data::kBooleanListKind:
        same = SamePlainList<Data::ListValueBoolean>(*a, *b);
        break;
      case Data::kErrorKind:
        same =
            SameMessages(As<Data::ErrorValue>(*a).messages(), As<Data::ErrorValue>(*b).messages());
        [[fallthrough]];
      case Data::kStructKind:
      case Data::kDynamicStructKind: {
        const auto& x = As<Data::CompoundValue>(*a);
        const auto& y = As<Data::CompoundValue>(*b);
        same = same && x.name() == y.name() && x.fields().size() == y.fields().size();
        if (!same) break;
        for (auto i = x.fields().begin(), j = y.fields().begin(); i != x.fields().end(); ++i, ++j) {
          if (i->first != j->first) return false;
          pending.emplace_back(i->second.get(), j->second.get());
        }
        break;
      }
      default:
        same = false;
        break;
    }
    if (!same) return false;
  }
  return true;
}

// The definition that a record of type T is sent by; built once.
template <class T>
const Data::DataDefinitionPtr& DefinitionOf() {
  static const Data::DataDefinitionPtr definition = [] {
    Data::DataDefinitionPtr made;
    Data::NativeToDefinitionAdapter::Adapt<T>(&made);
    return made;
  }();
  return definition;
}
template <>
const Data::DataDefinitionPtr& DefinitionOf<std::shared_ptr<const Ostra::Task::Info>>() {
  return DefinitionOf<Ostra::Task::Info>();
}

// The validation of every record received, under both policies; true when it is valid
// under the default one. Records without rules of their own are valid.
template <class T>
bool Validate(const T& record) {
  std::list<::Kestro::BaseMessage> messages;
  const bool valid = Data::Validator::isValid(record, Data::Validator::kDefault, messages);
  Require(valid || !messages.empty(), "an invalid record came without messages");
  const std::size_t before = messages.size();
  const bool strict =
      Data::Validator::isValid(record, Data::Validator::kRejectUnknownFields, messages);
  Require(strict || messages.size() > before, "an invalid record came without messages");
  Require(valid || !strict, "a record valid under the strict policy is not under the default");
  return valid;
}
bool Validate(const std::shared_ptr<const Ostra::Task::Info>& info) { return Validate(*info); }
bool Validate(const TasksMap& tasks) {
  bool valid = true;
  for (const auto& entry : tasks) valid = Validate(*entry.second) && valid;
  return valid;
}
bool Validate(const Ostra::Task::Status& /*status*/) { return true; }
bool Validate(const ::Kestro::OperationInput& input) { return input.flag == 1; }
bool Validate(const std::string& /*text*/) { return true; }
bool Validate(const ::Kestro::SecretString& /*secret*/) { return true; }
bool Validate(const ::Kestro::Void& /*nothing*/) { return true; }

template <class T>
bool Receive(const DataValuePtr& value, T& native) {
  std::list<::Kestro::BaseMessage> messages;
  const bool received = Data::ValueToNativeAdapter::Adapt(value, &native, messages);
  Require(!received || messages.empty(), "a received value came with messages");
  return received;
}

template <class T>
bool Send(const T& native, DataValuePtr& value) {
  std::list<::Kestro::BaseMessage> messages;
  const bool sent = Data::NativeToValueAdapter::Adapt(native, &value, messages);
  Require(!sent || messages.empty(), "a sent value came with messages");
  Require(!sent || value != nullptr, "a sent value is empty");
  return sent;
}

// Receives value into a new T and validates it. When that succeeds and the result can be
// sent, the sent value must read back and send again as an equal value, and the
// definition of T must accept it when the record was valid.
template <class T>
void Convert(const DataValuePtr& value) {
  T received{};
  if (!Receive(value, received)) return;
  const bool valid = Validate(received);
  DataValuePtr sent;
  if (!Send(received, sent)) return;
  if (valid)
    RequireMatch(sent, DefinitionOf<T>(), "a valid record sends what its definition refuses");
  T again{};
  Require(Receive(sent, again), "a sent value does not read back");
  DataValuePtr resent;
  Require(Send(again, resent), "a value read back does not send");
  Require(SameTree(sent, resent, false), "a value read back sends differently");
}

// The input and output definitions of every operation, built once. Operations that share
// a definition (the generic input, void) give it once: the check of a value against it
// would only be repeated.
const std::vector<Data::DataDefinitionPtr>& OperationDefinitions() {
  static const std::vector<Data::DataDefinitionPtr> definitions = [] {
    const Data::DataDefinitionPtr all[] = {
        Ostra::SessionSvc::CreateMethod::inputDef(), Ostra::SessionSvc::CreateMethod::outputDef(),
        Ostra::SessionSvc::DeleteMethod::inputDef(), Ostra::SessionSvc::DeleteMethod::outputDef(),
        Ostra::SessionSvc::GetMethod::inputDef(),    Ostra::SessionSvc::GetMethod::outputDef(),
        Ostra::TasksSvc::GetMethod::inputDef(),      Ostra::TasksSvc::GetMethod::outputDef(),
        Ostra::TasksSvc::ListMethod::inputDef(),     Ostra::TasksSvc::ListMethod::outputDef(),
        Ostra::TasksSvc::CancelMethod::inputDef(),   Ostra::TasksSvc::CancelMethod::outputDef(),
    };
    std::vector<Data::DataDefinitionPtr> distinct;
    std::set<std::string> texts;
    for (const Data::DataDefinitionPtr& definition : all) {
      if (texts.insert(definition->ToString()).second) distinct.push_back(definition);
    }
    return distinct;
  }();
  return definitions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  TreeBuilder builder(reader);
  const DataValuePtr value = builder.Build();
  // OSTRA_FUZZ_PRINT=1 shows each input's tree, for reading a finding or a seed.
  static const bool print = std::getenv("OSTRA_FUZZ_PRINT") != nullptr;
  if (print || builder.Nodes() <= kMaxPrintedNodes) {
    const std::string text = value ? value->ToString() : "(no value)";
    if (print) std::fprintf(stderr, "input: %s\n", text.c_str());
  }
  if (value) Require(SameTree(value, value->Clone(), true), "a copy differs from its tree");

  for (const Data::DataDefinitionPtr& definition : OperationDefinitions()) {
    std::list<::Kestro::BaseMessage> messages;
    const bool matches = Data::MatchesDefinition(value, definition, messages);
    Require(matches ? messages.empty() : messages.size() == 1,
            "the definition check did not report exactly one mismatch");
  }

  Convert<Ostra::Task::Progress>(value);
  Convert<Ostra::Task::CommonInfo>(value);
  Convert<Ostra::Task::Info>(value);
  Convert<std::shared_ptr<const Ostra::Task::Info>>(value);
  Convert<Ostra::SessionSvc::Info>(value);
  Convert<Ostra::TasksSvc::GetSpec>(value);
  Convert<Ostra::TasksSvc::FilterSpec>(value);
  Convert<Ostra::TasksSvc::GetMethod::Input>(value);
  Convert<Ostra::TasksSvc::ListMethod::Input>(value);
  Convert<Ostra::TasksSvc::CancelMethod::Input>(value);
  Convert<TasksMap>(value);
  Convert<Ostra::Task::Status>(value);
  Convert<::Kestro::OperationInput>(value);
  Convert<std::string>(value);
  Convert<::Kestro::SecretString>(value);
  Convert<::Kestro::Void>(value);
  return 0;
}
