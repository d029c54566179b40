/*
 * Checks how CoreMessage turns an identifier and its arguments into a record of id, formatted
 * default text and arguments as text. Patterns are read through DefaultMessageForId, and expected
 * texts come from calling Format directly with the same arguments, so the comparisons follow the
 * catalogue's wording. Further cases pass fewer or more arguments than the pattern uses, give an
 * unknown id, and store records in a list of BaseMessage.
 */
#include "kestro/messages/message.hpp"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace Kestro {
namespace {

// The patterns belong to the core's catalogue; the tests read them back rather than
// repeat their wording.
std::string PatternOf(const std::string& id) { return CoreMessage::DefaultMessageForId(id); }

std::vector<std::string> ArgsOf(const BaseMessage& message) {
  return std::vector<std::string>(message.args.begin(), message.args.end());
}

TEST(MessageTest, IdentifierOnlyKeepsThePatternUnformatted) {
  const std::string id = "kestro.data.bad.cast1";
  const std::string pattern = PatternOf(id);
  // Without a placeholder in the pattern, unformatted text could not be told from formatted text,
  // so the test stops here.
  ASSERT_NE(pattern.find("{1}"), std::string::npos) << pattern;

  const CoreMessage message(id);
  EXPECT_EQ(message.id, id);
  EXPECT_EQ(message.defaultMessage, pattern);
  EXPECT_TRUE(message.args.empty());
}

TEST(MessageTest, ArgumentsFillThePatternAndAreKeptAsText) {
  const std::string id = "kestro.data.bad.cast1";
  const std::string pattern = PatternOf(id);
  const CoreMessage message(id, std::string("xyz"));
  EXPECT_EQ(message.id, id);
  EXPECT_EQ(message.defaultMessage, Format(StringView(pattern), std::string("xyz")));
  // These two checks do not lean on Format for the expected value: the argument is present and the
  // placeholder is gone.
  EXPECT_NE(message.defaultMessage.find("xyz"), std::string::npos);
  EXPECT_EQ(message.defaultMessage.find("{1}"), std::string::npos);
  EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"xyz"}));
}

TEST(MessageTest, EachArgumentTypeBecomesItsText) {
  {
    SCOPED_TRACE("int and std::string");
    const std::string pattern = PatternOf("kestro.data.bad.cast2");
    const CoreMessage message("kestro.data.bad.cast2", -5, std::string("Target"));
    EXPECT_EQ(message.defaultMessage, Format(StringView(pattern), -5, std::string("Target")));
    // Arguments keep the order in which they were passed, whatever their types: the int -5 is
    // stored as the text "-5" ahead of "Target".
    EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"-5", "Target"}));
  }
  {
    SCOPED_TRACE("text, std::string, text");
    const std::string id = "kestro.data.compound.field.extra";
    const std::string pattern = PatternOf(id);
    const CoreMessage message(id, "Owner", std::string("field"), " (extra)");
    EXPECT_EQ(message.defaultMessage,
              Format(StringView(pattern), "Owner", std::string("field"), " (extra)"));
    EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"Owner", "field", " (extra)"}));
  }
  {
    SCOPED_TRACE("empty text is still an argument");
    const std::string id = "kestro.data.union.invalid.case.state.isset.short";
    const std::string pattern = PatternOf(id);
    const CoreMessage message(id, "", "name");
    // The empty text fills its placeholder with nothing but still takes the first position in the
    // list, so "name" remains the second argument.
    EXPECT_EQ(message.defaultMessage, Format(StringView(pattern), "", "name"));
    EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"", "name"}));
  }
}

TEST(MessageTest, EmbeddedZeroIsStoredWhole) {
  // The length 3 is given because construction from the literal alone would stop at the zero and
  // leave just "a".
  const std::string withZero("a\0b", 3);
  const CoreMessage message("kestro.data.bad.cast1", withZero);
  ASSERT_EQ(message.args.size(), 1u);
  EXPECT_EQ(message.args.front(), withZero);
  EXPECT_NE(message.defaultMessage.find(withZero), std::string::npos);
}

TEST(MessageTest, MissingArgumentCutsTheTextButKeepsEveryArgument) {
  // Built with two arguments although its pattern has a third placeholder.
  const std::string id = "kestro.data.compound.field.extra";
  const std::string pattern = PatternOf(id);
  // The offset of "{3}" is also the length of the text before it, which the expected value below
  // formats on its own.
  const std::size_t third = pattern.find("{3}");
  ASSERT_NE(third, std::string::npos) << pattern;

  const CoreMessage message(id, "Owner", std::string("field"));
  // Formatting ends at the placeholder that has no argument, so whatever follows "{3}" in the
  // pattern is lost too, while both arguments are still recorded.
  EXPECT_EQ(message.defaultMessage,
            Format(StringView(pattern.data(), third), "Owner", std::string("field")));
  EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"Owner", "field"}));
}

TEST(MessageTest, SurplusArgumentsStayInTheList) {
  const std::string id = "kestro.data.bad.cast1";
  const CoreMessage message(id, std::string("used"), std::string("unused"));
  // Fill converts each argument whether or not the pattern refers to it, so a surplus one appears
  // in args but not in the text.
  EXPECT_EQ(message.defaultMessage, Format(StringView(PatternOf(id)), std::string("used")));
  EXPECT_EQ(message.defaultMessage.find("unused"), std::string::npos);
  EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"used", "unused"}));
}

TEST(MessageTest, UnknownIdentifierStillMakesARecord) {
  const std::string id = "no.such.message";
  const CoreMessage message(id, "x");
  EXPECT_EQ(message.id, id);
  // Whatever DefaultMessageForId returns for an unlisted id is formatted like a normal pattern;
  // construction does not depend on the id being known.
  EXPECT_EQ(message.defaultMessage, Format(StringView(PatternOf(id)), "x"));
  EXPECT_EQ(ArgsOf(message), std::vector<std::string>({"x"}));
}

TEST(MessageTest, RecordsAppendInTheOrderRaised) {
  std::list<BaseMessage> messages;
  // The list holds BaseMessage, so adding a CoreMessage stores its base part, where id,
  // defaultMessage and args live.
  messages.push_back(CoreMessage("kestro.data.bad.cast1", std::string("first")));
  messages.insert(messages.end(), CoreMessage("kestro.data.invalid.type"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages.front().id, "kestro.data.bad.cast1");
  EXPECT_EQ(messages.front().args, std::list<std::string>({"first"}));
  EXPECT_EQ(messages.back().id, "kestro.data.invalid.type");
  EXPECT_EQ(messages.back().defaultMessage, PatternOf("kestro.data.invalid.type"));
}

}  // namespace
}  // namespace Kestro
