/*
 * Tests the frame counter and the frame pacing against a clock that moves only when a test moves
 * it. The fixture installs that clock and resets the module's state, which outlives a single test;
 * each test then adds milliseconds to m_now and checks what CountFps or IsFrameDue answers.
 */
#include "shared/timing/frame_timing.h"

#include "platform/sys/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FrameTimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFrameTiming();
    SetClockOverride([this] { return m_now; }, [this](DWORD ms) { m_now += ms; });
  }
  void TearDown() override {
    // The installed lambdas capture the fixture, so they must be removed before it is destroyed.
    SetClockOverride(nullptr, nullptr);
    ResetFrameTiming();
  }
  DWORD m_now = 5000;
};

TEST_F(FrameTimingTest, CountFpsLatchesTheCallsOfTheLastFullSecond) {
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(CountFps(1), 0) << "nothing latched during the first period";
    m_now += 50;
  }
  // 20 calls at 5000 .. 5950; this one at 6000 closes the period.
  EXPECT_EQ(CountFps(1), 20);
  // An argument of 0 reads the latched value without counting; if it counted, the last check would
  // give 2.
  EXPECT_EQ(CountFps(0), 20);
  m_now += 999;
  EXPECT_EQ(CountFps(1), 20) << "999 ms is not yet a period";
  m_now += 1;
  EXPECT_EQ(CountFps(1), 1) << "only the call at 6999 was counted; the closing calls are not";
}

TEST_F(FrameTimingTest, IsFrameDueAt20FpsIsTrueOnceEvery50Ms) {
  std::vector<DWORD> due;
  DWORD start = m_now;
  for (int ms = 0; ms < 200; ++ms, ++m_now)
    if (IsFrameDue(20)) due.push_back(m_now - start);
  EXPECT_EQ(due, (std::vector<DWORD>{0, 50, 100, 150}));
}

TEST_F(FrameTimingTest, LateFrameIsNotMadeUpAndZeroFpsIsAlwaysDue) {
  EXPECT_TRUE(IsFrameDue(20));
  m_now += 130;  // two and a half frames late
  EXPECT_TRUE(IsFrameDue(20));
  m_now += 49;
  EXPECT_FALSE(IsFrameDue(20)) << "the next due time counts from the late frame";
  m_now += 1;
  EXPECT_TRUE(IsFrameDue(20));
  EXPECT_TRUE(IsFrameDue(0));
  EXPECT_TRUE(IsFrameDue(0));
}

TEST_F(FrameTimingTest, PacingSurvivesTheClockWrapping) {
  m_now = 0xFFFFFFF0u;
  EXPECT_TRUE(IsFrameDue(20));  // next due at 0x22 after the wrap
  m_now += 20;                  // 0x04
  EXPECT_FALSE(IsFrameDue(20));
  m_now += 30;
  EXPECT_TRUE(IsFrameDue(20));
}

}  // namespace
