#include <kestro/data/value.hpp>

#include <charconv>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <type_traits>

#include <boost/utility/string_view.hpp>

#include "framework/core/src/release_list.hpp"

namespace Kestro {
namespace Data {

namespace detail {
namespace {

// Type names that the read failures quote.
constexpr const char* kVoidTypeName = "void";
constexpr const char* kStringTypeName = "string";
constexpr const char* kIntegerTypeName = "integer";
constexpr const char* kBooleanTypeName = "boolean";
constexpr const char* kDateTimeTypeName = "date-time";
constexpr const char* kSecretTypeName = "secret";

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendDouble(std::string& out, double value) {
  // Enough for "%.17g" of any double: sign, 17 digits, point, exponent.
  char buffer[40];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  out.append(buffer, result.ptr);
}

void AppendBoolean(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendQuoted(std::string& out, boost::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  out += '"';
}

bool IsBareName(boost::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '.' || c == '-';
    if (!plain) return false;
  }
  return true;
}

void AppendName(std::string& out, boost::string_view name) {
  if (IsBareName(name)) {
    out.append(name.data(), name.size());
  } else {
    AppendQuoted(out, name);
  }
}

// A stack of plain items for the walks below. Growth is the only call into the standard
// library; a walk over a million levels pushes and pops a few million items, and this
// keeps each of those a couple of instructions even in unoptimised builds.
template <class T>
class WorkStack {
 public:
  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  T* Data() { return data_; }
  void Push(const T& item) {
    if (size_ == storage_.size()) Grow();
    data_[size_++] = item;
  }
  T Pop() { return data_[--size_]; }
  void Clear() { size_ = 0; }

 private:
  void Grow() {
    storage_.resize(storage_.size() * 2 + 16);
    data_ = storage_.data();
  }

  std::vector<T> storage_;
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

// Prints a tree with an explicit stack. A level writes its own text and queues its
// children between pieces of text; the queued items of a level go on the stack in
// reverse, so they come off in the order the level gave them. Text given before the
// first child of a level goes straight to the output; later text waits in a pool, and an
// item names its range there, so that items stay small and plain.
class ValuePrinter {
 public:
  std::string Run(const DataValue& root) {
    PrintOne(&root);
    while (!stack_.Empty()) {
      const Item item = stack_.Pop();
      if (item.isChild) {
        PrintOne(item.value);
      } else {
        out_.append(pool_.data() + item.begin, item.end - item.begin);
        // Ranges do not overlap, so nothing pending lies beyond the top range.
        if (item.end == pool_.size()) pool_.resize(item.begin);
      }
    }
    return std::move(out_);
  }

  void Text(boost::string_view text) { Sink().append(text.data(), text.size()); }
  void Quoted(boost::string_view text) { AppendQuoted(Sink(), text); }
  void Name(boost::string_view name) { AppendName(Sink(), name); }
  void Integer(std::int64_t value) { AppendInteger(Sink(), value); }
  void Double(double value) { AppendDouble(Sink(), value); }
  void Boolean(bool value) { AppendBoolean(Sink(), value); }
  // One element of a plain-value list, written as a value of its type is.
  void Element(const std::string& value) { Quoted(value); }
  void Element(std::int64_t value) { Integer(value); }
  void Element(double value) { Double(value); }
  void Element(bool value) { Boolean(value); }
  // The child is printed where it stands among the level's text; it must outlive the
  // printing, which holds only its address. A null child prints as "null".
  void Child(const DataValue* child) {
    level_.Push(Item{child, 0, 0, true});
    lastIsText_ = false;
  }

 private:
  // A text item's end is set when the level is done: the level's last text item ends
  // where the pool ends, and every earlier one where the next began.
  struct Item {
    const DataValue* value;
    std::size_t begin;
    std::size_t end;
    bool isChild;
  };

  std::string& Sink() {
    if (level_.Empty()) return out_;
    if (!lastIsText_) {
      level_.Push(Item{nullptr, pool_.size(), 0, false});
      lastIsText_ = true;
    }
    return pool_;
  }

  void PrintOne(const DataValue* value) {
    if (value == nullptr) {
      out_ += "null";
      return;
    }
    value->PrintLevel(*this);
    Item* const items = level_.Data();
    std::size_t end = pool_.size();
    for (std::size_t i = level_.Size(); i-- > 0;) {
      if (!items[i].isChild) {
        items[i].end = end;
        end = items[i].begin;
      }
      stack_.Push(items[i]);
    }
    level_.Clear();
    lastIsText_ = false;
  }

  std::string out_;
  std::string pool_;
  WorkStack<Item> level_;
  WorkStack<Item> stack_;
  bool lastIsText_ = false;
};

// Deep-copies a tree with an explicit work list. A level makes its copy with empty child
// slots and queues {source child, slot}; a slot stays at its address while the copy
// lives, and the sources belong to the tree being copied, which the caller keeps alive.
class ValueCloner {
 public:
  std::shared_ptr<DataValue> Run(const DataValue& root) {
    std::shared_ptr<DataValue> copy = root.CloneLevel(*this);
    while (!pending_.Empty()) {
      const Pending next = pending_.Pop();
      if (next.source != nullptr) *next.slot = next.source->CloneLevel(*this);
    }
    return copy;
  }

  void Queue(const DataValuePtr& source, DataValuePtr* slot) {
    pending_.Push(Pending{source.get(), slot});
  }

 private:
  struct Pending {
    const DataValue* source;
    DataValuePtr* slot;
  };

  WorkStack<Pending> pending_;
};

namespace {

void AppendMessage(std::list<BaseMessage>& messages, const CoreMessage& message) {
  messages.push_back(message);
}

// The kind code of each value class that a primitive is read from. Every class reports
// one fixed code, so a test of the code is as good as a dynamic_cast, and far cheaper.
template <class V>
struct ClassKind;
template <>
struct ClassKind<VoidValue> : std::integral_constant<std::uint32_t, kVoidKind> {};
template <>
struct ClassKind<StringValue> : std::integral_constant<std::uint32_t, kStringKind> {};
template <>
struct ClassKind<IntegerValue> : std::integral_constant<std::uint32_t, kIntegerKind> {};
template <>
struct ClassKind<BooleanValue> : std::integral_constant<std::uint32_t, kBooleanKind> {};
template <>
struct ClassKind<DateTimeValue> : std::integral_constant<std::uint32_t, kDateTimeKind> {};
template <>
struct ClassKind<SecretValue> : std::integral_constant<std::uint32_t, kSecretKind> {};

// The checks every read shares: a value is there, and it is of class V.
template <class V>
const V* ValueOfClass(const DataValuePtr& value, const char* typeName,
                      std::list<BaseMessage>& messages) {
  if (!value) {
    AppendMessage(messages, CoreMessage("kestro.data.value.missing", std::string(typeName)));
    return nullptr;
  }
  const V* typed =
      value->kindCode() == ClassKind<V>::value ? static_cast<const V*>(value.get()) : nullptr;
  if (typed == nullptr) {
    const int kind = static_cast<int>(value->GetType().kind);
    AppendMessage(messages,
                  CoreMessage("kestro.data.value.kind.mismatch", std::string(typeName), kind));
  }
  return typed;
}

template <class V>
bool ReadValue(const DataValuePtr& value, typename V::ValueType& out, const char* typeName,
               std::list<BaseMessage>& messages) {
  const V* typed = ValueOfClass<V>(value, typeName, messages);
  if (typed == nullptr) return false;
  out = typed->value();
  return true;
}

void AppendParseFailure(std::list<BaseMessage>& messages, const char* typeName,
                        const std::string& text) {
  AppendMessage(messages,
                CoreMessage("kestro.data.value.parse.failed", std::string(typeName), text));
}

// A decimal integer: an optional sign, then one or more digits, nothing else.
bool ParseInteger(const std::string& text, std::int64_t& out) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return false;
  // Accumulated as a negative number, whose range includes the most negative value.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t accumulated = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    if (accumulated < (kMin + digit) / 10) return false;
    accumulated = accumulated * 10 - digit;
  }
  if (!negative) {
    if (accumulated == kMin) return false;
    accumulated = -accumulated;
  }
  out = accumulated;
  return true;
}

// The text of value when it is a string value; null for any other value.
const std::string* StringText(const DataValuePtr& value) {
  if (!value || value->kindCode() != kStringKind) return nullptr;
  return &static_cast<const StringValue*>(value.get())->value();
}

}  // namespace
}  // namespace detail

// ---- DataValue -------------------------------------------------------------------------

DataValue::~DataValue() = default;

std::string DataValue::ToString() const { return detail::ValuePrinter().Run(*this); }

std::shared_ptr<DataValue> DataValue::Clone() const { return detail::ValueCloner().Run(*this); }

void DataValue::GiveChildren() noexcept {}

DataValuePtr* DataValue::ReleaseLink() const noexcept { return nullptr; }

void DataValue::ReleaseChildren() noexcept {
  // GiveChildren is called from a destructor: it is the one of the class being destroyed.
  detail::ReleaseList<DataValue>::Release([this] { GiveChildren(); });
}

template <>
DataValuePtr DataValue::Create<Void>(const Void& /*value*/) {
  return VoidValue::GetInstance();
}
template <>
DataValuePtr DataValue::Create<std::string>(const std::string& value) {
  return StringValue::GetInstance(value);
}
template <>
DataValuePtr DataValue::Create<std::int64_t>(const std::int64_t& value) {
  return IntegerValue::GetInstance(value);
}
template <>
DataValuePtr DataValue::Create<bool>(const bool& value) {
  return BooleanValue::GetInstance(value);
}
template <>
DataValuePtr DataValue::Create<DateTime>(const DateTime& value) {
  return DateTimeValue::GetInstance(value);
}
template <>
DataValuePtr DataValue::Create<SecretString>(const SecretString& value) {
  return SecretValue::GetInstance(value);
}

template <>
bool DataValue::Value<Void>(const DataValuePtr& value, Void& /*out*/,
                            std::list<BaseMessage>& messages) {
  return detail::ValueOfClass<VoidValue>(value, detail::kVoidTypeName, messages) != nullptr;
}
template <>
bool DataValue::Value<std::string>(const DataValuePtr& value, std::string& out,
                                   std::list<BaseMessage>& messages) {
  return detail::ReadValue<StringValue>(value, out, detail::kStringTypeName, messages);
}
template <>
bool DataValue::Value<std::int64_t>(const DataValuePtr& value, std::int64_t& out,
                                    std::list<BaseMessage>& messages) {
  return detail::ReadValue<IntegerValue>(value, out, detail::kIntegerTypeName, messages);
}
template <>
bool DataValue::Value<bool>(const DataValuePtr& value, bool& out,
                            std::list<BaseMessage>& messages) {
  return detail::ReadValue<BooleanValue>(value, out, detail::kBooleanTypeName, messages);
}
template <>
bool DataValue::Value<DateTime>(const DataValuePtr& value, DateTime& out,
                                std::list<BaseMessage>& messages) {
  return detail::ReadValue<DateTimeValue>(value, out, detail::kDateTimeTypeName, messages);
}
template <>
bool DataValue::Value<SecretString>(const DataValuePtr& value, SecretString& out,
                                    std::list<BaseMessage>& messages) {
  return detail::ReadValue<SecretValue>(value, out, detail::kSecretTypeName, messages);
}

template <>
bool DataValue::ToPrimitive<Void>(const DataValuePtr& value, Void& out,
                                  std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<Void>(value, out, messages);
  if (text->empty()) return true;
  detail::AppendParseFailure(messages, detail::kVoidTypeName, *text);
  return false;
}
template <>
bool DataValue::ToPrimitive<std::string>(const DataValuePtr& value, std::string& out,
                                         std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<std::string>(value, out, messages);
  out = *text;
  return true;
}
template <>
bool DataValue::ToPrimitive<std::int64_t>(const DataValuePtr& value, std::int64_t& out,
                                          std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<std::int64_t>(value, out, messages);
  if (detail::ParseInteger(*text, out)) return true;
  detail::AppendParseFailure(messages, detail::kIntegerTypeName, *text);
  return false;
}
template <>
bool DataValue::ToPrimitive<bool>(const DataValuePtr& value, bool& out,
                                  std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<bool>(value, out, messages);
  if (*text == "true" || *text == "false") {
    out = *text == "true";
    return true;
  }
  detail::AppendParseFailure(messages, detail::kBooleanTypeName, *text);
  return false;
}
template <>
bool DataValue::ToPrimitive<DateTime>(const DataValuePtr& value, DateTime& out,
                                      std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<DateTime>(value, out, messages);
  DateTime parsed;
  if (DateTime::Parse(*text, parsed)) {
    out = parsed;
    return true;
  }
  detail::AppendParseFailure(messages, detail::kDateTimeTypeName, *text);
  return false;
}
template <>
bool DataValue::ToPrimitive<SecretString>(const DataValuePtr& value, SecretString& out,
                                          std::list<BaseMessage>& messages) {
  const std::string* text = detail::StringText(value);
  if (text == nullptr) return Value<SecretString>(value, out, messages);
  out = SecretString(*text);
  return true;
}

// ---- Scalars ---------------------------------------------------------------------------

std::shared_ptr<VoidValue> VoidValue::GetInstance() { return std::make_shared<VoidValue>(); }
void VoidValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const VoidValue>(shared_from_this()));
}
void VoidValue::PrintLevel(detail::ValuePrinter& printer) const { printer.Text("void"); }
std::shared_ptr<DataValue> VoidValue::CloneLevel(detail::ValueCloner& /*cloner*/) const {
  return std::make_shared<VoidValue>();
}

// The scalar classes differ only in how their value prints; the rest is the same code.
#define KESTRO_DATA_DEFINE_SCALAR(Class, Param)                               \
  std::shared_ptr<Class> Class::GetInstance(Param value) {                    \
    return std::make_shared<Class>(value);                                    \
  }                                                                           \
  void Class::Accept(ValueVisitor& visitor) const {                           \
    visitor.Visit(std::static_pointer_cast<const Class>(shared_from_this())); \
  }                                                                           \
  std::shared_ptr<DataValue> Class::CloneLevel(detail::ValueCloner&) const {  \
    return std::make_shared<Class>(*this);                                    \
  }

KESTRO_DATA_DEFINE_SCALAR(BooleanValue, bool)
KESTRO_DATA_DEFINE_SCALAR(IntegerValue, std::int64_t)
KESTRO_DATA_DEFINE_SCALAR(DoubleValue, double)
KESTRO_DATA_DEFINE_SCALAR(StringValue, const std::string&)
KESTRO_DATA_DEFINE_SCALAR(BinaryValue, const std::vector<std::uint8_t>&)
KESTRO_DATA_DEFINE_SCALAR(SecretValue, const SecretString&)
KESTRO_DATA_DEFINE_SCALAR(DateTimeValue, const DateTime&)
#undef KESTRO_DATA_DEFINE_SCALAR

void BooleanValue::PrintLevel(detail::ValuePrinter& printer) const { printer.Boolean(value()); }
void IntegerValue::PrintLevel(detail::ValuePrinter& printer) const { printer.Integer(value()); }
void DoubleValue::PrintLevel(detail::ValuePrinter& printer) const { printer.Double(value()); }
void StringValue::PrintLevel(detail::ValuePrinter& printer) const { printer.Quoted(value()); }
void BinaryValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Text("<");
  printer.Integer(static_cast<std::int64_t>(value().size()));
  printer.Text(" bytes>");
}
void SecretValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Text(SecretString::kMask);
}
void DateTimeValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Text(value().ToString());
}

// ---- Optional --------------------------------------------------------------------------

std::shared_ptr<OptionalValue> OptionalValue::GetInstance() {
  return std::make_shared<OptionalValue>();
}

OptionalValue::~OptionalValue() { ReleaseChildren(); }

void OptionalValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const OptionalValue>(shared_from_this()));
}

void OptionalValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Text("optional(");
  if (isSet_) printer.Child(value_.get());
  printer.Text(")");
}

std::shared_ptr<DataValue> OptionalValue::CloneLevel(detail::ValueCloner& cloner) const {
  auto copy = std::make_shared<OptionalValue>();
  copy->isSet_ = isSet_;
  cloner.Queue(value_, &copy->value_);
  return copy;
}

void OptionalValue::GiveChildren() noexcept { detail::ReleaseList<DataValue>::Give(value_); }

// ---- Lists -----------------------------------------------------------------------------

std::shared_ptr<ListValue> ListValue::GetInstance(Kind kind) {
  return std::make_shared<ListValue>(kind);
}

ListValue::~ListValue() { ReleaseChildren(); }

void ListValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const ListValue>(shared_from_this()));
}

void ListValue::PrintLevel(detail::ValuePrinter& printer) const {
  const char* close = "]";
  switch (kind_) {
    case Kind::kSet:
      printer.Text("{");
      close = "}";
      break;
    case Kind::kMap:
      printer.Text("map{");
      close = "}";
      break;
    case Kind::kList:
    default:
      printer.Text("[");
      break;
  }
  const char* separator = "";
  for (const DataValuePtr& element : elements_) {
    printer.Text(separator);
    printer.Child(element.get());
    separator = ", ";
  }
  printer.Text(close);
}

std::shared_ptr<DataValue> ListValue::CloneLevel(detail::ValueCloner& cloner) const {
  auto copy = std::make_shared<ListValue>(kind_);
  for (const DataValuePtr& element : elements_) {
    copy->elements_.emplace_back();
    cloner.Queue(element, &copy->elements_.back());
  }
  return copy;
}

void ListValue::GiveChildren() noexcept {
  for (DataValuePtr& element : elements_) detail::ReleaseList<DataValue>::Give(element);
}

namespace {

template <class T>
void PrintPlainList(detail::ValuePrinter& printer, const std::vector<T>& values) {
  printer.Text("[");
  const char* separator = "";
  for (const T& value : values) {
    printer.Text(separator);
    printer.Element(value);
    separator = ", ";
  }
  printer.Text("]");
}

}  // namespace

#define KESTRO_DATA_DEFINE_PLAIN_LIST(Class)                                        \
  std::shared_ptr<Class> Class::GetInstance() { return std::make_shared<Class>(); } \
  void Class::Accept(ValueVisitor& visitor) const {                                 \
    visitor.Visit(std::static_pointer_cast<const Class>(shared_from_this()));       \
  }                                                                                 \
  void Class::PrintLevel(detail::ValuePrinter& printer) const {                     \
    PrintPlainList(printer, values());                                              \
  }                                                                                 \
  std::shared_ptr<DataValue> Class::CloneLevel(detail::ValueCloner&) const {        \
    return std::make_shared<Class>(*this);                                          \
  }

KESTRO_DATA_DEFINE_PLAIN_LIST(ListValueString)
KESTRO_DATA_DEFINE_PLAIN_LIST(ListValueInteger)
KESTRO_DATA_DEFINE_PLAIN_LIST(ListValueDouble)
KESTRO_DATA_DEFINE_PLAIN_LIST(ListValueBoolean)
#undef KESTRO_DATA_DEFINE_PLAIN_LIST

// ---- Compound values -------------------------------------------------------------------

// A block: this header, then the name order of every field made so far and the room that
// the block makes (order_ points into the newest block), then the fields made in it.
struct FieldMap::Block {
  Block* previous;
  std::size_t orderRoom;
  std::size_t room;

  value_type** Order() { return reinterpret_cast<value_type**>(this + 1); }
  value_type* Fields() { return reinterpret_cast<value_type*>(Order() + orderRoom); }
  static std::size_t Bytes(std::size_t orderRoom, std::size_t room) {
    return sizeof(Block) + orderRoom * sizeof(value_type*) + room * sizeof(value_type);
  }
};

static_assert(alignof(FieldMap::value_type) <= alignof(FieldMap::value_type*),
              "fields follow the order array in a block");

FieldMap::FieldMap(const FieldMap& other) {
  reserve(other.size_);
  for (const value_type& field : other) emplace_hint(end(), field.first, field.second);
}

FieldMap::~FieldMap() {
  for (std::size_t i = 0; i < size_; ++i) order_[i]->~value_type();
  while (newest_ != nullptr) {
    Block* const previous = newest_->previous;
    ::operator delete(newest_);
    newest_ = previous;
  }
}

FieldMap::const_iterator FieldMap::lower_bound(std::string_view name) const {
  value_type* const* first = order_;
  std::size_t count = size_;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (detail::CompareFieldName(first[half]->first, name) < 0) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return const_iterator(first);
}

const DataValuePtr& FieldMap::at(std::string_view name) const {
  const const_iterator found = find(name);
  if (found == end()) throw std::out_of_range("no field of this name");
  return found->second;
}

DataValuePtr& FieldMap::at(std::string_view name) {
  const iterator found = find(name);
  if (found == end()) throw std::out_of_range("no field of this name");
  return found->second;
}

FieldMap::iterator FieldMap::emplace_hint(const_iterator hint, std::string_view name,
                                          const DataValuePtr& value) {
  std::size_t position = size_;
  const bool atEnd =
      hint == end() && (size_ == 0 || detail::CompareFieldName(order_[size_ - 1]->first, name) < 0);
  if (!atEnd) {
    const const_iterator found = lower_bound(name);
    position = static_cast<std::size_t>(found - cbegin());
    if (found != end() && found->first == name)
      return begin() + static_cast<std::ptrdiff_t>(position);
  }
  value_type* const field = MakeRoom();
  ::new (static_cast<void*>(field)) value_type(
      std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(value));
  ++used_;
  for (std::size_t i = size_; i > position; --i) order_[i] = order_[i - 1];
  order_[position] = field;
  ++size_;
  return begin() + static_cast<std::ptrdiff_t>(position);
}

void FieldMap::reserve(std::size_t count) {
  if (count > size_ + (room_ - used_)) Grow(count);
}

FieldMap::value_type* FieldMap::MakeRoom() {
  if (used_ == room_) {
    const std::size_t doubled = size_ * 2;
    Grow(doubled > size_ + 4 ? doubled : size_ + 4);
  }
  return newest_->Fields() + used_;
}

// A new block with room for the fields beyond those made so far, up to total; the
// earlier blocks keep their fields where they are.
void FieldMap::Grow(std::size_t total) {
  const std::size_t room = total - size_;
  void* const memory = ::operator new(Block::Bytes(total, room));
  Block* const block = static_cast<Block*>(memory);
  block->previous = newest_;
  block->orderRoom = total;
  block->room = room;
  value_type** const order = block->Order();
  for (std::size_t i = 0; i < size_; ++i) order[i] = order_[i];
  newest_ = block;
  order_ = order;
  room_ = room;
  used_ = 0;
}

CompoundValue::~CompoundValue() { ReleaseChildren(); }

bool CompoundValue::GetField(const std::string& name, DataValuePtr& out,
                             std::list<BaseMessage>& messages) const {
  const auto found = fields_.find(name);
  if (found == fields_.end() || !found->second) {
    messages.push_back(CoreMessage("kestro.data.compound.field.missing", name, *name_));
    return false;
  }
  out = found->second;
  return true;
}

void CompoundValue::SetField(const std::string& name, const DataValuePtr& value) {
  fields_[name] = value;
}

void CompoundValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Name(*name_);
  printer.Text("{");
  const char* separator = "";
  for (const auto& field : fields_) {
    printer.Text(separator);
    printer.Name(field.first);
    printer.Text(" = ");
    printer.Child(field.second.get());
    separator = ", ";
  }
  printer.Text("}");
}

void CompoundValue::GiveChildren() noexcept {
  for (auto& field : fields_) detail::ReleaseList<DataValue>::Give(field.second);
}

void CompoundValue::CloneFieldsInto(CompoundValue& target, detail::ValueCloner& cloner) const {
  target.fields_.reserve(fields_.size());
  for (const auto& field : fields_) {
    DataValuePtr& slot = target.fields_.emplace_hint(target.fields_.end(), field.first)->second;
    cloner.Queue(field.second, &slot);
  }
}

std::shared_ptr<StructValue> StructValue::GetInstance(const std::string& name) {
  return std::make_shared<StructValue>(name);
}
std::shared_ptr<StructValue> StructValue::GetInstanceWithLastingName(const std::string& name) {
  return std::make_shared<StructValue>(LastingName{&name});
}
StructValue::~StructValue() = default;
void StructValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const StructValue>(shared_from_this()));
}
std::shared_ptr<DataValue> StructValue::CloneLevel(detail::ValueCloner& cloner) const {
  auto copy = std::make_shared<StructValue>(name());
  CloneFieldsInto(*copy, cloner);
  return copy;
}

std::shared_ptr<DynamicStructValue> DynamicStructValue::GetInstance(const std::string& name) {
  return std::make_shared<DynamicStructValue>(name);
}
DynamicStructValue::~DynamicStructValue() = default;
void DynamicStructValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const DynamicStructValue>(shared_from_this()));
}
std::shared_ptr<DataValue> DynamicStructValue::CloneLevel(detail::ValueCloner& cloner) const {
  auto copy = std::make_shared<DynamicStructValue>(name());
  CloneFieldsInto(*copy, cloner);
  return copy;
}

std::shared_ptr<ErrorValue> ErrorValue::GetInstance(const std::string& errorType,
                                                    const std::list<BaseMessage>& messages) {
  return std::make_shared<ErrorValue>(errorType, messages);
}
ErrorValue::~ErrorValue() = default;
void ErrorValue::Accept(ValueVisitor& visitor) const {
  visitor.Visit(std::static_pointer_cast<const ErrorValue>(shared_from_this()));
}
void ErrorValue::PrintLevel(detail::ValuePrinter& printer) const {
  printer.Text("error ");
  CompoundValue::PrintLevel(printer);
  if (messages_.empty()) return;
  printer.Text(" [");
  const char* separator = "";
  for (const BaseMessage& message : messages_) {
    printer.Text(separator);
    printer.Name(message.id);
    separator = ", ";
  }
  printer.Text("]");
}
std::shared_ptr<DataValue> ErrorValue::CloneLevel(detail::ValueCloner& cloner) const {
  auto copy = std::make_shared<ErrorValue>(errorType(), messages_);
  CloneFieldsInto(*copy, cloner);
  return copy;
}

// ---- Visitor ---------------------------------------------------------------------------

ValueVisitor::~ValueVisitor() = default;

}  // namespace Data
}  // namespace Kestro
