/*
 * Compares the metadata of three structures with a table of expected names and resource types, and
 * checks that calls do not share records. The expected strings are written out here instead of
 * using the constants of the implementation, so a changed constant fails the test.
 */
#include "ostra/types/struct_info.hpp"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Kestro {
namespace Metadata {
namespace {

namespace Ostra = Com::Tarnwick::Ostra;

struct InfoCase {
  const char* name;
  // Points to one Create specialization, so that a single loop can run every case.
  std::shared_ptr<StructInfo> (*create)();
  const char* metadataName;
  std::map<std::string, std::string> resourceTypes;
};

// Must stay above kInfos, which copies it: these objects are initialized in order of definition,
// so a map defined later would be copied before it was built.
const std::map<std::string, std::string> kTaskFields = {
    {"operation", "com.tarnwick.kestro.operation"},
    {"parent", "com.tarnwick.ostra.task"},
    {"service", "com.tarnwick.kestro.service"}};

const InfoCase kInfos[] = {
    {"filter spec",
     &StructInfo::Create<Ostra::TasksSvc::FilterSpec>,
     "com.tarnwick.ostra.Tasks.FilterSpec",
     {{"operations", "com.tarnwick.kestro.operation"},
      {"services", "com.tarnwick.kestro.service"},
      {"tasks", "com.tarnwick.ostra.task"}}},
    {"common info", &StructInfo::Create<Ostra::Task::CommonInfo>,
     "com.tarnwick.ostra.task.CommonInfo", kTaskFields},
    {"task info", &StructInfo::Create<Ostra::Task::Info>, "com.tarnwick.ostra.task.Info",
     kTaskFields},
};

TEST(StructInfoTest, RecordsTheIdentifierFieldsAndNothingElse) {
  for (const auto& c : kInfos) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<StructInfo> info = c.create();
    // A null result ends the whole test here, before info is dereferenced.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), c.metadataName);
    EXPECT_EQ(info->number(), 0);
    EXPECT_FALSE(info->text());

    std::map<std::string, std::string> resourceTypes;
    for (const auto& field : info->fields()) {
      SCOPED_TRACE(field.first);
      ASSERT_NE(field.second, nullptr);
      resourceTypes[field.first] = field.second->resourceType();
      EXPECT_EQ(field.second->number(), 0);
      EXPECT_FALSE(field.second->flag());
      EXPECT_TRUE(field.second->fields().empty());
      EXPECT_FALSE(field.second->text());
    }
    // Comparing whole maps catches a missing field, an extra field and a wrong type alike.
    EXPECT_EQ(resourceTypes, c.resourceTypes);
  }
}

TEST(StructInfoTest, EveryCallMakesNewRecords) {
  const auto first = StructInfo::Create<Ostra::Task::Info>();
  const auto second = StructInfo::Create<Ostra::Task::Info>();
  EXPECT_NE(first, second);
  // The nested field records must be new as well, not just the outer structure record.
  EXPECT_NE(first->fields().at("parent"), second->fields().at("parent"));
}

}  // namespace
}  // namespace Metadata
}  // namespace Kestro
