// Fuzzes the receiving side of the value conversion: every root type that a peer's value
// can be converted into, with data value trees of any shape.
//
// The input bytes describe one tree (grammar below): any value class, any nesting, null
// slots, structure names and field names drawn from those of the bound types or made of
// the input. The tree is printed with ToString and converted into each of the nine bound
// structures, the tasks map and a task status. Every conversion that succeeds is sent back,
// and what was sent must read back into a new object and send again to the very same
// text: a value that the converters wrote is one that they read without loss.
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
// printer and the destructors are not recursive, so depth costs no stack.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <kestro/basic_types.hpp>
#include <kestro/data/type_info.hpp>
#include <kestro/data/value.hpp>

#include "conversion/bound_types_conversion.hpp"
#include "messages/message.hpp"

namespace {

namespace Data = ::Kestro::Data;
namespace Ostra = ::Com::Tarnwick::Ostra;
using Data::DataValuePtr;
using TasksMap = std::map<std::string, std::shared_ptr<const Ostra::Task::Info>>;

constexpr std::size_t kMaxNodes = 10000;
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

// Receives value into a new T; when that succeeds and the result can be sent, the sent
// value must read back and send again as the same text.
template <class T>
void Convert(const DataValuePtr& value) {
  T received;
  if (!Receive(value, received)) return;
  DataValuePtr sent;
  if (!Send(received, sent)) return;
  T again;
  Require(Receive(sent, again), "a sent value does not read back");
  DataValuePtr resent;
  Require(Send(again, resent), "a value read back does not send");
  Require(sent->ToString() == resent->ToString(), "a value read back sends differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  const DataValuePtr value = TreeBuilder(reader).Build();
  const std::string text = value ? value->ToString() : "(no value)";
  // OSTRA_FUZZ_PRINT=1 shows each input's tree, for reading a finding or a seed.
  static const bool print = std::getenv("OSTRA_FUZZ_PRINT") != nullptr;
  if (print) std::fprintf(stderr, "input: %s\n", text.c_str());

  Convert<Ostra::Task::Progress>(value);
  Convert<Ostra::Task::CommonInfo>(value);
  Convert<Ostra::Task::Info>(value);
  Convert<Ostra::SessionSvc::Info>(value);
  Convert<Ostra::TasksSvc::GetSpec>(value);
  Convert<Ostra::TasksSvc::FilterSpec>(value);
  Convert<Ostra::TasksSvc::GetMethod::Input>(value);
  Convert<Ostra::TasksSvc::ListMethod::Input>(value);
  Convert<Ostra::TasksSvc::CancelMethod::Input>(value);
  Convert<TasksMap>(value);
  Convert<Ostra::Task::Status>(value);
  return 0;
}
