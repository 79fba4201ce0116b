// Screenshots of the main window on the sample project's first stage and of its map-chip
// palette (build/test_output/editor_main_window.png, editor_chip_palette.png), drawn from the
// sample's own terrain list and pictures.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_files.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/files/cSerial.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool LoadPicture(int index, const char* path, int mask) {
  PIC_LOAD_INFO request;
  request.strFile = path;
  request.bMask = mask;
  return EditorPicture(index).LoadPicture(request);
}

std::string OutputPath(const char* name) {
  fs::path folder = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  fs::create_directories(folder);
  return (folder / name).string();
}

TEST(StageScreenshot, MainWindowOnTheSamplesFirstStageAndTheChipPalette) {
  EnsureUiLayer();
  InstallWindowSurfaces();
  DLG_CLASS::SetScrollBarIds(1196, 1197);
  TempFolder folder;
  for (const char* part : {"data", "image", "e_image"})
    if (fs::exists(fs::path(DRAVENFOLD_SAMPLE_FOLDER) / part))
      fs::copy(fs::path(DRAVENFOLD_SAMPLE_FOLDER) / part, fs::path(folder.path()) / part, fs::copy_options::recursive);
  ProjectContext saved = CurrentProject();
  ASSERT_TRUE(LoadVectorFile(LandList(), "data\\database\\Land.dat"));
  ASSERT_TRUE(LoadVectorFile(ClassList(), "data\\database\\Class.dat"));
  ASSERT_TRUE(LoadVectorFile(EnemyList(), "data\\database\\Enemy.dat"));
  ASSERT_TRUE(CurrentSystem().LoadFile("data\\database\\System.dat"));
  const cSystem& system = CurrentSystem();
  SetTransColor(static_cast<BYTE>(system.m_byTransparentR) | (static_cast<BYTE>(system.m_byTransparentG) << 8) |
                (static_cast<BYTE>(system.m_byTransparentB) << 16));
  RefreshProjectContext();
  ASSERT_TRUE(LoadPicture(0, "image\\MapChip.*", 0));
  ASSERT_TRUE(LoadPicture(1, "image\\MapChara.*", 1));
  ASSERT_TRUE(LoadPicture(31, "image\\Accessory.*", 1));
  ASSERT_EQ(LoadStageFile(ProjectStage(), "data\\stg\\Stage01.stg2"), 1);
  EditorConfig().ResetToDefault();
  StageEdit() = STAGE_EDIT();
  StageEdit().m_bStageOpen = 1;
  StageEdit().m_strStagePath = "data\\stg\\Stage01.stg2";
  StageEdit().SelectSingle(2);

  WND_MANAGER registry;
  VECTOR_CLASS<cEvent> palette;
  auto* main = new DLG_MAIN(nullptr, &registry, palette);
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  main->SetPaletteMode(kPaletteChips);
  SetActiveWindow(main->m_hWnd);
  SendMessageA(main->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5 * 32 + 10 + main->m_nViewX, 4 * 32 + 10 + main->m_nViewY));
  PumpMessages();
  ASSERT_NE(main->m_pChip, nullptr);
  main->m_pChip->OnPaint();
  main->OnPaint();
  PumpMessages();

  QImage shot = NativeWidget(main->m_hWnd)->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(OutputPath("editor_main_window.png"))));
  QImage chips = NativeWidget(main->m_pChip->m_hWnd)->grab().toImage();
  EXPECT_FALSE(chips.isNull());
  EXPECT_TRUE(chips.save(QString::fromStdString(OutputPath("editor_chip_palette.png"))));
  delete main;
  PumpMessages();
  CurrentProject() = saved;
}

}  // namespace
