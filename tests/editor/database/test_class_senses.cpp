// The class page's sense and own-slot dialogs on the generated sample: one sense value edited,
// the own-slot count and use flag, a condition naming a category the group lacks, and Cancel
// leaving the class's working copy byte for byte.

#include "editor/database/DLG_DBCLASS.h"
#include "editor/database/DLG_ORGSLOT.h"
#include "editor/database/DLG_SENSE.h"
#include "editor/database/DLG_SLOT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/database_dialogs.h"
#include "resources/skill_dialogs.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/skill_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

namespace {

// Two pages are in play: class_ is the class page on tab 0, while page_, from the base fixture, is
// the skill-group page. Tests change class_->m_Edit and look for the result in the working copy
// m_Work.
class ClassSenseTest : public SkillGroupPageTest {
 protected:
  void SetUp() override {
    SkillGroupPageTest::SetUp();
    ChooseTab(0);
    class_ = static_cast<DLG_DBCLASS*>(&Page(0));
    // The tests index sense list 0 and its entry 1 directly, so a sample with fewer would stop
    // here.
    ASSERT_GE(class_->m_Edit.m_Sense.count(), 1);
    ASSERT_GE(class_->m_Edit.m_Sense[0].count(), 3);
  }
  // Joins the bytes of every record in the working copy, so that a change to any class shows up,
  // not only one to the selected class.
  std::string ClassBytes() const {
    std::string bytes;
    for (const cClass& record : class_->m_Work) {
      cClass copy = record;
      bytes += Bytes(copy);
    }
    return bytes;
  }
  std::string Row(HWND list, int row) const {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Runs the own-slot dialog of group 0 with `steps`, closed with `close`.
  void RunOwnSlots(std::function<void(DLG_ORGSLOT&)> steps, WORD close) {
    // Row 0 of the slot list is group 0, the group the dialog will edit.
    class_->m_SlotList.SelectSingle(0, 0);
    // The steps are queued before the click that opens the dialog, since Click comes back only
    // after it closes. m_pOrgSlot is set just for that time, so it is tested inside the queued
    // step and expected to be null again afterwards.
    Later([this, steps, close] {
      ASSERT_NE(class_->m_pOrgSlot, nullptr);
      steps(*class_->m_pOrgSlot);
      ClickIn(class_->m_pOrgSlot->m_hWnd, close);
    });
    Click(*class_, IDC_CLASS_SLOT_EDIT);
    EXPECT_EQ(class_->m_pOrgSlot, nullptr);
  }
  // Gives group 0 `count` own slots, the first limited to one category. The count must be at least
  // 1, because slot 0 is written without a check.
  void SetOwnSlots(int count, int firstCondition) {
    cOrgSlotList& slots = class_->m_Edit.m_SlotLists[0];
    slots.m_bUseOwn = 1;
    slots.m_Slots.assign(static_cast<std::size_t>(count), cSlot());
    slots.m_Slots[0].m_bAnyCategory = 0;
    slots.m_Slots[0].m_Conds.resize(1);
    slots.m_Slots[0].m_Conds[0].m_nCategory = firstCondition;
    // Copies m_Edit into the working copy; without it ClassBytes and Stored would still show the
    // record as it was before.
    class_->m_List.StoreEdit();
  }
  const cClass& Stored() const { return class_->m_Work[class_->m_List.GetDataPos()]; }

  DLG_DBCLASS* class_ = nullptr;
};

}  // namespace

TEST_F(ClassSenseTest, EditingRowTwoChangesOnlyThatValueAndCancelNothing) {
  VECTOR_CLASS<int> before = class_->m_Edit.m_Sense[0];
  std::string bytes = ClassBytes();
  class_->m_SenseList.SelectSingle(0, 0);
  // Cancel has to run first: its check compares with the bytes taken before any edit, and the OK
  // run then starts from the same values.
  auto run = [this](WORD close) {
    Later([this, close] {
      ASSERT_NE(class_->m_pSense, nullptr);
      DLG_SENSE& sense = *class_->m_pSense;
      HWND list = GetDlgItem(sense.m_hWnd, IDC_SENSE_LIST);
      EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), sense.m_Work.count() + 1);  // and the end row
      sense.m_List.SelectSingle(1, 0);
      // The answer is prepared before the click, because the click itself opens the input dialog
      // and waits for it.
      AnswerNextInput(99);
      ClickIn(sense.m_hWnd, IDC_SENSE_EDIT);
      // Rows are numbered from 1, so entry 1 reads "2", its category name and the value. The
      // dialog shows the 99 even in the run that is cancelled.
      EXPECT_EQ(Row(list, 1), "2 " + SkillLists()[0].m_Categories[1].m_strName + " 99");
      ClickIn(sense.m_hWnd, close);
    });
    Click(*class_, IDC_CLASS_SENSE_EDIT);
  };
  run(IDC_DLG_CANCEL);
  EXPECT_EQ(ClassBytes(), bytes);
  run(IDC_DLG_OK);
  // The whole list is compared, which also proves that the other entries kept their values.
  VECTOR_CLASS<int> expected = before;
  expected[1] = 99;
  EXPECT_TRUE(class_->m_Edit.m_Sense[0] == expected);
  EXPECT_TRUE(Stored().m_Sense[0] == expected);
}

TEST_F(ClassSenseTest, OwnSlotCountKeepsTheFirstOrAppendsUnrestrictedSlots) {
  SetOwnSlots(5, 0);
  RunOwnSlots(
      [](DLG_ORGSLOT& dialog) {
        AnswerNextInput(1);
        ClickIn(dialog.m_hWnd, IDC_ORGSLOT_COUNT);
      },
      IDC_DLG_OK);
  ASSERT_EQ(Stored().m_SlotLists[0].m_Slots.count(), 1);
  // SetOwnSlots restricted slot 0, so a 0 here shows that the first of the five slots survived.
  EXPECT_EQ(Stored().m_SlotLists[0].m_Slots[0].m_bAnyCategory, 0);

  RunOwnSlots(
      [this](DLG_ORGSLOT& dialog) {
        AnswerNextInput(4);
        ClickIn(dialog.m_hWnd, IDC_ORGSLOT_COUNT);
        HWND list = GetDlgItem(dialog.m_hWnd, IDC_ORGSLOT_LIST);
        // Going from 1 slot to 4 appends rows 1 to 3, which read "2 無制限" to "4 無制限"; row 0 is the
        // slot that was kept.
        for (int row = 1; row < 4; ++row) EXPECT_EQ(Row(list, row), std::to_string(row + 1) + " 無制限");
      },
      IDC_DLG_OK);
  EXPECT_EQ(Stored().m_SlotLists[0].m_Slots.count(), 4);
}

TEST_F(ClassSenseTest, AConditionOutsideTheGroupIsShownAndStoredAsCategoryZero) {
  int categories = SkillLists()[0].m_Categories.count();
  // Valid categories run from 0 to categories - 1. With 4 categories the condition would name 5.
  SetOwnSlots(1, categories + 1);
  std::string bytes = ClassBytes();
  std::string shown;
  auto look = [this, &shown](DLG_ORGSLOT& dialog) { shown = Row(GetDlgItem(dialog.m_hWnd, IDC_ORGSLOT_LIST), 0); };
  RunOwnSlots(look, IDC_DLG_CANCEL);
  EXPECT_EQ(shown, "1 " + SkillLists()[0].m_Categories[0].m_strName + " ");
  // Showing category 0 is not enough to change the record: Cancel leaves the odd number in place,
  // and only OK, with nothing edited, stores the 0.
  EXPECT_EQ(ClassBytes(), bytes);
  RunOwnSlots(look, IDC_DLG_OK);
  EXPECT_EQ(Stored().m_SlotLists[0].m_Slots[0].m_Conds[0].m_nCategory, 0);
}

TEST_F(ClassSenseTest, ClearingUseOwnSlotsDisablesTheListAndKeepsTheSlots) {
  SetOwnSlots(2, 0);
  RunOwnSlots(
      [](DLG_ORGSLOT& dialog) {
        for (WORD id : {IDC_ORGSLOT_LIST, IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT})
          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, id))) << id;
        SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_ORGSLOT_USE), BM_CLICK, 0, 0);
        PumpMessages();
        for (WORD id : {IDC_ORGSLOT_LIST, IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT})
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, id))) << id;
      },
      IDC_DLG_OK);
  EXPECT_EQ(Stored().m_SlotLists[0].m_bUseOwn, 0);
  // Only the flag is cleared; both slots stay in the record although they are not in use.
  EXPECT_EQ(Stored().m_SlotLists[0].m_Slots.count(), 2);
}

TEST_F(ClassSenseTest, TheSlotDialogOfAnOwnSlotListsTheDatabaseGroupsCategories) {
  SetOwnSlots(1, 0);
  // With one category here, a dialog that read this page's edit would offer 1 choice instead of
  // the count in SkillLists().
  page_->m_Edit.m_Categories.resize(1);  // the skill-group page's own edit differs
  // Stays -1 if the slot dialog never opens, so the last check fails instead of passing by chance.
  int choices = -1;
  RunOwnSlots(
      [&choices](DLG_ORGSLOT& dialog) {
        dialog.m_List.SelectSingle(0, 0);
        // A dialog within a dialog: this step is queued first, then the click on Edit opens the
        // slot dialog and waits until the step has read the combo and cancelled it. Only then does
        // RunOwnSlots close the outer dialog.
        Later([&choices, &dialog] {
          ASSERT_NE(dialog.m_pSlot, nullptr);
          choices = static_cast<int>(SendMessageA(GetDlgItem(dialog.m_pSlot->m_hWnd, IDC_SLOT_CHOICE), CB_GETCOUNT, 0, 0));
          ClickIn(dialog.m_pSlot->m_hWnd, IDC_DLG_CANCEL);
        });
        ClickIn(dialog.m_hWnd, IDC_ORGSLOT_EDIT);
      },
      IDC_DLG_CANCEL);
  EXPECT_EQ(choices, SkillLists()[0].m_Categories.count());
}
