// The designer's steps with a real mouse and keyboard: the Editor program on an X server of the
// test's own, with openbox and without a window manager, driven only by pointer and key events
// that the server delivers as it delivers a person's. What it did is read from the project's
// files and from the windows on the screen.
// Pictures: build/test_output/real_display_*.png.

#include "tests/real_display/editor_session.h"

#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

#include <X11/keysym.h>

#include <string>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
// The chip palette's pen bar stands above its chips; the river chip is the fourth of the first row.
constexpr int kPaletteBar = 28, kCell = 32, kWater = 3;
// The map view starts below the main window's menu and tool bars.
constexpr int kMapTop = 48;
// A grass cell of the sample stage, away from its units and events.
constexpr int kPaintX = 6, kPaintY = 2;

cStage LoadStage(const std::string& programPath) {
  cStage stage;
  EXPECT_EQ(LoadFresh(stage, programPath), 1) << programPath;
  return stage;
}

// The cells whose chip differs between two stages of one size, as "x,y:before>after".
std::vector<std::string> ChangedCells(const cStage& before, const cStage& after) {
  std::vector<std::string> changed;
  for (int y = 0; y < before.m_nHeight; ++y)
    for (int x = 0; x < before.m_nWidth; ++x) {
      const int at = y * before.m_nStride + x;
      if (before.m_Chips.at(at) != after.m_Chips.at(at))
        changed.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(before.m_Chips.at(at)) +
                          ">" + std::to_string(after.m_Chips.at(at)));
    }
  return changed;
}

class DesignerSteps : public RealDisplayTest {
 protected:
  // The river chip picked in the palette, then a click on the paint cell of the map.
  void PaintWater() {
    const XWindow palette = x.WaitForWindow(u8"マップチップパレット", 5000);
    ASSERT_NE(palette, 0u);
    const ScreenRect chips = x.Rect(palette);
    x.Click(chips.x + kWater * kCell + kCell / 2, chips.y + kPaletteBar + kCell / 2);
    ASSERT_NE(MainWindow(), 0u);
    const ScreenRect main = x.Rect(mainWindow);
    x.Click(main.x + kPaintX * kCell + kCell / 2, main.y + kMapTop + kPaintY * kCell + kCell / 2);
  }
  const std::string stagePath = "project\\data\\stg\\Stage01.stg2";
  const std::string expectedPaint = std::to_string(kPaintX) + "," + std::to_string(kPaintY) + ":";
};

TEST_P(DesignerSteps, ClickPaintsAndCtrlSSavesTheStage) {
  const std::string before = ReadProjectFile(kStageFile);
  const cStage original = LoadStage(stagePath);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(10000, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "Ctrl+S left the stage file as it was";
  const cStage saved = LoadStage(stagePath);
  ASSERT_EQ(saved.m_nWidth, original.m_nWidth);
  ASSERT_EQ(saved.m_nHeight, original.m_nHeight);
  const std::vector<std::string> changed = ChangedCells(original, saved);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front().rfind(expectedPaint, 0), 0u) << changed.front();
  EXPECT_EQ(saved.m_Chips.at(kPaintY * saved.m_nStride + kPaintX), kWater);
  // The saved stage is the painted one only: the rest of its bytes are the file's own.
  EXPECT_EQ(ReadProjectFile(kStageFile).size(), before.size());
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
  ASSERT_TRUE(WaitUntil(10000, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "the changed stage was not saved";
  EXPECT_EQ(LoadStage(stagePath).m_Chips.at(kPaintY * LoadStage(stagePath).m_nStride + kPaintX), kWater);
  // The new stage has no file yet: the title names none.
  EXPECT_TRUE(WaitUntil(10000, [&] {
    const XWindow main = x.WaitForWindow(kMainTitle, 100);
    return main && x.Title(main) == kMainTitle;
  })) << "the new stage did not open";
}

INSTANTIATE_TEST_SUITE_P(, DesignerSteps, ::testing::Bool(), WindowManagerName);

}  // namespace
