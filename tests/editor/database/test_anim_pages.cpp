// The character and effect animation pages on the generated sample: the frame rows, the frame
// editor (insert, edit, cancel, its cell picture), the limits of the frame list, the preview that
// the idle pass advances one tick at a time, an old effect file's instant-move flag, the
// save-all of an edited frame, and screenshots of both pages (build/test_output/).

#include "editor/database/DLG_DB_CHARAANIM.h"
#include "editor/database/DLG_DB_CHARAANIM_ANIM.h"
#include "editor/database/DLG_DB_EFFECTANIM.h"
#include "editor/database/DLG_DB_EFFECTANIM_ANIM.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "shared/project/project_paths.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/shared/records/record_bytes.h"

#include <QImage>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using recbytes::Ints;
using recbytes::Le16;
using recbytes::Le32;
using recbytes::Str;

namespace {

class AnimPageTest : public DatabaseSheetTest {
 protected:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    UseSample();
  }
  void OpenChara() {
    Open();
    ChooseTab(7);
    chara_ = static_cast<DLG_DB_CHARAANIM*>(&Page(7));
    ASSERT_TRUE(chara_->m_bInit);
  }
  void OpenEffect() {
    Open();
    ChooseTab(8);
    effect_ = static_cast<DLG_DB_EFFECTANIM*>(&Page(8));
    ASSERT_TRUE(effect_->m_bInit);
  }
  static std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  // Selects one row of a list as a click does.
  static void SelectRow(DLG_CLASS& page, WORD listId, int row) {
    HWND list = GetDlgItem(page.m_hWnd, listId);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    PumpMessages();
  }
  static void SelectAllFrames(DLG_CLASS& page) {
    HWND list = GetDlgItem(page.m_hWnd, IDC_ANIM_FRAME_LIST);
    SendMessageA(list, LB_SETSEL, TRUE, -1);
    SendMessageA(list, LB_SETCARETINDEX, 0, 0);
    SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ANIM_FRAME_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    PumpMessages();
  }
  // Types `text` into the open frame editor's edit `id`.
  static void Type(DLG_CLASS& editor, WORD id, const std::string& text) {
    HWND edit = GetDlgItem(editor.m_hWnd, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    QTest::keyClicks(NativeWidget(edit), QString::fromStdString(text));
    PumpMessages();
  }
  static void Press(DLG_CLASS& editor, WORD id) {
    SendMessageA(GetDlgItem(editor.m_hWnd, id), BM_CLICK, 0, 0);
  }
  static std::string FrameBytes(const cCharaAnimPat& animation) {
    cCharaAnimPat copy = animation;
    return recbytes::SaveBytes(copy);
  }

  DLG_DB_CHARAANIM* chara_ = nullptr;
  DLG_DB_EFFECTANIM* effect_ = nullptr;
};

// 0xRRGGBB of pixel (x, y) of a picture's back buffer (bottom-up B, G, R, A rows).
std::uint32_t PicturePixel(const CTRL_PICTURE_CLASS& picture, int x, int y) {
  const BYTE* row = picture.GetBackBits() + (picture.GetBackHeight() - 1 - y) * picture.GetBackWidth() * 4;
  return row[x * 4] | row[x * 4 + 1] << 8 | row[x * 4 + 2] << 16;
}

// 0xRRGGBB of pixel (x, y) of an image sheet (24-bit top-down rows, as the Editor keeps them).
std::uint32_t SheetPixel(const DIB_CLASS& sheet, int x, int y) {
  const BYTE* p = sheet.m_pBits + y * sheet.m_Info.bmWidthBytes + x * 3;
  return p[0] | p[1] << 8 | p[2] << 16;
}

// Whether the picture shows exactly cell `cell` of character or effect graphic `graphic`.
bool ShowsCell(const CTRL_PICTURE_CLASS& picture, int sheetIndex, int size, int row, int cell) {
  const DIB_CLASS& sheet = EditorPicture(sheetIndex);
  if (!sheet.m_pBits || sheet.m_nDepth != 24) return false;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (PicturePixel(picture, x, y) != SheetPixel(sheet, cell * size + x, row * size + y)) return false;
  return true;
}

bool AllBlack(const CTRL_PICTURE_CLASS& picture) {
  for (int y = 0; y < picture.GetBackHeight(); ++y)
    for (int x = 0; x < picture.GetBackWidth(); ++x)
      if (PicturePixel(picture, x, y) != 0) return false;
  return true;
}

}  // namespace

TEST_F(AnimPageTest, ShortListsArePaddedAndRowsShowTheFrames) {
  ProjectDatabase().m_CharaAnims.clear();
  OpenChara();
  EXPECT_EQ(ProjectDatabase().m_CharaAnims.count(), 2);
  std::vector<std::string> rows = Rows(GetDlgItem(chara_->m_hWnd, IDC_CHARAANIM_LIST));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1 ");
  EXPECT_EQ(rows[1], std::string(64, '-'));
  // A new animation: one default frame, and the edit shows the graphic's minimum.
  EXPECT_EQ(Rows(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST)),
            (std::vector<std::string>{"0-1", std::string(64, '-')}));
  EXPECT_EQ(chara_->GraphicEdit().ReadValue(), 1);
}

TEST_F(AnimPageTest, FrameRowsOfBothPages) {
  OpenChara();
  // The sample's attack: wind up, strike with a move and the effect start, follow through.
  EXPECT_EQ(Rows(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST)),
            (std::vector<std::string>{"4-8", "5-10 X+16 エフェクト開始", "6-8", std::string(64, '-')}));
  SelectRow(*chara_, IDC_CHARAANIM_LIST, 1);
  EXPECT_EQ(Rows(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST))[1], "8-20 エフェクト開始");

  ProjectDatabase().m_EffectAnims[1].m_vFrames[2].m_nMoveX = 5;
  ProjectDatabase().m_EffectAnims[1].m_vFrames[2].m_nTime = 4;
  OpenEffect();
  std::vector<std::string> rows = Rows(GetDlgItem(effect_->m_hWnd, IDC_ANIM_FRAME_LIST));
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "0-3");
  EXPECT_EQ(rows[2], "2-4 X+5");
}

TEST_F(AnimPageTest, CancelledInsertLeavesNoFrameAndOkInsertsTheTypedFrame) {
  OpenChara();
  const std::string before = FrameBytes(chara_->m_Work[1]);
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 1);
  bool opened = false;
  Later([&] {
    ASSERT_NE(chara_->m_pEditor, nullptr);
    opened = true;
    EXPECT_EQ(chara_->m_Edit.m_vFrames.count(), 4);  // the frame being inserted
    Type(*chara_->m_pEditor, IDC_FRAME_CELL, "9");
    Press(*chara_->m_pEditor, IDC_FRAME_CANCEL);
  });
  Click(*chara_, IDC_ANIM_FRAME_INSERT);
  EXPECT_TRUE(opened);
  EXPECT_EQ(FrameBytes(chara_->m_Edit), before);
  EXPECT_EQ(FrameBytes(chara_->m_Work[1]), before);
  EXPECT_EQ(Rows(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST)).size(), 4u);

  Later([&] {
    ASSERT_NE(chara_->m_pEditor, nullptr);
    Type(*chara_->m_pEditor, IDC_FRAME_CELL, "9");
    Type(*chara_->m_pEditor, IDC_FRAME_TIME, "12");
    Type(*chara_->m_pEditor, IDC_FRAME_MOVE_Y, "-30");
    Press(*chara_->m_pEditor, IDC_FRAME_OK);
  });
  Click(*chara_, IDC_ANIM_FRAME_INSERT);
  ASSERT_EQ(chara_->m_Work[1].m_vFrames.count(), 4);
  const cCharaAnim& inserted = chara_->m_Work[1].m_vFrames[1];
  EXPECT_EQ(inserted.m_nCell, 9);
  EXPECT_EQ(inserted.m_nTime, 12);
  EXPECT_EQ(inserted.m_nMoveY, -30);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[2].m_nCell, 5);  // the frames after it moved down
  EXPECT_EQ(chara_->m_FrameList.GetCurSel(), 2);          // the row after the inserted frame
  EXPECT_EQ(Rows(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST))[1], "9-12 Y-30");
}

TEST_F(AnimPageTest, EditorStoresOnOkOnlyAndTheTerminatorRowOpensNothing) {
  OpenEffect();
  const int frames = effect_->m_Edit.m_vFrames.count();
  SelectRow(*effect_, IDC_ANIM_FRAME_LIST, 3);
  Later([&] {
    ASSERT_NE(effect_->m_pEditor, nullptr);
    Type(*effect_->m_pEditor, IDC_FRAME_MOVE_X, "-20");
    SendMessageA(GetDlgItem(effect_->m_pEditor->m_hWnd, IDC_FRAME_INSTANT), BM_CLICK, 0, 0);
    Press(*effect_->m_pEditor, IDC_FRAME_CANCEL);
  });
  Click(*effect_, IDC_ANIM_FRAME_EDIT);
  EXPECT_EQ(effect_->m_Work[1].m_vFrames[3].m_nMoveX, 0);
  EXPECT_EQ(effect_->m_Work[1].m_vFrames[3].m_bInstantMove, 0);

  // A double click on the row opens the editor as "編集" does.
  Later([&] {
    ASSERT_NE(effect_->m_pEditor, nullptr);
    Type(*effect_->m_pEditor, IDC_FRAME_MOVE_X, "-20");
    SendMessageA(GetDlgItem(effect_->m_pEditor->m_hWnd, IDC_FRAME_INSTANT), BM_CLICK, 0, 0);
    Press(*effect_->m_pEditor, IDC_FRAME_OK);
  });
  HWND list = GetDlgItem(effect_->m_hWnd, IDC_ANIM_FRAME_LIST);
  SendMessageA(effect_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ANIM_FRAME_LIST, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(list));
  PumpMessages();
  EXPECT_EQ(effect_->m_Work[1].m_vFrames[3].m_nMoveX, -20);
  EXPECT_EQ(effect_->m_Work[1].m_vFrames[3].m_bInstantMove, 1);
  EXPECT_EQ(Rows(list)[3], "3-3 X-20");

  // The terminator row: neither edit nor insert opens the editor.
  SelectRow(*effect_, IDC_ANIM_FRAME_LIST, frames);
  bool opened = false;
  Later([&] {
    if (effect_->m_pEditor) {
      opened = true;
      Press(*effect_->m_pEditor, IDC_FRAME_CANCEL);
    }
  });
  Click(*effect_, IDC_ANIM_FRAME_EDIT);
  Click(*effect_, IDC_ANIM_FRAME_INSERT);
  PumpMessages();
  EXPECT_FALSE(opened);
  EXPECT_EQ(effect_->m_Edit.m_vFrames.count(), frames);
}

TEST_F(AnimPageTest, TheLastFrameCannotBeDeletedAndAFullListOpensNoEditor) {
  OpenChara();
  SelectAllFrames(*chara_);
  Click(*chara_, IDC_ANIM_FRAME_DELETE);
  ASSERT_EQ(chara_->m_Work[1].m_vFrames.count(), 1);
  const int beeps = MessageBeepCount();
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 0);
  Click(*chara_, IDC_ANIM_FRAME_DELETE);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames.count(), 1);
  EXPECT_EQ(chara_->m_Edit.m_vFrames.count(), 1);
  EXPECT_GT(MessageBeepCount(), beeps);

  ProjectDatabase().m_CharaAnims[1].m_vFrames.resize(99);
  OpenChara();
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 0);
  bool opened = false;
  Later([&] {
    if (chara_->m_pEditor) {
      opened = true;
      Press(*chara_->m_pEditor, IDC_FRAME_CANCEL);
    }
  });
  const int full = MessageBeepCount();
  Click(*chara_, IDC_ANIM_FRAME_INSERT);
  PumpMessages();
  EXPECT_FALSE(opened);
  EXPECT_GT(MessageBeepCount(), full);
  EXPECT_EQ(chara_->m_Edit.m_vFrames.count(), 99);
}

// The list keys arrive as their accelerators' commands, to the list that has the focus.
TEST_F(AnimPageTest, ListKeysInsertAndDeleteFramesAndAppendAnimations) {
  OpenChara();
  const std::string before = FrameBytes(chara_->m_Work[1]);
  auto key = [this](WORD command) {
    SendMessageA(chara_->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    PumpMessages();
  };
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 1);
  SetFocus(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST));
  bool opened = false;
  Later([&] {
    if (chara_->m_pEditor) {
      opened = true;
      Press(*chara_->m_pEditor, IDC_FRAME_CANCEL);
    }
  });
  key(ID_LIST_KEY_INSERT);  // Ctrl+I: a default frame before the current one, no editor
  EXPECT_FALSE(opened);
  ASSERT_EQ(chara_->m_Work[1].m_vFrames.count(), 4);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[1].m_nCell, 0);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[1].m_nTime, 1);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[2].m_nCell, 5);
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 1);
  SetFocus(GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST));
  key(ID_LIST_KEY_DELETE);
  EXPECT_EQ(FrameBytes(chara_->m_Work[1]), before);
  EXPECT_EQ(chara_->m_Work.count(), 3);

  SetFocus(GetDlgItem(chara_->m_hWnd, IDC_CHARAANIM_LIST));
  key(ID_LIST_KEY_APPEND);  // Ctrl+I in the animation list appends one at the end
  ASSERT_EQ(chara_->m_Work.count(), 4);
  EXPECT_EQ(chara_->m_Work[3].m_vFrames.count(), 1);
  EXPECT_EQ(FrameBytes(chara_->m_Work[1]), before);
}

// A right click released over a frame row selects that row and opens the frame list's menu;
// its "削除" removes that frame.
TEST_F(AnimPageTest, ARightClickOnAFrameRowOpensTheFrameMenuForThatRow) {
  OpenChara();
  HWND list = GetDlgItem(chara_->m_hWnd, IDC_ANIM_FRAME_LIST);
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 0);
  SetFocus(list);
  EXPECT_EQ(RightClickRow(list, 1, sheet_->m_hSheet, chara_->m_hWnd, 5), 1);  // 5: "削除"
  ASSERT_EQ(chara_->m_Work[1].m_vFrames.count(), 2);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[0].m_nCell, 4);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[1].m_nCell, 6);
}

// "一覧" opens the picker on the effect sheets; the chosen graphic reaches the edit, the edit
// record and the working copy.
TEST_F(AnimPageTest, ThePickerChoosesTheEffectGraphic) {
  OpenEffect();
  int kind = -1;
  Later([&] {
    auto* picker = static_cast<DLG_SELECTGRAPHIC*>(DLG_INSTANCE<DLG_SELECTGRAPHIC>::s_pCurrent);
    ASSERT_NE(picker, nullptr);
    kind = picker->m_nKind;
    // Effect graphic 9: column 1, row 1 of the overview's 64-pixel cells.
    POINT point{74 + picker->m_nViewX, 74 + picker->m_nViewY};
    ClientToScreen(picker->m_hWnd, &point);
    UpdateCursorPos(point.x, point.y);
    SendMessageA(picker->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(74, 74));
    PostMessageA(picker->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(74, 74));
  });
  Click(*effect_, IDC_ANIM_GRAPHIC_LIST);
  PumpMessages();
  EXPECT_EQ(kind, GRAPHIC_EFFECT);
  EXPECT_EQ(effect_->GraphicEdit().ReadValue(), 9);
  EXPECT_EQ(effect_->m_Edit.m_nPreviewGraphic, 9);
  EXPECT_EQ(effect_->m_Work[1].m_nPreviewGraphic, 9);
}

TEST_F(AnimPageTest, EditorPictureFollowsItsCellField) {
  OpenChara();
  const int graphic = chara_->m_Edit.m_nPreviewGraphic;  // 1 in the sample: sheet 1, row 1
  ASSERT_EQ(graphic, 1);
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 0);
  bool checked = false;
  Later([&] {
    ASSERT_NE(chara_->m_pEditor, nullptr);
    const CTRL_PICTURE_CLASS& picture = chara_->m_pEditor->m_Pictures[0];
    ASSERT_EQ(picture.GetBackWidth(), 48);
    EXPECT_TRUE(ShowsCell(picture, IMG_CHARACTER, 48, 1, 4));
    Type(*chara_->m_pEditor, IDC_FRAME_CELL, "2");
    EXPECT_TRUE(ShowsCell(picture, IMG_CHARACTER, 48, 1, 2));
    EXPECT_FALSE(ShowsCell(picture, IMG_CHARACTER, 48, 1, 4));
    // A cell past the sheet's width reads nothing outside the image: the picture stays black.
    Type(*chara_->m_pEditor, IDC_FRAME_CELL, "640");
    EXPECT_TRUE(AllBlack(picture));
    checked = true;
    Press(*chara_->m_pEditor, IDC_FRAME_CANCEL);
  });
  Click(*chara_, IDC_ANIM_FRAME_EDIT);
  EXPECT_TRUE(checked);
  EXPECT_EQ(chara_->m_Work[1].m_vFrames[0].m_nCell, 4);
}

TEST_F(AnimPageTest, IdlePassesPlayTheAnimationTickByTick) {
  cCharaAnimPat& animation = ProjectDatabase().m_CharaAnims[1];
  animation.m_vFrames.resize(2);
  animation.m_vFrames[0].m_nCell = 1;
  animation.m_vFrames[0].m_nTime = 3;
  animation.m_vFrames[1].m_nCell = 2;
  animation.m_vFrames[1].m_nTime = 1;
  OpenChara();
  EXPECT_TRUE(sheet_->WantsFrames());
  SelectRow(*chara_, IDC_CHARAANIM_LIST, 0);  // any command reloads the preview from the edit record
  const CTRL_PICTURE_CLASS& picture = chara_->m_Pictures[0];
  std::vector<int> shown;
  for (int pass = 0; pass < 8; ++pass) {
    chara_->OnIdle();
    int cell = ShowsCell(picture, IMG_CHARACTER, 48, 1, 1) ? 1 : ShowsCell(picture, IMG_CHARACTER, 48, 1, 2) ? 2 : -1;
    shown.push_back(cell);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 1, 1, 1, 2}));

  // The sheet's tick on the current page adds one more tick per pass.
  SelectRow(*chara_, IDC_CHARAANIM_LIST, 0);
  chara_->OnIdle();
  sheet_->OnIdleTick(1);
  chara_->OnIdle();
  EXPECT_EQ(PreviewSequencer().GetCell(), 1);
  sheet_->OnIdleTick(1);
  EXPECT_EQ(PreviewSequencer().GetCell(), 2);

  // A click into the page restarts from the first frame.
  SelectRow(*chara_, IDC_CHARAANIM_LIST, 0);
  EXPECT_EQ(PreviewSequencer().GetCell(), 1);
  chara_->OnIdle();
  chara_->OnIdle();
  chara_->OnIdle();
  chara_->OnIdle();
  EXPECT_EQ(PreviewSequencer().GetCell(), 2);
  ChooseTab(0);
  EXPECT_FALSE(sheet_->WantsFrames());
}

// What a page's preview shows over idle passes, chosen and clicked through Qt as a person does.
// Each page's first animation plays two cells for two ticks each: cells 3 and 4 on the character
// page, 5 and 6 on the effect page (cells 0, 3, 4, 5 and 6 of the sample's graphic 1 all differ).
class AnimPreviewStartTest : public AnimPageTest {
 protected:
  void SetUp() override {
    AnimPageTest::SetUp();
    TwoCells(ProjectDatabase().m_CharaAnims[1].m_vFrames, 3);
    TwoCells(ProjectDatabase().m_EffectAnims[1].m_vFrames, 5);
    PreviewSequencer().SetPatterns(ANIM_SEQUENCER::PatternList());  // nothing loaded yet
    Open();
  }
  template <class Frames>
  static void TwoCells(Frames& frames, int first) {
    frames.resize(2);
    for (int i = 0; i < 2; ++i) {
      frames[i].m_nCell = first + i;
      frames[i].m_nTime = 2;
    }
  }
  // The cells that `passes` idle passes show on page `tab` (the page's tick, then the sheet's
  // tick on its current page); -1 for a picture that is none of cells 0, 3, 4, 5, 6 of its graphic.
  std::vector<int> Passes(int tab, int passes) {
    DLG_CLASS& page = Page(tab);
    const bool effect = tab == 8;
    auto& chara = static_cast<DLG_DB_CHARAANIM&>(Page(7));
    auto& effectPage = static_cast<DLG_DB_EFFECTANIM&>(Page(8));
    const CTRL_PICTURE_CLASS& picture = effect ? effectPage.m_Pictures[0] : chara.m_Pictures[0];
    const int size = effect ? 64 : 48, perSheet = effect ? 16 : 20;
    const int graphic = effect ? effectPage.GraphicEdit().ReadValue() : chara.GraphicEdit().ReadValue();
    const int sheet = (effect ? IMG_EFFECT : IMG_CHARACTER) + graphic / perSheet;
    std::vector<int> shown;
    for (int i = 0; i < passes; ++i) {
      page.OnIdle();
      sheet_->OnIdleTick(1);
      int cell = -1;
      for (int candidate : {0, 3, 4, 5, 6})
        if (ShowsCell(picture, sheet, size, graphic % perSheet, candidate)) cell = candidate;
      shown.push_back(cell);
    }
    return shown;
  }
  // A click on the first row of page `tab`'s animation list.
  void ClickFirstAnimation(int tab) {
    auto* rows = qobject_cast<QListWidget*>(
        NativeWidget(GetDlgItem(Page(tab).m_hWnd, tab == 8 ? IDC_EFFECTANIM_LIST : IDC_CHARAANIM_LIST)));
    ASSERT_NE(rows, nullptr);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(0)).center());
    PumpMessages();
  }
};

// Choosing an animation page selects its first animation and draws its graphic, but the tab is
// no command of the page: the preview plays what the sequencer holds, cell 0 while nothing was
// loaded, the other page's cells after that page was used. A click on the animation loads it,
// and each idle pass then advances two ticks.
TEST_F(AnimPreviewStartTest, ChoosingAPageKeepsTheLoadedCellsUntilAClickOnAnAnimationPlaysIt) {
  ChooseTab(7);
  ASSERT_TRUE(Page(7).m_bInit);
  EXPECT_GT(SendMessageA(GetDlgItem(Page(7).m_hWnd, IDC_CHARAANIM_LIST), LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(Passes(7, 4), (std::vector<int>{0, 0, 0, 0})) << "character page before a click";
  ClickFirstAnimation(7);
  EXPECT_EQ(Passes(7, 4), (std::vector<int>{3, 4, 3, 4})) << "character page after a click";

  ChooseTab(8);
  ASSERT_TRUE(Page(8).m_bInit);
  EXPECT_GT(SendMessageA(GetDlgItem(Page(8).m_hWnd, IDC_EFFECTANIM_LIST), LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(Passes(8, 4), (std::vector<int>{3, 4, 3, 4})) << "effect page before a click";
  ClickFirstAnimation(8);
  EXPECT_EQ(Passes(8, 4), (std::vector<int>{5, 6, 5, 6})) << "effect page after a click";
}

TEST_F(AnimPageTest, ARecordWithGraphicZeroPreviewsTheEditsMinimum) {
  cCharaAnimPat& animation = ProjectDatabase().m_CharaAnims[1];
  animation.m_nPreviewGraphic = 0;
  animation.m_vFrames.resize(1);
  animation.m_vFrames[0].m_nCell = 3;
  animation.m_vFrames[0].m_nTime = 0;
  OpenChara();
  EXPECT_EQ(chara_->GraphicEdit().ReadValue(), 1);
  SelectRow(*chara_, IDC_CHARAANIM_LIST, 0);
  for (int pass = 0; pass < 3; ++pass) {
    chara_->OnIdle();
    EXPECT_TRUE(ShowsCell(chara_->m_Pictures[0], IMG_CHARACTER, 48, 1, 3)) << pass;  // graphic 1, continuously
  }
}

TEST_F(AnimPageTest, EffectPageLimitsItsGraphicAndDrawsEffectCells) {
  OpenEffect();
  const int graphic = effect_->m_Edit.m_nPreviewGraphic;
  ASSERT_GT(graphic, 0);
  ASSERT_LT(graphic, 16);
  Type(*effect_, IDC_ANIM_GRAPHIC, "128");
  EXPECT_EQ(effect_->GraphicEdit().ReadValue(), 127);
  Type(*effect_, IDC_ANIM_GRAPHIC, std::to_string(graphic));
  SelectRow(*effect_, IDC_EFFECTANIM_LIST, 0);
  ASSERT_EQ(effect_->m_Pictures[0].GetBackWidth(), 64);
  effect_->OnIdle();
  EXPECT_TRUE(ShowsCell(effect_->m_Pictures[0], IMG_EFFECT, 64, graphic, 0));
}

TEST_F(AnimPageTest, OldEffectFileLoadsWithInstantMoveTicked) {
  // Version 200: an effect frame is cell, time, move X, move Y without the instant-move field.
  const std::string frames = Le32(2) + Ints({1, 4, 6, 0}) + Ints({2, 4, 0, 0});
  const std::string old = Le32(200) + Le32(2) + Str("") + Le16(0) + Le32(1) + Ints({0, 1, 0, 0}) + Str("古い") +
                          Le16(3) + frames;
  {
    std::FILE* file = std::fopen("data/database/EffectAnim.dat", "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(old.data(), 1, old.size(), file);
    std::fclose(file);
  }
  VECTOR_CLASS<cEffectAnimPat> loaded;
  ASSERT_TRUE(LoadVectorFile(loaded, ProjectPaths[kPathEffectAnim]));
  ProjectDatabase().m_EffectAnims = loaded;
  OpenEffect();
  EXPECT_EQ(Rows(GetDlgItem(effect_->m_hWnd, IDC_ANIM_FRAME_LIST))[0], "1-4 X+6");
  SelectRow(*effect_, IDC_ANIM_FRAME_LIST, 1);
  bool checked = false;
  Later([&] {
    ASSERT_NE(effect_->m_pEditor, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(effect_->m_pEditor->m_hWnd, IDC_FRAME_INSTANT), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    EXPECT_EQ(GetDlgItem(effect_->m_pEditor->m_hWnd, IDC_FRAME_EFFECT_START), nullptr);
    checked = true;
    Press(*effect_->m_pEditor, IDC_FRAME_CANCEL);
  });
  Click(*effect_, IDC_ANIM_FRAME_EDIT);
  EXPECT_TRUE(checked);
}

TEST_F(AnimPageTest, SaveAllWritesTheEditedFrames) {
  OpenChara();
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 2);
  Later([&] {
    ASSERT_NE(chara_->m_pEditor, nullptr);
    Type(*chara_->m_pEditor, IDC_FRAME_TIME, "0");
    SendMessageA(GetDlgItem(chara_->m_pEditor->m_hWnd, IDC_FRAME_EFFECT_START), BM_CLICK, 0, 0);
    Press(*chara_->m_pEditor, IDC_FRAME_OK);
  });
  Click(*chara_, IDC_ANIM_FRAME_EDIT);
  SetWindowTextA(GetDlgItem(chara_->m_hWnd, IDC_ANIM_NAME), "突き");
  PumpMessages();
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  VECTOR_CLASS<cCharaAnimPat> saved;
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathCharaAnim]));
  ASSERT_EQ(saved.count(), 3);
  EXPECT_EQ(saved[1].m_strName, "突き");
  ASSERT_EQ(saved[1].m_vFrames.count(), 3);
  EXPECT_EQ(saved[1].m_vFrames[2].m_nTime, 0);
  EXPECT_EQ(saved[1].m_vFrames[2].m_bEffectStart, 1);
  EXPECT_EQ(saved[2].m_strName, "詠唱");
}

TEST_F(AnimPageTest, ScreenshotsOfBothAnimationPages) {
  Open();
  fs::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
  for (int tab : {7, 8}) {
    ChooseTab(tab);
    SelectRow(Page(tab), IDC_ANIM_FRAME_LIST, 1);
    for (int pass = 0; pass < 4; ++pass) Page(tab).OnIdle();
    PumpMessages();
    QImage shot = SaveSheetPicture(std::string("database_") + (tab == 7 ? "chara" : "effect") + "_anim_page.png");
    for (WORD list : {tab == 7 ? IDC_CHARAANIM_LIST : IDC_EFFECTANIM_LIST, IDC_ANIM_FRAME_LIST})
      EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(Page(tab).m_hWnd, list))) << tab << " " << list;
    EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  }
  // The frame editor over the character page.
  ChooseTab(7);
  chara_ = static_cast<DLG_DB_CHARAANIM*>(&Page(7));
  SelectRow(*chara_, IDC_ANIM_FRAME_LIST, 1);
  Later([&] {
    ASSERT_NE(chara_->m_pEditor, nullptr);
    PumpMessages();
    HWND editor = chara_->m_pEditor->m_hWnd;
    QImage shot = SaveWindowPicture(editor, "database_chara_anim_frame.png");
    EXPECT_TRUE(ShowsTextIn(shot, editor, GetDlgItem(editor, IDC_FRAME_CANCEL)));
    EXPECT_GT(ExpectEditTextsShown(shot, editor), 0);
    Press(*chara_->m_pEditor, IDC_FRAME_CANCEL);
  });
  Click(*chara_, IDC_ANIM_FRAME_EDIT);
}
