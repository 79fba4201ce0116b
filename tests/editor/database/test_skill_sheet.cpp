// The skill editor sheet opened from the skill-group page of the generated sample: what OK,
// Apply and Cancel commit, the enable rules as the controls show them, clearing a skill, the
// effect preview, and the CSV commands with a designer's round trip through a spreadsheet's file.

#include "editor/database/DLG_DBSKILL.h"
#include "editor/database/DLG_SLOT.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/database/PROP_DBSKILL.h"
#include "editor/database/anim_preview.h"
#include "editor/database/csv_file.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_manager.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/skill_dialogs.h"
#include "resources/skill_sheet_dialog.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/picture_pixels.h"
#include "tests/editor/database/skill_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The 64 x 64 cell `cell` of the Editor's tinted effect strip, pixel by pixel.
std::vector<std::uint32_t> StripCell(int cell) {
  const DIB_CLASS& strip = EditorPicture(IMG_EFFECT_STRIP);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels.push_back(SheetPixel(strip, cell * 64 + x, y));
  return pixels;
}

std::vector<std::uint32_t> Shown(const CTRL_PICTURE_CLASS& picture) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels.push_back(PicturePixel(picture, x, y));
  return pixels;
}

// The strip cell among 0-15 that the preview shows, or -1.
int ShownCell(const CTRL_PICTURE_CLASS& picture) {
  const std::vector<std::uint32_t> shown = Shown(picture);
  for (int cell = 0; cell < 16; ++cell)
    if (shown == StripCell(cell)) return cell;
  return -1;
}

void SetFrames(cEffectAnimPat& animation, std::initializer_list<std::pair<int, int>> cellsAndTimes) {
  animation.m_vFrames.clear();
  for (const auto& [cell, time] : cellsAndTimes) {
    cEffectAnim frame;
    frame.m_nCell = cell;
    frame.m_nTime = time;
    animation.m_vFrames.push_back(frame);
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SkillSheetTest : public SkillGroupPageTest {
 protected:
  void SetUp() override {
    SkillGroupPageTest::SetUp();
    SetFolderOpener([this](const std::string& folder) {
      opened_.push_back(folder);
      return true;
    });
    Click(*page_, IDC_SKL_OPEN_SKILLS);
    ASSERT_NE(page_->m_pSkillSheet, nullptr);
    skills_ = page_->m_pSkillSheet->m_pPage;
    ASSERT_NE(skills_, nullptr);
    ASSERT_NE(skills_->m_hWnd, nullptr);
  }
  void TearDown() override {
    SetFolderOpener(nullptr);
    SkillGroupPageTest::TearDown();
  }
  HWND SheetItem(WORD id) const { return GetDlgItem(skills_->m_hWnd, id); }
  void PressSkillSheet(int id) {
    HWND sheet = page_->m_pSkillSheet->m_hSheet;
    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
    PumpMessages();
    Filter();  // the registry deletes a sheet that has ended
  }
  void SelectSkill(int row) {
    skills_->m_List.SelectSingle(row, 0);
    SendMessageA(skills_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SK_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(SheetItem(IDC_SK_LIST)));
    PumpMessages();
  }
  const cSkillList& GroupRow() const { return page_->m_Work[page_->m_List.GetDataPos()]; }
  const CTRL_PICTURE_CLASS& EffectPreview() const { return *skills_->FindCtrl(skills_->m_Pictures, IDC_SK_EFFECT_PREVIEW); }
  void MoveSlider(WORD id, int position) {
    SendMessageA(SheetItem(id), TBM_SETPOS, TRUE, position);
    SendMessageA(skills_->m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(SheetItem(id)));
    PumpMessages();
  }
  std::string CsvPath() const { return folder_->path() + "/csv/Skill01.csv"; }

  DLG_DBSKILL* skills_ = nullptr;
  std::vector<std::string> opened_;
};

}  // namespace

TEST_F(SkillSheetTest, OpeningDisablesTheOtherWindowsAndClosingEnablesThem) {
  EXPECT_FALSE(IsWindowEnabled(sheet_->m_hSheet));
  EXPECT_TRUE(IsWindowEnabled(page_->m_pSkillSheet->m_hSheet));
  PressSkillSheet(IDCANCEL);
  EXPECT_EQ(page_->m_pSkillSheet, nullptr);
  EXPECT_TRUE(IsWindowEnabled(sheet_->m_hSheet));
}

TEST_F(SkillSheetTest, OkCommitsToTheGroupsEditRecordOnlyAndCancelDropsEverything) {
  std::string project = SkillLists()[0].m_Skills[1].m_strName;
  std::string before = WorkBytes();
  SelectSkill(0);
  Type(skills_->m_hWnd, IDC_SK_NAME, "火炎");
  EXPECT_EQ(skills_->m_Work[1].m_strName, "火炎");
  PressSkillSheet(IDCANCEL);
  EXPECT_EQ(WorkBytes(), before);

  Click(*page_, IDC_SKL_OPEN_SKILLS);
  skills_ = page_->m_pSkillSheet->m_pPage;
  SelectSkill(0);
  Type(skills_->m_hWnd, IDC_SK_NAME, "火炎");
  PressSkillSheet(IDOK);
  EXPECT_EQ(page_->m_pSkillSheet, nullptr);
  EXPECT_EQ(page_->m_Edit.m_Skills[1].m_strName, "火炎");
  EXPECT_EQ(GroupRow().m_Skills[1].m_strName, "火炎");
  EXPECT_EQ(SkillLists()[0].m_Skills[1].m_strName, project);  // the project waits for the save-all
}

TEST_F(SkillSheetTest, KindAndResourceTypeEnableTheControlsTheyShow) {
  SelectSkill(0);
  Choose(skills_->m_hWnd, IDC_SK_KIND, 4);  // 時間
  EXPECT_EQ(SendMessageA(SheetItem(IDC_SK_TARGET), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(skills_->m_Work[1].m_nTarget, 2);
  EXPECT_FALSE(IsWindowEnabled(SheetItem(IDC_SK_BATTLE_QUICK)));
  EXPECT_EQ(skills_->m_Work[1].m_bBattleQuick, 0);
  EXPECT_FALSE(IsWindowEnabled(SheetItem(IDC_SK_ELEM)));
  EXPECT_FALSE(IsWindowEnabled(SheetItem(IDC_SK_CRITICAL)));
  EXPECT_FALSE(IsWindowEnabled(SheetItem(kSkillSubAIds[0])));
  EXPECT_TRUE(IsWindowEnabled(SheetItem(IDC_SK_HIT)));
  EXPECT_TRUE(IsWindowEnabled(SheetItem(kSkillSubBIds[0])));

  Choose(skills_->m_hWnd, IDC_SK_KIND, 0);
  Choose(skills_->m_hWnd, IDC_SK_RESOURCE, 1);
  EXPECT_FALSE(IsWindowEnabled(SheetItem(IDC_SK_SP)));
  bool unlimited = SendMessageA(SheetItem(IDC_SK_UNLIMITED), BM_GETCHECK, 0, 0) == BST_CHECKED;
  EXPECT_EQ(IsWindowEnabled(SheetItem(IDC_SK_USES)) != 0, !unlimited);
  SendMessageA(SheetItem(IDC_SK_UNLIMITED), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(IsWindowEnabled(SheetItem(IDC_SK_USES)) != 0, unlimited);

  Choose(skills_->m_hWnd, IDC_SK_KIND, 7);  // a weapon
  for (WORD id : {IDC_SK_MAP_SKILL, IDC_SK_MAP_STOCK, IDC_SK_BATTLE_SKILL, IDC_SK_BATTLE_QUICK, IDC_SK_BATTLE_STOCK,
                  IDC_SK_RESOURCE, IDC_SK_SP, IDC_SK_USES})
    EXPECT_FALSE(IsWindowEnabled(SheetItem(id))) << id;
  EXPECT_EQ(skills_->m_Work[1].m_bBattleSkill, 0);
  EXPECT_TRUE(IsWindowEnabled(SheetItem(IDC_SK_EFFECT)));
  EXPECT_TRUE(IsWindowEnabled(SheetItem(IDC_SK_EFFECT_PREVIEW)));
}

// The effect preview plays the animation chosen in the combo over the effect graphic's row as
// tinted into the strip: the page's idle slot and the database sheet's tick each advance it.
TEST_F(SkillSheetTest, EffectPreviewPlaysTheChosenAnimationOnIdlePasses) {
  SetFrames(ProjectDatabase().m_EffectAnims[1], {{1, 1}, {2, 1}});
  SelectSkill(0);
  Choose(skills_->m_hWnd, IDC_SK_EFFECT_ANIM, 0);  // animation 1
  Type(skills_->m_hWnd, IDC_SK_EFFECT, "4");
  const CTRL_PICTURE_CLASS& preview = EffectPreview();
  ASSERT_EQ(preview.GetBackWidth(), 64);
  ASSERT_NE(StripCell(1), StripCell(2));
  ASSERT_NE(StripCell(1), StripCell(12));  // past the sheet's eight cells the strip is empty
  EXPECT_EQ(ShownCell(preview), 1);         // reloaded by the command, not advanced
  EXPECT_TRUE(sheet_->WantsFrames());

  std::vector<int> shown;
  for (int pass = 0; pass < 3; ++pass) {
    skills_->OnIdle();
    shown.push_back(ShownCell(preview));
    sheet_->OnIdleTick(1);
    shown.push_back(ShownCell(preview));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 2, 1, 2}));

  // Another graphic or a hue shift retints the strip, and the preview shows the new tint.
  std::vector<std::uint32_t> fire = Shown(preview);
  Type(skills_->m_hWnd, IDC_SK_EFFECT, "5");
  std::vector<std::uint32_t> ice = Shown(preview);
  EXPECT_NE(ice, fire);
  EXPECT_EQ(ShownCell(preview), 1);
  MoveSlider(IDC_SK_HUE, 180);
  EXPECT_EQ(skills_->m_Work[1].m_nHue, 180);
  EXPECT_NE(Shown(preview), ice);
  EXPECT_EQ(ShownCell(preview), 1);
  MoveSlider(IDC_SK_HUE, 0);
  EXPECT_EQ(Shown(preview), ice);

  PressSkillSheet(IDCANCEL);
  EXPECT_FALSE(sheet_->WantsFrames());
}

// The combo's choice is clamped into the effect-animation list, and a cell past the strip draws
// nothing: the preview never reads outside the list or the image.
TEST_F(SkillSheetTest, EffectPreviewNeverReadsPastTheAnimationListOrTheStrip) {
  SelectSkill(0);
  Type(skills_->m_hWnd, IDC_SK_EFFECT, "4");
  const CTRL_PICTURE_CLASS& preview = EffectPreview();
  VECTOR_CLASS<cEffectAnimPat>& animations = ProjectDatabase().m_EffectAnims;
  ASSERT_EQ(SendMessageA(SheetItem(IDC_SK_EFFECT_ANIM), CB_GETCOUNT, 0, 0), 2);
  animations.resize(2);  // the combo still offers animation 2, one past the last
  SetFrames(animations[1], {{3, 0}});
  Choose(skills_->m_hWnd, IDC_SK_EFFECT_ANIM, 1);
  EXPECT_EQ(skills_->m_Work[1].m_nEffectAnim, 2);
  EXPECT_EQ(ShownCell(preview), 3);  // the last animation plays

  SetFrames(animations[1], {{640, 0}});
  Choose(skills_->m_hWnd, IDC_SK_EFFECT_ANIM, 0);
  skills_->OnIdle();
  EXPECT_EQ(PreviewSequencer().GetCell(), 640);
  EXPECT_EQ(LitPixels(preview, 64), 0);

  animations.clear();
  Choose(skills_->m_hWnd, IDC_SK_EFFECT_ANIM, 1);
  skills_->OnIdle();
  EXPECT_EQ(PreviewSequencer().GetCell(), 0);
  EXPECT_EQ(ShownCell(preview), 0);
}

TEST_F(SkillSheetTest, ClearGivesTheSelectedSkillTheDefaultsOfANewSkill) {
  SelectSkill(0);
  Type(skills_->m_hWnd, IDC_SK_NAME, "火炎");
  Click(*skills_, IDC_DB_CLEAR);
  cSkill fresh;
  fresh.ResetToDefault();
  cSkill cleared = skills_->m_Work[1];
  cleared.m_nIndex = fresh.m_nIndex;
  EXPECT_EQ(Bytes(cleared), Bytes(fresh));
  EXPECT_EQ(cleared.m_strName, "");
  EXPECT_EQ(cleared.m_nScale, 200);
}

TEST_F(SkillSheetTest, ExportWritesTheGroupsFileOnceAndNeverOverwritesIt) {
  Click(*skills_, IDC_SK_CSV_SAVE);
  std::string first = ReadFile(CsvPath());
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("データタイプ"), std::string::npos);
  EXPECT_EQ(boxes_->texts.back(), "保存完了！");
  EXPECT_EQ(opened_.size(), 1u);

  Type(skills_->m_hWnd, IDC_SK_NAME, "火炎");
  Click(*skills_, IDC_SK_CSV_SAVE);
  bool refused = false;
  for (const std::string& text : boxes_->texts) refused |= text.find("既に存在します") != std::string::npos;
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadFile(CsvPath()), first);
  EXPECT_EQ(GroupRow().m_Skills[skills_->m_List.GetDataPos()].m_strName, "火炎");  // committed first
}

TEST_F(SkillSheetTest, ImportUpdatesTheWorkingCopyAndCancelReturnsToTheCommittedState) {
  Click(*skills_, IDC_SK_CSV_SAVE);
  CsvRows rows;
  CsvTextError error;
  ASSERT_EQ(ReadCsvFile(CsvPath(), rows, error), CsvReadResult::Ok);
  int nameColumn = -1, header = -1;
  for (int r = 0; r < static_cast<int>(rows.size()) && header < 0; ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      if (rows[r][c] == "No.") header = r;
  ASSERT_GE(header, 0);
  for (int c = 0; c < static_cast<int>(rows[header].size()); ++c)
    if (rows[header][c] == "スキル名_d") nameColumn = c;
  ASSERT_GE(nameColumn, 0);
  rows[header + 1][nameColumn] = "氷結";
  ASSERT_TRUE(WriteCsvFile(CsvPath(), rows));
  std::string committed = WorkBytes();

  Click(*skills_, IDC_SK_CSV_LOAD);
  EXPECT_EQ(skills_->m_Work[1].m_strName, "氷結");
  EXPECT_EQ(WorkBytes(), committed);  // the group page keeps the committed skills
  PressSkillSheet(IDCANCEL);
  EXPECT_EQ(WorkBytes(), committed);
  EXPECT_NE(page_->m_Edit.m_Skills[1].m_strName, "氷結");
}

// After an import the list and the form agree: the skill selected before stays selected and
// the form shows its imported values, so OK keeps them.
TEST_F(SkillSheetTest, AfterAnImportTheFormShowsTheSelectedSkillsNewValues) {
  ASSERT_GE(skills_->m_Work.count(), 3);
  SelectSkill(1);  // the second skill
  Click(*skills_, IDC_SK_CSV_SAVE);
  CsvRows rows;
  CsvTextError error;
  ASSERT_EQ(ReadCsvFile(CsvPath(), rows, error), CsvReadResult::Ok);
  int header = -1, name = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (!rows[r].empty() && rows[r][0] == "No.") header = r;
  ASSERT_GE(header, 0);
  for (int c = 0; c < static_cast<int>(rows[header].size()); ++c)
    if (rows[header][c] == "スキル名_d") name = c;
  ASSERT_GE(name, 0);
  rows[header + 2][name] = "新しい名";
  ASSERT_TRUE(WriteCsvFile(CsvPath(), rows));

  Click(*skills_, IDC_SK_CSV_LOAD);
  EXPECT_EQ(skills_->m_Work[2].m_strName, "新しい名");
  EXPECT_EQ(skills_->m_List.GetCurSel(), 1);
  EXPECT_EQ(skills_->m_Edit.m_strName, "新しい名");
  char text[64] = {};
  GetWindowTextA(SheetItem(IDC_SK_NAME), text, sizeof text);
  EXPECT_EQ(std::string(text), "新しい名");
  PressSkillSheet(IDOK);
  EXPECT_EQ(page_->m_Edit.m_Skills[2].m_strName, "新しい名");
}

// A designer's round trip: export, change two cells in a spreadsheet that saves every cell
// quoted, LF line ends and UTF-8 with a byte-order mark, import, OK, save: Skill.dat differs from
// the file saved before only in those two fields.
TEST_F(SkillSheetTest, RoundTripThroughASpreadsheetChangesOnlyTheEditedFields) {
  PressSkillSheet(IDOK);
  PressSheetButton(kSheetApplyId);
  std::string before = ReadFile(folder_->path() + "/data/database/Skill.dat");
  VECTOR_CLASS<cSkillList> expected = SkillLists();
  ASSERT_GE(expected[0].m_Skills.count(), 3);

  Click(*page_, IDC_SKL_OPEN_SKILLS);
  skills_ = page_->m_pSkillSheet->m_pPage;
  Click(*skills_, IDC_SK_CSV_SAVE);
  CsvRows rows;
  CsvTextError error;
  ASSERT_EQ(ReadCsvFile(CsvPath(), rows, error), CsvReadResult::Ok);
  int header = -1, price = -1, name = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (!rows[r].empty() && rows[r][0] == "No.") header = r;
  ASSERT_GE(header, 0);
  for (int c = 0; c < static_cast<int>(rows[header].size()); ++c) {
    if (rows[header][c] == "値段_d") price = c;
    if (rows[header][c] == "スキル名_d") name = c;
  }
  ASSERT_GE(price, 0);
  ASSERT_GE(name, 0);
  rows[header + 2][price] = "1234";
  rows[header + 1][name] = "雷撃";
  std::string text = "\xEF\xBB\xBF";
  for (const CsvRow& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::string cell;
      for (char ch : Cp932ToUtf8(row[c])) cell += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      text += (c ? "," : "") + ("\"" + cell + "\"");
    }
    text += "\n";
  }
  std::ofstream(CsvPath(), std::ios::binary | std::ios::trunc) << text;

  Click(*skills_, IDC_SK_CSV_LOAD);
  PressSkillSheet(IDOK);
  PressSheetButton(kSheetApplyId);
  expected[0].m_Skills[2].m_nPrice = 1234;
  expected[0].m_Skills[1].m_strName = "雷撃";
  std::string expectedPath = folder_->path() + "/expected.dat";
  ASSERT_TRUE(SaveVectorFile(expected, expectedPath));
  std::string after = ReadFile(folder_->path() + "/data/database/Skill.dat");
  EXPECT_NE(after, before);
  EXPECT_TRUE(after == ReadFile(expectedPath));
}

// Screenshots for a look by eye (build/test_output/): the skill-group page, the slot dialog
// over a slot with two categories, and the skill sheet with its effect preview playing.
TEST_F(SkillSheetTest, ScreenshotsOfTheGroupPageTheSlotDialogAndTheSkillSheet) {
  std::filesystem::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
  auto save = [](HWND window, const char* name) {
    PumpMessages();
    return SaveWindowPicture(window, name);
  };
  SelectSkill(5);  // a fire spell: its effect plays in the preview
  for (int pass = 0; pass < 6; ++pass) skills_->OnIdle();
  HWND skillSheet = page_->m_pSkillSheet->m_hSheet;
  QImage shot = save(skillSheet, "skill_sheet.png");
  EXPECT_TRUE(ShowsTextIn(shot, skillSheet, GetDlgItem(skills_->m_hWnd, IDC_SK_LIST)));
  EXPECT_GT(ExpectEditTextsShown(shot, skillSheet), 0);
  PressSkillSheet(IDCANCEL);
  shot = save(sheet_->m_hSheet, "skill_group_page.png");
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(page_->m_hWnd, IDC_SKL_LIST)));

  page_->m_Edit.m_Slots.assign(1, cSlot());
  page_->m_Edit.m_Slots[0].m_bAnyCategory = 0;
  page_->m_Edit.m_Slots[0].m_Conds.resize(2);
  page_->m_Edit.m_Slots[0].m_Conds[1].m_nCategory = 1;
  page_->m_SlotList.FillList();
  page_->m_SlotList.SetCurSel(0, 0);
  Later([this, save] {
    ASSERT_NE(page_->m_pSlot, nullptr);
    PumpMessages();
    QImage slot = save(page_->m_pSlot->m_hWnd, "skill_slot_dialog.png");
    EXPECT_TRUE(ShowsTextIn(slot, page_->m_pSlot->m_hWnd, GetDlgItem(page_->m_pSlot->m_hWnd, IDC_DLG_CANCEL)));
    ClickIn(page_->m_pSlot->m_hWnd, IDC_DLG_CANCEL);
  });
  Click(*page_, IDC_SKL_SLOT_EDIT);
}
