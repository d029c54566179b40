/*
 * Checks the data value classes through their public calls: which visitor overload and kind number
 * a value has, how compound values order and replace fields, how primitive reads succeed or fail,
 * and what ToString and Clone give. Many tests run over a table of cases whose rows hold a
 * function that makes the value, so each run starts from new objects. The field map is tested
 * against a plain std::map model, written through several different calls and in several orders.
 * The print table serves the clone test as well, so a row added there is checked twice. The last
 * test builds a tree a million levels deep and prints, clones, walks and destroys it on a thread
 * with an ordinary stack.
 */
#include <kestro/data/value.hpp>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Kestro {
namespace Data {
namespace {

// Records which overload a value reached, and with which object.
class RecordingVisitor final : public ValueVisitor {
 public:
  // Stays -1 until a Visit overload runs, so an Accept that calls nothing cannot be mistaken for
  // overload 0, the void one.
  int overload = -1;
  const DataValue* seen = nullptr;

  void Visit(const std::shared_ptr<const VoidValue>& v) override { Record(0, v.get()); }
  void Visit(const std::shared_ptr<const BooleanValue>& v) override { Record(1, v.get()); }
  void Visit(const std::shared_ptr<const IntegerValue>& v) override { Record(2, v.get()); }
  void Visit(const std::shared_ptr<const DoubleValue>& v) override { Record(3, v.get()); }
  void Visit(const std::shared_ptr<const StringValue>& v) override { Record(4, v.get()); }
  void Visit(const std::shared_ptr<const BinaryValue>& v) override { Record(5, v.get()); }
  void Visit(const std::shared_ptr<const SecretValue>& v) override { Record(6, v.get()); }
  void Visit(const std::shared_ptr<const DateTimeValue>& v) override { Record(7, v.get()); }
  void Visit(const std::shared_ptr<const OptionalValue>& v) override { Record(8, v.get()); }
  void Visit(const std::shared_ptr<const ListValue>& v) override { Record(9, v.get()); }
  void Visit(const std::shared_ptr<const ListValueString>& v) override { Record(10, v.get()); }
  void Visit(const std::shared_ptr<const ListValueInteger>& v) override { Record(11, v.get()); }
  void Visit(const std::shared_ptr<const ListValueDouble>& v) override { Record(12, v.get()); }
  void Visit(const std::shared_ptr<const ListValueBoolean>& v) override { Record(13, v.get()); }
  void Visit(const std::shared_ptr<const ErrorValue>& v) override { Record(14, v.get()); }
  void Visit(const std::shared_ptr<const DynamicStructValue>& v) override { Record(15, v.get()); }
  void Visit(const std::shared_ptr<const StructValue>& v) override { Record(16, v.get()); }

 private:
  // The counter is not reset, so one visitor serves one Accept call; a second use fails the
  // expectation here. The typed pointers convert to the common base on the way in, which lets a
  // test compare the address with that of the value it started from.
  void Record(int index, const DataValue* value) {
    ++calls_;
    EXPECT_EQ(calls_, 1) << "Accept called more than one overload";
    overload = index;
    seen = value;
  }
  int calls_ = 0;
};

// One row per value class. The kind is written as a bare number, not through a named constant, so
// a constant whose number changes makes the table fail.
struct ClassCase {
  const char* label;
  DataValuePtr (*make)();
  std::uint32_t kind;
  int overload;
};

// The unary plus turns a captureless lambda into the plain function pointer that make expects, and
// the spelled-out return type is needed because the factories give pointers to the derived
// classes. Kind and overload are separate numberings: optional has kind 7 but overload 8, and
// secret has kind 11 but overload 6. The kind numbers appear again, as text, in the mismatch
// messages of the read tests below.
const ClassCase kClassCases[] = {
    {"void", +[]() -> DataValuePtr { return VoidValue::GetInstance(); }, 1, 0},
    {"boolean", +[]() -> DataValuePtr { return BooleanValue::GetInstance(true); }, 2, 1},
    {"integer", +[]() -> DataValuePtr { return IntegerValue::GetInstance(3); }, 3, 2},
    {"double", +[]() -> DataValuePtr { return DoubleValue::GetInstance(0.5); }, 4, 3},
    {"string", +[]() -> DataValuePtr { return StringValue::GetInstance("x"); }, 5, 4},
    {"binary",
     +[]() -> DataValuePtr {
       return BinaryValue::GetInstance({1, 2});
     },
     10, 5},
    {"secret", +[]() -> DataValuePtr { return SecretValue::GetInstance(SecretString("s")); }, 11,
     6},
    {"date-time", +[]() -> DataValuePtr { return DateTimeValue::GetInstance(DateTime()); }, 12, 7},
    {"optional", +[]() -> DataValuePtr { return OptionalValue::GetInstance(); }, 7, 8},
    {"list", +[]() -> DataValuePtr { return ListValue::GetInstance(ListValue::Kind::kSet); }, 8, 9},
    {"string list", +[]() -> DataValuePtr { return ListValueString::GetInstance(); }, 20, 10},
    {"integer list", +[]() -> DataValuePtr { return ListValueInteger::GetInstance(); }, 21, 11},
    {"double list", +[]() -> DataValuePtr { return ListValueDouble::GetInstance(); }, 22, 12},
    {"boolean list", +[]() -> DataValuePtr { return ListValueBoolean::GetInstance(); }, 23, 13},
    {"error", +[]() -> DataValuePtr { return ErrorValue::GetInstance("e", {}); }, 6, 14},
    {"dynamic structure", +[]() -> DataValuePtr { return DynamicStructValue::GetInstance("d"); },
     15, 15},
    {"structure", +[]() -> DataValuePtr { return StructValue::GetInstance("s"); }, 9, 16},
};

TEST(DataValueClassTest, KindAndVisitorOverloadOfEveryClass) {
  for (const ClassCase& c : kClassCases) {
    SCOPED_TRACE(c.label);
    const DataValuePtr value = c.make();
    EXPECT_EQ(value->GetType().kind, c.kind);
    // A new visitor for each row, because Record accepts a single call.
    RecordingVisitor visitor;
    value->Accept(visitor);
    EXPECT_EQ(visitor.overload, c.overload);
    // Accept must hand over the very object it was called on, not a copy, hence the comparison of
    // addresses.
    EXPECT_EQ(visitor.seen, value.get());
    // Factories make a new object on every call.
    EXPECT_NE(c.make().get(), value.get());
  }
}

TEST(DataValueClassTest, CreateMakesTheValueClassOfEachPrimitive) {
  RecordingVisitor visitor;
  DataValue::Create(Void())->Accept(visitor);
  EXPECT_EQ(visitor.overload, 0);
  // The arguments here have their exact types spelled out, so the class chosen does not hang on
  // how a bare literal such as "a" or 1 would convert.
  EXPECT_EQ(DataValue::Create(std::string("a"))->GetType().kind, kStringKind);
  EXPECT_EQ(DataValue::Create(std::int64_t{1})->GetType().kind, kIntegerKind);
  EXPECT_EQ(DataValue::Create(true)->GetType().kind, kBooleanKind);
  EXPECT_EQ(DataValue::Create(DateTime())->GetType().kind, kDateTimeKind);
  EXPECT_EQ(DataValue::Create(SecretString("s"))->GetType().kind, kSecretKind);
  // Both temporaries live until the end of the full expression, so different addresses do prove
  // two objects; had the first been freed already, its address could have been used again.
  EXPECT_NE(DataValue::Create(Void()).get(), DataValue::Create(Void()).get());
}

// ---- Compound values -------------------------------------------------------------------

TEST(CompoundValueTest, FieldsWalkInAscendingByteOrder) {
  const auto value = StructValue::GetInstance("s");
  // The names are given out of order and include an empty one, a prefix pair ("a" and "ab") and
  // bytes on both sides of 0x80. With bytes compared as signed char, "\xC3\xA9" would sort before
  // the letters instead of last.
  const char* const names[] = {"b", "\xC3\xA9", "", "a", "\x7F", "B", "ab"};
  std::int64_t n = 0;
  // The number stored is the position at which the name was set, so "b" gets 1 and "ab" gets 7.
  // The text checked below therefore shows both the walking order and that each value stayed with
  // its name.
  for (const char* name : names) value->SetField(name, IntegerValue::GetInstance(++n));

  std::vector<std::string> walked;
  for (const auto& field : value->fields()) walked.push_back(field.first);
  const std::vector<std::string> expected = {"", "B", "a", "ab", "b", "\x7F", "\xC3\xA9"};
  EXPECT_EQ(walked, expected);
  // Plain names print bare, while the empty name and those with bytes outside printable ASCII are
  // quoted, with such bytes escaped as two hex digits.
  EXPECT_EQ(value->ToString(),
            "s{\"\" = 3, B = 6, a = 4, ab = 7, b = 1, \"\\x7F\" = 5, \"\\xC3\\xA9\" = 2}");
}

TEST(CompoundValueTest, GetFieldFindsAPresentField) {
  const auto value = StructValue::GetInstance("point");
  const DataValuePtr x = IntegerValue::GetInstance(1);
  value->SetField("x", x);
  DataValuePtr out;
  std::list<BaseMessage> messages;
  EXPECT_TRUE(value->GetField("x", out, messages));
  // Shared pointers compare by address, so this asks for the stored object itself and not an equal
  // one.
  EXPECT_EQ(out, x);
  EXPECT_TRUE(messages.empty());
}

TEST(CompoundValueTest, GetFieldReportsAnAbsentOrEmptyField) {
  const auto value = ErrorValue::GetInstance("com.x.failed", {});
  // FieldSlot adds the name with a null pointer in it. GetField must treat that like a missing
  // name, so that a caller is not told it succeeded and then handed a null value.
  value->FieldSlot("pending");  // a slot that a failed build left empty
  for (const char* name : {"y", "pending"}) {
    SCOPED_TRACE(name);
    // A real value, not null, is put into the output first; otherwise a failed read that cleared
    // the output would go unnoticed.
    const DataValuePtr before = VoidValue::GetInstance();
    DataValuePtr out = before;
    std::list<BaseMessage> messages;
    EXPECT_FALSE(value->GetField(name, out, messages));
    EXPECT_EQ(out, before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().id, "kestro.data.compound.field.missing");
    // The arguments are the field asked for and then the name of the compound value, in that
    // order.
    EXPECT_EQ(messages.front().args, (std::list<std::string>{name, "com.x.failed"}));
  }
}

TEST(CompoundValueTest, SetFieldSharesAndReplaces) {
  const auto value = DynamicStructValue::GetInstance("d");
  const DataValuePtr first = StringValue::GetInstance("one");
  const DataValuePtr second = StringValue::GetInstance("two");
  value->SetField("f", first);
  EXPECT_EQ(value->fields().at("f").get(), first.get());
  value->SetField("f", second);
  EXPECT_EQ(value->fields().at("f").get(), second.get());
  EXPECT_EQ(value->fields().size(), 1u);
  // The test's own pointer is the last one left, which shows that replacing the field released the
  // old value instead of keeping it somewhere.
  EXPECT_EQ(first.use_count(), 1);
}

TEST(CompoundValueTest, ErrorValueKeepsTypeAndMessages) {
  const std::list<BaseMessage> messages = {BaseMessage("a.b", "text", {"1"}),
                                           BaseMessage("c.d", "more", {})};
  const auto error = ErrorValue::GetInstance("com.x.not_found", messages);
  EXPECT_EQ(error->errorType(), "com.x.not_found");
  EXPECT_EQ(error->name(), "com.x.not_found");
  ASSERT_EQ(error->messages().size(), 2u);
  EXPECT_EQ(error->messages().front().args, std::list<std::string>{"1"});
  error->SetField("id", StringValue::GetInstance("t1"));
  // The text lists the ids of the messages after the fields, in the order given; their texts and
  // arguments do not appear in it.
  EXPECT_EQ(error->ToString(), "error com.x.not_found{id = \"t1\"} [a.b, c.d]");
}

// ---- Field maps built in any order -----------------------------------------------------

// Names of different lengths and with leading bytes above 0x7F, so that byte order is not
// the order of the numbers.
std::string FieldName(int i) { return (i % 13 == 0 ? "\xC3" : "") + std::to_string(i); }

// 0 to n - 1, ordered by FieldName.
std::vector<int> ByName(int n) {
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  // Sorting goes by the name's bytes, not by the number. For n = 14 the result is 1, 10, 11, 12, 2
  // to 9, 0, 13: "10" comes before "2", and 0 and 13 come last because their names start with
  // 0xC3.
  std::sort(order.begin(), order.end(), [](int a, int b) { return FieldName(a) < FieldName(b); });
  return order;
}

// A named way to arrange the numbers below n into the sequence in which their names are written; a
// number may occur more than once.
struct OrderCase {
  const char* label;
  std::vector<int> (*order)(int n);
};

const OrderCase kOrderCases[] = {
    {"ascending", &ByName},
    {"descending",
     [](int n) {
       std::vector<int> order = ByName(n);
       std::reverse(order.begin(), order.end());
       return order;
     }},
    {"shuffled",
     [](int n) {
       std::vector<int> order = ByName(n);
       // The fixed seed makes a failure repeatable: with the same standard library the order is
       // the same on each run.
       std::shuffle(order.begin(), order.end(), std::mt19937(7));
       return order;
     }},
    // Both ends at once, and names given again later, some several times.
    {"interleaved with repeats",
     [](int n) {
       const std::vector<int> sorted = ByName(n);
       std::vector<int> order;
       // Each round takes one name from the front and one from the back, so an even n is covered
       // in full. The extra indexes i / 2 and n - 1 - i / 3 lie no further inward than this
       // round's own, so they were given already. For n = 300, round 3 adds sorted[3], sorted[296]
       // and then sorted[1] again.
       for (int i = 0; i < n / 2; ++i) {
         order.push_back(sorted[i]);
         order.push_back(sorted[n - 1 - i]);
         if (i % 3 == 0) order.push_back(sorted[i / 2]);
         if (i % 5 == 0) order.push_back(sorted[n - 1 - i / 3]);
       }
       return order;
     }},
    // Runs of ten in name order, each run below the one before.
    {"descending runs",
     [](int n) {
       const std::vector<int> sorted = ByName(n);
       std::vector<int> order;
       // With n = 300 the runs start at 290, 280 and so on down to 0. An n that is not a multiple
       // of ten would lose its lowest names: for 25 the runs start at 15 and 5, and the first five
       // are left out.
       for (int start = n - 10; start >= 0; start -= 10) {
         order.insert(order.end(), sorted.begin() + start, sorted.begin() + start + 10);
       }
       return order;
     }},
};

// The ways of setting a field: the first three on a structure value, the others on a bare
// field map. Emplacing keeps what a name holds; the others write the new value.
enum class Way {
  // Run picks a way by casting a number, 0 to 2 for a structure and 3 to 5 for a bare map, so the
  // order of these names matters. A new way has to go into its own group, and the arithmetic in
  // Run has to follow.
  kSetField,
  kFieldSlot,
  kAppendFieldSlot,
  kSubscript,
  kEmplaceAtEnd,
  kEmplaceAtBegin
};

// Builds one value in a given order, taking the ways of its kind in turn, against a model:
// after each step the name must have one slot, at the address it had first, holding what
// the model says; every few steps, and at the end, every read must agree with the model.
class ModelBuild {
 public:
  // The order that writes runs of ten needs a multiple of ten here, and the one that works from
  // both ends needs an even number. FieldName(kNames) itself is not written, and CheckReads uses
  // it as an absent name.
  static constexpr int kNames = 300;

  explicit ModelBuild(bool onStructure) : onStructure_(onStructure) {}

  // Gives the map being built, whichever kind of build this is, so that CheckReads and the tests
  // need not tell the two apart. The other map stays empty.
  const FieldMap& fields() const { return onStructure_ ? structure_->fields() : map_; }
  const StructValue& structure() const { return *structure_; }

  void Run(const std::vector<int>& order) {
    int step = 0;
    for (const int index : order) {
      const std::string name = FieldName(index);
      // The step count turns through the three ways of the kind. On a bare map, step 4 gives 3 + 4
      // % 3 = 4, which is kEmplaceAtEnd. A name that comes back at a later step may thus be
      // written in another way than before.
      const Way way = static_cast<Way>((onStructure_ ? 0 : 3) + step % 3);
      // The step number is also the value written, so a stale or misplaced value can be told from
      // the right one.
      DataValuePtr* const slot = Write(way, name, IntegerValue::GetInstance(step));
      const auto known = slots_.find(name);
      if (known == slots_.end()) {
        // The address seen first is kept for the rest of the build. Later insertions must not move
        // the slot, because callers may hold references from FieldSlot or operator[] while more
        // fields are added.
        slots_[name] = slot;
        model_[name] = step;
      } else {
        EXPECT_EQ(slot, known->second) << "a second slot for " << name;
        // Emplacing onto a present name leaves the old value in place, so the model keeps its old
        // number too.
        if (way != Way::kEmplaceAtEnd && way != Way::kEmplaceAtBegin) model_[name] = step;
      }
      EXPECT_EQ(Number(*slot), model_[name]);
      // Checking reads in the middle of a build matters as much as at the end: it mixes searches
      // with later writes, and it meets names that are still absent. The interval of 37 shares no
      // factor with the three ways, so the checks do not keep falling after the same one.
      if (++step % 37 == 0) CheckReads();
    }
    CheckReads();
  }

  // The walk, size, find, count, at and lower_bound, for every name and the empty one.
  void CheckReads() const {
    const FieldMap& map = fields();
    // The model is a std::map keyed by std::string, which compares bytes as unsigned, so its order
    // is the one the field map has to show. The two are walked side by side.
    ASSERT_EQ(map.size(), model_.size());
    auto expected = model_.begin();
    for (const auto& field : map) {
      // Stops before the model's end iterator would be dereferenced, should the walk give more
      // fields than the model has.
      ASSERT_NE(expected, model_.end());
      ASSERT_EQ(field.first, expected->first);
      EXPECT_EQ(&field.second, slots_.at(field.first));
      EXPECT_EQ(Number(field.second), expected->second);
      ++expected;
    }
    EXPECT_EQ(expected, model_.end());
    // The two ends of this range are names that the build does not write: -1 stands for the empty
    // name and kNames for one number past the last. Both are looked up even when the map is full,
    // so the branch for absent names runs in each check.
    for (int i = -1; i <= kNames; ++i) {
      const std::string name = i < 0 ? std::string() : FieldName(i);
      const auto slot = slots_.find(name);
      const auto found = map.find(name);
      if (slot != slots_.end()) {
        EXPECT_EQ(map.count(name), 1u) << name;
        ASSERT_NE(found, map.end()) << name;
        EXPECT_EQ(&found->second, slot->second);
        EXPECT_EQ(&map.at(name), slot->second);
      } else {
        EXPECT_EQ(map.count(name), 0u) << name;
        EXPECT_EQ(found, map.end()) << name;
        EXPECT_THROW(map.at(name), std::out_of_range);
      }
      // Checked for absent names as well as present ones: the answer is then the first name after
      // the one asked for, or the end if there is none.
      const auto bound = map.lower_bound(name);
      const auto expectedBound = model_.lower_bound(name);
      if (expectedBound == model_.end()) {
        EXPECT_EQ(bound, map.end()) << name;
      } else {
        ASSERT_NE(bound, map.end()) << name;
        EXPECT_EQ(bound->first, expectedBound->first);
      }
    }
  }

 private:
  // Sets name through way and gives its slot.
  DataValuePtr* Write(Way way, const std::string& name, const DataValuePtr& value) {
    DataValuePtr* slot = nullptr;
    switch (way) {
      case Way::kSetField:
        structure_->SetField(name, value);
        // SetField is not used for its result here, so the slot is looked up afterwards through
        // the const view. The cast only gives the pointer the type the other ways return; Run
        // reads through it and compares it but does not write.
        return const_cast<DataValuePtr*>(&structure_->fields().at(name));
      case Way::kFieldSlot:
        slot = &structure_->FieldSlot(name);
        break;
      case Way::kAppendFieldSlot:
        // Called in whatever order the case gives, including names that are out of order or
        // already there. Run then expects the existing slot back for a known name, and CheckReads
        // expects the name order to hold.
        slot = &structure_->AppendFieldSlot(name);
        break;
      case Way::kSubscript:
        slot = &map_[name];
        break;
      case Way::kEmplaceAtEnd:
      case Way::kEmplaceAtBegin: {
        // The hint is the end or the beginning whatever the name, so it is often wrong. A wrong
        // hint may cost time but must not change where the field goes, nor lead to a second field
        // of the same name.
        const FieldMap::iterator at =
            map_.emplace_hint(way == Way::kEmplaceAtEnd ? map_.end() : map_.begin(), name, value);
        EXPECT_EQ(at->first, name);
        // The iterator given walks on in name order.
        FieldMap::iterator after = at;
        ++after;
        // Run adds a new name to the model after Write returns, so the model may not hold this
        // name yet. Since upper_bound looks for the first name strictly after it, the answer is
        // the same either way.
        const auto next = model_.upper_bound(name);
        if (next == model_.end()) {
          EXPECT_EQ(after, map_.end()) << name;
        } else if (after == map_.end()) {
          // Reported separately so that the end iterator is not dereferenced in the branch below.
          ADD_FAILURE() << "the walk ends after " << name;
        } else {
          EXPECT_EQ(after->first, next->first);
        }
        // Leaves before the common assignment at the end of the function, which would overwrite
        // the value that emplacing onto a present name has to keep.
        return &at->second;
      }
    }
    *slot = value;
    return slot;
  }

  // An empty slot reads as -1, which no step number can equal, since steps count from 0. The cast
  // is unchecked and relies on Run writing nothing but integers.
  static std::int64_t Number(const DataValuePtr& value) {
    return value ? static_cast<const IntegerValue&>(*value).value() : -1;
  }

  bool onStructure_;
  std::shared_ptr<StructValue> structure_ = StructValue::GetInstance("s");
  FieldMap map_;
  // What the map should hold: for each name, the step whose value it should have now.
  std::map<std::string, std::int64_t> model_;
  // Where each name's slot was when it was first written. The pointers are compared and read on
  // later steps, so they are valid only as long as slots do not move.
  std::map<std::string, DataValuePtr*> slots_;
};

TEST(FieldMapTest, AnyOrderKeepsNameOrderOneFieldPerNameAndStableSlots) {
  for (const OrderCase& c : kOrderCases) {
    for (const bool onStructure : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (onStructure ? ", structure" : ", field map"));
      // Each combination of order and kind gets its own build, since the model and the recorded
      // addresses belong to one map.
      ModelBuild build(onStructure);
      build.Run(c.order(ModelBuild::kNames));
      // A copy is made in name order and walks the same way.
      const FieldMap copy(build.fields());
      auto field = build.fields().begin();
      for (const auto& copied : copy) {
        ASSERT_NE(field, build.fields().end());
        EXPECT_EQ(copied.first, field->first);
        // The pointers themselves are equal: copying a field map shares the values, unlike Clone,
        // which makes new ones.
        EXPECT_EQ(copied.second, field->second);
        ++field;
      }
      EXPECT_EQ(field, build.fields().end());
      if (onStructure) {
        EXPECT_EQ(build.structure().Clone()->ToString(), build.structure().ToString());
      }
    }
  }
}

// Const reads write nothing, so threads may walk and search one value at once (this runs
// under ThreadSanitizer too), however it was built.
TEST(FieldMapTest, ManyThreadsReadOneValueBuiltOutOfOrder) {
  const auto value = StructValue::GetInstance("s");
  std::vector<int> order = ByName(2000);
  std::shuffle(order.begin(), order.end(), std::mt19937(11));
  for (const int i : order) value->SetField(FieldName(i), IntegerValue::GetInstance(i));
  // The readers go through a const reference, so they can call none but the const members.
  const CompoundValue& shared = *value;
  std::atomic<int> faults{0};
  std::vector<std::thread> readers;
  readers.reserve(4);
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing t. The value and
    // the counter are captured by reference, which holds because the threads are joined before
    // either goes out of scope.
    readers.emplace_back([&shared, &faults, t] {
      const FieldMap& fields = shared.fields();
      std::string previous;
      std::size_t walked = 0;
      for (const auto& field : fields) {
        // Names must rise strictly, so a name walked twice counts as a fault as well. The first
        // field has nothing before it to compare with and is passed over.
        if (walked++ > 0 && !(previous < field.first)) ++faults;
        previous = field.first;
      }
      if (walked != fields.size()) ++faults;
      // Thread t looks up t, t + 4, t + 8 and so on. Together the four cover the 2000 names, while
      // each thread walks the whole map.
      for (int i = t; i < 2000; i += 4) {
        const auto found = fields.find(FieldName(i));
        if (found == fields.end() ||
            static_cast<const IntegerValue&>(*found->second).value() != i ||
            fields.lower_bound(FieldName(i)) != found) {
          ++faults;
        }
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(faults.load(), 0);
}

TEST(OptionalValueTest, SlotWritesReplaceTheHeldValue) {
  const auto optional = OptionalValue::GetInstance();
  EXPECT_FALSE(optional->isSet());
  EXPECT_EQ(optional->value(), nullptr);
  // Passing null still counts as setting: the optional is now set and holds nothing. The call
  // returns a reference to the slot inside the optional, which is how the value can be filled in
  // afterwards.
  DataValuePtr& slot = optional->value(nullptr);
  EXPECT_TRUE(optional->isSet());
  slot = IntegerValue::GetInstance(9);
  EXPECT_EQ(optional->value().get(), slot.get());
  EXPECT_EQ(optional->ToString(), "optional(9)");
}

// ---- Primitive reads -------------------------------------------------------------------

enum class Source { kNull, kString, kInteger, kBoolean, kDouble, kVoid, kSecret, kDateTime };

// The text is used by the string and secret sources alone. The others carry fixed values, which
// the tables below rely on: 5 for an integer, true for a boolean, and 1000 ms for a date-time,
// shown as 1970-01-01T00:00:01.000Z.
DataValuePtr MakeSource(Source source, const char* text) {
  switch (source) {
    case Source::kNull:
      return nullptr;
    case Source::kString:
      return StringValue::GetInstance(text);
    case Source::kInteger:
      return IntegerValue::GetInstance(5);
    case Source::kBoolean:
      return BooleanValue::GetInstance(true);
    case Source::kDouble:
      return DoubleValue::GetInstance(2.5);
    case Source::kVoid:
      return VoidValue::GetInstance();
    case Source::kSecret:
      return SecretValue::GetInstance(SecretString(text));
    case Source::kDateTime:
      return DateTimeValue::GetInstance(DateTime::FromMilliseconds(1000));
  }
  return nullptr;
}

// These overloads bring each target type to text, so that one RunReads can compare results,
// sentinels and the expected column alike.
std::string Show(const std::string& v) { return v; }
std::string Show(std::int64_t v) { return std::to_string(v); }
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(const DateTime& v) { return v.ToString(); }
// Gives the secret's real text, not the masked form, because the tests must see whether the right
// secret was read.
std::string Show(const SecretString& v) { return v.value(); }
// There is just one void value, so the text cannot show whether a void output was written; those
// cases rest on the return value and the messages.
std::string Show(const Void&) { return "void"; }

// One read: the source value, the text it carries, and either the expected result (as
// Show writes it) or the one message the failure appends.
struct ReadCase {
  Source source;
  const char* text;
  const char* expected;  // null when the read fails
  // The three columns from here on are used for failures. The first argument names the target
  // type. The second is the kind number of the source for a mismatch and the rejected text for a
  // parse failure; it is null when the source is missing, and the message then has one argument.
  const char* messageId;
  const char* arg1;
  const char* arg2;
};

// Selects the call under test: Value wants the matching value class, while ToPrimitive also parses
// a string value.
enum class Read { kValue, kToPrimitive };

// The output starts as the sentinel, and a failed read must leave it so. A sentinel works best
// when it differs from the results in the table, since a successful read that wrote nothing would
// otherwise go unseen.
template <class T, std::size_t N>
void RunReads(Read read, const ReadCase (&cases)[N], const T& sentinel) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string("source ") + std::to_string(static_cast<int>(c.source)) + " text \"" +
                 (c.text ? c.text : "") + "\"");
    T out = sentinel;
    std::list<BaseMessage> messages;
    const DataValuePtr value = MakeSource(c.source, c.text);
    const bool ok = read == Read::kValue ? DataValue::Value<T>(value, out, messages)
                                         : DataValue::ToPrimitive<T>(value, out, messages);
    if (c.expected != nullptr) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(Show(out), c.expected);
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Show(out), Show(sentinel)) << "a failed read changed its output";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().id, c.messageId);
    std::list<std::string> args = {c.arg1};
    if (c.arg2 != nullptr) args.push_back(c.arg2);
    EXPECT_EQ(messages.front().args, args);
  }
}

constexpr const char* kMissing = "kestro.data.value.missing";
constexpr const char* kMismatch = "kestro.data.value.kind.mismatch";
constexpr const char* kParse = "kestro.data.value.parse.failed";

// Only the exact lower-case words parse: other capitals, surrounding space and "1" are refused.
// The integer source fails as a mismatch with "3", the kind number of integers, and not because
// its value was tried.
TEST(PrimitiveReadTest, ToPrimitiveBoolean) {
  static const ReadCase kCases[] = {
      {Source::kString, "true", "true", nullptr, nullptr, nullptr},
      {Source::kString, "false", "false", nullptr, nullptr, nullptr},
      {Source::kString, "True", nullptr, kParse, "boolean", "True"},
      {Source::kString, "", nullptr, kParse, "boolean", ""},
      {Source::kString, " true", nullptr, kParse, "boolean", " true"},
      {Source::kString, "1", nullptr, kParse, "boolean", "1"},
      {Source::kBoolean, nullptr, "true", nullptr, nullptr, nullptr},
      {Source::kInteger, nullptr, nullptr, kMismatch, "boolean", "3"},
      {Source::kNull, nullptr, nullptr, kMissing, "boolean", nullptr},
  };
  // Both sentinels, so that a failure that writes either value is caught.
  RunReads(Read::kToPrimitive, kCases, true);
  // This pass also catches a read that reports success for "true" without writing it; in the first
  // pass the output holds true already. The first pass does the same for "false".
  RunReads(Read::kToPrimitive, kCases, false);
}

// The rows sit on both limits of a signed 64-bit integer and one step beyond each, where an
// unchecked conversion would wrap. A single sign and leading zeros are accepted, and "007" is read
// as decimal. The whole text has to be the number, so spaces, exponents, hex prefixes and
// fractions are refused. A double is a mismatch rather than being cut to an integer.
TEST(PrimitiveReadTest, ToPrimitiveInteger) {
  static const ReadCase kCases[] = {
      {Source::kString, "12", "12", nullptr, nullptr, nullptr},
      {Source::kString, "+7", "7", nullptr, nullptr, nullptr},
      {Source::kString, "-0", "0", nullptr, nullptr, nullptr},
      {Source::kString, "007", "7", nullptr, nullptr, nullptr},
      {Source::kString, "-9223372036854775808", "-9223372036854775808", nullptr, nullptr, nullptr},
      {Source::kString, "9223372036854775807", "9223372036854775807", nullptr, nullptr, nullptr},
      {Source::kString, "9223372036854775808", nullptr, kParse, "integer", "9223372036854775808"},
      {Source::kString, "-9223372036854775809", nullptr, kParse, "integer", "-9223372036854775809"},
      {Source::kString, "99999999999999999999", nullptr, kParse, "integer", "99999999999999999999"},
      {Source::kString, "1e3", nullptr, kParse, "integer", "1e3"},
      {Source::kString, " 1", nullptr, kParse, "integer", " 1"},
      {Source::kString, "1 ", nullptr, kParse, "integer", "1 "},
      {Source::kString, "", nullptr, kParse, "integer", ""},
      {Source::kString, "-", nullptr, kParse, "integer", "-"},
      {Source::kString, "+-1", nullptr, kParse, "integer", "+-1"},
      {Source::kString, "0x10", nullptr, kParse, "integer", "0x10"},
      {Source::kString, "1.0", nullptr, kParse, "integer", "1.0"},
      {Source::kInteger, nullptr, "5", nullptr, nullptr, nullptr},
      {Source::kBoolean, nullptr, nullptr, kMismatch, "integer", "2"},
      {Source::kDouble, nullptr, nullptr, kMismatch, "integer", "4"},
      {Source::kNull, nullptr, nullptr, kMissing, "integer", nullptr},
  };
  RunReads(Read::kToPrimitive, kCases, std::int64_t{42});
}

// The thirtieth of February has to fail as a parse error instead of rolling over into March.
TEST(PrimitiveReadTest, ToPrimitiveDateTime) {
  static const ReadCase kCases[] = {
      {Source::kString, "2026-12-26T07:13:25.000Z", "2026-12-26T07:13:25.000Z", nullptr, nullptr,
       nullptr},
      {Source::kString, "2026-02-30T00:00:00Z", nullptr, kParse, "date-time",
       "2026-02-30T00:00:00Z"},
      {Source::kString, "yesterday", nullptr, kParse, "date-time", "yesterday"},
      {Source::kString, "", nullptr, kParse, "date-time", ""},
      {Source::kDateTime, nullptr, "1970-01-01T00:00:01.000Z", nullptr, nullptr, nullptr},
      {Source::kInteger, nullptr, nullptr, kMismatch, "date-time", "3"},
  };
  // This sentinel is 1970-01-02T10:17:36.789Z, which no row expects.
  RunReads(Read::kToPrimitive, kCases, DateTime::FromMilliseconds(123456789));
}

// A string target takes the text as it is, so the empty text is a success here, unlike for
// booleans, integers and dates. Conversion between text and secrets goes one way: a string can be
// read as a secret, but a secret cannot be read as a string. Void accepts the empty text and
// refuses other text as a parse failure.
TEST(PrimitiveReadTest, ToPrimitiveTextTargets) {
  static const ReadCase kStringCases[] = {
      {Source::kString, "abc", "abc", nullptr, nullptr, nullptr},
      {Source::kString, "", "", nullptr, nullptr, nullptr},
      // The mismatch names the kind only: the secret's text stays out of the message.
      {Source::kSecret, "hunter2", nullptr, kMismatch, "string", "11"},
      {Source::kVoid, nullptr, nullptr, kMismatch, "string", "1"},
  };
  RunReads(Read::kToPrimitive, kStringCases, std::string("before"));

  static const ReadCase kSecretCases[] = {
      {Source::kString, "s3cr3t", "s3cr3t", nullptr, nullptr, nullptr},
      {Source::kSecret, "hunter2", "hunter2", nullptr, nullptr, nullptr},
      {Source::kInteger, nullptr, nullptr, kMismatch, "secret", "3"},
      {Source::kNull, nullptr, nullptr, kMissing, "secret", nullptr},
  };
  RunReads(Read::kToPrimitive, kSecretCases, SecretString("before"));

  static const ReadCase kVoidCases[] = {
      {Source::kString, "", "void", nullptr, nullptr, nullptr},
      {Source::kVoid, nullptr, "void", nullptr, nullptr, nullptr},
      {Source::kString, "x", nullptr, kParse, "void", "x"},
      {Source::kInteger, nullptr, nullptr, kMismatch, "void", "3"},
      {Source::kNull, nullptr, nullptr, kMissing, "void", nullptr},
  };
  RunReads(Read::kToPrimitive, kVoidCases, Void());
}

// The string rows hold text that ToPrimitive would accept, such as "true" and "12", so they show
// that Value does not parse at all. Their mismatch argument is "5", the kind number of strings.
TEST(PrimitiveReadTest, ValueAcceptsOnlyTheValueClass) {
  static const ReadCase kBooleanCases[] = {
      {Source::kBoolean, nullptr, "true", nullptr, nullptr, nullptr},
      {Source::kString, "true", nullptr, kMismatch, "boolean", "5"},
  };
  RunReads(Read::kValue, kBooleanCases, false);
  static const ReadCase kIntegerCases[] = {
      {Source::kInteger, nullptr, "5", nullptr, nullptr, nullptr},
      {Source::kString, "12", nullptr, kMismatch, "integer", "5"},
      {Source::kNull, nullptr, nullptr, kMissing, "integer", nullptr},
  };
  RunReads(Read::kValue, kIntegerCases, std::int64_t{42});
  static const ReadCase kStringCases[] = {
      {Source::kString, "abc", "abc", nullptr, nullptr, nullptr},
      {Source::kSecret, "hunter2", nullptr, kMismatch, "string", "11"},
  };
  RunReads(Read::kValue, kStringCases, std::string("before"));
  static const ReadCase kSecretCases[] = {
      {Source::kSecret, "hunter2", "hunter2", nullptr, nullptr, nullptr},
      {Source::kString, "hunter2", nullptr, kMismatch, "secret", "5"},
  };
  RunReads(Read::kValue, kSecretCases, SecretString("before"));
  static const ReadCase kDateTimeCases[] = {
      {Source::kDateTime, nullptr, "1970-01-01T00:00:01.000Z", nullptr, nullptr, nullptr},
      {Source::kString, "2026-12-26T07:13:25.000Z", nullptr, kMismatch, "date-time", "5"},
  };
  RunReads(Read::kValue, kDateTimeCases, DateTime());
  static const ReadCase kVoidCases[] = {
      {Source::kVoid, nullptr, "void", nullptr, nullptr, nullptr},
      {Source::kString, "", nullptr, kMismatch, "void", "5"},
  };
  RunReads(Read::kValue, kVoidCases, Void());
}

TEST(PrimitiveReadTest, FailedSecretReadShowsNoSecret) {
  std::string out;
  std::list<BaseMessage> messages;
  EXPECT_FALSE(DataValue::Value<std::string>(SecretValue::GetInstance(SecretString("hunter2")), out,
                                             messages));
  ASSERT_EQ(messages.size(), 1u);
  // RunReads compares the id and the arguments of a message but not its default text, so that text
  // is searched for the secret here.
  EXPECT_EQ(messages.front().defaultMessage.find("hunter2"), std::string::npos);
}

// ---- Text form ---------------------------------------------------------------------------

struct PrintCase {
  const char* label;
  DataValuePtr (*make)();
  const char* expected;
};

// Elements are stored as given, so a null pointer becomes a null element, which the print and
// clone tests need.
DataValuePtr ListOf(ListValue::Kind kind, const std::vector<DataValuePtr>& elements) {
  const auto list = ListValue::GetInstance(kind);
  for (const auto& element : elements) list->elements().push_back(element);
  return list;
}

// Doubles print with up to 17 significant digits, without trailing zeros, so 0.1 shows as
// 0.10000000000000001 but 0.5 stays 0.5. In strings, quotes and backslashes get a backslash, and
// bytes outside printable ASCII become two upper-case hex digits: a newline prints as \x0A.
const PrintCase kPrintCases[] = {
    {"void", +[]() -> DataValuePtr { return VoidValue::GetInstance(); }, "void"},
    {"false", +[]() -> DataValuePtr { return BooleanValue::GetInstance(false); }, "false"},
    {"integer", +[]() -> DataValuePtr { return IntegerValue::GetInstance(-42); }, "-42"},
    {"double", +[]() -> DataValuePtr { return DoubleValue::GetInstance(0.1); },
     "0.10000000000000001"},
    {"whole double", +[]() -> DataValuePtr { return DoubleValue::GetInstance(1e21); }, "1e+21"},
    {"string",
     +[]() -> DataValuePtr { return StringValue::GetInstance("a\"b\\c\n\x01\x7F\xC3\xA9 z"); },
     "\"a\\\"b\\\\c\\x0A\\x01\\x7F\\xC3\\xA9 z\""},
    {"binary",
     +[]() -> DataValuePtr {
       return BinaryValue::GetInstance({0, 1, 2});
     },
     "<3 bytes>"},
    {"secret", +[]() -> DataValuePtr { return SecretValue::GetInstance(SecretString("hunter2")); },
     "********"},
    {"date-time",
     +[]() -> DataValuePtr { return DateTimeValue::GetInstance(DateTime::FromMilliseconds(1500)); },
     "1970-01-01T00:00:01.500Z"},
    {"unset optional", +[]() -> DataValuePtr { return OptionalValue::GetInstance(); },
     "optional()"},
    {"set optional",
     +[]() -> DataValuePtr {
       const auto optional = OptionalValue::GetInstance();
       optional->value(StringValue::GetInstance("x"));
       return optional;
     },
     "optional(\"x\")"},
    {"list",
     +[]() -> DataValuePtr {
       return ListOf(ListValue::Kind::kList,
                     {IntegerValue::GetInstance(1), StringValue::GetInstance("a"), nullptr});
     },
     "[1, \"a\", null]"},
    {"empty list", +[]() -> DataValuePtr { return ListOf(ListValue::Kind::kList, {}); }, "[]"},
    {"set",
     +[]() -> DataValuePtr {
       // A set prints with braces where a list has brackets, so the two can be told apart in the
       // text.
       return ListOf(ListValue::Kind::kSet,
                     {StringValue::GetInstance("a"), StringValue::GetInstance("b")});
     },
     "{\"a\", \"b\"}"},
    {"map",
     +[]() -> DataValuePtr {
       // A map is a list of kind kMap whose elements are entry structures with a key and a value;
       // the text shows those entries as they are.
       const auto entry = StructValue::GetInstance("map-entry");
       entry->SetField("key", StringValue::GetInstance("k"));
       entry->SetField("value", VoidValue::GetInstance());
       return ListOf(ListValue::Kind::kMap, {entry});
     },
     "map{map-entry{key = \"k\", value = void}}"},
    {"string list",
     +[]() -> DataValuePtr {
       const auto list = ListValueString::GetInstance();
       list->Append("a");
       // This element contains the characters that close a string and a list. The quote is escaped
       // in the output, so the element cannot seem to end the list early.
       list->Append("\"]");
       return list;
     },
     "[\"a\", \"\\\"]\"]"},
    {"integer list",
     +[]() -> DataValuePtr {
       const auto list = ListValueInteger::GetInstance();
       list->Append(1);
       list->Append(-2);
       return list;
     },
     "[1, -2]"},
    {"double list",
     +[]() -> DataValuePtr {
       const auto list = ListValueDouble::GetInstance();
       list->Append(0.5);
       return list;
     },
     "[0.5]"},
    {"boolean list",
     +[]() -> DataValuePtr {
       const auto list = ListValueBoolean::GetInstance();
       list->Append(true);
       list->Append(false);
       return list;
     },
     "[true, false]"},
    {"empty structure", +[]() -> DataValuePtr { return StructValue::GetInstance("s"); }, "s{}"},
    {"structure with odd names",
     +[]() -> DataValuePtr {
       // Both the structure name and the first field name contain the text form's own punctuation.
       // Quoting keeps "a = 1, b" from reading as two fields.
       const auto value = DynamicStructValue::GetInstance("x{y = 1}");
       value->SetField("a = 1, b", IntegerValue::GetInstance(2));
       // An empty slot prints as null, whereas a field holding a void value prints as void, as in
       // the map row above.
       value->FieldSlot("unfilled");
       return value;
     },
     "\"x{y = 1}\"{\"a = 1, b\" = 2, unfilled = null}"},
    {"error without messages", +[]() -> DataValuePtr { return ErrorValue::GetInstance("e", {}); },
     "error e{}"},
};

TEST(DataValuePrintTest, TextFormOfEachShape) {
  for (const PrintCase& c : kPrintCases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.make()->ToString(), c.expected);
  }
}

TEST(DataValuePrintTest, SecretsStayMaskedInsideTrees) {
  const auto secret = SecretValue::GetInstance(SecretString("hunter2"));
  const auto inner = OptionalValue::GetInstance();
  inner->value(secret);
  const auto error = ErrorValue::GetInstance("e", {});
  // The same secret is placed in the list twice, once inside an optional and once directly, to
  // cover masking at different depths.
  error->SetField("token", ListOf(ListValue::Kind::kList, {inner, secret}));
  const std::string text = error->ToString();
  EXPECT_EQ(text, "error e{token = [optional(********), ********]}");

  // The copy prints masked too, and still holds the secret itself.
  const std::shared_ptr<const DataValue> copy = error->Clone();
  EXPECT_EQ(copy->ToString(), text);
  DataValuePtr field;
  std::list<BaseMessage> messages;
  ASSERT_TRUE(std::static_pointer_cast<const ErrorValue>(copy)->GetField("token", field, messages));
  const auto list = std::static_pointer_cast<const ListValue>(field);
  SecretString out;
  // Reading the secret back from the copy shows that Clone carried the real text over and not the
  // eight asterisks.
  ASSERT_TRUE(DataValue::Value<SecretString>(list->elements().back(), out, messages));
  EXPECT_EQ(out.value(), "hunter2");
  // The secret is copied as a new object, not shared with the original tree.
  EXPECT_NE(list->elements().back().get(), secret.get());
}

// ---- Clone -------------------------------------------------------------------------------

TEST(DataValueCloneTest, CopiesEveryLevel) {
  const auto leaf = StringValue::GetInstance("leaf");
  const auto optional = OptionalValue::GetInstance();
  optional->value(leaf);
  // The list holds a null element, and the structure below gets an empty slot, so that the copy
  // has to pass over nulls inside both kinds of container.
  const auto list = ListOf(ListValue::Kind::kSet, {optional, nullptr});
  const auto structure = StructValue::GetInstance("s");
  structure->SetField("list", list);
  structure->FieldSlot("empty");
  const std::list<BaseMessage> messages = {BaseMessage("m.id", "text", {})};
  const auto error = ErrorValue::GetInstance("err", messages);
  error->SetField("detail", structure);

  const std::shared_ptr<DataValue> copy = error->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ToString(), error->ToString());

  // The casts from here down are unchecked; they rely on the copy having the same shape as the
  // original, which the comparison of texts has just tested.
  const auto& copiedError = static_cast<const ErrorValue&>(*copy);
  EXPECT_EQ(copiedError.messages().front().id, "m.id");
  const auto& copiedStruct = static_cast<const StructValue&>(*copiedError.fields().at("detail"));
  EXPECT_NE(&copiedStruct, structure.get());
  EXPECT_EQ(copiedStruct.fields().at("empty"), nullptr);
  const auto& copiedList = static_cast<const ListValue&>(*copiedStruct.fields().at("list"));
  EXPECT_NE(&copiedList, list.get());
  EXPECT_EQ(copiedList.kind(), ListValue::Kind::kSet);
  EXPECT_EQ(copiedList.elements().back(), nullptr);
  const auto& copiedOptional = static_cast<const OptionalValue&>(*copiedList.elements().front());
  EXPECT_NE(&copiedOptional, optional.get());
  EXPECT_TRUE(copiedOptional.isSet());
  EXPECT_NE(copiedOptional.value().get(), leaf.get());
  // A copy that shared the leaf instead of cloning it would make this 3.
  EXPECT_EQ(leaf.use_count(), 2);  // the test and the original optional

  // Changing the copy leaves the original alone.
  std::const_pointer_cast<OptionalValue>(
      std::static_pointer_cast<const OptionalValue>(copiedList.elements().front()))
      ->value(IntegerValue::GetInstance(1));
  EXPECT_EQ(optional->value().get(), leaf.get());
}

TEST(DataValueCloneTest, CopiesPlainValuesAndPlainLists) {
  for (const PrintCase& c : kPrintCases) {
    SCOPED_TRACE(c.label);
    const DataValuePtr value = c.make();
    const std::shared_ptr<DataValue> copy = value->Clone();
    EXPECT_NE(copy.get(), value.get());
    // Text alone does not tell the classes apart: a general list of integers and an integer list
    // both print as [1, -2]. The kind does.
    EXPECT_EQ(copy->GetType().kind, value->GetType().kind);
    EXPECT_EQ(copy->ToString(), c.expected);
  }
}

// ---- Hostile depth -----------------------------------------------------------------------

constexpr int kDepth = 1000000;

// Indexed by level modulo 3, in the same order as the cases in BuildDeepTree: list, structure,
// optional. These two tables, that switch, and the kinds and switch in Descend must change
// together.
const char* const kOpen[] = {"[", "s{f = ", "optional("};
const char* const kClose[] = {"]", "}", ")"};

// Level i, counted from the leaf, is a list, a structure or an optional in turn.
DataValuePtr BuildDeepTree() {
  DataValuePtr tree = IntegerValue::GetInstance(7);
  for (int i = 0; i < kDepth; ++i) {
    switch (i % 3) {
      case 0: {
        const auto list = ListValue::GetInstance(ListValue::Kind::kList);
        // The subtree is moved into the list, and tree is then pointed at the new parent. In the
        // other two cases a copy is passed, and the assignment that follows drops the extra
        // reference. Either way each node ends up held by its parent alone, which the count
        // checked on the middle node depends on.
        list->elements().push_back(std::move(tree));
        tree = list;
        break;
      }
      case 1: {
        const auto structure = StructValue::GetInstance("s");
        structure->SetField("f", tree);
        tree = structure;
        break;
      }
      default: {
        const auto optional = OptionalValue::GetInstance();
        optional->value(tree);
        tree = optional;
        break;
      }
    }
  }
  return tree;
}

// The text of the lowest levels of BuildDeepTree's tree.
std::string DeepText(int levels) {
  std::string text;
  // Openings go from the outermost level inward and closings from the leaf outward. For two
  // levels, a list inside a structure, the result is s{f = [7]}.
  for (int i = levels - 1; i >= 0; --i) text += kOpen[i % 3];
  text += "7";
  for (int i = 0; i < levels; ++i) text += kClose[i % 3];
  return text;
}

// Runs body on a thread of its own, whose stack is the platform's default size whatever
// the main thread was given.
template <class Body>
void RunOnOrdinaryThread(Body body) {
  std::thread thread(body);
  // Waits for the body to end, so whatever it checks is settled before the test returns.
  thread.join();
}

// The node that many levels below top, walked down one child at a time; the walk also
// checks that every level on the way has the kind the build gave it.
DataValuePtr Descend(DataValuePtr node, int topLevel, int levels) {
  static const std::uint32_t kKinds[] = {kListKind, kStructKind, kOptionalKind};
  for (int i = topLevel; i > topLevel - levels; --i) {
    // Null and kind are checked before the unchecked casts below, so a wrongly built level ends
    // the walk with a report instead of a bad access.
    if (node == nullptr || node->GetType().kind != kKinds[i % 3]) {
      ADD_FAILURE() << "level " << i << " is not as built";
      return nullptr;
    }
    switch (i % 3) {
      case 0:
        // Assigning to a shared pointer takes hold of the child before letting go of the old node.
        // The child therefore survives even when node held the last reference to its parent.
        node = static_cast<const ListValue&>(*node).elements().front();
        break;
      case 1:
        node = static_cast<const StructValue&>(*node).fields().at("f");
        break;
      default:
        node = static_cast<const OptionalValue&>(*node).value();
        break;
    }
  }
  return node;
}

// One test for the whole walk, since building the tree is what takes the time.
TEST(DataValueDepthTest, MillionLevelTreeIsPrintedClonedAndDestroyed) {
  RunOnOrdinaryThread([] {
    DataValuePtr tree = BuildDeepTree();
    const std::string text = tree->ToString();
    const std::string expected = DeepText(kDepth);
    // Three levels add 2 + 7 + 10 = 19 characters of brackets and names. A million levels are
    // 333333 such groups and one more list, so with the leaf the text has 333333 * 19 + 2 + 1 =
    // 6333330 characters.
    EXPECT_EQ(text.size(), expected.size());
    // The top level is 999999, a multiple of 3 and so a list; below it come an optional, a
    // structure and the next list.
    EXPECT_EQ(text.substr(0, 20), "[optional(s{f = [opt");
    EXPECT_TRUE(text == expected);  // not EXPECT_EQ: a failure would print megabytes

    DataValuePtr copy = tree->Clone();
    EXPECT_NE(copy.get(), tree.get());
    // Destroys the whole original, a million nested nodes, on this thread's stack. The copy is
    // used afterwards, which would fail if it shared nodes that went away here.
    tree.reset();

    // Destroying the copy while a node halfway down is held elsewhere leaves that node
    // and everything below it intact; walking both halves also checks the copy's shape.
    constexpr int kUpper = kDepth / 2;
    // Goes down 500000 levels from level 999999 and so gives the node at level 499999, a
    // structure.
    DataValuePtr middle = Descend(copy, kDepth - 1, kUpper);
    copy.reset();
    ASSERT_NE(middle, nullptr);
    // With its parent gone, the node is held by the test alone. A higher count would mean that the
    // destruction left a reference behind.
    EXPECT_EQ(middle.use_count(), 1);
    // The second walk starts at level 499999 and takes the 500000 steps that remain, through level
    // 0, to the integer at the bottom.
    const DataValuePtr leaf = Descend(middle, kDepth - 1 - kUpper, kDepth - kUpper);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->ToString(), "7");
  });
}

}  // namespace
}  // namespace Data
}  // namespace Kestro
