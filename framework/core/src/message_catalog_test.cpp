#include <cstddef>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <kestro/messages/format.hpp>
#include <kestro/messages/message.hpp>

namespace Kestro {
namespace {

// The numbered placeholders of a pattern, or -1 in firstBad when the pattern holds a
// brace that is not a numbered placeholder (an unnumbered one, an unclosed one, a stray
// closing brace).
struct PlaceholderScan {
  std::set<int> indexes;
  long firstBad = -1;
};

PlaceholderScan ScanPlaceholders(const std::string& pattern) {
  PlaceholderScan scan;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '}') {
      scan.firstBad = static_cast<long>(i);
      return scan;
    }
    if (pattern[i] != '{') continue;
    const std::size_t close = pattern.find('}', i);
    if (close == std::string::npos || close == i + 1) {
      scan.firstBad = static_cast<long>(i);
      return scan;
    }
    int index = 0;
    for (std::size_t j = i + 1; j < close; ++j) {
      if (pattern[j] < '0' || pattern[j] > '9') {
        scan.firstBad = static_cast<long>(j);
        return scan;
      }
      index = index * 10 + (pattern[j] - '0');
    }
    scan.indexes.insert(index);
    i = close;
  }
  return scan;
}

struct CatalogueCase {
  const char* id;
  int argumentCount;
};

// Every identifier that the framework and the bindings raise, with its argument count.
constexpr CatalogueCase kIdentifiers[] = {
    {"kestro.data.compound.field.extra", 3},
    {"kestro.invoke.invalid.input", 1},
    {"kestro.data.union.missing.tag.field", 1},
    {"kestro.data.union.invalid.case.state.isset.short", 2},
    {"kestro.data.union.invalid.case.state.isnotset.short", 2},
    {"kestro.data.invalid.type", 0},
    {"kestro.data.bad.cast1", 1},
    {"kestro.data.bad.cast2", 2},
    {"kestro.data.unset.field", 1},
    {"kestro.data.unset.non.optional.field", 1},
    {"kestro.data.duplicate.set.element", 1},
    {"kestro.data.duplicate.map.element", 1},
    {"kestro.provider.method.signal.not.connected", 0},
    {"kestro.data.compound.field.missing", 2},
    {"kestro.data.value.missing", 1},
    {"kestro.data.value.kind.mismatch", 2},
    {"kestro.data.value.parse.failed", 2},
    {"kestro.data.operation.input.invalid.type", 1},
    {"kestro.data.operation.input.unexpected.field", 1},
    {"kestro.std.localizable.message.empty.id", 0},
    {"kestro.data.definition.mismatch", 2},
    {"kestro.data.definition.missing.field", 2},
    {"kestro.data.definition.union.case.required", 2},
    {"kestro.data.definition.union.case.forbidden", 2},
    {"kestro.invoke.missing.error", 0},
    {"kestro.invoke.terminated", 0},
    {"kestro.provider.call.abandoned", 2},
    {"kestro.provider.method.unknown", 2},
    {"kestro.provider.missing.error", 1},
    {"kestro.provider.service.unknown", 1},
    {"kestro.provider.undeclared.error", 2},
    {"kestro.stub.no.provider", 0},
};

TEST(MessageCatalogueTest, EveryIdentifierHasItsOwnPatternWithOnePlaceholderPerArgument) {
  const std::string fallback = CoreMessage::DefaultMessageForId("no.such.identifier");
  std::set<std::string> patterns;
  for (const auto& c : kIdentifiers) {
    SCOPED_TRACE(c.id);
    const std::string pattern = CoreMessage::DefaultMessageForId(c.id);
    EXPECT_FALSE(pattern.empty());
    EXPECT_NE(pattern, fallback);
    EXPECT_TRUE(patterns.insert(pattern).second) << "pattern shared with another identifier";

    const PlaceholderScan scan = ScanPlaceholders(pattern);
    EXPECT_EQ(scan.firstBad, -1) << pattern;
    std::set<int> expected;
    for (int i = 1; i <= c.argumentCount; ++i) expected.insert(i);
    EXPECT_EQ(scan.indexes, expected) << pattern;
  }
}

// Through the real engine: every argument lands in the text once, nothing is cut.
TEST(MessageCatalogueTest, EveryPatternFormatsWholeWithItsArguments) {
  const std::string values[] = {"<arg1>", "<arg2>", "<arg3>"};
  const FormatArg args[] = {FormatArg(values[0]), FormatArg(values[1]), FormatArg(values[2])};
  for (const auto& c : kIdentifiers) {
    SCOPED_TRACE(c.id);
    const std::string pattern = CoreMessage::DefaultMessageForId(c.id);
    std::error_code ec(0, std::system_category());
    const std::string text =
        Format(StringView(pattern), args, static_cast<std::size_t>(c.argumentCount), ec);
    EXPECT_FALSE(ec) << ec.message();
    for (int i = 0; i < 3; ++i) {
      const std::size_t count = [&] {
        std::size_t n = 0;
        for (std::size_t at = text.find(values[i]); at != std::string::npos;
             at = text.find(values[i], at + 1)) {
          ++n;
        }
        return n;
      }();
      EXPECT_EQ(count, i < c.argumentCount ? 1u : 0u) << text;
    }
    EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
  }
}

TEST(MessageCatalogueTest, UnknownIdentifierGetsTheFixedFallback) {
  static const char* const kUnknown[] = {
      "",   "kestro", "kestro.data.bad.cast", "kestro.data.bad.cast10", "KESTRO.DATA.BAD.CAST1",
      "zzz"};
  for (const char* id : kUnknown) {
    SCOPED_TRACE(id);
    const std::string pattern = CoreMessage::DefaultMessageForId(id);
    EXPECT_EQ(pattern, "Unknown message.");
    // Formatted with any number of arguments it stays whole.
    EXPECT_TRUE(ScanPlaceholders(pattern).indexes.empty());
    EXPECT_EQ(ScanPlaceholders(pattern).firstBad, -1);
  }
  // The identifier's length counts: an embedded zero makes another identifier.
  EXPECT_EQ(CoreMessage::DefaultMessageForId(std::string("kestro.data.bad.cast1\0", 22)),
            "Unknown message.");
}

}  // namespace
}  // namespace Kestro
