#include "services/async_result.hpp"

#include <gtest/gtest.h>

namespace {

using Handle = ::Kestro::AsyncResult<::Kestro::Void, ::Kestro::AsyncResultTerminateCbPolicy>;

TEST(AsyncResultTest, ValueReachesTheFourArgumentCallable) {
  int calls = 0;
  const Handle handle([&](const Handle::Value& value, const Handle::Error& error,
                          const Handle::OptionalNativeError& nativeError,
                          const ::Kestro::Progress& progress) {
    ++calls;
    EXPECT_TRUE(value);
    EXPECT_FALSE(error);
    EXPECT_FALSE(nativeError);
    EXPECT_EQ(progress, ::Kestro::Progress::complete());
  });
  handle(::Kestro::Void());
  EXPECT_EQ(calls, 1);
}

}  // namespace
