// The runtime-compatible pseudo-random sequence of platform/random.cpp.
#include <gtest/gtest.h>

#include <thread>

#include "platform/platform.h"

namespace {

TEST(Random, FollowsTheRuntimeSequenceFromStateOne) {
  std::thread([] {
    // The first values of the runtime's rand() when nothing seeded it.
    EXPECT_EQ(platform::Random(), 41);
    EXPECT_EQ(platform::Random(), 18467);
    EXPECT_EQ(platform::Random(), 6334);
  }).join();
}

TEST(Random, EachThreadStartsAfresh) {
  int first = 0, second = 0;
  std::thread([&] { first = platform::Random(); }).join();
  std::thread([&] { second = platform::Random(); }).join();
  EXPECT_EQ(first, second);
}

}  // namespace
