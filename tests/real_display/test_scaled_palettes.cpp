// The palettes at scale factor 1.5 on a 1280 x 1024 screen (853 x 682 of the Editor's own
// pixels), with openbox and without a window manager: a stage of the sample opened with Ctrl+O
// shows its chip palette; Space in the main window then brings the enemy palette and the event
// palette in turn. Each palette stands beside the main window, not over it, both wholly on the
// screen, and the chips are drawn at one and a half times their size.
// Pictures: build/test_output/real_display_scale1_5_*.png.

#include "tests/real_display/editor_session.h"

#include "tests/editor/shell/editor_project_fixture.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kPaletteNames[3] = {"chips", "enemies", "events"};
// The chip palette's view is eight chips of 32 pixels wide.
constexpr int kChipRow = 8 * 32;

class ScaledPalettes : public RealDisplayTest {
 protected:
  // The Editor started at scale factor 1.5 (the fixture's own scale is a whole number; the
  // scenario clicks only where a rounding does not matter).
  void SetUp() override {
    StartDisplayOnly();
    if (HasFatalFailure()) return;
    CopySampleProject(project);
    if (HasFatalFailure()) return;
    std::vector<std::string> environment = SessionEnvironment();
    environment.push_back("QT_SCALE_FACTOR=1.5");
    std::string error;
    ASSERT_TRUE(editor.Start(DRAVENFOLD_EDITOR_PROGRAM, {project}, environment, false, &error)) << error;
    mainWindow = x.WaitForWindow(kMainTitle, 60000);
    ASSERT_NE(mainWindow, 0u) << "the main window did not come; shown: " << ShownTitles();
    OpenStageByKeys();
  }
  // Ctrl+O, the stage's name typed into the file dialog's name field (which has the keyboard
  // when the dialog opens) and Return; waits until the chip palette of the stage is shown.
  void OpenStageByKeys() {
    FocusMainWindow();
    if (HasFatalFailure()) return;
    // The stage's main window is made anew; its palette comes after it.
    const XWindow before = mainWindow;
    x.Key(XK_o, {XK_Control_L});
    const XWindow dialog = x.WaitForWindow(u8"読み込むファイルの選択", kReadyMs);
    ASSERT_NE(dialog, 0u) << "Ctrl+O opened no file dialog; shown: " << ShownTitles();
    WaitUntilReady(dialog, true, "the file dialog");
    if (HasFatalFailure()) return;
    x.Type(kStage);
    ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
    x.Key(XK_Return);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      const XWindow main = x.WaitForWindow(u8"¥stg¥" + std::string(kStage), 0);
      return main != 0 && main != before;
    })) << "the stage did not open; shown: " << ShownTitles();
    ASSERT_NE(MainWindow(), 0u);
    WaitUntilReady(mainWindow, false, "the stage's main window");
  }
  // Palette `palette` (as kPaletteWindowTitles) once drawn, checked against the main window; a
  // picture of the screen is saved.
  void CheckPalette(int palette) {
    const XWindow shown = x.WaitForWindow(kPaletteWindowTitles[palette], kReadyMs);
    ASSERT_NE(shown, 0u) << "no " << kPaletteWindowTitles[palette] << "; shown: " << ShownTitles();
    WaitUntilReady(shown, false, kPaletteWindowTitles[palette]);
    const ScreenRect rect = x.Rect(shown);
    const ScreenRect main = x.Rect(MainWindow());
    SaveScreen("real_display_scale1_5_" + std::string(kPaletteNames[palette]) + "_" +
               WindowManagerName({GetParam(), 0}) + ".png");
    SCOPED_TRACE(kPaletteWindowTitles[palette]);
    for (const ScreenRect& on : {rect, main}) {
      EXPECT_GE(on.x, 0);
      EXPECT_GE(on.y, 0);
      EXPECT_LE(on.right(), XServer::kWidth);
      EXPECT_LE(on.bottom(), XServer::kHeight);
    }
    const bool overMain =
        rect.x < main.right() && rect.right() > main.x && rect.y < main.bottom() && rect.bottom() > main.y;
    EXPECT_FALSE(overMain) << "the palette at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                           << " stands over the main window at " << main.x << "," << main.y << " " << main.width
                           << "x" << main.height;
    if (palette == 0) {
      EXPECT_GE(rect.width, kChipRow * 3 / 2);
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
