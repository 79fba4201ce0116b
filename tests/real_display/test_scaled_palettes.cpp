// The palettes at scale factor 1.5 on a 1280 x 1024 screen (853 x 682 of the Editor's own
// pixels), with openbox and without a window manager: a stage of the sample opened with Ctrl+O
// shows its chip palette; Space in the main window then brings the enemy palette and the event
// palette in turn. Each palette stands beside the main window, not over it, both wholly on the
// screen, and the chips are drawn at one and a half times their size. Also the database sheet
// at 1.5 and 2 (below). Pictures: build/test_output/real_display_scale1_5_*.png.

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

// The database sheet at scale factors 1.5 and 2 on the 1280 x 1024 screen (its natural size is
// taller than 682 and 512 of the Editor's pixels): opened by Alt+J, D, it stands wholly on the
// screen, laid out smaller, its OK and キャンセル row with it; Escape closes it.
// Pictures: build/test_output/real_display_scale*_database_*.png.
class ScaledSheet : public RealDisplayTest {
 protected:
  void CheckTheSheet() {
    OpenStage(kStage);
    if (HasFatalFailure()) return;
    FocusMainWindow();
    if (HasFatalFailure()) return;
    // By the menu's letters: at scale 2 the main window is narrower than its menu bar.
    x.Key(XK_j, {XK_Alt_L});
    WaitUntil(500, [] { return false; });
    x.Key(XK_d);
    const XWindow sheet = x.WaitForWindow(u8"データベースの設定", kReadyMs);
    ASSERT_NE(sheet, 0u) << "no database sheet; shown: " << ShownTitles();
    WaitUntilReady(sheet, true, "the database sheet");
    if (HasFatalFailure()) return;
    SaveScreen("real_display_" + ScaleName() + "database_" + WindowManagerName({GetParam(), 0}) + ".png");
    const ScreenRect rect = x.Rect(sheet);
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.right(), XServer::kWidth);
    EXPECT_LE(rect.bottom(), XServer::kHeight);
    x.Key(XK_Escape);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(sheet); })) << "Escape left the sheet open";
  }
};
class ScaledSheet1_5 : public ScaledSheet {
 protected:
  void SetUp() override {
    scale = 1.5;
    RealDisplayTest::SetUp();
  }
};
class ScaledSheet2 : public ScaledSheet {
 protected:
  void SetUp() override {
    scale = 2;
    RealDisplayTest::SetUp();
  }
};

TEST_P(ScaledSheet1_5, TheDatabaseSheetFitsTheScreen) { CheckTheSheet(); }
TEST_P(ScaledSheet2, TheDatabaseSheetFitsTheScreen) { CheckTheSheet(); }

INSTANTIATE_TEST_SUITE_P(, ScaledSheet1_5, ::testing::Bool(), WindowManagerName);
INSTANTIATE_TEST_SUITE_P(, ScaledSheet2, ::testing::Bool(), WindowManagerName);

}  // namespace
