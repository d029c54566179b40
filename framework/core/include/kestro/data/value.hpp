// Dynamic data values of the framework core.
//
// A data value is an immutable tree once built and is shared through
// std::shared_ptr<const DataValue>. Every value reports a kind code (table below) through
// GetType, hands itself to a ValueVisitor as its own class through Accept, and has a text
// form, ToString. Values are made by the static GetInstance or Create functions, which
// return a new object every time.
//
// Peers may send trees nested a million levels deep. Destroying, printing (ToString) and
// deep-copying (Clone) a tree therefore use explicit work lists, never the call stack.
//
// Kind codes:
//   1 void            5 string          9 structure         15 dynamic structure
//   2 boolean         6 error           10 binary           20 string list
//   3 integer         7 optional        11 secret           21 integer list
//   4 double          8 list            12 date-time        22 double list
//                                                           23 boolean list
// The compound kinds (values with named fields, CompoundValue) are 15, 6 and 9.
//
// Text form (ToString):
//   void                  void
//   boolean, integer      true / false, decimal digits
//   double                printf "%.17g" in the C locale (nan, inf, -inf as printf writes them)
//   string                "text", with \" and \\ escaped and every byte below 0x20, 0x7F and
//                         every byte from 0x80 up written as \xNN (upper-case hex)
//   binary                <N bytes>
//   secret                ******** (SecretString::kMask), whatever the secret holds
//   date-time             its ISO 8601 text
//   optional              optional() when not set, optional(X) when set
//   list kinds            list [a, b], set {a, b}, map map{a, b}
//   plain-value lists     ["a", "b"], [1, 2], [0.5], [true, false]
//   structure, dynamic    name{field = value, ...}, fields in ascending byte order
//   error                 error name{field = value, ...}, then " [id, ...]" with the
//                         identifiers of its messages when it has any
//   an empty slot         null
// Names (structure names, field names, message identifiers) are written bare when they
// are non-empty and made of ASCII letters, digits, '_', '.' and '-'; any other name is
// written quoted and escaped like a string, so no content can pass for structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace Data {

struct DataType {
  std::uint32_t kind;
};

constexpr std::uint32_t kVoidKind = 1;
constexpr std::uint32_t kBooleanKind = 2;
constexpr std::uint32_t kIntegerKind = 3;
constexpr std::uint32_t kDoubleKind = 4;
constexpr std::uint32_t kStringKind = 5;
constexpr std::uint32_t kErrorKind = 6;
constexpr std::uint32_t kOptionalKind = 7;
constexpr std::uint32_t kListKind = 8;
constexpr std::uint32_t kStructKind = 9;
constexpr std::uint32_t kBinaryKind = 10;
constexpr std::uint32_t kSecretKind = 11;
constexpr std::uint32_t kDateTimeKind = 12;
constexpr std::uint32_t kDynamicStructKind = 15;
constexpr std::uint32_t kStringListKind = 20;
constexpr std::uint32_t kIntegerListKind = 21;
constexpr std::uint32_t kDoubleListKind = 22;
constexpr std::uint32_t kBooleanListKind = 23;

class DataValue;
class ValueVisitor;

namespace detail {
class ValuePrinter;
class ValueCloner;
template <class Node>
class ReleaseList;
}  // namespace detail

class KESTRO_CORE_EXPORT DataValue : public std::enable_shared_from_this<DataValue> {
 public:
  virtual DataType GetType() const = 0;
  // The kind code that GetType reports, without the call: every value class keeps its one
  // code in the value.
  std::uint32_t kindCode() const { return kindCode_; }
  virtual void Accept(ValueVisitor& visitor) const = 0;
  // The text form of the whole tree. Secrets are masked; string texts are quoted with
  // control characters escaped.
  virtual std::string ToString() const;
  virtual ~DataValue();

  // A deep copy of the whole tree.
  std::shared_ptr<DataValue> Clone() const;

  // Primitive values, for void, std::string, std::int64_t, bool, DateTime and SecretString.
  template <class T>
  static std::shared_ptr<const DataValue> Create(const T& value);

  // Reads a primitive from a value of its own kind. On failure (an empty pointer or a
  // value of another kind) appends a message and returns false, leaving out unchanged.
  template <class T>
  static bool Value(const std::shared_ptr<const DataValue>& value, T& out,
                    std::list<BaseMessage>& messages);

  // Reads a primitive from the text of a string value: "true"/"false", a decimal
  // integer, an ISO 8601 date-time, the text itself for strings and secrets, the empty
  // text for void. A value of any other kind is read as Value does. On failure appends a
  // message and returns false, leaving out unchanged.
  template <class T>
  static bool ToPrimitive(const std::shared_ptr<const DataValue>& value, T& out,
                          std::list<BaseMessage>& messages);

 protected:
  explicit DataValue(std::uint32_t kindCode) : kindCode_(kindCode) {}
  DataValue(const DataValue&) = default;
  DataValue& operator=(const DataValue&) = delete;

  // One level of the non-recursive walks.
  // Writes this value's own text and queues its children, in order, with their
  // separators.
  virtual void PrintLevel(detail::ValuePrinter& printer) const = 0;
  // Makes a copy of this value whose child slots the cloner fills later.
  virtual std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const = 0;
  // Hands every child over to the release (detail::ReleaseList<DataValue>::Give), so
  // that this value dies without destroying a subtree. Called only from ReleaseChildren.
  virtual void GiveChildren() noexcept;
  // Where a value with children waits for its turn when its dying parent hands it over,
  // so that releasing a tree needs no memory; null for values without children.
  virtual std::shared_ptr<const DataValue>* ReleaseLink() const noexcept;
  // Called from the destructor of a class with children: releases them without
  // recursion, without allocating, and without racing other owners of the children on
  // other threads.
  void ReleaseChildren() noexcept;

  friend class detail::ValuePrinter;
  friend class detail::ValueCloner;
  template <class Node>
  friend class detail::ReleaseList;

 private:
  std::uint32_t kindCode_;
};

using DataValuePtr = std::shared_ptr<const DataValue>;

template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<Void>(const Void& value);
template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<std::string>(const std::string& value);
template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<std::int64_t>(const std::int64_t& value);
template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<bool>(const bool& value);
template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<DateTime>(const DateTime& value);
template <>
KESTRO_CORE_EXPORT DataValuePtr DataValue::Create<SecretString>(const SecretString& value);

#define KESTRO_DATA_DECLARE_READS(T)                                                             \
  template <>                                                                                    \
  KESTRO_CORE_EXPORT bool DataValue::Value<T>(const DataValuePtr&, T&, std::list<BaseMessage>&); \
  template <>                                                                                    \
  KESTRO_CORE_EXPORT bool DataValue::ToPrimitive<T>(const DataValuePtr&, T&,                     \
                                                    std::list<BaseMessage>&);
KESTRO_DATA_DECLARE_READS(Void)
KESTRO_DATA_DECLARE_READS(std::string)
KESTRO_DATA_DECLARE_READS(std::int64_t)
KESTRO_DATA_DECLARE_READS(bool)
KESTRO_DATA_DECLARE_READS(DateTime)
KESTRO_DATA_DECLARE_READS(SecretString)
#undef KESTRO_DATA_DECLARE_READS

// ---- Scalars ---------------------------------------------------------------------------

class KESTRO_CORE_EXPORT VoidValue final : public DataValue {
 public:
  static std::shared_ptr<VoidValue> GetInstance();
  VoidValue() : DataValue(kVoidKind) {}
  DataType GetType() const override { return {kVoidKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

// A value of one primitive type; the classes below differ only in type and kind.
template <class T, std::uint32_t Kind>
class ScalarValue : public DataValue {
 public:
  using ValueType = T;
  explicit ScalarValue(const T& value) : DataValue(Kind), value_(value) {}
  DataType GetType() const override { return {Kind}; }
  const T& value() const { return value_; }

 private:
  T value_;
};

class KESTRO_CORE_EXPORT BooleanValue final : public ScalarValue<bool, kBooleanKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<BooleanValue> GetInstance(bool value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT IntegerValue final : public ScalarValue<std::int64_t, kIntegerKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<IntegerValue> GetInstance(std::int64_t value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT DoubleValue final : public ScalarValue<double, kDoubleKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<DoubleValue> GetInstance(double value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT StringValue final : public ScalarValue<std::string, kStringKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<StringValue> GetInstance(const std::string& value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT BinaryValue final
    : public ScalarValue<std::vector<std::uint8_t>, kBinaryKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<BinaryValue> GetInstance(const std::vector<std::uint8_t>& value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT SecretValue final : public ScalarValue<SecretString, kSecretKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<SecretValue> GetInstance(const SecretString& value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT DateTimeValue final : public ScalarValue<DateTime, kDateTimeKind> {
 public:
  using ScalarValue::ScalarValue;
  static std::shared_ptr<DateTimeValue> GetInstance(const DateTime& value);
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

// ---- Optional --------------------------------------------------------------------------

class KESTRO_CORE_EXPORT OptionalValue final : public DataValue {
 public:
  // A new optional value that holds nothing.
  static std::shared_ptr<OptionalValue> GetInstance();
  OptionalValue() : DataValue(kOptionalKind) {}
  ~OptionalValue() override;

  DataType GetType() const override { return {kOptionalKind}; }
  void Accept(ValueVisitor& visitor) const override;

  bool isSet() const { return isSet_; }
  const DataValuePtr& value() const { return value_; }
  // Stores value and marks the optional as set; the returned slot stays valid while the
  // optional value lives, and a write through it replaces the held value.
  DataValuePtr& value(const DataValuePtr& value) {
    value_ = value;
    isSet_ = true;
    return value_;
  }

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
  void GiveChildren() noexcept override;
  DataValuePtr* ReleaseLink() const noexcept override { return &releaseLink_; }

 private:
  bool isSet_ = false;
  DataValuePtr value_;
  mutable DataValuePtr releaseLink_;
};

// ---- Lists -----------------------------------------------------------------------------

class KESTRO_CORE_EXPORT ListValue final : public DataValue {
 public:
  enum class Kind : std::uint32_t { kList = 1, kSet = 2, kMap = 3 };
  using Elements = std::list<DataValuePtr>;

  static std::shared_ptr<ListValue> GetInstance(Kind kind);
  explicit ListValue(Kind kind) : DataValue(kListKind), kind_(kind) {}
  ~ListValue() override;

  DataType GetType() const override { return {kListKind}; }
  void Accept(ValueVisitor& visitor) const override;

  Kind kind() const { return kind_; }
  Elements& elements() { return elements_; }
  const Elements& elements() const { return elements_; }

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
  void GiveChildren() noexcept override;
  DataValuePtr* ReleaseLink() const noexcept override { return &releaseLink_; }

 private:
  Kind kind_;
  Elements elements_;
  mutable DataValuePtr releaseLink_;
};

// A list of plain values of one primitive type, without a data value per element.
template <class T>
class ListValueMixin : public DataValue {
 public:
  explicit ListValueMixin(std::uint32_t kindCode) : DataValue(kindCode) {}
  void Append(const T& value) { values_.push_back(value); }
  const std::vector<T>& values() const { return values_; }

 private:
  std::vector<T> values_;
};

class KESTRO_CORE_EXPORT ListValueString final : public ListValueMixin<std::string> {
 public:
  static std::shared_ptr<ListValueString> GetInstance();
  ListValueString() : ListValueMixin(kStringListKind) {}
  DataType GetType() const override { return {kStringListKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT ListValueInteger final : public ListValueMixin<std::int64_t> {
 public:
  static std::shared_ptr<ListValueInteger> GetInstance();
  ListValueInteger() : ListValueMixin(kIntegerListKind) {}
  DataType GetType() const override { return {kIntegerListKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT ListValueDouble final : public ListValueMixin<double> {
 public:
  static std::shared_ptr<ListValueDouble> GetInstance();
  ListValueDouble() : ListValueMixin(kDoubleListKind) {}
  DataType GetType() const override { return {kDoubleListKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

class KESTRO_CORE_EXPORT ListValueBoolean final : public ListValueMixin<bool> {
 public:
  static std::shared_ptr<ListValueBoolean> GetInstance();
  ListValueBoolean() : ListValueMixin(kBooleanListKind) {}
  DataType GetType() const override { return {kBooleanListKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

// ---- Compound values -------------------------------------------------------------------

namespace detail {

// The byte order of two names (negative, zero, positive), as std::string::compare gives
// it; the first bytes are compared without a call.
inline int CompareFieldName(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0]) {
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
  }
  return a.compare(b);
}

}  // namespace detail

// The fields of a compound value, kept in ascending byte order of their names, read
// through the interface of an ordered map of names to values (forward iteration in name
// order over pairs {name, value}, lower_bound, find, count, at, size, empty). One field
// per name. Every field stays at its address while the store lives; an insertion may
// invalidate iterators.
//
// The fields live in a few blocks rather than one node each: a new block, of twice the
// room, is made only when the last one is full; reserve makes room for a known number of
// fields in one block. A field is in one of two indexes: the sorted array of the placed
// fields (in the newest block), or, when placing it would have moved many of those, a
// balanced search tree made on first need. Each field also links to the next one in name
// order; iteration walks the array while there is no tree, and the links after. So a
// field that sorts after every field present is appended in constant time, a value built
// in name order pays no search and no allocation beyond its blocks, and n fields in any
// order (a peer chooses the order of what a decoder sets) cost O(n log n).
//
// Const members only read, so a value may be read from many threads at once.
class KESTRO_CORE_EXPORT FieldMap {
  struct Node;

 public:
  using key_type = std::string;
  using mapped_type = DataValuePtr;
  using value_type = std::pair<const std::string, DataValuePtr>;
  using size_type = std::size_t;

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FieldMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = typename std::conditional<Const, const value_type*, value_type*>::type;
    using reference = typename std::conditional<Const, const value_type&, value_type&>::type;

    Iterator() = default;
    // A mutable iterator converts to a constant one.
    template <bool C = Const, class = typename std::enable_if<C>::type>
    Iterator(const Iterator<false>& other)  // NOLINT: implicit
        : slot_(other.slot_), at_(other.at_) {}

    reference operator*() const { return at_->field; }
    pointer operator->() const { return &at_->field; }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      Advance();
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
    friend bool operator!=(const Iterator& a, const Iterator& b) { return a.at_ != b.at_; }

   private:
    friend class FieldMap;
    friend class Iterator<!Const>;
    Iterator(Node* const* slot, Node* at) : slot_(slot), at_(at) {}
    // While every field is placed, the walk reads the sorted array, where the next field's
    // address is known before the field is: on a large tree the reads overlap, which a
    // walk along the links cannot do.
    void Advance() { at_ = slot_ != nullptr ? *++slot_ : at_->next; }

    // The field's entry in the sorted array (which ends in a null entry); null when the
    // walk follows the links.
    Node* const* slot_ = nullptr;
    // Null at the end.
    Node* at_ = nullptr;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  FieldMap() = default;
  FieldMap(const FieldMap& other);
  FieldMap& operator=(const FieldMap&) = delete;
  ~FieldMap();

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  iterator begin() { return At(first_, 0); }
  iterator end() { return iterator(); }
  const_iterator begin() const { return At(first_, 0); }
  const_iterator end() const { return const_iterator(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  // The first field whose name is not below name.
  const_iterator lower_bound(std::string_view name) const { return LowerBound(name); }
  iterator lower_bound(std::string_view name) { return LowerBound(name); }
  const_iterator find(std::string_view name) const { return Find(name); }
  iterator find(std::string_view name) { return Find(name); }
  size_type count(std::string_view name) const { return Find(name) != end() ? 1 : 0; }
  // Throws std::out_of_range for a name that is not there.
  const DataValuePtr& at(std::string_view name) const;
  DataValuePtr& at(std::string_view name);
  // The value of name, inserted empty when the name is new.
  DataValuePtr& operator[](std::string_view name) { return emplace_hint(end(), name)->second; }
  // Inserts {name, value} unless name is there, and gives the field of name. In constant
  // time when name sorts after every field present and the hint is end(); otherwise the
  // hint is not used. When an allocation fails, the map is as it was.
  iterator emplace_hint(const_iterator hint, std::string_view name,
                        const DataValuePtr& value = DataValuePtr());
  // Room for count fields in all without a further block.
  void reserve(size_type count);

 private:
  // One field, with the field that follows it in name order (null after the last).
  struct Node {
    Node(std::string_view name, const DataValuePtr& value)
        : field(std::piecewise_construct, std::forward_as_tuple(name),
                std::forward_as_tuple(value)) {}
    value_type field;
    Node* next = nullptr;
  };
  struct Block;
  struct Tree;

  iterator LowerBound(std::string_view name) const;
  iterator Find(std::string_view name) const;
  // The iterator at node, whose index in order_ is at while every field is placed.
  iterator At(Node* node, size_type at) const {
    return tree_ == nullptr ? iterator(order_ + at, node) : iterator(nullptr, node);
  }
  // The index in order_ of the first placed field whose name is not below name.
  size_type PlacedLowerBound(std::string_view name) const;
  Node* Below(size_type at, Node* treeBelow) const;
  iterator Insert(std::string_view name, const DataValuePtr& value);
  Node* MakeNode(std::string_view name, const DataValuePtr& value);
  void Grow(size_type fields);
  void Release() noexcept;

  // The placed fields in name order, then a null entry; the array lives in the newest
  // block, which has room in it for every field that the blocks can hold.
  Node** order_ = nullptr;
  size_type placed_ = 0;
  size_type size_ = 0;
  // Room for fields in the newest block, and how much of it is used.
  size_type room_ = 0;
  size_type used_ = 0;
  Block* newest_ = nullptr;
  // The first and the last field in name order.
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  // The fields that are not placed; null until the first one.
  Tree* tree_ = nullptr;
};

// A value with a name and named fields, kept in ascending byte order of the field names.
class KESTRO_CORE_EXPORT CompoundValue : public DataValue {
 public:
  using Fields = FieldMap;

  ~CompoundValue() override;

  const std::string& name() const { return *name_; }
  const Fields& fields() const { return fields_; }

  // Sets out to the field's value and returns true when the field holds a value;
  // otherwise (no such field, or a slot left empty) appends
  // "kestro.data.compound.field.missing" (field name, value name) and returns false,
  // leaving out unchanged.
  bool GetField(const std::string& name, DataValuePtr& out, std::list<BaseMessage>& messages) const;
  // Stores value, shared, under name, replacing what the name held.
  void SetField(const std::string& name, const DataValuePtr& value);
  // The writable slot of name, inserted empty when the name is new. It stays at its
  // address while the value lives.
  DataValuePtr& FieldSlot(const std::string& name) { return fields_[name]; }
  // As FieldSlot, in constant time when name sorts after every field present: a value
  // whose fields are made in name order pays no search.
  DataValuePtr& AppendFieldSlot(std::string_view name) {
    return fields_.emplace_hint(fields_.end(), name)->second;
  }
  // Room for count fields in all, made at once.
  void ReserveFields(std::size_t count) { fields_.reserve(count); }

 protected:
  CompoundValue(std::uint32_t kindCode, const std::string& name)
      : DataValue(kindCode), ownName_(name), name_(&ownName_) {}
  // The value keeps only the address of lastingName, which must outlive it (a type name
  // made once for the whole program).
  struct LastingName {
    const std::string* name;
  };
  CompoundValue(std::uint32_t kindCode, LastingName lastingName)
      : DataValue(kindCode), name_(lastingName.name) {}
  CompoundValue(const CompoundValue& other)
      : DataValue(other),
        ownName_(other.name_ == &other.ownName_ ? other.ownName_ : std::string()),
        name_(other.name_ == &other.ownName_ ? &ownName_ : other.name_),
        fields_(other.fields_) {}
  void PrintLevel(detail::ValuePrinter& printer) const override;
  void GiveChildren() noexcept override;
  DataValuePtr* ReleaseLink() const noexcept override { return &releaseLink_; }
  // Gives target, made with this value's name, an empty slot per field and queues a clone
  // of every field into it.
  void CloneFieldsInto(CompoundValue& target, detail::ValueCloner& cloner) const;

 private:
  std::string ownName_;
  const std::string* name_;
  Fields fields_;
  mutable DataValuePtr releaseLink_;
};

class KESTRO_CORE_EXPORT StructValue final : public CompoundValue {
 public:
  static std::shared_ptr<StructValue> GetInstance(const std::string& name);
  // A new structure value that keeps only the address of name, which must outlive it (a
  // type name made once for the whole program): no copy of the name is made.
  static std::shared_ptr<StructValue> GetInstanceWithLastingName(const std::string& name);
  explicit StructValue(const std::string& name) : CompoundValue(kStructKind, name) {}
  explicit StructValue(LastingName lastingName) : CompoundValue(kStructKind, lastingName) {}
  ~StructValue() override;
  DataType GetType() const override { return {kStructKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

// A structure whose type is known only at run time.
class KESTRO_CORE_EXPORT DynamicStructValue final : public CompoundValue {
 public:
  static std::shared_ptr<DynamicStructValue> GetInstance(const std::string& name);
  explicit DynamicStructValue(const std::string& name) : CompoundValue(kDynamicStructKind, name) {}
  ~DynamicStructValue() override;
  DataType GetType() const override { return {kDynamicStructKind}; }
  void Accept(ValueVisitor& visitor) const override;

 protected:
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;
};

// A failed call: the error type identifier (the value's name), the messages that explain
// it, and optional fields with further data.
class KESTRO_CORE_EXPORT ErrorValue final : public CompoundValue {
 public:
  static std::shared_ptr<ErrorValue> GetInstance(const std::string& errorType,
                                                 const std::list<BaseMessage>& messages);
  // An error of errorType without messages.
  static std::shared_ptr<ErrorValue> GetInstance(const std::string& errorType) {
    return GetInstance(errorType, std::list<BaseMessage>());
  }
  ErrorValue(const std::string& errorType, const std::list<BaseMessage>& messages)
      : CompoundValue(kErrorKind, errorType), messages_(messages) {}
  ~ErrorValue() override;
  DataType GetType() const override { return {kErrorKind}; }
  void Accept(ValueVisitor& visitor) const override;

  const std::string& errorType() const { return name(); }
  const std::list<BaseMessage>& messages() const { return messages_; }

 protected:
  void PrintLevel(detail::ValuePrinter& printer) const override;
  std::shared_ptr<DataValue> CloneLevel(detail::ValueCloner& cloner) const override;

 private:
  std::list<BaseMessage> messages_;
};

// ---- Visitor ---------------------------------------------------------------------------

// One overload per concrete value class, in this order; Accept calls the overload of the
// value's own class with a shared pointer to the value.
class KESTRO_CORE_EXPORT ValueVisitor {
 public:
  virtual void Visit(const std::shared_ptr<const VoidValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const BooleanValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const IntegerValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const DoubleValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const StringValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const BinaryValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const SecretValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const DateTimeValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const OptionalValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ListValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ListValueString>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ListValueInteger>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ListValueDouble>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ListValueBoolean>& value) = 0;
  virtual void Visit(const std::shared_ptr<const ErrorValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const DynamicStructValue>& value) = 0;
  virtual void Visit(const std::shared_ptr<const StructValue>& value) = 0;
  virtual ~ValueVisitor();
};

}  // namespace Data
}  // namespace Kestro
