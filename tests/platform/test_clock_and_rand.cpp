// The rules' random sequence and the programs' clock.

#include "platform/sys/clock.h"
#include "platform/sys/crt_rand.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CrtRand, ClassicSequenceFromSeed) {
  crt::srand(1);
  // state = state * 214013 + 2531011, result = bits 16..30.
  EXPECT_EQ(crt::rand(), 41);
  EXPECT_EQ(crt::rand(), 18467);
  EXPECT_EQ(crt::rand(), 6334);
  crt::srand(12345);
  std::uint32_t state = 12345;
  for (int i = 0; i < 100; ++i) {
    state = state * 214013u + 2531011u;
    ASSERT_EQ(crt::rand(), static_cast<int>((state >> 16) & 0x7FFF));
  }
}

// With one state for all threads, the new thread would continue this thread's sequence, and its
// seed would change what this thread draws next.
TEST(CrtRand, EachThreadHasItsOwnState) {
  crt::srand(7);
  const int first = crt::rand();
  int fresh = -1;
  int seeded = -1;
  std::thread t([&] {
    fresh = crt::rand();
    crt::srand(99);
    seeded = crt::rand();
  });
  t.join();
  const int second = crt::rand();
  EXPECT_EQ(fresh, 41) << "a new thread starts from seed 1";
  crt::srand(99);
  EXPECT_EQ(crt::rand(), seeded);
  crt::srand(7);
  EXPECT_EQ(crt::rand(), first);
  EXPECT_EQ(crt::rand(), second) << "the other thread's seed left this thread's sequence alone";
}

TEST(Clock, FakeClockReplacesTimeAndSleep) {
  DWORD now = 0xFFFFFFF0u;
  SetClockOverride([&] { return now; }, [&](DWORD ms) { now += ms; });
  EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
  Sleep(0x20);
  EXPECT_EQ(timeGetTime(), 0x10u);  // wraps as a 32-bit value
  EXPECT_EQ(static_cast<DWORD>(timeGetTime() - 0xFFFFFFF0u), 0x20u);
  SetClockOverride(nullptr, nullptr);
  DWORD a = timeGetTime();
  Sleep(15);
  EXPECT_GE(static_cast<DWORD>(timeGetTime() - a), 15u);
}

}  // namespace
