// The friend page over a small project: the list padded to its reserved record, the enable rules
// that follow the check boxes, the parameter preview that follows level and class, the
// learnable skills inserted, cancelled and edited through their dialog, the skill group switch
// of that dialog, Apply storing each friend's own number by its position, and the working
// friends sharing their slot sets with the project's until the page changes them.

#include "editor/database/DLG_DBFRIEND.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "shared/files/cSerial.h"
#include "shared/project/project_paths.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/chara_page_fixture.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

namespace {

class FriendPageTest : public CharaPageTest {
 protected:
  void OpenPage() {
    Open();
    ChooseTab(1);
    page_ = static_cast<DLG_DBFRIEND*>(&Page(1));
  }
  HWND Item(WORD id) const { return GetDlgItem(page_->m_hWnd, id); }
  HWND Learn() const { return Item(IDC_FRIEND_LEARN_LIST); }
  // Runs `inDialog` on the learnable-skill dialog that the next step opens.
  void InDialog(std::function<void(DLG_LEARNSKILL&)> inDialog) {
    Later([this, inDialog] {
      ASSERT_NE(page_->m_pEntryDlg, nullptr);
      inDialog(*page_->m_pEntryDlg);
    });
  }
  std::vector<std::string> OwnLabels() const {
    std::vector<std::string> texts;
    for (WORD id : kCharaOwnValueIds) texts.push_back(ItemTextOf(page_->m_hWnd, id));
    return texts;
  }
  std::vector<std::string> ClassLabels() const {
    std::vector<std::string> texts;
    for (WORD id : kCharaClassValueIds) texts.push_back(ItemTextOf(page_->m_hWnd, id));
    return texts;
  }

  DLG_DBFRIEND* page_ = nullptr;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(FriendPageTest, AProjectWithoutFriendsGetsTheReservedRecordAndOneFriend) {
  OpenPage();
  EXPECT_EQ(FriendList().count(), 2);
  HWND list = Item(IDC_FRIEND_LIST);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);  // friend 1 and the terminator row
  EXPECT_EQ(ListRow(list, 0), "1 ");
  EXPECT_EQ(page_->m_Edit.m_bRandomName, 1);  // a new friend's defaults
  EXPECT_EQ(page_->m_Edit.m_bRecruitable, 1);
  EXPECT_EQ(page_->m_Edit.m_bRegenerate, 1);
}

TEST_F(FriendPageTest, ChecksDisableTheirControlsAndKeepTheValues) {
  BuildProject(0);
  FriendList()[1].m_bRandomName = 1;
  FriendList()[1].m_nGrowthTiming = 4;
  OpenPage();
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_FRIEND_NAME_FILE)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_FRIEND_TIMING)));
  SendMessageA(Item(IDC_CHARA_RANDOM_NAME), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_FRIEND_NAME_FILE)));
  EXPECT_EQ(page_->m_Work[1].m_bRandomName, 0);
  SendMessageA(Item(IDC_CHARA_RANDOM_GROWTH), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_FRIEND_TIMING)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_FRIEND_TIMING_SPIN)));
  EXPECT_EQ(page_->m_Work[1].m_bRandomGrowth, 1);
  EXPECT_EQ(page_->m_Work[1].m_nGrowthTiming, 4);
  SendMessageA(Item(IDC_CHARA_RANDOM_NAME), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_FRIEND_NAME_FILE)));
}

TEST_F(FriendPageTest, PreviewFollowsTheLevelAndLeavesARecordWithoutClassAlone) {
  BuildProject(0);
  FriendList()[1].m_nInitValue[0] = 50;
  cFriend classless = FriendList()[1];
  classless.m_nClass = 0;
  FriendList().push_back(classless);
  OpenPage();
  EXPECT_EQ(OwnLabels(), (Texts{" 50", " 10", " 10", "  5", "  5", "  5", "  5", "  5", "  5"}));
  EXPECT_EQ(ClassLabels(), (Texts{" 20", " 10", " 10", "  5", "  5", "  5", "  5", "  5", "  5"}));
  TypeInto(*page_, IDC_CHARA_LEVEL, "10");
  EXPECT_EQ(page_->m_Work[1].m_nLevel, 10);
  EXPECT_EQ(OwnLabels(), (Texts{" 50", " 13", " 19", "  5", "  5", "  5", "  5", "  5", "  5"}));
  EXPECT_EQ(ClassLabels(), (Texts{" 38", " 13", " 19", "  5", "  5", "  5", "  5", "  5", "  5"}));
  TypeInto(*page_, kClassInitIds[2], "7");  // own 攻撃 without growth
  EXPECT_EQ(ItemTextOf(page_->m_hWnd, kCharaOwnValueIds[2]), "  7");
  EXPECT_EQ(ItemTextOf(page_->m_hWnd, kCharaClassValueIds[2]), " 19");

  // The friend without a class keeps what the columns showed.
  page_->m_List.SelectSingle(1, 0);
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FRIEND_LIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Item(IDC_FRIEND_LIST)));
  PumpMessages();
  EXPECT_EQ(page_->m_Edit.m_nClass, 0);
  EXPECT_EQ(ItemTextOf(page_->m_hWnd, kCharaOwnValueIds[2]), "  7");
}

TEST_F(FriendPageTest, InsertCancelAndEditLearnableSkills) {
  BuildProject(0);
  OpenPage();
  ASSERT_EQ(SendMessageA(Learn(), LB_GETCOUNT, 0, 0), 1);  // the terminator row alone

  InDialog([](DLG_LEARNSKILL& dialog) {
    EXPECT_EQ(ItemTextOf(dialog.m_hWnd, IDC_LEARN_LEVEL), "1");  // a new entry's level 0 shows as 1
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_LEARN_SKILL_LIST), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_LEARN_SKILL), CB_GETCOUNT, 0, 0), 3);
    Choose(dialog, IDC_LEARN_SKILL, 1);
    TypeInto(dialog, IDC_LEARN_LEVEL, "5");
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_FRIEND_LEARN_INSERT);
  ASSERT_EQ(page_->m_Work[1].m_LearnPlan.count(), 1);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nList, 0);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nSkill, 2);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nLevel, 5);
  EXPECT_EQ(ListRow(Learn(), 0), "LV5 魔-炎");
  EXPECT_EQ(page_->m_Entries.GetCurSel(), 1);  // the row after the new entry

  // Insert, change everything, cancel: the entries as they were, the same row current.
  std::string before = Bytes(page_->m_Work);
  InDialog([](DLG_LEARNSKILL& dialog) {
    Choose(dialog, IDC_LEARN_SKILL_LIST, 1);
    TypeInto(dialog, IDC_LEARN_LEVEL, "9");
    Press(dialog.m_hWnd, IDC_ENTRY_CANCEL);
  });
  Click(*page_, IDC_FRIEND_LEARN_INSERT);
  EXPECT_EQ(Bytes(page_->m_Work), before);
  EXPECT_EQ(SendMessageA(Learn(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(page_->m_Entries.GetCurSel(), 1);

  // A double click on the entry edits it in place; cancelling that edit changes nothing.
  page_->m_Entries.SelectSingle(0, 0);
  InDialog([](DLG_LEARNSKILL& dialog) {
    EXPECT_EQ(ComboSelection(dialog.m_hWnd, IDC_LEARN_SKILL), 1);
    TypeInto(dialog, IDC_LEARN_LEVEL, "0");  // stored as the least level
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FRIEND_LEARN_LIST, LBN_DBLCLK),
               reinterpret_cast<LPARAM>(Learn()));
  PumpMessages();
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nLevel, 1);
  EXPECT_EQ(ListRow(Learn(), 0), "LV1 魔-炎");
  before = Bytes(page_->m_Work);
  InDialog([](DLG_LEARNSKILL& dialog) {
    Choose(dialog, IDC_LEARN_SKILL, 0);
    Press(dialog.m_hWnd, IDC_ENTRY_CANCEL);
  });
  Click(*page_, IDC_FRIEND_LEARN_EDIT);
  EXPECT_EQ(Bytes(page_->m_Work), before);
}

// A learnable skill's level typed one past its maximum keeps the maximum, 99.
TEST_F(FriendPageTest, ALearnableSkillsLevelTypedPastItsMaximumKeepsTheMaximum) {
  BuildProject(0);
  OpenPage();
  InDialog([](DLG_LEARNSKILL& dialog) {
    Choose(dialog, IDC_LEARN_SKILL, 1);
    TypeInto(dialog, IDC_LEARN_LEVEL, "100");
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_FRIEND_LEARN_INSERT);
  ASSERT_EQ(page_->m_Work[1].m_LearnPlan.count(), 1);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nLevel, 99);
  EXPECT_EQ(ListRow(Learn(), 0), "LV99 魔-炎");
}

TEST_F(FriendPageTest, CtrlIInsertsADefaultEntryAndDeleteRemovesTheSelection) {
  BuildProject(0);
  cLearnSkill late;
  late.m_nSkill = 3;
  late.m_nLevel = 8;
  FriendList()[1].m_LearnPlan = VECTOR_CLASS<cLearnSkill>{late, late};
  OpenPage();
  SetFocus(Learn());
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_ENTRY_KEY_INSERT, 1), 0);
  PumpMessages();
  ASSERT_EQ(page_->m_Work[1].m_LearnPlan.count(), 3);
  EXPECT_EQ(ListRow(Learn(), 0), "LV0 剣-斬る");  // skill group 0, skill 1, level 0
  EXPECT_EQ(ListRow(Learn(), 1), "LV8 剣-突く");
  EXPECT_TRUE(page_->m_pEntryDlg == nullptr);  // no dialog was opened
  SendMessageA(Learn(), LB_SETSEL, TRUE, -1);
  SendMessageA(page_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FRIEND_LEARN_LIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Learn()));
  Click(*page_, IDC_FRIEND_LEARN_DELETE);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan.count(), 0);
  EXPECT_EQ(SendMessageA(Learn(), LB_GETCOUNT, 0, 0), 1);  // the terminator row alone
}

// The skill combo keeps its number where the new group has it and goes back to skill 1 where
// it does not (groups of 4, 3 and 2 skills, skill 0 counted).
TEST_F(FriendPageTest, ChangingTheSkillGroupKeepsOrResetsTheSkill) {
  BuildProject(0);
  cLearnSkill entry;
  entry.m_nSkill = 2;
  entry.m_nLevel = 3;
  FriendList()[1].m_LearnPlan = VECTOR_CLASS<cLearnSkill>{entry};
  OpenPage();
  InDialog([](DLG_LEARNSKILL& dialog) {
    EXPECT_EQ(ComboSelection(dialog.m_hWnd, IDC_LEARN_SKILL), 1);
    Choose(dialog, IDC_LEARN_SKILL_LIST, 1);  // 3 skills: skill 2 stays
    EXPECT_EQ(ComboSelection(dialog.m_hWnd, IDC_LEARN_SKILL), 1);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_LEARN_SKILL), CB_GETCOUNT, 0, 0), 2);
    Choose(dialog, IDC_LEARN_SKILL_LIST, 2);  // 2 skills: back to skill 1
    EXPECT_EQ(ComboSelection(dialog.m_hWnd, IDC_LEARN_SKILL), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_LEARN_SKILL), CB_GETCOUNT, 0, 0), 1);
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_FRIEND_LEARN_EDIT);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nList, 2);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nSkill, 1);
  EXPECT_EQ(page_->m_Work[1].m_LearnPlan[0].m_nLevel, 3);
}

TEST_F(FriendPageTest, ARowNamingARemovedSkillShowsAPlaceholder) {
  BuildProject(0);
  OpenPage();
  cLearnSkill gone;
  gone.m_nList = 1;
  gone.m_nSkill = 2;
  gone.m_nLevel = 4;
  page_->m_Edit.m_LearnPlan.push_back(gone);
  SkillLists()[1].m_Skills.resize(2);  // the skill went while the page was open
  page_->m_Entries.FillList();
  EXPECT_EQ(ListRow(Learn(), 0), "LV4 ?-?");
}

TEST_F(FriendPageTest, ApplyStoresEachFriendWithItsPositionAsItsNumber) {
  BuildProject(0);
  FriendList()[1].m_nNumber = 7;
  FriendList().push_back(FriendList()[1]);
  OpenPage();
  PressSheetButton(kSheetApplyId);
  VECTOR_CLASS<cFriend> saved;
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathFriend]));
  ASSERT_EQ(saved.count(), 3);
  for (int i = 0; i < saved.count(); ++i) EXPECT_EQ(saved[i].m_nNumber, i);
  EXPECT_TRUE(boxes_->texts.empty());
}

// Friend.dat after Apply, worked out from the field tables: the reserved friend and the new
// one, each numbered by its position, with the recruiting defaults after the unit.
TEST_F(FriendPageTest, ApplyWritesTheFriendFileAsTheFieldTablesGiveIt) {
  BuildBytesProject();
  OpenPage();
  ComposeInto(*page_, IDC_CHARA_NAME, u8"勇");
  PressSheetButton(kSheetApplyId);
  const std::string friendTail = Le32(0) + Le32(0) + Le32(1) + Le32(1) + Le32(0) + Le32(1);
  std::string expected = Le32(240) + Le32(2) + PlainUnitBytes({0, 1, 0, 1, 1, ""}) + friendTail +
                         PlainUnitBytes({1, 1, 0, 1, 1, "勇"}) + friendTail;
  EXPECT_EQ(folder_->ReadBytes("data/database/Friend.dat"), expected);
}

// A combo shows no choice for a value its choices do not offer (a random-name file that is
// gone, the class 0 of old data); storing another field leaves such values in the record.
TEST_F(FriendPageTest, ValuesTheChoicesDoNotOfferStayWhenAnotherFieldIsStored) {
  BuildProject(0);
  FriendList()[1].m_nRandomNameFile = 5;
  FriendList()[1].m_nClass = 0;
  OpenPage();
  EXPECT_EQ(ComboSelection(page_->m_hWnd, IDC_FRIEND_NAME_FILE), -1);
  EXPECT_EQ(ComboSelection(page_->m_hWnd, IDC_CHARA_CLASS), -1);
  ComposeInto(*page_, IDC_CHARA_NAME, u8"剣");
  EXPECT_EQ(page_->m_Work[1].m_strName, "剣");
  EXPECT_EQ(page_->m_Work[1].m_nRandomNameFile, 5);
  EXPECT_EQ(page_->m_Work[1].m_nClass, 0);
  // A choice made by the designer is stored as usual.
  Choose(*page_, IDC_CHARA_CLASS, 0);
  EXPECT_EQ(page_->m_Work[1].m_nClass, 1);
}

// The working friends share their tables and slot sets with the project's friends until the page
// changes them. Three friends with slot sets, a reserve and a growth table of their own: a name
// typed into friend 2 and a copy of friend 3 pasted at the end. キャンセル leaves the project's
// friends as they were; Apply and OK store the edit and the copy with friend 3's slot sets, and
// friend 1, which no command reached, still shares.
TEST_F(FriendPageTest, EditsReachTheProjectOnlyByOkWithEveryFriendsOwnSlotSets) {
  BuildProject(0);
  FriendList().resize(4, FriendList()[1]);
  for (int i = 1; i <= 3; ++i) {
    cFriend& unit = FriendList()[static_cast<std::size_t>(i)];
    ASSERT_FALSE(unit.m_Slots.empty());
    ASSERT_FALSE(unit.m_ReserveSlots.empty());
    unit.m_strName = "F" + std::to_string(i);
    unit.m_Slots[0][0].m_nSkill = i;
    unit.m_ReserveSlots[0][1].m_nSkill = 4 - i;
    unit.m_GrowthTable[0][0] = 10 * i;
  }
  VECTOR_CLASS<cFriend> expected = FriendList();
  const std::string before = Bytes(FriendList());
  auto selectRow = [this](int row) { SelectRecordRow(*page_, IDC_FRIEND_LIST, row); };
  auto listKey = [this](WORD command) { RecordListKey(page_->m_hWnd, IDC_FRIEND_LIST, command); };
  auto edit = [&] {
    OpenPage();
    EXPECT_TRUE(page_->m_Work[3].m_Slots.empty());  // shared, not copied
    selectRow(1);
    ASSERT_FALSE(page_->m_Edit.m_Slots.empty());  // the edit record is whole
    EXPECT_EQ(page_->m_Edit.m_Slots[0][0].m_nSkill, 2);
    ComposeInto(*page_, IDC_CHARA_NAME, u8"剣");
    selectRow(2);
    listKey(ID_LIST_KEY_COPY);
    selectRow(3);  // the terminator row: the copy is appended
    listKey(ID_LIST_KEY_PASTE);
    ASSERT_EQ(page_->m_Work.count(), 5);
  };

  edit();
  PressSheetButton(IDCANCEL);
  Filter();
  EXPECT_EQ(Bytes(FriendList()), before);

  edit();
  PressSheetButton(kSheetApplyId);
  expected[2].m_strName = "剣";
  expected.push_back(expected[3]);
  for (int i = 0; i < expected.count(); ++i) expected[static_cast<std::size_t>(i)].m_nNumber = i;
  EXPECT_EQ(Bytes(FriendList()), Bytes(expected));
  EXPECT_EQ(FriendList()[4].m_Slots[0][0].m_nSkill, 3);
  EXPECT_EQ(FriendList()[4].m_ReserveSlots[0][1].m_nSkill, 1);
  EXPECT_EQ(page_->m_List.m_Shares[1], 1);
  EXPECT_TRUE(page_->m_Work[1].m_Slots.empty());
  PressSheetButton(IDOK);
  Filter();
  EXPECT_EQ(Bytes(FriendList()), Bytes(expected));
}

// A friend that moves when a copy is pasted above it (down a row) or the friend above it is cut
// (up a row) keeps its own growth table and slot sets, and an edit of them made after the move
// reaches the project on OK at the friend's new place; the friend that moved with it keeps its
// own.
TEST_F(FriendPageTest, SharedPartsEditedAfterTheFriendMovedReachTheProjectOnOk) {
  std::function<DLG_DBFRIEND*()> open = [this] {
    OpenPage();
    return page_;
  };
  {
    SCOPED_TRACE("paste");
    EditSharedPartsAfterAMove(FriendList(), "F", open, IDC_FRIEND_LIST, ID_LIST_KEY_PASTE, 5, 3, 4);
  }
  {
    SCOPED_TRACE("cut");
    EditSharedPartsAfterAMove(FriendList(), "F", open, IDC_FRIEND_LIST, ID_LIST_KEY_CUT, 3, 1, 2);
  }
}
