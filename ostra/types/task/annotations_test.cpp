#include "ostra/types/task/annotations.hpp"

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Ostra::Task::CommonInfoAnnotations;
using Com::Tarnwick::Ostra::Task::InfoAnnotations;

const std::vector<std::string> kTag = {"status"};
const std::vector<std::string> kFailed = {"FAILED"};
const std::vector<std::string> kEnded = {"SUCCEEDED", "FAILED"};
const std::vector<std::string> kStarted = {"RUNNING", "BLOCKED", "SUCCEEDED", "FAILED"};

// The listed names of each annotation enumeration, index 0 first, and a name for the
// test output.
template <class E>
struct Expected;
template <>
struct Expected<CommonInfoAnnotations::UnionTags> {
  static constexpr const char* kName = "CommonInfoUnionTags";
  static const std::vector<std::string>& Listed() { return kTag; }
};
template <>
struct Expected<CommonInfoAnnotations::ErrorUnionCases> {
  static constexpr const char* kName = "CommonInfoErrorUnionCases";
  static const std::vector<std::string>& Listed() { return kFailed; }
};
template <>
struct Expected<CommonInfoAnnotations::StartTimeUnionCases> {
  static constexpr const char* kName = "CommonInfoStartTimeUnionCases";
  static const std::vector<std::string>& Listed() { return kStarted; }
};
template <>
struct Expected<CommonInfoAnnotations::EndTimeUnionCases> {
  static constexpr const char* kName = "CommonInfoEndTimeUnionCases";
  static const std::vector<std::string>& Listed() { return kEnded; }
};
template <>
struct Expected<InfoAnnotations::UnionTags> {
  static constexpr const char* kName = "InfoUnionTags";
  static const std::vector<std::string>& Listed() { return kTag; }
};
template <>
struct Expected<InfoAnnotations::ErrorUnionCases> {
  static constexpr const char* kName = "InfoErrorUnionCases";
  static const std::vector<std::string>& Listed() { return kFailed; }
};
template <>
struct Expected<InfoAnnotations::StartTimeUnionCases> {
  static constexpr const char* kName = "InfoStartTimeUnionCases";
  static const std::vector<std::string>& Listed() { return kStarted; }
};
template <>
struct Expected<InfoAnnotations::EndTimeUnionCases> {
  static constexpr const char* kName = "InfoEndTimeUnionCases";
  static const std::vector<std::string>& Listed() { return kEnded; }
};
template <>
struct Expected<InfoAnnotations::ProgressUnionCases> {
  static constexpr const char* kName = "InfoProgressUnionCases";
  static const std::vector<std::string>& Listed() { return kStarted; }
};
template <>
struct Expected<InfoAnnotations::ResultUnionCases> {
  static constexpr const char* kName = "InfoResultUnionCases";
  static const std::vector<std::string>& Listed() { return kStarted; }
};

template <class E>
const std::vector<std::string>& Listed() {
  return Expected<E>::Listed();
}

struct AnnotationEnumNames {
  template <class E>
  static std::string GetName(int /*index*/) {
    return Expected<E>::kName;
  }
};

std::string SwapCase(std::string text) {
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  return text;
}

template <class E>
class AnnotationEnumTest : public ::testing::Test {
 protected:
  static int N() { return static_cast<int>(Listed<E>().size()); }
  static int ValueOf(const E& e) { return static_cast<int>(static_cast<typename E::EnumType>(e)); }
};

using AnnotationEnums =
    ::testing::Types<CommonInfoAnnotations::UnionTags, CommonInfoAnnotations::ErrorUnionCases,
                     CommonInfoAnnotations::StartTimeUnionCases,
                     CommonInfoAnnotations::EndTimeUnionCases, InfoAnnotations::UnionTags,
                     InfoAnnotations::ErrorUnionCases, InfoAnnotations::StartTimeUnionCases,
                     InfoAnnotations::EndTimeUnionCases, InfoAnnotations::ProgressUnionCases,
                     InfoAnnotations::ResultUnionCases>;
TYPED_TEST_SUITE(AnnotationEnumTest, AnnotationEnums, AnnotationEnumNames);

TYPED_TEST(AnnotationEnumTest, TableListsTheNamesThenUnknownThenNull) {
  using E = TypeParam;
  const int n = this->N();
  ASSERT_EQ(std::size(E::Strings::values), static_cast<std::size_t>(n + 2));
  EXPECT_EQ(static_cast<int>(E::EnumType::_UNKNOWN), n);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(E::Strings::values[i], nullptr);
    EXPECT_EQ(E::Strings::values[i], Listed<E>()[static_cast<std::size_t>(i)]);
  }
  ASSERT_NE(E::Strings::values[n], nullptr);
  EXPECT_STREQ(E::Strings::values[n], "_UNKNOWN");
  EXPECT_EQ(E::Strings::values[n + 1], nullptr);
}

TYPED_TEST(AnnotationEnumTest, LookupFindsEveryListedNameAndKeepsOthers) {
  using E = TypeParam;
  const int n = this->N();
  for (int i = 0; i < n; ++i) {
    const std::string& name = Listed<E>()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(name);
    const E found = ::Kestro::enumFromString<E>(name);
    EXPECT_EQ(this->ValueOf(found), i);
    EXPECT_EQ(::Kestro::enumToString(found), name);

    const std::string other = SwapCase(name);
    const E kept = ::Kestro::enumFromString<E>(other);
    EXPECT_EQ(this->ValueOf(kept), n);
    EXPECT_EQ(::Kestro::enumToString(kept), other);
  }
  for (const std::string text : {"", "_UNKNOWN"}) {
    SCOPED_TRACE("\"" + text + "\"");
    const E unknown = ::Kestro::enumFromString<E>(text);
    EXPECT_EQ(this->ValueOf(unknown), n);
    EXPECT_TRUE(unknown.text().empty());
    EXPECT_STREQ(::Kestro::enumToString(unknown), "_UNKNOWN");
  }
}

TYPED_TEST(AnnotationEnumTest, ConstructorsClampAndSkipTheLookup) {
  using E = TypeParam;
  const int n = this->N();
  for (const int value : {-1, n, n + 1, n + 2}) {
    SCOPED_TRACE(value);
    const E e(value);
    EXPECT_EQ(this->ValueOf(e), n);
    EXPECT_TRUE(e.text().empty());
  }
  EXPECT_EQ(this->ValueOf(E(n - 1)), n - 1);
  EXPECT_EQ(this->ValueOf(E()), n);

  const E fromText(Listed<E>().front());
  EXPECT_EQ(this->ValueOf(fromText), n);
  EXPECT_EQ(::Kestro::enumToString(fromText), Listed<E>().front());
}

TEST(AnnotationEnumTest, UnionTagZeroWritesStatus) {
  EXPECT_STREQ(::Kestro::enumToString(
                   CommonInfoAnnotations::UnionTags(CommonInfoAnnotations::UnionTags::status)),
               "status");
  EXPECT_STREQ(::Kestro::enumToString(InfoAnnotations::UnionTags(0)), "status");
}

TEST(AnnotationEnumTest, EqualTablesAreSeparateObjects) {
  EXPECT_NE(CommonInfoAnnotations::ErrorUnionCases::Strings::values,
            InfoAnnotations::ErrorUnionCases::Strings::values);
  EXPECT_NE(InfoAnnotations::StartTimeUnionCases::Strings::values,
            InfoAnnotations::ProgressUnionCases::Strings::values);
  EXPECT_NE(InfoAnnotations::ProgressUnionCases::Strings::values,
            InfoAnnotations::ResultUnionCases::Strings::values);
}

}  // namespace
