// Screen fades frame by frame, the device restore after a lost device, and the close on error.

#include "game/render/DD_CONTEXT.h"
#include "game/render/device_restore.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_fade.h"
#include "game/render/surface_create.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "tests/game/text_fixture.h"
#include "tests/support/image_files.h"

#include <cmath>

namespace {

// Checks the fades, the device restore and the close on error by what they leave behind: pixels on
// the canvas, flags on surfaces, lines in a log. The fade tests lay one flat colour down and
// compare its red channel with a sine worked out here. A fade keeps its angle between calls, so
// the number of steps a test runs decides where the next call starts. The restore tests draw or
// read images after the reset to show they came back.
constexpr std::uint32_t kPicture = 0xFFC08040u;

class FadeTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Paint();
  }
  void Paint() { DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, kPicture); }
  // The picture's red channel under an overlay of brightness sin(angle).
  static std::uint32_t RedAt(double angle) {
    // The overlay's alpha: 90 degrees gives 0 and leaves the picture as it is, 0 degrees gives 255
    // and black. At 30 the sine is 0.5, so a is 128 and red drops from 192 to 96.
    int a = 255 - static_cast<int>(std::sin(angle * 3.14159265358979323846 / 180.0) * 255);
    return (0xC0u * static_cast<std::uint32_t>(255 - a) + 127) / 255;
  }
};

TEST_F(FadeTest, FadeOutDarkensAlongTheSineAndEndsBlack) {
  for (int i = 0; i < 9; ++i) {
    // The overlay blends onto what is already on the canvas; without a repaint each step would
    // darken the result of the one before.
    Paint();
    ASSERT_FALSE(DDFadeOut(10)) << i;
    std::uint32_t red = (Screen(320, 240) >> 16) & 0xFF;
    EXPECT_NEAR(red, RedAt(90 - 10 * i), 1.0) << i;
  }
  Paint();
  EXPECT_TRUE(DDFadeOut(10));
  EXPECT_EQ(Screen(0, 0), 0xFF000000u);
  EXPECT_EQ(Screen(639, 479), 0xFF000000u);
  EXPECT_EQ(Screen(320, 240), 0xFF000000u);
  Paint();
  EXPECT_FALSE(DDFadeOut(10));  // the next fade starts bright again
  EXPECT_EQ(Screen(320, 240), kPicture);
  // The call above drew at 90; these nine draw at 80 down to 0, which finishes the fade instead of
  // leaving its angle midway.
  for (int i = 0; i < 9; ++i) DDFadeOut(10);
}

TEST_F(FadeTest, FadeInBrightensFromBlackAndClampsItsLastStep) {
  Paint();
  EXPECT_FALSE(DDFadeIn(40));
  EXPECT_EQ(Screen(10, 10), 0xFF000000u);
  EXPECT_FALSE(DDFadeIn(40));  // 40
  EXPECT_FALSE(DDFadeIn(40));  // 80, then clamped to 90
  Paint();
  EXPECT_TRUE(DDFadeIn(40));   // 90: no darkening
  EXPECT_EQ(Screen(10, 10), kPicture);
}

TEST_F(FadeTest, AbandonedFadeContinuesFromItsAngle) {
  DDFadeOut(30);
  DDFadeOut(30);  // now at 30
  Paint();
  EXPECT_FALSE(DDFadeOut(30));
  EXPECT_NEAR((Screen(5, 5) >> 16) & 0xFF, RedAt(30), 1.0);
  Paint();
  EXPECT_TRUE(DDFadeOut(30));
}

TEST_F(FadeTest, FadeWithoutRendererAnswersFalse) {
  DDUnInit();
  EXPECT_FALSE(DDFadeOut(10));
  EXPECT_FALSE(DDFadeIn(10));
}

class RestoreTest : public TextTest {};

TEST_F(RestoreTest, RestoreReloadsImagesAndMarksWorkSurfacesLost) {
  DD_SURFACE& work = New();
  ASSERT_TRUE(DDCreateSurface(&work, 32, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&work, 0, 0, 32, 32, 0xFF00FF00u);
  fonts[2].DrawText(back(), 0, 0, "A");
  lpDevice->SimulateDeviceLost(true);
  bool shown = false;
  g_DD.bWindowed = false;
  SetRestoreShowHook([&] { shown = true; });
  ASSERT_TRUE(DDRestoreDevice());
  // The hook holds a reference to the local `shown`, so it has to go before the test returns.
  SetRestoreShowHook(nullptr);
  g_DD.bWindowed = true;
  EXPECT_TRUE(shown);
  ASSERT_NE(images[6].lpDT->lpTexture, nullptr);
  EXPECT_EQ(Texel(images[6], 5, 5), kSkin);
  // Icon 12 on a sheet with four 16-pixel icons a row: column 0, row 3, so y is 48.
  EXPECT_EQ(Texel(images[10], 0, 16 * 3), IconColour(12));
  // This surface was filled by drawing, not from a file, so the restore can only flag its content
  // as lost.
  EXPECT_EQ(work.bContentLost, 1);
  EXPECT_EQ(images[6].bContentLost, 0);
  // Drawing works again: boxes and text.
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  fonts[2].DrawTextBoxFit(back(), 100, 100, "#P12.A");
  EXPECT_EQ(Screen(100, 100), IconColour(12));
  EXPECT_GT(Ink(116, 100, 16, 16), 10);
  EXPECT_EQ(Screen(99, 99), 0xFFFAFAFAu);
}

TEST_F(RestoreTest, DeviceThatCannotBeResetYetAnswersFalse) {
  SetECFile(1, "EC_Game.txt");
  ASSERT_FALSE(DDRestoreDevice());  // not lost: nothing to reset
  std::string ec = folder->ReadBytes("EC_Game.txt");
  EXPECT_NE(ec.find("Restore In\r\n"), std::string::npos);
  EXPECT_NE(ec.find("復旧失敗…リセット可能な状態ではありません…"), std::string::npos);
  EXPECT_EQ(ec.find("Restore Out"), std::string::npos);
  SetECFile(0, "");
  // The next attempt, on a lost device, brings everything back.
  lpDevice->SimulateDeviceLost(true);
  ASSERT_TRUE(DDRestoreDevice());
  EXPECT_EQ(Texel(images[6], 0, 0), kSkin);
}

TEST(CloseOnError, WritesTheErrorCaptureLineAndPostsClose) {
  TempFolder folder;
  ReportCapture report;
  SetECFile(1, "EC_Game.txt");
  HWND posted = nullptr;
  HWND window = reinterpret_cast<HWND>(0x1234);
  SetPostCloseHook([&](HWND w) { posted = w; });
  CloseOnError(window, "scene %d: %s", 3, "bad");
  SetPostCloseHook(nullptr);
  SetECFile(0, "");
  EXPECT_EQ(posted, window);
  EXPECT_EQ(folder.ReadBytes("EC_Game.txt"), "scene 3: bad\r\n");
}

}  // namespace
