// Presents with vertical sync: the first is shown at once, each later one waits for the
// display's next refresh on the fake clock, one sleep per frame, never two frames in one refresh,
// and none waits without vertical sync.

#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/refresh_pacer.h"
#include "platform/sys/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

class FakeClock {
 public:
  FakeClock() {
    SetClockOverride([this] { return now; }, [this](DWORD ms) { now += ms; ++sleeps; });
  }
  ~FakeClock() { SetClockOverride(nullptr, nullptr); }
  DWORD now = 5000;
  int sleeps = 0;
};

}  // namespace

// Frames that take `work` ms to draw, on a display of `hz`: the first present at once, each
// later one on a refresh, the first one after the frame was ready.
TEST(RefreshPacer, EachWaitEndsAtTheNextRefresh) {
  struct Case {
    int hz;
    DWORD work;
    std::vector<DWORD> shownAt;  // ms after the first present began waiting
  };
  const Case cases[] = {
      {60, 0, {17, 34, 50, 67, 84, 100}},
      {60, 5, {17, 34, 50, 67, 84, 100}},
      {60, 20, {34, 67, 100, 134, 167, 200}},  // too slow for every refresh: every second one
      {0, 5, {17, 34, 50, 67, 84, 100}},       // rate not known: 60
      {75, 2, {14, 27, 40, 54, 67, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    FakeClock clock;
    RefreshPacer pacer;
    const DWORD start = clock.now;
    pacer.Wait(c.hz);  // the first present: at once, the refreshes counted from it
    EXPECT_EQ(clock.now, start);
    std::vector<DWORD> shownAt;
    for (std::size_t i = 0; i < c.shownAt.size(); ++i) {
      clock.now += c.work;
      pacer.Wait(c.hz);
      shownAt.push_back(clock.now - start);
    }
    EXPECT_EQ(shownAt, c.shownAt);
    EXPECT_EQ(clock.sleeps, static_cast<int>(c.shownAt.size())) << "one sleep per frame after the first";
  }
}

// Frames left out between presents: the refreshes since the last present count up at the
// moments MillisToRefreshAfterLast gives, and the present after them waits for the refresh after
// those, the very refresh a present every frame would have reached.
TEST(RefreshPacer, FramesLeftOutCountTheirRefreshesAndKeepThePace) {
  for (int hz : {60, 75}) {
    SCOPED_TRACE(hz);
    std::vector<DWORD> everyFrame;  // the moments of presents made at every refresh
    {
      FakeClock clock;
      RefreshPacer pacer;
      pacer.Wait(hz);
      for (int i = 0; i < 400; ++i) {
        pacer.Wait(hz);
        everyFrame.push_back(clock.now);
      }
    }
    FakeClock clock;
    RefreshPacer pacer;
    pacer.Wait(hz);
    EXPECT_EQ(pacer.RefreshesSinceLast(clock.now), 0);
    std::size_t shown = 0;  // refreshes since the first present
    for (int left : {1, 5, 29, hz - 1, hz + 1, 130}) {
      SCOPED_TRACE(left);
      const DWORD ms = pacer.MillisToRefreshAfterLast(left, clock.now);
      ASSERT_GT(ms, 0u);
      clock.now += ms - 1;
      EXPECT_EQ(pacer.RefreshesSinceLast(clock.now), left - 1);
      clock.now += 1;
      EXPECT_EQ(pacer.RefreshesSinceLast(clock.now), left);
      EXPECT_EQ(pacer.MillisToRefreshAfterLast(left, clock.now), 0u);
      shown += static_cast<std::size_t>(left);
      pacer.Wait(hz);
      ASSERT_LT(shown, everyFrame.size());
      EXPECT_EQ(clock.now, everyFrame[shown]);
      ++shown;
    }
  }
}

// The first present goes out at once; a new rate afterwards is paced from its first call, never
// shown at once.
TEST(RefreshPacer, OnlyTheFirstPresentIsNotPaced) {
  FakeClock clock;
  RefreshPacer pacer;
  const DWORD start = clock.now;
  pacer.Wait(60);
  EXPECT_EQ(clock.now, start);
  pacer.Wait(75);
  EXPECT_EQ(clock.now - start, 14u);  // the first refresh of 75 Hz counted from the call
  pacer.Wait(60);
  EXPECT_EQ(clock.now - start, 14u + 17u);
  EXPECT_EQ(clock.sleeps, 2);
}

// Over ten minutes of refreshes the pace neither drifts nor stalls.
TEST(RefreshPacer, KeepsItsPaceOverLongRuns) {
  FakeClock clock;
  RefreshPacer pacer;
  const DWORD start = clock.now;
  pacer.Wait(60);
  for (int frame = 2; frame <= 60 * 600; ++frame) {
    clock.now += 3;
    pacer.Wait(60);
    ASSERT_EQ(clock.now - start, static_cast<DWORD>(std::ceil((frame - 1) * 1000.0 / 60 - 1e-9))) << frame;
  }
}

// A frame clock that replaces only the time (a key script's: 17 ms a frame, the sleep real)
// does not pace the presents: they follow the real refreshes, so 31 presents take at least 30
// refreshes of real time. Paced on the frame clock, which runs ahead of the refreshes, some
// waits were cut short and the frames came about twice as fast.
TEST(RefreshPacer, AFrameClockAloneDoesNotPace) {
  DWORD frameClock = 1000;
  SetClockOverride([&frameClock] { return frameClock; }, nullptr);
  RefreshPacer pacer;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 31; ++frame) {
    pacer.Wait(60);
    frameClock += 17;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  SetClockOverride(nullptr, nullptr);
  EXPECT_GE(took.count(), 30 * 1000 / 60 - 1) << "more than one frame in some refresh";
}

// The clock sleeps run on: the fake time only while the sleep is fake too.
TEST(RefreshPacer, SleepClockFollowsAFakeSleepOnly) {
  SetClockOverride([] { return DWORD{123456789}; }, nullptr);
  EXPECT_EQ(timeGetTime(), 123456789u);
  EXPECT_NE(SleepClockTime(), 123456789u);
  SetClockOverride([] { return DWORD{123456789}; }, [](DWORD) {});
  EXPECT_EQ(SleepClockTime(), 123456789u);
  SetClockOverride(nullptr, nullptr);
}

// The device's present: with vertical sync 61 presents end on the 60th refresh of the display's
// rate (a window) or of the rate asked for (full screen, whose mode is never changed);
// immediate presents never wait.
TEST(RefreshPacer, TheDevicePacesOnlyPresentsWithVerticalSync) {
  struct Case {
    UINT interval;
    UINT fullScreenHz;
    UINT displayHz;
    DWORD took;
  };
  const Case cases[] = {
      {D3DPRESENT_INTERVAL_DEFAULT, 0, 60, 1000},
      {D3DPRESENT_INTERVAL_DEFAULT, 0, 75, 800},
      {D3DPRESENT_INTERVAL_DEFAULT, 60, 144, 1000},
      {D3DPRESENT_INTERVAL_IMMEDIATE, 0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayHz);
    SetAdapterRefreshRate(c.displayHz);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = c.fullScreenHz == 0;
    pp.FullScreen_RefreshRateInHz = c.fullScreenHz;
    pp.PresentationInterval = c.interval;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3D_OK);
    FakeClock clock;
    const DWORD start = clock.now;
    for (int i = 0; i < 61; ++i) EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(clock.now - start, c.took);
    device->Release();
    d3d->Release();
  }
  SetAdapterRefreshRate(60);
}
