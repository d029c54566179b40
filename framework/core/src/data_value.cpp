#include <kestro/data/value.hpp>

#include <algorithm>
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

namespace {

// A field that sorts before at most this many placed fields is placed among them; one that
// would move more goes into the tree. Moving a few addresses costs less than a search of
// the tree and a vertex, and the bound keeps that work constant per field.
constexpr std::size_t kMostMoved = 64;

}  // namespace

// A block: this header, then the name order of the placed fields with room for every field
// that this block and the earlier ones hold and for the null entry after them (order_
// points into the newest block), then the fields made in it.
struct FieldMap::Block {
  Block* previous;
  std::size_t orderRoom;
  std::size_t room;
  // The fields made in the block; set when a newer block is made, and at release.
  std::size_t used;

  Node** Order() { return reinterpret_cast<Node**>(this + 1); }
  Node* Fields() { return reinterpret_cast<Node*>(Order() + orderRoom + 1); }
  static std::size_t Bytes(std::size_t orderRoom, std::size_t room) {
    // The order array holds addresses of fields, not fields.
    return sizeof(Block) + (orderRoom + 1) * sizeof(Node*) +  // NOLINT(bugprone-sizeof-expression)
           room * sizeof(Node);
  }
  static_assert(alignof(Node) <= alignof(Node*), "fields follow the order array in a block");
};

// The fields that are not placed, by name: an AVL tree (the heights of the two subtrees of
// a vertex differ by one at most), so its height stays below 1.45 log2(n + 2) and a search
// visits O(log n) vertices. Insertion walks down once and rebalances at the deepest vertex
// of the path whose subtrees differed in height, with one single or double rotation; so
// nothing recurses. The vertices hold only the addresses of fields, which the blocks own;
// they are made in chunks of growing room and never removed.
struct FieldMap::Tree {
  struct Vertex {
    Node* field;
    Vertex* child[2];
    // The height of the right subtree less that of the left: -1, 0 or 1 between insertions.
    int balance;
  };
  struct Chunk {
    Chunk* previous;
    std::size_t room;

    Vertex* Vertices() { return reinterpret_cast<Vertex*>(this + 1); }
    static_assert(alignof(Vertex) <= alignof(Chunk*), "vertices follow the chunk header");
  };
  // Above the height of any tree that memory can hold.
  static constexpr int kMaxHeight = 96;

  // Where a search for a name ended.
  struct Probe {
    Vertex* found = nullptr;
    // The field of the greatest name below the one searched; null when there is none.
    Node* below = nullptr;
    // The link that a vertex for the name goes into.
    Vertex** link = nullptr;
    // The deepest vertex of the path whose subtrees differ in height (the root when none
    // does), the link that holds it, and the directions taken from it on (1: right).
    Vertex* top = nullptr;
    Vertex** topLink = nullptr;
    int depth = 0;
    unsigned char path[kMaxHeight];
  };

  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  ~Tree() {
    while (newest != nullptr) {
      Chunk* const previous = newest->previous;
      ::operator delete(newest);
      newest = previous;
    }
  }

  // Reads only; the links in the result are written by Attach alone.
  void Search(std::string_view name, Probe& probe) {
    probe.link = &root;
    probe.topLink = &root;
    probe.top = root;
    for (Vertex* at = root; at != nullptr; at = *probe.link) {
      const int order = detail::CompareFieldName(name, at->field->field.first);
      if (order == 0) {
        probe.found = at;
        return;
      }
      if (at->balance != 0) {
        probe.top = at;
        probe.topLink = probe.link;
        probe.depth = 0;
      }
      const bool right = order > 0;
      if (right) probe.below = at->field;
      probe.path[probe.depth++] = right;
      probe.link = &at->child[right];
    }
  }

  // Room for one more vertex, so that Attach cannot fail.
  void Reserve() {
    if (used < room) return;
    const std::size_t more = count < 16 ? 16 : count;
    auto* const chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + more * sizeof(Vertex)));
    chunk->previous = newest;
    chunk->room = more;
    newest = chunk;
    room = more;
    used = 0;
  }

  // Adds field where probe, a search for its name that found nothing, ended. The tree must
  // be unchanged since the search, and Reserve called.
  void Attach(const Probe& probe, Node* field) noexcept {
    Vertex* const made = newest->Vertices() + used++;
    ++count;
    *made = Vertex{field, {nullptr, nullptr}, 0};
    *probe.link = made;
    Vertex* const top = probe.top;
    if (top == nullptr) return;
    Vertex* at = top;
    for (int i = 0; at != made; ++i) {
      at->balance += probe.path[i] ? 1 : -1;
      at = at->child[probe.path[i]];
    }
    if (top->balance != 2 && top->balance != -2) return;
    const int heavy = top->balance > 0 ? 1 : 0;
    const int sign = heavy == 1 ? 1 : -1;
    Vertex* const down = top->child[heavy];
    Vertex* raised;
    if (down->balance == sign) {
      raised = down;
      top->child[heavy] = down->child[1 - heavy];
      down->child[1 - heavy] = top;
      down->balance = 0;
      top->balance = 0;
    } else {
      raised = down->child[1 - heavy];
      down->child[1 - heavy] = raised->child[heavy];
      raised->child[heavy] = down;
      top->child[heavy] = raised->child[1 - heavy];
      raised->child[1 - heavy] = top;
      down->balance = raised->balance == -sign ? sign : 0;
      top->balance = raised->balance == sign ? -sign : 0;
      raised->balance = 0;
    }
    *probe.topLink = raised;
  }

  Vertex* root = nullptr;
  Chunk* newest = nullptr;
  // Vertices in the newest chunk, how many of them are used, and in all chunks.
  std::size_t room = 0;
  std::size_t used = 0;
  std::size_t count = 0;
};

FieldMap::FieldMap(const FieldMap& other) {
  try {
    reserve(other.size_);
    for (const value_type& field : other) emplace_hint(end(), field.first, field.second);
  } catch (...) {
    // No destructor runs for an object whose constructor throws.
    Release();
    throw;
  }
}

FieldMap::~FieldMap() { Release(); }

void FieldMap::Release() noexcept {
  if (newest_ != nullptr) newest_->used = used_;
  while (newest_ != nullptr) {
    Block* const previous = newest_->previous;
    Node* const fields = newest_->Fields();
    for (std::size_t i = 0; i < newest_->used; ++i) fields[i].~Node();
    ::operator delete(newest_);
    newest_ = previous;
  }
  delete tree_;
}

std::size_t FieldMap::PlacedLowerBound(std::string_view name) const {
  Node* const* first = order_;
  std::size_t count = placed_;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (detail::CompareFieldName(first[half]->field.first, name) < 0) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return static_cast<std::size_t>(first - order_);
}

FieldMap::iterator FieldMap::LowerBound(std::string_view name) const {
  const std::size_t at = PlacedLowerBound(name);
  Node* const placed = at < placed_ ? order_[at] : nullptr;
  if (tree_ == nullptr) return At(placed, at);
  if (placed != nullptr && placed->field.first == name) return At(placed, at);
  Tree::Probe probe;
  tree_->Search(name, probe);
  if (probe.found != nullptr) return At(probe.found->field, at);
  // The field after the greatest name below name, placed or not.
  Node* const below = Below(at, probe.below);
  return At(below != nullptr ? below->next : first_, at);
}

// The field of the greatest name below a searched one, placed or not: the placed one before
// at, or the one that the tree search passed (treeBelow), whichever sorts later. Null when
// there is none.
FieldMap::Node* FieldMap::Below(std::size_t at, Node* treeBelow) const {
  Node* const placed = at > 0 ? order_[at - 1] : nullptr;
  if (treeBelow == nullptr) return placed;
  if (placed == nullptr) return treeBelow;
  return detail::CompareFieldName(placed->field.first, treeBelow->field.first) < 0 ? treeBelow
                                                                                   : placed;
}

FieldMap::iterator FieldMap::Find(std::string_view name) const {
  const std::size_t at = PlacedLowerBound(name);
  if (at < placed_ && order_[at]->field.first == name) return At(order_[at], at);
  if (tree_ == nullptr) return iterator();
  Tree::Probe probe;
  tree_->Search(name, probe);
  return probe.found != nullptr ? At(probe.found->field, at) : iterator();
}

const DataValuePtr& FieldMap::at(std::string_view name) const {
  const const_iterator found = Find(name);
  if (found == end()) throw std::out_of_range("no field of this name");
  return found->second;
}

DataValuePtr& FieldMap::at(std::string_view name) {
  const iterator found = Find(name);
  if (found == end()) throw std::out_of_range("no field of this name");
  return found->second;
}

// Inline, so that appending in name order pays no call for it.
inline FieldMap::Node* FieldMap::MakeNode(std::string_view name, const DataValuePtr& value) {
  if (used_ == room_) {
    const std::size_t doubled = size_ * 2;
    Grow(doubled > size_ + 4 ? doubled : size_ + 4);
  }
  Node* const node = ::new (static_cast<void*>(newest_->Fields() + used_)) Node(name, value);
  ++used_;
  return node;
}

FieldMap::iterator FieldMap::emplace_hint(const_iterator hint, std::string_view name,
                                          const DataValuePtr& value) {
  if (hint != end() ||
      (last_ != nullptr && detail::CompareFieldName(last_->field.first, name) >= 0)) {
    return Insert(name, value);
  }
  Node* const node = MakeNode(name, value);
  order_[placed_] = node;
  order_[++placed_] = nullptr;
  ++size_;
  (last_ != nullptr ? last_->next : first_) = node;
  last_ = node;
  return At(node, placed_ - 1);
}

// Everything that can fail (the search, a block, a tree vertex, the copy of the name) is
// done before the map changes.
FieldMap::iterator FieldMap::Insert(std::string_view name, const DataValuePtr& value) {
  const std::size_t at = PlacedLowerBound(name);
  if (at < placed_ && order_[at]->field.first == name) return At(order_[at], at);
  Tree::Probe probe;
  if (tree_ != nullptr) {
    tree_->Search(name, probe);
    if (probe.found != nullptr) return At(probe.found->field, at);
  }
  const bool place = placed_ - at <= kMostMoved;
  if (!place) {
    if (tree_ == nullptr) {
      tree_ = new Tree();
      tree_->Search(name, probe);
    }
    tree_->Reserve();
  }
  Node* const node = MakeNode(name, value);

  Node* const below = Below(at, probe.below);
  Node*& link = below != nullptr ? below->next : first_;
  node->next = link;
  link = node;
  if (node->next == nullptr) last_ = node;
  if (place) {
    // The null entry moves with the others.
    std::copy_backward(order_ + at, order_ + placed_ + 1, order_ + placed_ + 2);
    order_[at] = node;
    ++placed_;
  } else {
    tree_->Attach(probe, node);
  }
  ++size_;
  return At(node, at);
}

void FieldMap::reserve(std::size_t count) {
  if (count > size_ + (room_ - used_)) Grow(count);
}

// A new block with room for the fields beyond those made so far, up to total; the earlier
// blocks keep their fields where they are.
void FieldMap::Grow(std::size_t total) {
  const std::size_t room = total - size_;
  auto* const block = static_cast<Block*>(::operator new(Block::Bytes(total, room)));
  block->previous = newest_;
  block->orderRoom = total;
  block->room = room;
  block->used = 0;
  Node** const order = block->Order();
  std::copy(order_, order_ + placed_, order);
  order[placed_] = nullptr;
  if (newest_ != nullptr) newest_->used = used_;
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
