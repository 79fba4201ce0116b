// The world-chip page on the generated sample: the default chip type of an empty list, the
// preview that follows the graphic edit, and WorldMap.dat after edits, a new chip type and OK.

#include "editor/database/DLG_DBWORLDCHIP.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/terrain_dialogs.h"
#include "shared/project/project_paths.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/picture_pixels.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <filesystem>
#include <string>

namespace {

constexpr int kWorldChipTab = 14;

class WorldChipPageTest : public DatabasePageTest<DLG_DBWORLDCHIP, kWorldChipTab> {
 protected:
  void Type(WORD id, const char* text) {
    SetWindowTextA(Item(id), text);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(Item(id)));
    PumpMessages();
  }
};

TEST_F(WorldChipPageTest, AnEmptyChipListGetsOneChipTypeThatOkWritesWithIndexZero) {
  UseSample();
  ProjectWorldMap().m_WorldChips.clear();
  OpenPage();
  ASSERT_EQ(ProjectWorldMap().m_WorldChips.count(), 1);
  EXPECT_EQ(SendMessageA(Item(IDC_WORLDCHIP_LIST), LB_GETCOUNT, 0, 0), 2);  // the chip and the end row
  Type(IDC_WORLDCHIP_NAME, "草原");
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  cWorldMap saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathWorldMap]));
  ASSERT_EQ(saved.m_WorldChips.count(), 1);
  EXPECT_EQ(saved.m_WorldChips[0].m_nIndex, 0);
  EXPECT_EQ(saved.m_WorldChips[0].m_strName, "草原");
}

TEST_F(WorldChipPageTest, PreviewShowsTheCellOfTheTypedGraphic) {
  UseSample();
  OpenPage();
  const DIB_CLASS& sheet = EditorPicture(IMG_WORLD_MAPCHIP);
  ASSERT_NE(sheet.m_pBits, nullptr);
  const CTRL_PICTURE_CLASS& preview = page_->m_Pictures[0];
  ASSERT_EQ(sheet.m_nHeight, 32);  // the sample's sheet: one row of chips
  for (int graphic : {5, 0, 7}) {
    Type(IDC_WORLDCHIP_GRAPHIC, std::to_string(graphic).c_str());
    EXPECT_EQ(page_->m_Work[0].m_nChip, graphic);
    EXPECT_GT(LitPixels(preview, 32), 0) << "graphic " << graphic;
    EXPECT_EQ(CellMismatches(preview, sheet, graphic, 32, 8), 0) << "graphic " << graphic;
  }
  // Graphics below the sheet's only row read nothing of it: the preview is black.
  for (const char* graphic : {"9", "255"}) {
    Type(IDC_WORLDCHIP_GRAPHIC, graphic);
    EXPECT_EQ(LitPixels(preview, 32), 0) << graphic;
  }
}

TEST_F(WorldChipPageTest, EditsAndANewChipTypeReachWorldMapDatRenumbered) {
  UseSample();
  OpenPage();
  cWorldMap expected = ProjectWorldMap();
  ASSERT_GE(expected.m_WorldChips.count(), 1);
  Type(IDC_WORLDCHIP_NAME, "砂漠");
  Type(IDC_WORLDCHIP_GRAPHIC, "12");
  SendMessageA(Item(IDC_WORLDCHIP_NO_ENTRY), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WORLDCHIP_NO_ENTRY, BN_CLICKED),
               reinterpret_cast<LPARAM>(Item(IDC_WORLDCHIP_NO_ENTRY)));
  PumpMessages();
  Click(*page_, IDC_DB_NEW);
  VECTOR_CLASS<cWorldChip>& chips = expected.m_WorldChips;
  chips[0].m_strName = "砂漠";
  chips[0].m_nChip = 12;
  chips[0].m_bNoEntry = 1;
  chips.resize(static_cast<std::size_t>(chips.count() + 1));
  for (int i = 0; i < chips.count(); ++i) chips[i].m_nIndex = i;
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  ASSERT_TRUE(expected.SaveFile("expected_world.dat"));
  EXPECT_EQ(folder_->ReadBytes("data/database/WorldMap.dat"), folder_->ReadBytes("expected_world.dat"));
}

TEST_F(WorldChipPageTest, ScreenshotOfThePage) {
  UseSample();
  OpenPage();
  Type(IDC_WORLDCHIP_GRAPHIC, "3");
  QImage shot = SaveSheetPicture("database_world_chip_page.png");
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, Item(IDC_WORLDCHIP_LIST)));
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, Item(IDC_WORLDCHIP_GRAPHIC)));
}

}  // namespace
