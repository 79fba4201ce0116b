// The skill-group page on the generated sample: its enable rules, the sixteen-group limit, the
// category and slot dialogs (OK stores, Cancel leaves every byte), the slot texts that follow
// the categories, a cleared group, and the save-all's Skill.dat.

#include "editor/database/DLG_CATEG.h"
#include "editor/database/DLG_SLOT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "resources/skill_dialogs.h"
#include "shared/project/project_paths.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/skill_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <fstream>
#include <sstream>

namespace {

// LB_GETTEXT is given no buffer size, so a row's text plus its terminator must fit in 256 bytes.
// The buffer starts zeroed, so if the list box writes nothing the result is an empty string.
std::string ListText(HWND list, int row) {
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// Binary mode keeps line-end bytes untranslated, so two files can be compared byte for byte. A
// file that cannot be opened gives an empty string, so a caller has to check for that before it
// trusts a comparison.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST_F(SkillGroupPageTest, SlotTypeEnablesTheSlotListAndKeepsItsSlots) {
  // Counted before any type is chosen, because switching to a type that disables the slot controls
  // must not drop the slots themselves.
  int slots = page_->m_Edit.m_Slots.count();
  const WORD controls[] = {IDC_SKL_SLOT_LIST, IDC_SKL_SLOT_NEW, IDC_SKL_SLOT_EDIT, IDC_SKL_SLOT_CLEAR,
                           IDC_SKL_SLOT_COUNT};
  // The last case goes back to type 0, so the controls must also come back on after types 1 and 2
  // turned them off.
  const struct {
    int type;
    bool enabled;
  } cases[] = {{0, true}, {1, false}, {2, false}, {0, true}};
  for (const auto& c : cases) {
    Choose(page_->m_hWnd, IDC_SKL_SLOT_TYPE, c.type);
    for (WORD id : controls) EXPECT_EQ(IsWindowEnabled(Item(id)) != 0, c.enabled) << "type " << c.type << " id " << id;
    EXPECT_EQ(page_->m_Edit.m_nSlotType, c.type);
    // The choice must reach the group in m_Work as well as the edit copy, and the test makes no
    // StoreEdit call of its own to get it there.
    EXPECT_EQ(page_->m_Work[page_->m_List.GetDataPos()].m_nSlotType, c.type);
    EXPECT_EQ(page_->m_Edit.m_Slots.count(), slots);
  }
}

TEST_F(SkillGroupPageTest, EachCheckEnablesItsEditsAndAHiddenCommandKeepsItsText) {
  const struct {
    WORD check;
    std::vector<WORD> edits;
  } cases[] = {{IDC_SKL_RESERVE, {IDC_SKL_RESERVE_NUM}},
               {IDC_SKL_SENSE_STATUS, {IDC_SKL_STATUS_LABEL}},
               {kSkillMenuChecks[0], {kSkillMenuEdits[0]}},
               {kSkillMenuChecks[6], {kSkillMenuEdits[6]}},
               {IDC_SKL_CONFIRM_LEARN, {kSkillLearnEdits[0], kSkillLearnEdits[1]}},
               {IDC_SKL_CONFIRM_FORGET, {kSkillForgetEdits[0], kSkillForgetEdits[1]}}};
  for (const auto& c : cases) {
    // Two clicks take each check through both states whichever one the sample loads with, and
    // leave it as it started.
    for (int round = 0; round < 2; ++round) {
      SendMessageA(Item(c.check), BM_CLICK, 0, 0);
      PumpMessages();
      // The expected state is read back from the check itself, so the loop does not depend on the
      // sample's initial values.
      bool on = SendMessageA(Item(c.check), BM_GETCHECK, 0, 0) == BST_CHECKED;
      for (WORD edit : c.edits) EXPECT_EQ(IsWindowEnabled(Item(edit)) != 0, on) << "check " << c.check;
    }
  }
  // One more click flips command 0. Its text must survive that, and m_bShow must equal the button
  // state, where 0 is BST_UNCHECKED and 1 is BST_CHECKED.
  std::string text = page_->m_Edit.m_MenuCmds[0].m_strText;
  SendMessageA(Item(kSkillMenuChecks[0]), BM_CLICK, 0, 0);
  PumpMessages();
  int shown = page_->m_Edit.m_MenuCmds[0].m_bShow;
  EXPECT_EQ(page_->m_Edit.m_MenuCmds[0].m_strText, text);
  EXPECT_EQ(SendMessageA(Item(kSkillMenuChecks[0]), BM_GETCHECK, 0, 0), shown);
}

TEST_F(SkillGroupPageTest, SixteenGroupsAtMost) {
  // The answer has to be queued before the click that asks for it. Sixteen is the largest count
  // accepted.
  AnswerNextInput(16);
  Click(*page_, IDC_DB_COUNT);
  ASSERT_EQ(page_->m_Work.count(), 16);
  EXPECT_EQ(page_->m_Work[15].m_MenuCmds.count(), 7);  // new groups are constructor-built
  // The beep counter runs on from earlier calls, so only its increase by one is checked.
  int beeps = MessageBeepCount();
  Click(*page_, IDC_DB_NEW);
  EXPECT_EQ(page_->m_Work.count(), 16);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  // Seventeen is one past the limit, and the count must stay at 16.
  AnswerNextInput(17);
  Click(*page_, IDC_DB_COUNT);
  EXPECT_EQ(page_->m_Work.count(), 16);
}

TEST_F(SkillGroupPageTest, CategoryDialogStoresOnOkOnly) {
  // Both rounds edit category 0 and the checks read m_Categories[0], so the group needs at least
  // one category.
  ASSERT_GE(page_->m_Edit.m_Categories.count(), 1);
  std::string before = WorkBytes();
  // The steps are queued first and run while the click below holds the dialog open. m_pCateg is
  // set only for that time: it is non-null inside the steps and null again once the click returns.
  Later([this] {
    ASSERT_NE(page_->m_pCateg, nullptr);
    HWND dialog = page_->m_pCateg->m_hWnd;
    Type(dialog, IDC_CATEG_NAME, "炎");
    Choose(dialog, IDC_CATEG_SYMBOL, 3);
    Type(dialog, IDC_CATEG_RATE, "2.5");
    ClickIn(dialog, IDC_DLG_CANCEL);
  });
  Click(*page_, IDC_SKL_CATEG_EDIT);
  EXPECT_EQ(page_->m_pCateg, nullptr);
  EXPECT_EQ(WorkBytes(), before);

  // The same three changes as in the first round, so the closing button is the only difference
  // between the two results.
  Later([this] {
    HWND dialog = page_->m_pCateg->m_hWnd;
    Type(dialog, IDC_CATEG_NAME, "炎");
    Choose(dialog, IDC_CATEG_SYMBOL, 3);
    Type(dialog, IDC_CATEG_RATE, "2.5");
    ClickIn(dialog, IDC_DLG_OK);
  });
  Click(*page_, IDC_SKL_CATEG_EDIT);
  const cCateg& stored = page_->m_Work[page_->m_List.GetDataPos()].m_Categories[0];
  EXPECT_EQ(stored.m_strName, "炎");
  EXPECT_EQ(stored.m_nSymbol, 3);
  EXPECT_DOUBLE_EQ(stored.m_dRate, 2.5);
  // The row text starts with the position counted from one, so category 0 shows as "1 炎".
  EXPECT_EQ(ListText(Item(IDC_SKL_CATEG_LIST), 0), "1 炎");
}

TEST_F(SkillGroupPageTest, SlotDialogInsertsWhereTheRowIsAndStoresOnOkOnly) {
  // Two categories and one slot open to chosen categories only.
  page_->m_Edit.m_Categories.resize(2);
  page_->m_Edit.m_Categories[0].m_strName = "剣";
  page_->m_Edit.m_Categories[1].m_strName = "弓";
  page_->m_Edit.m_Slots.assign(1, cSlot());
  page_->m_Edit.m_Slots[0].m_bAnyCategory = 0;
  // The vectors were changed directly, so the edit copy is stored and the list refilled by hand.
  // This must come before WorkBytes, or the snapshot would lack the setup and the Cancel
  // comparison would fail for the wrong reason.
  page_->m_List.StoreEdit();
  page_->m_SlotList.FillList();
  page_->m_SlotList.SetCurSel(0, 0);
  std::string before = WorkBytes();

  // Queues the steps and the closing click, then opens the dialog on the current slot. The dialog
  // has closed by the time this returns, so results can be checked right after a call.
  auto run = [this](std::function<void(DLG_SLOT&)> steps, WORD close) {
    Later([this, steps, close] {
      ASSERT_NE(page_->m_pSlot, nullptr);
      steps(*page_->m_pSlot);
      ClickIn(page_->m_pSlot->m_hWnd, close);
    });
    Click(*page_, IDC_SKL_SLOT_EDIT);
  };
  // The insertion changes only the dialog's own copy of the slot, so after Cancel the groups must
  // match the snapshot.
  run(
      [](DLG_SLOT& slot) {
        Choose(slot.m_hWnd, IDC_SLOT_CHOICE, 1);
        ClickIn(slot.m_hWnd, IDC_SLOT_INSERT);
      },
      IDC_DLG_CANCEL);
  EXPECT_EQ(WorkBytes(), before);

  std::vector<int> seen;
  run(
      [&seen](DLG_SLOT& slot) {
        HWND list = GetDlgItem(slot.m_hWnd, IDC_SLOT_CONDS);
        Choose(slot.m_hWnd, IDC_SLOT_CHOICE, 1);
        ClickIn(slot.m_hWnd, IDC_SLOT_INSERT);  // empty list: appended
        slot.m_List.SetCurSel(1, 0);            // the end row: appended
        Choose(slot.m_hWnd, IDC_SLOT_CHOICE, 0);
        ClickIn(slot.m_hWnd, IDC_SLOT_INSERT);
        slot.m_List.SetCurSel(0, 0);  // the first row: inserted before it
        // Choice 0 is still selected from the step before, so this inserts another category-0
        // entry.
        ClickIn(slot.m_hWnd, IDC_SLOT_INSERT);
        for (const cAcqCond& cond : slot.m_Work.m_Conds) seen.push_back(cond.m_nCategory);
        // Control+I twice: two category-0 entries appended, the last one current.
        SetFocus(list);
        slot.m_List.OnKeyDown('I', 0, 1);
        slot.m_List.OnKeyDown('I', 0, 1);
        // Three entries plus two appended make five, so the current position is 4 and its row is
        // numbered 5.
        EXPECT_EQ(slot.m_Work.m_Conds.count(), 5);
        EXPECT_EQ(slot.m_List.GetDataPos(), 4);
        EXPECT_EQ(ListText(list, 4), "5 剣");
      },
      IDC_DLG_OK);
  // The entries grow from {1} to {1, 0} by the append at the end row, then to {0, 1, 0} by the
  // insertion before the first row.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
  const cSlot& stored = page_->m_Work[page_->m_List.GetDataPos()].m_Slots[0];
  ASSERT_EQ(stored.m_Conds.count(), 5);
  EXPECT_EQ(stored.m_Conds[1].m_nCategory, 1);
  // The five stored entries are 0, 1, 0, 0, 0. Each name is followed by a space, so the text ends
  // with one.
  EXPECT_EQ(ListText(Item(IDC_SKL_SLOT_LIST), 0), "1 剣 弓 剣 剣 剣 ");
}

TEST_F(SkillGroupPageTest, SlotDialogDisablesTheConditionsForEveryCategoryAndKeepsThem) {
  page_->m_Edit.m_Slots.assign(1, cSlot());
  page_->m_Edit.m_Slots[0].m_bAnyCategory = 0;
  // Two entries that must still be there after the dialog disables their controls and OK stores
  // the slot.
  page_->m_Edit.m_Slots[0].m_Conds.resize(2);
  page_->m_List.StoreEdit();
  page_->m_SlotList.FillList();
  page_->m_SlotList.SetCurSel(0, 0);
  Later([this] {
    HWND dialog = page_->m_pSlot->m_hWnd;
    for (WORD id : {IDC_SLOT_CONDS, IDC_SLOT_CHOICE, IDC_SLOT_INSERT, IDC_SLOT_DELETE})
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    // The symbol choice works opposite to the check that shows all symbols: it is disabled while
    // that check is on and enabled once the click below turns it off.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SLOT_SYMBOL)));  // all symbols shown
    SendMessageA(GetDlgItem(dialog, IDC_SLOT_ALL), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(dialog, IDC_SLOT_SHOW_ALL), BM_CLICK, 0, 0);
    PumpMessages();
    for (WORD id : {IDC_SLOT_CONDS, IDC_SLOT_CHOICE, IDC_SLOT_INSERT, IDC_SLOT_DELETE})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SLOT_SYMBOL)));
    ClickIn(dialog, IDC_DLG_OK);
  });
  Click(*page_, IDC_SKL_SLOT_EDIT);
  const cSlot& stored = page_->m_Work[page_->m_List.GetDataPos()].m_Slots[0];
  EXPECT_EQ(stored.m_bAnyCategory, 1);
  EXPECT_EQ(stored.m_bShowAllSymbols, 0);
  EXPECT_EQ(stored.m_Conds.count(), 2);
  // With every category allowed, the row shows only this word, although two conditions are still
  // stored.
  EXPECT_EQ(ListText(Item(IDC_SKL_SLOT_LIST), 0), "1 無制限");
}

TEST_F(SkillGroupPageTest, CuttingACategoryTurnsTheSlotEntriesThatNamedItIntoCategoryZero) {
  page_->m_Edit.m_Categories.resize(3);
  const char* names[] = {"剣", "弓", "槍"};
  for (int i = 0; i < 3; ++i) page_->m_Edit.m_Categories[i].m_strName = names[i];
  page_->m_Edit.m_Slots.assign(1, cSlot());
  page_->m_Edit.m_Slots[0].m_bAnyCategory = 0;
  page_->m_Edit.m_Slots[0].m_Conds.resize(2);
  // The first entry keeps its default category 0 and the second names 2, which gives "剣 槍 " before
  // the cut.
  page_->m_Edit.m_Slots[0].m_Conds[1].m_nCategory = 2;
  page_->m_List.StoreEdit();
  page_->m_CategList.FillList();
  page_->m_SlotList.FillList();
  ASSERT_EQ(ListText(Item(IDC_SKL_SLOT_LIST), 0), "1 剣 槍 ");

  // Row 2 is "槍", the last category, so the cut leaves the indexes of the other two unchanged.
  page_->m_CategList.SelectSingle(2, 0);
  SetFocus(Item(IDC_SKL_CATEG_LIST));
  SendMessageA(page_->m_hWnd, WM_COMMAND, ID_CATEG_KEY_CUT, 0);  // Control+X under table 133
  PumpMessages();
  EXPECT_EQ(page_->m_Edit.m_Categories.count(), 2);
  // The entry that named category 2 now names 0, so "剣" appears twice. The entry is redirected,
  // not removed.
  EXPECT_EQ(ListText(Item(IDC_SKL_SLOT_LIST), 0), "1 剣 剣 ");
  const cSlot& stored = page_->m_Work[page_->m_List.GetDataPos()].m_Slots[0];
  EXPECT_EQ(stored.m_Conds[1].m_nCategory, 0);
}

TEST_F(SkillGroupPageTest, AClearedGroupShowsEmptyListsAndStoresNothingOutsideItsVectors) {
  // Two groups are needed so that the selection can leave the cleared one and return to it.
  AnswerNextInput(2);
  Click(*page_, IDC_DB_COUNT);
  ASSERT_EQ(page_->m_Work.count(), 2);
  page_->m_List.SelectSingle(1, 1);
  Click(*page_, IDC_DB_CLEAR);
  const cSkillList& cleared = page_->m_Work[1];
  EXPECT_EQ(cleared.m_Categories.count(), 0);
  // A cleared group is not the same as a new one: the constructor gives a group seven menu
  // commands, while clearing leaves this vector empty. Code that indexes the commands has to allow
  // for that.
  EXPECT_EQ(cleared.m_MenuCmds.count(), 0);
  EXPECT_EQ(cleared.m_UseTable.count(), 0);
  EXPECT_EQ(cleared.m_Skills.count(), 0);

  // Away and back: the cleared group loads with nothing in its lists and commands.
  for (int row : {0, 1}) {
    page_->m_List.SelectSingle(row, 0);
    // Selecting a list box row from code sends no LBN_SELCHANGE, so the notification is sent by
    // hand to make the page load the group.
    SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SKL_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(IDC_SKL_LIST)));
    PumpMessages();
  }
  EXPECT_EQ(SendMessageA(Item(IDC_SKL_CATEG_LIST), LB_GETCOUNT, 0, 0), 1);  // the end row only
  EXPECT_EQ(SendMessageA(Item(kSkillMenuChecks[0]), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A scene, a command text and "編集" on the end row of the cleared group store nothing.
  Click(*page_, IDC_SKL_CATEG_EDIT);
  EXPECT_EQ(page_->m_pCateg, nullptr);
  // With empty vectors even index 0 is out of range, so the scene check and the command text must
  // be dropped without growing either vector.
  SendMessageA(Item(kSkillSceneChecks[0]), BM_CLICK, 0, 0);
  PumpMessages();
  Type(page_->m_hWnd, kSkillMenuEdits[0], "覚");
  const cSkillList& stored = page_->m_Work[1];
  EXPECT_EQ(stored.m_UseTable.count(), 0);
  EXPECT_EQ(stored.m_MenuCmds.count(), 0);
  EXPECT_EQ(stored.m_Categories.count(), 0);
}

TEST_F(SkillGroupPageTest, ApplyWritesEveryGroupWithItsPositionAndValidCategories) {
  // Expected file: the loaded groups with the same changes made by hand.
  VECTOR_CLASS<cSkillList> expected = SkillLists();
  // Stands for the group that the New button adds below, so that group must equal a default-built
  // one for the files to match.
  expected.push_back(cSkillList());
  expected[0].m_strName = "剣技";
  expected[0].m_Skills[1].m_nCategory = 40;  // a category the group does not have
  for (int i = 0; i < expected.count(); ++i) {
    // The saved index is the group's position, and FixCategoryRefs turns the skill's category 40
    // into 0. Apply has to do both for the bytes to agree.
    expected[i].m_nIndex = i;
    expected[i].FixCategoryRefs();
  }
  EXPECT_EQ(expected[0].m_Skills[1].m_nCategory, 0);

  // The same changes as above, made through the page. The invalid category is stored as it is, so
  // its correction is left to the save.
  page_->m_Edit.m_Skills[1].m_nCategory = 40;
  page_->m_List.StoreEdit();
  Type(page_->m_hWnd, IDC_SKL_NAME, "剣技");
  Click(*page_, IDC_DB_NEW);
  PressSheetButton(kSheetApplyId);

  // Written outside data/database, so it does not replace the Skill.dat that Apply has just
  // produced.
  std::string expectedPath = folder_->path() + "/expected.dat";
  ASSERT_TRUE(SaveVectorFile(expected, expectedPath));
  std::string written = FileBytes(folder_->path() + "/data/database/Skill.dat");
  // Two unreadable files would both give empty strings and compare equal, so an empty result stops
  // the test here.
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(written == FileBytes(expectedPath));
  // Loading the groups again shows that the saved file can be read back, with the added group at
  // index 1.
  EXPECT_EQ(SkillLists().count(), expected.count());
  EXPECT_EQ(SkillLists()[1].m_nIndex, 1);
}
