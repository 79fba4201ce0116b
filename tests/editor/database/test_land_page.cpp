// The terrain page on the generated sample: the fix-ups a terrain file gets as it loads, the
// attribute-correction rows that hide kind 0, the chip preview that follows the edit, and the
// bytes of Land.dat after edits and OK. Also the clipped cell rectangles of the picture sheets.

#include "editor/database/DLG_DBLAND.h"
#include "editor/database/chip_cells.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "resources/terrain_dialogs.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/picture_pixels.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/shared/records/record_bytes.h"

#include <QTest>

#include <cstdint>
#include <filesystem>
#include <string>

using namespace recbytes;

namespace {

constexpr int kLandTab = 5;

struct CellCase {
  int number, cell, perRow, width, height;
  bool inside;
  int x, y, cx, cy;
};

TEST(SheetCellRectTest, CellsLieInRowsAndAreClippedAtTheSheetsEdge) {
  const CellCase cases[] = {
      {0, 32, 8, 256, 1024, true, 0, 0, 32, 32},       // first cell
      {9, 32, 8, 256, 1024, true, 32, 32, 32, 32},     // second row
      {255, 32, 8, 256, 1024, true, 224, 992, 32, 32}, // last cell of a full sheet
      {255, 32, 8, 256, 256, false, 0, 0, 0, 0},       // below a short sheet
      {7, 32, 8, 240, 256, true, 224, 0, 16, 32},      // cut by the right edge
      {8, 32, 8, 256, 40, true, 0, 32, 32, 8},         // cut by the bottom edge
      {8, 32, 8, 200, 256, true, 0, 32, 32, 32},       // a narrow sheet keeps 8 to a row
      {15, 32, 8, 200, 256, false, 0, 0, 0, 0},        // right of a narrow sheet
      {-1, 32, 8, 256, 256, false, 0, 0, 0, 0},        // no such cell
      {3, 16, 0, 256, 256, false, 0, 0, 0, 0},         // a sheet narrower than one cell
      {0, 32, 8, 0, 0, false, 0, 0, 0, 0},             // an image that did not load
      {40, 16, 16, 256, 48, true, 128, 32, 16, 16},    // symbols: 16 to a row
  };
  for (const CellCase& c : cases) {
    CELL_RECT rect{1, 1, 1, 1};
    EXPECT_EQ(SheetCellRect(c.number, c.cell, c.perRow, c.width, c.height, &rect), c.inside) << c.number;
    EXPECT_EQ(rect.x, c.x) << c.number;
    EXPECT_EQ(rect.y, c.y) << c.number;
    EXPECT_EQ(rect.width, c.cx) << c.number;
    EXPECT_EQ(rect.height, c.cy) << c.number;
  }
}

// A terrain stream of the current version as a file holds it, fields in their order.
std::string LandBytes(int index, int moveCost, int chip, const std::string& elems, const std::string& name, int back) {
  return Ints({index, moveCost, 0, chip, 0}) + Ints({1, 2, 3, 4, 5, 6, 7, 8, 9}) + elems + Ints({1, 120, 1}) +
         Str(name) + Str("") + Le32(back);
}

class LandPageTest : public DatabasePageTest<DLG_DBLAND, kLandTab> {
 protected:
  std::string Text(WORD id) const {
    char text[128] = {};
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }
  // Types into an edit as the designer does: the text, then its change notice.
  void Type(WORD id, const char* text) {
    SetWindowTextA(Item(id), text);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(Item(id)));
    PumpMessages();
  }
  void SelectRow(WORD list, int row) {
    SendMessageA(Item(list), LB_SETSEL, FALSE, -1);
    SendMessageA(Item(list), LB_SETSEL, TRUE, row);
    SendMessageA(Item(list), LB_SETCARETINDEX, row, 0);
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(list)));
    PumpMessages();
  }
  // Answers the next number input with `value`; *opened tells whether one opened.
  static void AnswerInput(const char* value, bool* opened) {
    Later([value, opened] {
      HWND edit = GetFocus();
      HWND ok = GetDlgItem(GetParent(edit), IDC_INPUT_OK);
      if (!ok) return;
      *opened = true;
      SendMessageA(edit, EM_SETSEL, 0, -1);
      QTest::keyClicks(NativeWidget(edit), QString::fromLatin1(value));
      PumpMessages();
      SendMessageA(ok, BM_CLICK, 0, 0);
    });
  }
};

TEST_F(LandPageTest, ATerrainFileIsFixedUpAsItLoads) {
  UseSample();
  const int kinds = CurrentSystem().m_Elem.count();
  const int backs = ProjectDatabase().m_Backs.count();
  ASSERT_GE(kinds, 3);
  ASSERT_GE(backs, 2);
  // Terrain 0: cost 0, one correction, a background past the list. Terrain 1: a negative cost,
  // one correction too many, the last background.
  std::string elemsShort = Ints({1, 70});
  std::string elemsLong = Le32(kinds + 1);
  for (int i = 0; i <= kinds; ++i) elemsLong += Le32(50 + i);
  folder_->WriteBytes("data/database/Land.dat", Le32(kCurrentDataVersion) + Le32(2) +
                                                    LandBytes(0, 0, 3, elemsShort, "砂地", backs) +
                                                    LandBytes(1, -4, 4, elemsLong, "沼", backs - 1));
  ASSERT_TRUE(LoadFreshList(LandList(), ProjectPaths[kPathLand]));
  ASSERT_EQ(LandList().count(), 2);
  const cLand& sand = LandList()[0];
  EXPECT_EQ(sand.m_nMoveCost, 1);
  EXPECT_EQ(sand.m_nBattleBack, 1);
  ASSERT_EQ(sand.m_vElemCorrect.count(), kinds);
  EXPECT_EQ(sand.m_vElemCorrect[0], 70);
  for (int i = 1; i < kinds; ++i) EXPECT_EQ(sand.m_vElemCorrect[i], 100) << i;
  const cLand& swamp = LandList()[1];
  EXPECT_EQ(swamp.m_nMoveCost, 1);
  EXPECT_EQ(swamp.m_nBattleBack, backs - 1);
  ASSERT_EQ(swamp.m_vElemCorrect.count(), kinds);
  for (int i = 0; i < kinds; ++i) EXPECT_EQ(swamp.m_vElemCorrect[i], 50 + i) << i;

  OpenPage();
  // Every terrain from index 0, then the end row.
  EXPECT_EQ(SendMessageA(Item(IDC_LAND_LIST), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Text(IDC_LAND_NAME), "砂地");
  EXPECT_EQ(Text(IDC_LAND_MOVE_COST), "1");
  EXPECT_EQ(SendMessageA(Item(IDC_LAND_BACK), CB_GETCURSEL, 0, 0), 0);  // background 1
  SelectRow(IDC_LAND_LIST, 1);
  EXPECT_EQ(Text(IDC_LAND_NAME), "沼");
  EXPECT_EQ(SendMessageA(Item(IDC_LAND_BACK), CB_GETCURSEL, 0, 0), backs - 2);
}

TEST_F(LandPageTest, AnEmptyTerrainTableGetsOneNewTerrain) {
  UseSample();
  LandList().clear();
  OpenPage();
  ASSERT_EQ(LandList().count(), 1);
  const cLand& land = page_->m_Work[0];
  EXPECT_EQ(land.m_nMoveCost, 1);
  EXPECT_EQ(land.m_bTraining, 1);
  EXPECT_EQ(land.m_nBattleBack, 1);
  ASSERT_EQ(land.m_vElemCorrect.count(), CurrentSystem().m_Elem.count());
  for (int i = 0; i < land.m_vElemCorrect.count(); ++i) EXPECT_EQ(land.m_vElemCorrect[i], 100) << i;
  EXPECT_EQ(SendMessageA(Item(IDC_LAND_LIST), LB_GETCOUNT, 0, 0), 2);
}

TEST_F(LandPageTest, CorrectionRowsHideKindZeroAndEditEntryRowPlusOne) {
  UseSample();
  OpenPage();
  HWND list = Item(IDC_LAND_ELEM_LIST);
  const VECTOR_CLASS<cElem>& kinds = CurrentSystem().m_Elem;
  ASSERT_GE(kinds.count(), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), kinds.count() - 1 + 1);
  char text[64] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), kinds[1].m_strName + " " + std::to_string(page_->m_Edit.m_vElemCorrect[1]));

  const int before0 = page_->m_Edit.m_vElemCorrect[0];
  SelectRow(IDC_LAND_ELEM_LIST, 1);
  bool opened = false;
  AnswerInput("250", &opened);
  Click(*page_, IDC_LAND_ELEM_EDIT);
  EXPECT_TRUE(opened);
  EXPECT_EQ(page_->m_Edit.m_vElemCorrect[2], 250);
  EXPECT_EQ(page_->m_Work[0].m_vElemCorrect[2], 250);
  EXPECT_EQ(page_->m_Work[0].m_vElemCorrect[0], before0);
  SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), kinds[2].m_strName + " 250");

  // The end row has no entry: "編集" opens nothing and changes nothing.
  SelectRow(IDC_LAND_ELEM_LIST, kinds.count() - 1);
  const VECTOR_CLASS<int> kept = page_->m_Work[0].m_vElemCorrect;
  opened = false;
  AnswerInput("7", &opened);
  Click(*page_, IDC_LAND_ELEM_EDIT);
  PumpMessages();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(page_->m_Work[0].m_vElemCorrect == kept);
}

TEST_F(LandPageTest, ChipPreviewShowsTheCellOfTheNumberInTheEdit) {
  UseSample();
  OpenPage();
  const DIB_CLASS& sheet = EditorPicture(IMG_MAPCHIP);
  ASSERT_NE(sheet.m_pBits, nullptr);
  ASSERT_GE(sheet.m_nDepth, 24);
  const CTRL_PICTURE_CLASS& preview = page_->m_Pictures[0];
  ASSERT_EQ(sheet.m_nHeight, 64);  // the sample's sheet: two rows of chips
  for (int chip : {9, 0, 15}) {
    Type(IDC_LAND_CHIP, std::to_string(chip).c_str());
    page_->OnPaint();  // the sheet's idle pass
    EXPECT_EQ(page_->m_Work[0].m_nChip, chip);
    EXPECT_GT(LitPixels(preview, 32), 0) << "chip " << chip;
    EXPECT_EQ(CellMismatches(preview, sheet, chip, 32, 8), 0) << "chip " << chip;
  }
  // A chip below the sheet's last row reads nothing of it: the preview is black.
  Type(IDC_LAND_CHIP, "17");
  page_->OnPaint();
  EXPECT_EQ(page_->m_Work[0].m_nChip, 17);
  EXPECT_EQ(LitPixels(preview, 32), 0);
}

TEST_F(LandPageTest, EditsAndANewTerrainReachLandDatOnOk) {
  UseSample();
  OpenPage();
  VECTOR_CLASS<cLand> expected = LandList();
  Type(IDC_LAND_NAME, "溶岩");
  Type(IDC_LAND_MOVE_COST, "4");
  Type(kLandCorrectIds[2], "-30");
  Click(*page_, IDC_DB_NEW);
  expected[0].m_strName = "溶岩";
  expected[0].m_nMoveCost = 4;
  expected[0].m_aParamCorrect[2] = -30;
  expected.resize(static_cast<std::size_t>(expected.count() + 1));
  for (int i = 0; i < expected.count(); ++i) expected[i].m_nIndex = i;
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  ASSERT_TRUE(SaveVectorFile(expected, "expected_land.dat"));
  EXPECT_EQ(folder_->ReadBytes("data/database/Land.dat"), folder_->ReadBytes("expected_land.dat"));
}

TEST_F(LandPageTest, ScreenshotOfThePage) {
  UseSample();
  OpenPage();
  PumpMessages();
  QImage shot = SaveSheetPicture("database_terrain_page.png");
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, Item(IDC_LAND_LIST)));
  EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
}

}  // namespace
