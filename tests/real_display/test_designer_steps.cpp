// The designer's steps with a real mouse and keyboard: the Editor program on an X server of the
// test's own, with openbox and without a window manager, driven only by pointer and key events
// that the server delivers as it delivers a person's. What it did is read from the project's
// files and from the windows on the screen.
// Pictures: build/test_output/real_display_*.png.

#include "tests/real_display/editor_session.h"


#include <X11/keysym.h>
#include <signal.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
// The chip palette's pen bar stands above its chips; the river chip is the fourth of the first row.
constexpr int kPaletteBar = 28, kCell = 32, kWater = 3;
// The map view starts below the main window's menu and tool bars.
constexpr int kMapTop = 48;
// A grass cell of the sample stage, away from its units and events.
constexpr int kPaintX = 6, kPaintY = 2;

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::int32_t value = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Whether `after` differs from `before` only within one 32-bit field of the stage's chips that
// held another chip and now holds the river.
::testing::AssertionResult OnlyOneCellPainted(const std::string& before, const std::string& after) {
  if (before.size() != after.size())
    return ::testing::AssertionFailure() << "sizes " << before.size() << " and " << after.size();
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) differing.push_back(i);
  if (differing.empty()) return ::testing::AssertionFailure() << "no byte changed";
  if (differing.back() - differing.front() > 3)
    return ::testing::AssertionFailure() << "bytes " << differing.front() << " to " << differing.back()
                                         << " changed";
  // The stage's fields are packed: the chip's field may start at any byte.
  for (std::size_t at = differing.back() >= 3 ? differing.back() - 3 : 0; at <= differing.front(); ++at)
    if (Int32At(after, at) == kWater && Int32At(before, at) != kWater) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "byte " << differing.front() << " changed, but no field became the river";
}

class DesignerSteps : public RealDisplayTest {
 protected:
  // The river chip picked in the palette, then a click on the paint cell of the map.
  void PaintWater() {
    const XWindow palette = x.WaitForWindow(u8"マップチップパレット", kReadyMs);
    ASSERT_NE(palette, 0u);
    const ScreenRect chips = x.Rect(palette);
    const int chipX = kWater * kCell + kCell / 2, chipY = kPaletteBar + kCell / 2;
    // The chips are clicked once the palette shows them (a palette that is not drawn yet shows white).
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      const std::uint32_t shown = x.ScreenPixel(chips.x + chipX, chips.y + chipY);
      return shown != 0 && shown != 0xFFFFFFFFu;
    })) << "the chip palette shows no chips";
    x.Click(chips.x + chipX, chips.y + chipY);
    ASSERT_NE(MainWindow(), 0u);
    const ScreenRect main = x.Rect(mainWindow);
    x.Click(main.x + kPaintX * kCell + kCell / 2, main.y + kMapTop + kPaintY * kCell + kCell / 2);
  }
};

TEST_P(DesignerSteps, ClickPaintsAndCtrlSSavesTheStage) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  SaveScreen("real_display_painted_" + WindowManagerName({GetParam(), 0}) + ".png");
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "Ctrl+S left the stage file as it was";
  // The saved file is the stage as it was but for the painted cell's chip.
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
}

// ステージの新規作成 on a painted stage asks two questions, each answered by a click: yes, make
// a new one; yes, save the changed stage first. The changed stage is saved, the new one opened.
TEST_P(DesignerSteps, NewStageQuestionsAnsweredByClicks) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  ChooseMenuItem(0, 0);
  ClickBoxButton(u8"新規作成の確認", 0, "real_display_new_stage_box.png");
  if (HasFatalFailure()) return;
  ClickBoxButton(u8"保存確認", 0, "real_display_save_box.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "the changed stage was not saved; shown: " << ShownTitles();
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
  // The new stage has no file yet: the title names none.
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] {
    const XWindow main = x.WaitForWindow(kMainTitle, 100);
    return main && x.Title(main) == kMainTitle;
  })) << "the new stage did not open";
}

// The Editor closed by a stop request (its quit question, when asked, answered はい with a click) and started
// again: the chip palette of the reopened stage stands where it stood, on the screen and clear of
// the main window's menus.
TEST_P(DesignerSteps, RestartedEditorPlacesThePaletteOnTheScreen) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const ScreenRect placed = x.Rect(x.WaitForWindow(u8"マップチップパレット", kReadyMs));
  // A stop request closes the Editor as its close box does; a quit question is answered はい.
  kill(editor.Pid(), SIGTERM);
  WaitUntil(kReadyMs, [&] { return !editor.Running() || editor.Poll() || !x.ShownWindows(u8"終了確認").empty(); });
  if (editor.Running() && !x.ShownWindows(u8"終了確認").empty())
    ClickBoxButton(u8"終了確認", 0, "real_display_quit_box.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end after its quit question; shown: " << ShownTitles();
  StartEditor();
  if (HasFatalFailure()) return;
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const ScreenRect palette = x.Rect(x.WaitForWindow(u8"マップチップパレット", kReadyMs));
  const ScreenRect main = x.Rect(mainWindow);
  SaveScreen("real_display_restart_" + WindowManagerName({GetParam(), 0}) + ".png");
  EXPECT_GE(palette.x, 0);
  EXPECT_GE(palette.y, 0);
  EXPECT_LE(palette.right(), XServer::kWidth);
  EXPECT_LE(palette.bottom(), XServer::kHeight);
  EXPECT_NEAR(palette.x, placed.x, 2);
  EXPECT_NEAR(palette.y, placed.y, 2);
  const bool overMenus = palette.x < main.right() && palette.right() > main.x && palette.y < main.y + 20 &&
                         palette.bottom() > main.y;
  EXPECT_FALSE(overMenus) << "the palette at " << palette.x << "," << palette.y << " covers the menus";
}

INSTANTIATE_TEST_SUITE_P(, DesignerSteps, ::testing::Bool(), WindowManagerName);

}  // namespace
