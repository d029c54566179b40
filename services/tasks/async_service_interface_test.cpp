#include "services/tasks/async_service_interface.hpp"

#include <type_traits>

#include <gtest/gtest.h>

namespace {

using Com::Tarnwick::Ostra::TasksSvc::AsyncServiceInterface;

static_assert(std::is_abstract<AsyncServiceInterface>::value, "implemented by the host");
static_assert(std::has_virtual_destructor<AsyncServiceInterface>::value,
              "implementations are destroyed through the interface");

TEST(TasksServiceInterfaceTest, TypeNameIsTheServiceIdentifier) {
  EXPECT_EQ(::Kestro::Data::TypeInfo<AsyncServiceInterface>::name(), "com.tarnwick.ostra.tasks");
}

}  // namespace
