/*
 * Tests the standard bound types in two groups. Plain tests cover accessors, wire names and
 * default instances, while a fixture covers the localizable message's validator. The fixture
 * plants unknown fields directly in a message through UnknownFieldsAccess, so no conversion is
 * needed, and then checks both the returned verdict and the messages collected. Together they fix
 * which unknown fields count as extra, in what order they are reported and when the identifier
 * rule is reached.
 */
#include <kestro/std/types.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Com {
namespace Tarnwick {
namespace Kestro {
namespace Std {
namespace {

namespace Data = ::Kestro::Data;

// Each type is checked default-constructed and through chained setters, and the first two also
// through their full constructors.
TEST(StdTypesTest, ConstructorsAndChainedSetters) {
  EXPECT_EQ(DynamicID().type(), "");
  EXPECT_EQ(DynamicID().id(), "");
  const DynamicID target("com.example.vm", "vm-1");
  EXPECT_EQ(target.type(), "com.example.vm");
  EXPECT_EQ(target.id(), "vm-1");
  DynamicID chained;
  chained.type("t").id("i");
  EXPECT_EQ(chained.type(), "t");
  EXPECT_EQ(chained.id(), "i");

  const LocalizableMessage message("id.a", "Text {1}", {"x", "y"});
  EXPECT_EQ(message.id(), "id.a");
  EXPECT_EQ(message.defaultMessage(), "Text {1}");
  EXPECT_EQ(message.args(), (std::list<std::string>{"x", "y"}));
  LocalizableMessage built;
  built.id("id.b").defaultMessage("Text").args({"z"});
  EXPECT_EQ(built.id(), "id.b");
  EXPECT_EQ(built.defaultMessage(), "Text");
  EXPECT_EQ(built.args(), std::list<std::string>{"z"});

  // NotFound stands in for all the standard errors here, since the accessors come from their
  // common base.
  Errors::NotFound error;
  EXPECT_TRUE(error.messages().empty());
  EXPECT_FALSE(error.data());
  const auto shared = std::make_shared<const LocalizableMessage>(message);
  // Chaining data after messages works because both are members of the base class that messages
  // returns.
  error.messages({shared}).data(::Kestro::Data::Opaque(Data::StringValue::GetInstance("d")));
  ASSERT_EQ(error.messages().size(), 1u);
  // Compares pointers, not contents: the error must hold the very message it was given.
  EXPECT_EQ(error.messages().front(), shared);
  ASSERT_TRUE(error.data());
  // Goes through three layers: the optional, the opaque wrapper and the data value inside it,
  // whose kind shows that the string arrived.
  EXPECT_EQ(error.data()->value()->GetType().kind, Data::kStringKind);
}

TEST(StdTypesTest, TypeNames) {
  struct Case {
    // Holds a std::string because name() returns by value; a bare pointer into that temporary
    // would dangle once the table is built.
    std::string actual;
    const char* expected;
  };
  const Case kCases[] = {
      {Data::TypeInfo<DynamicID>::name(), "com.tarnwick.kestro.std.dynamic_id"},
      {Data::TypeInfo<LocalizableMessage>::name(), "com.tarnwick.kestro.std.localizable_message"},
      {Data::TypeInfo<Errors::Error>::name(), "com.tarnwick.kestro.std.errors.error"},
      {Data::TypeInfo<Errors::InvalidArgument>::name(),
       "com.tarnwick.kestro.std.errors.invalid_argument"},
      {Data::TypeInfo<Errors::NotAllowedInCurrentState>::name(),
       "com.tarnwick.kestro.std.errors.not_allowed_in_current_state"},
      {Data::TypeInfo<Errors::NotFound>::name(), "com.tarnwick.kestro.std.errors.not_found"},
      {Data::TypeInfo<Errors::ResourceInaccessible>::name(),
       "com.tarnwick.kestro.std.errors.resource_inaccessible"},
      {Data::TypeInfo<Errors::ServiceUnavailable>::name(),
       "com.tarnwick.kestro.std.errors.service_unavailable"},
      {Data::TypeInfo<Errors::Unauthenticated>::name(),
       "com.tarnwick.kestro.std.errors.unauthenticated"},
      {Data::TypeInfo<Errors::Unauthorized>::name(), "com.tarnwick.kestro.std.errors.unauthorized"},
      {Data::TypeInfo<Errors::Unsupported>::name(), "com.tarnwick.kestro.std.errors.unsupported"},
  };
  for (const auto& c : kCases) {
    // Names the row in a failure report, as all rows share one expectation.
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(StdTypesTest, DefaultInstancesAreFreshAndDefault) {
  // The value argument is not read: an empty one and a non-empty one give the same.
  const Data::DataValuePtr value = Data::StringValue::GetInstance("ignored");
  const auto id1 = Data::TypeInfo<DynamicID>::defaultInstance(nullptr);
  const auto id2 = Data::TypeInfo<DynamicID>::defaultInstance(value);
  // The fatal assertions stop the test before a null result could be dereferenced below.
  ASSERT_NE(id1, nullptr);
  ASSERT_NE(id2, nullptr);
  // Both objects are alive at this point, so different addresses prove that they are separate
  // instances.
  EXPECT_NE(id1, id2);
  EXPECT_EQ(id2->type(), "");
  EXPECT_EQ(id2->id(), "");
  // A fresh object has no unknown-fields structure at all, which is a different state from an
  // empty one.
  EXPECT_EQ(Data::UnknownFieldsAccess::Of(*id2), nullptr);

  const auto message1 = Data::TypeInfo<LocalizableMessage>::defaultInstance(value);
  const auto message2 = Data::TypeInfo<LocalizableMessage>::defaultInstance(nullptr);
  ASSERT_NE(message1, nullptr);
  ASSERT_NE(message2, nullptr);
  EXPECT_NE(message1, message2);
  EXPECT_EQ(message1->id(), "");
  EXPECT_TRUE(message1->args().empty());
  // Changing one leaves the next fresh one untouched.
  message1->id("changed");
  // Would read "changed" if defaultInstance handed out one shared object.
  EXPECT_EQ(Data::TypeInfo<LocalizableMessage>::defaultInstance(nullptr)->id(), "");
}

// ---- Validator -------------------------------------------------------------------------

constexpr const char* kQualifiedName = "::Com::Tarnwick::Kestro::Std::LocalizableMessage";

// An optional that holds a value is the kind of unknown field these tests expect to be reported as
// extra; compare AddIgnoredFields, whose kinds are passed over.
Data::DataValuePtr SetOptional(const std::string& text) {
  auto optional = Data::OptionalValue::GetInstance();
  optional->value(Data::StringValue::GetInstance(text));
  return optional;
}

// Googletest builds a new fixture for every test, so the message and the collected reports start
// afresh each time. A test shapes message_ first, then calls Validate and looks at messages_,
// which grows over repeated calls within one test.
class LocalizableMessageValidatorTest : public ::testing::Test {
 protected:
  // Unknown fields that are all passed over: an unset optional, a string, a structure
  // and a null value.
  void AddIgnoredFields() {
    Fields()->SetField("c_unset", Data::OptionalValue::GetInstance());
    Fields()->SetField("d_string", Data::StringValue::GetInstance("x"));
    Fields()->SetField("e_struct", Data::StructValue::GetInstance("s"));
    Fields()->SetField("f_null", nullptr);
  }
  std::shared_ptr<Data::StructValue>& Fields() {
    // Must be a reference: the assignment below has to store the new structure in message_ itself,
    // not in a local copy of the pointer.
    auto& fields = Data::UnknownFieldsAccess::Of(message_);
    // Created on first use, so a test that never calls Fields validates a message whose unknown
    // fields are null.
    if (!fields) fields = Data::StructValue::GetInstance("unknownFields");
    return fields;
  }
  bool Validate(Data::Validator::Policy policy) {
    return Data::Validator::isValid(message_, policy, messages_);
  }
  // Keeps the order of the reports, so a comparison with a vector checks order and count together.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& m : messages_) ids.push_back(m.id);
    return ids;
  }

  // Starts valid, so a failure comes only from what the test itself changes.
  LocalizableMessage message_{"id.ok", "Text", {}};
  std::list<::Kestro::BaseMessage> messages_;
};

TEST_F(LocalizableMessageValidatorTest, MemberRuleWithoutUnknownFields) {
  EXPECT_TRUE(Validate(Data::Validator::kRejectUnknownFields));
  EXPECT_TRUE(Validate(Data::Validator::kDefault));
  EXPECT_TRUE(messages_.empty());

  message_.id("");
  // An entry already in the list shows that the validator appends: "earlier" must still come first
  // afterwards.
  messages_.push_back(::Kestro::BaseMessage("earlier", "", {}));
  EXPECT_FALSE(Validate(Data::Validator::kRejectUnknownFields));
  EXPECT_EQ(Ids(),
            (std::vector<std::string>{"earlier", "kestro.std.localizable.message.empty.id"}));
  EXPECT_TRUE(messages_.back().args.empty());
}

TEST_F(LocalizableMessageValidatorTest, EveryExtraFieldIsReportedInNameOrder) {
  // Inserted as zeta, alpha, Beta but expected as Beta, alpha, zeta, so the order of insertion
  // cannot pass for the order of names. In bytes, 'B' is 0x42, 'a' 0x61 and 'z' 0x7a.
  Fields()->SetField("zeta", SetOptional("1"));
  Fields()->SetField("alpha", SetOptional("2"));
  Fields()->SetField("Beta", SetOptional("3"));  // byte order puts capitals first
  AddIgnoredFields();
  message_.id("");  // not looked at once extra fields are found

  EXPECT_FALSE(Validate(Data::Validator::kRejectUnknownFields));
  // Seven unknown fields and an empty identifier give three reports: the four ignored fields add
  // none, and the identifier rule is not reached. The assertion is fatal because the loop below
  // steps the iterator three times without checking for the end.
  ASSERT_EQ(messages_.size(), 3u);
  const char* const kNames[] = {"Beta", "alpha", "zeta"};
  auto it = messages_.begin();
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(it->id, "kestro.data.compound.field.extra");
    // The arguments carry the qualified type name and then the field's name, so this also pins the
    // name passed by the validator.
    EXPECT_EQ(it->args, (std::list<std::string>{kQualifiedName, name, ""}));
    EXPECT_NE(it->defaultMessage.find(name), std::string::npos) << it->defaultMessage;
    ++it;
  }
}

TEST_F(LocalizableMessageValidatorTest, FieldsWithoutAValueAreNotExtra) {
  AddIgnoredFields();
  // Even the strict policy accepts the message, since none of the four planted fields counts as
  // extra.
  EXPECT_TRUE(Validate(Data::Validator::kRejectUnknownFields));
  EXPECT_TRUE(messages_.empty());

  // With no extra field the member rule still applies.
  message_.id("");
  EXPECT_FALSE(Validate(Data::Validator::kRejectUnknownFields));
  EXPECT_EQ(Ids(), std::vector<std::string>{"kestro.std.localizable.message.empty.id"});
}

TEST_F(LocalizableMessageValidatorTest, OtherPoliciesIgnoreExtraFieldsAndApplyMemberRule) {
  // This field would be reported under kRejectUnknownFields, so the passes below are due to the
  // policy and not to the field's kind.
  Fields()->SetField("extra", SetOptional("1"));
  EXPECT_TRUE(Validate(Data::Validator::kDefault));
  // A policy given by number is expected to act like kDefault here: only kRejectUnknownFields
  // turns the extra-field check on.
  EXPECT_TRUE(Validate(static_cast<Data::Validator::Policy>(2)));
  EXPECT_TRUE(messages_.empty());

  message_.id("");
  // The lenient policy drops only the extra-field check; an empty identifier still fails, and
  // "extra" is not mentioned.
  EXPECT_FALSE(Validate(Data::Validator::kDefault));
  EXPECT_EQ(Ids(), std::vector<std::string>{"kestro.std.localizable.message.empty.id"});
}

TEST_F(LocalizableMessageValidatorTest, EmptyUnknownFieldsStructureIsValid) {
  // Called for its side effect: it gives message_ a structure without fields, where the first
  // validator test leaves the pointer null.
  Fields();
  EXPECT_TRUE(Validate(Data::Validator::kRejectUnknownFields));
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace Std
}  // namespace Kestro
}  // namespace Tarnwick
}  // namespace Com
