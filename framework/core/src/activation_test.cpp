#include "kestro/core/activation.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Kestro::Core::AsyncActivation;
using Kestro::L10n::Localizer;

TEST(AsyncActivationTest, StartsWithoutLocalizerAndResource) {
  const auto activation = AsyncActivation::GetInstance();
  EXPECT_EQ(activation->localizer(), nullptr);
  EXPECT_EQ(activation->resourceId(), "");
  EXPECT_NE(activation->localeSpec(), nullptr);
}

// Result filters convert under these; a missing localizer must not leave them half made.
TEST(AsyncActivationTest, RequestLocalizersAreCompleteWithOrWithoutALocalizer) {
  const auto bare = AsyncActivation::GetInstance();
  for (const auto& localizer : {bare->requestLocalizer(), bare->GetErrorRequestLocalizer()}) {
    EXPECT_NE(localizer.localizer, nullptr);
    EXPECT_EQ(localizer.localeSpec, bare->localeSpec());
  }

  const auto shared = std::make_shared<const Localizer>();
  const auto activation = AsyncActivation::GetInstance(shared);
  EXPECT_EQ(activation->requestLocalizer().localizer, shared);
  EXPECT_EQ(activation->GetErrorRequestLocalizer().localizer, shared);

  const AsyncActivation withoutSpec(nullptr, nullptr, "");
  EXPECT_NE(withoutSpec.requestLocalizer().localeSpec, nullptr);
}

TEST(AsyncActivationTest, DupIsANewActivationWithCopiesOfEveryMember) {
  const auto localizer = std::make_shared<const Localizer>();
  const auto original = AsyncActivation::GetInstance(localizer);
  original->resourceId("com.tarnwick.ostra.task.7");

  const auto dup = original->Dup();
  ASSERT_NE(dup, original);
  EXPECT_EQ(dup->localizer(), localizer);
  EXPECT_EQ(dup->localeSpec(), original->localeSpec());
  EXPECT_EQ(dup->resourceId(), "com.tarnwick.ostra.task.7");

  dup->resourceId("com.tarnwick.ostra.task.8");
  dup->localizer(nullptr);
  EXPECT_EQ(original->resourceId(), "com.tarnwick.ostra.task.7");
  EXPECT_EQ(original->localizer(), localizer);
}

}  // namespace
