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
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace {

class StageScreenshot : public EditorProjectTest {};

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

}  // namespace
