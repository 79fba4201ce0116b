// Screenshots of the main window on the sample project's first stage and of its map-chip
// palette (build/test_output/editor_main_window.png, editor_chip_palette.png), with the project
// loaded the way the Editor's start-up loads it.

#include "editor/framework/DIB_CLASS.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/project_load.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class StageScreenshot : public EditorProjectTest {};

// The copy keeps the Editor's settings the sample ships (the fixture leaves "e_data" out, since a
// run of the Editor on the sample rewrites them).
class FirstLook : public EditorProjectTest {
 protected:
  void ChangeProject() override {
    fs::create_directories(HostPath("e_data"));
    fs::copy_file(fs::path(DRAVENFOLD_SAMPLE_FOLDER) / "e_data" / "EditConfig.dat", HostPath("e_data\\EditConfig.dat"));
  }
};

TEST_F(StageScreenshot, MainWindowOnTheSamplesFirstStageAndTheChipPalette) {
  EnsureUiLayer();
  InstallWindowSurfaces();
  DLG_CLASS::SetScrollBarIds(1196, 1197);
  ASSERT_EQ(ReopenLastStage("data\\stg\\Stage01.stg2"), 1);
  ASSERT_FALSE(ProjectStage().m_Events.empty());
  StageEdit().SelectSingle(2);

  WND_MANAGER registry;
  auto* main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  main->SetPaletteMode(kPaletteChips);
  SetActiveWindow(main->m_hWnd);
  SendMessageA(main->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5 * 32 + 10 + main->m_nViewX, 4 * 32 + 10 + main->m_nViewY));
  PumpMessages();
  ASSERT_NE(main->m_pChip, nullptr);
  main->m_pChip->OnPaint();
  main->OnPaint();
  PumpMessages();

  // The map and the palette are drawn cells of the sample's chip sheet: many colours, where a
  // view left undrawn has one.
  QImage shot = SaveWindowPicture(main->m_hWnd, "editor_main_window.png");
  const QRect map = PlaceIn(main->m_hWnd, main->m_Picture.m_hWnd);
  ASSERT_FALSE(map.isEmpty());
  EXPECT_TRUE(shot.rect().contains(map));
  EXPECT_GT(DistinctColours(shot, map), 8);
  QImage chips = SaveWindowPicture(main->m_pChip->m_hWnd, "editor_chip_palette.png");
  const QRect palette = PlaceIn(main->m_pChip->m_hWnd, main->m_pChip->m_Picture.m_hWnd);
  ASSERT_FALSE(palette.isEmpty());
  EXPECT_GT(DistinctColours(chips, palette), 8);
  EXPECT_TRUE(ShowsTextIn(chips, main->m_pChip->m_hWnd, main->m_pChip->m_hStatusBar));  // "3 : 丘"
  delete main;
  PumpMessages();
}

// The sample as a newcomer first opens it: the Editor reopens the stage its settings name, so
// the main window shows the first stage's map with its units and start cells, not the black
// area of a main window without a stage (build/test_output/editor_first_look.png).
TEST_F(FirstLook, TheSampleFirstOpensOnItsFirstStage) {
  EnsureUiLayer();
  InstallWindowSurfaces();
  DLG_CLASS::SetScrollBarIds(1196, 1197);
  ReopenLastStage(EditorConfig().m_strLastStage);
  EXPECT_EQ(StageEdit().m_bStageOpen, 1);
  EXPECT_EQ(StageEdit().m_strStagePath, "data\\stg\\Stage01.stg2");
  EXPECT_EQ(ProjectStage().m_nStartGroup, 1);

  WND_MANAGER registry;
  auto* main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  main->OnPaint();
  PumpMessages();
  QImage shot = SaveWindowPicture(main->m_hWnd, "editor_first_look.png");
  ASSERT_FALSE(shot.isNull());
  // The stage view fills the window under the tool bar: map chips, hardly any black.
  int lit = 0, all = 0;
  for (int y = shot.height() / 3; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x, ++all) lit += qGray(shot.pixel(x, y)) > 40;
  EXPECT_GT(lit, all / 2) << lit << " of " << all;
  delete main;
  PumpMessages();
}

// The stage view of a new main window is drawn at its first paint, from the stage as it then
// stands: a cell changed after the window was made shows in the first picture, and that
// picture is the one a draw at once gives afterwards (build/test_output/editor_first_paint*.png).
TEST_F(FirstLook, TheFirstPaintShowsTheStageAsItThenStands) {
  EnsureUiLayer();
  InstallWindowSurfaces();
  DLG_CLASS::SetScrollBarIds(1196, 1197);
  ASSERT_EQ(ReopenLastStage(EditorConfig().m_strLastStage), 1);
  cStage& stage = ProjectStage();
  auto cell = [&stage](int x, int y) -> int& { return stage.m_Chips[static_cast<std::size_t>(x + (y << stage.m_nShift))]; };
  const int before = cell(0, 0);
  int other = before;
  for (int x = 1; x < stage.m_nWidth && other == before; ++x)
    for (int y = 0; y < stage.m_nHeight && other == before; ++y) other = cell(x, y);
  ASSERT_NE(other, before) << "the first stage has more than one kind of chip";

  WND_MANAGER registry;
  auto* main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  cell(0, 0) = other;  // made, not yet painted
  PumpMessages();
  const QImage first = SaveWindowPicture(main->m_hWnd, "editor_first_paint.png");
  const QRect map = PlaceIn(main->m_hWnd, main->m_Picture.m_hWnd);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(map.isEmpty());
  const QRect corner(map.topLeft(), QSize(32, 32));

  cell(0, 0) = before;
  main->OnPaint();
  PumpMessages();
  const QImage restored = SaveWindowPicture(main->m_hWnd, "editor_first_paint_restored.png");
  EXPECT_NE(first.copy(corner), restored.copy(corner)) << "the first picture shows the changed cell";

  cell(0, 0) = other;
  main->OnPaint();
  PumpMessages();
  const QImage again = SaveWindowPicture(main->m_hWnd, "editor_first_paint_again.png");
  EXPECT_EQ(first.copy(map), again.copy(map));
  cell(0, 0) = before;
  delete main;
  PumpMessages();
}

}  // namespace
