// The palettes at scale factor 1.5 on a 1280 x 1024 screen (853 x 682 of the Editor's own
// pixels), with openbox and without a window manager: a stage of the sample opened with Ctrl+O
// shows its chip palette; Space in the main window then brings the enemy palette and the event
// palette in turn. Each palette stands beside the main window, not over it, both wholly on the
// screen, and the chips are drawn at one and a half times their size.
// Pictures: build/test_output/real_display_scale1_5_*.png.

#include "tests/real_display/editor_session.h"

#include <X11/keysym.h>

#include <string>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kPaletteNames[3] = {"chips", "enemies", "events"};
// The chip palette's view is eight chips of 32 pixels wide.
constexpr int kChipRow = 8 * 32;

class ScaledPalettes : public RealDisplayTest {
 protected:
  void SetUp() override {
    scale = 1.5;
    RealDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    OpenStage(kStage);
  }
  // Palette `palette` (as kPaletteWindowTitles) once drawn, checked against the main window; a
  // picture of the screen is saved.
  void CheckPalette(int palette) {
    const XWindow shown = x.WaitForWindow(kPaletteWindowTitles[palette], kReadyMs);
    ASSERT_NE(shown, 0u) << "no " << kPaletteWindowTitles[palette] << "; shown: " << ShownTitles();
    WaitUntilReady(shown, false, kPaletteWindowTitles[palette]);
    const ScreenRect rect = x.Rect(shown);
    const ScreenRect main = x.Rect(MainWindow());
    SaveScreen("real_display_" + ScaleName() + std::string(kPaletteNames[palette]) + "_" +
               WindowManagerName({GetParam(), 0}) + ".png");
    SCOPED_TRACE(kPaletteWindowTitles[palette]);
    ExpectBesideTheMainWindow(rect, main);
    if (palette == 0) {
      EXPECT_GE(rect.width, Scaled(kChipRow));
    }
  }
};

TEST_P(ScaledPalettes, EachPaletteStandsBesideTheMainWindow) {
  CheckPalette(0);
  for (int palette = 1; palette < 3 && !HasFatalFailure(); ++palette) {
    FocusMainWindow();
    if (HasFatalFailure()) return;
    x.Key(XK_space);
    CheckPalette(palette);
  }
}

INSTANTIATE_TEST_SUITE_P(, ScaledPalettes, ::testing::Bool(), WindowManagerName);

}  // namespace
