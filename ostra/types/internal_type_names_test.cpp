/*
 * Checks the names that the internal type traits give to types without a wire type, and that the
 * traits of const-qualified types answer as those of the plain types. The typed suite runs one
 * test body for each type in ConstTypes, and ConstTypeNames supplies the suffix of each test's
 * name.
 */
#include "ostra/types/internal_type_names.hpp"

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Kestro::Std::DynamicID;
using Com::Tarnwick::Kestro::Std::LocalizableMessage;
namespace Task = Com::Tarnwick::Ostra::Task;
namespace SessionSvc = Com::Tarnwick::Ostra::SessionSvc;
namespace TasksSvc = Com::Tarnwick::Ostra::TasksSvc;
using ::Kestro::Data::TypeInfo;

TEST(InternalTypeNamesTest, NamesOfTypesWithoutAWireType) {
  using TasksMap = std::map<std::string, std::shared_ptr<const Task::Info>>;
  EXPECT_EQ(TypeInfo<std::string>::name(), "String");
  EXPECT_EQ(TypeInfo<std::shared_ptr<const DynamicID>>::name(),
            "SharedPtr<" + TypeInfo<DynamicID>::name() + ">");
  EXPECT_EQ(TypeInfo<::Kestro::Data::DynamicError>::name(), "DynamicError");
  EXPECT_EQ(TypeInfo<::Kestro::Data::Opaque>::name(), "Opaque");
  EXPECT_EQ(TypeInfo<TasksMap::value_type>::name(), "map-entry");
}

// The const-qualified traits answer as those of the unqualified type.
template <class T>
class ConstTypeInfoTest : public ::testing::Test {};

using ConstTypes = ::testing::Types<const Task::Progress, const Task::Info, const SessionSvc::Info,
                                    const TasksSvc::GetSpec, const TasksSvc::FilterSpec,
                                    const DynamicID, const LocalizableMessage>;
struct ConstTypeNames {
  template <class T>
  static std::string GetName(int /*index*/) {
    // Test names should hold only letters, digits and underscores, so other characters are
    // replaced: "a.b" becomes "a_b". The cast is needed because isalnum is undefined for negative
    // char values.
    std::string name = TypeInfo<T>::name();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};
TYPED_TEST_SUITE(ConstTypeInfoTest, ConstTypes, ConstTypeNames);

TYPED_TEST(ConstTypeInfoTest, ForwardsToTheUnqualifiedType) {
  using Plain = std::remove_const_t<TypeParam>;
  EXPECT_EQ(TypeInfo<TypeParam>::name(), TypeInfo<Plain>::name());
  EXPECT_FALSE(TypeInfo<TypeParam>::name().empty());
  // A null value and a structure value must both yield an object, and the two must be distinct, so
  // a shared default object would fail here.
  const std::shared_ptr<const Plain> first = TypeInfo<TypeParam>::defaultInstance(nullptr);
  const std::shared_ptr<const Plain> second =
      TypeInfo<TypeParam>::defaultInstance(::Kestro::Data::StructValue::GetInstance("x"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
}

}  // namespace
