// The enemy page over a small project: the default battle-AI entry of a new enemy in manual
// battle mode only, the preview that scales the class's values by the enemy rates, the fixed
// experience switch, the battle-AI entry dialog (the action that disables the skill choice,
// conditions inserted and edited, Cancel that leaves the entry's bytes as they were), Apply
// storing each enemy's own number by its position, and screenshots of both character pages
// and the three entry dialogs.

#include "editor/database/DLG_BATTLEAI_COND.h"
#include "editor/database/DLG_DBENEMY.h"
#include "editor/database/DLG_DBFRIEND.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "shared/files/cSerial.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/chara_page_fixture.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace {

// Drives the enemy page through window messages, then checks its working records, the project's
// list or the written files. Each test prepares the project first and opens the sheet afterwards,
// so the page loads the prepared records. An entry dialog holds up the click that opens it, so its
// steps are queued before that click, and those for a condition dialog are queued from inside the
// entry dialog's step. Each queued step ends by pressing OK or Cancel, which lets the click return
// and the checks after it run.
class EnemyPageTest : public CharaPageTest {
 protected:
  // Has to run before Item(), AIList() or page_ is used. The cast relies on tab 2 of the sheet
  // being the enemy page.
  void OpenPage() {
    Open();
    ChooseTab(2);
    page_ = static_cast<DLG_DBENEMY*>(&Page(2));
  }
  HWND Item(WORD id) const { return GetDlgItem(page_->m_hWnd, id); }
  HWND AIList() const { return Item(IDC_ENEMY_AI_LIST); }
  // Queues `step` for the entry dialog that the next click opens. The pointer is read when the
  // step runs, not when it is queued, because the dialog does not exist yet. A failed ASSERT
  // leaves only the queued lambda, so `step` is then skipped.
  void InEntryDialog(std::function<void(DLG_BATTLEAI&)> step) {
    Later([this, step] {
      ASSERT_NE(page_->m_pEntryDlg, nullptr);
      step(*page_->m_pEntryDlg);
    });
  }
  // Runs `step` in the condition dialog that `entry` opens next.
  static void InCondDialog(DLG_BATTLEAI& entry, std::function<void(DLG_BATTLEAI_COND&)> step) {
    // `entry` is captured by reference and must still be open when the step runs; `step` is
    // copied, so a temporary lambda may be passed.
    Later([&entry, step] {
      ASSERT_NE(entry.m_pCondDlg, nullptr);
      step(*entry.m_pCondDlg);
    });
  }
  // Must be called while the window is still open, so before the step presses OK or Cancel. The
  // ASSERT on an empty picture returns from this helper only, and the calling step goes on to
  // close its dialog.
  static void Save(const std::string& name, HWND window) {
    std::filesystem::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
    QImage shot = NativeWidget(window)->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(DRAVENFOLD_BINARY_DIR "/test_output/") + name)));
  }

  // Null until OpenPage() sets it, and set again at each opening; the fixture does not own the
  // page.
  DLG_DBENEMY* page_ = nullptr;
};

// Builds a condition from the stored numbers, in the order they have in the file. Condition(0, 2,
// 50, 2, 0) is the row "自分 の 攻撃 が 50 以上", and Condition(1, 10, 3, 4, 0) is "相手 の レベル が 3 より上".
cBattleAICond Condition(int subject, int property, int value, int compare, int percent) {
  cBattleAICond cond;
  cond.m_nSubject = subject;
  cond.m_nProperty = property;
  cond.m_nValue = value;
  cond.m_nCompare = compare;
  cond.m_bPercent = percent;
  return cond;
}

}  // namespace

TEST_F(EnemyPageTest, ANewEnemyHasTheDefaultEntryInManualBattleModeOnly) {
  // Mode 0 is the manual battle mode, the one in which a new enemy gets an entry.
  for (int mode : {0, 1}) {
    BuildProject(mode);
    OpenPage();
    Click(*page_, IDC_DB_NEW);
    // The project starts with the reserved enemy 0 and enemy 1, so the new one is the third
    // record, at index 2.
    ASSERT_EQ(page_->m_Work.count(), 3) << mode;
    EXPECT_EQ(page_->m_List.GetDataPos(), 2);
    if (mode == 0) {
      // The default entry and the terminator row.
      ASSERT_EQ(SendMessageA(AIList(), LB_GETCOUNT, 0, 0), 2);
      EXPECT_EQ(ListRow(AIList(), 0), "攻撃 (優先1-10)");
    } else {
      EXPECT_EQ(SendMessageA(AIList(), LB_GETCOUNT, 0, 0), 1);  // the terminator row alone
      EXPECT_EQ(page_->m_Work[2].m_BattleAI.count(), 0);
    }
    // Ends this sheet before the next pass builds another project and opens the page again.
    PressSheetButton(IDCANCEL);
    Filter();
  }
}

TEST_F(EnemyPageTest, PreviewScalesOnlyTheClassValuesByTheEnemyRates) {
  BuildProject(0);
  // At level 10 the class gives 19 for 攻撃, and the rate of 200 percent makes it 38.
  CurrentSystem().m_nEnemyCorrection[2] = 200;  // 攻撃
  EnemyList()[1].m_nLevel = 10;
  EnemyList()[1].m_nInitValue[0] = 40;  // own HP
  OpenPage();
  // The own HP of 40 takes the place of the class's 38 in this column only. The other eight have
  // no value of their own and show the class's, so both columns agree from index 1 on. The texts
  // are padded to three characters.
  const std::string own[9] = {" 40", " 13", " 38", "  5", "  5", "  5", "  5", "  5", "  5"};
  const std::string byClass[9] = {" 38", " 13", " 38", "  5", "  5", "  5", "  5", "  5", "  5"};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(ItemTextOf(page_->m_hWnd, kCharaOwnValueIds[k]), own[k]) << k;
    EXPECT_EQ(ItemTextOf(page_->m_hWnd, kCharaClassValueIds[k]), byClass[k]) << k;
  }
}

TEST_F(EnemyPageTest, FixedExperienceSwitchEnablesItsEditAndKeepsTheValue) {
  BuildProject(0);
  // Set while the switch is still off, to show that a value behind a disabled edit is neither
  // cleared nor replaced when the switch goes on.
  EnemyList()[1].m_nFixedExp = 120;
  OpenPage();
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_ENEMY_EXP)));
  SendMessageA(Item(IDC_ENEMY_FIXED_EXP), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_ENEMY_EXP)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_ENEMY_EXP_SPIN)));
  // The switch reaches the working record at once, without Apply.
  EXPECT_EQ(page_->m_Work[1].m_bFixedExp, 1);
  EXPECT_EQ(page_->m_Work[1].m_nFixedExp, 120);
}

TEST_F(EnemyPageTest, AttackDisablesTheSkillChoiceAndKeepsTheSkill) {
  BuildProject(0);
  cBattleAI skill;
  // Action 1 uses the skill, and skill 2 of group 0 is 魔-炎. The priority keeps its defaults, 1 and
  // 10, which the row shows as 優先1-10.
  skill.m_nAction = 1;
  skill.m_nSkill = 2;
  EnemyList()[1].m_BattleAI = VECTOR_CLASS<cBattleAI>{skill};
  OpenPage();
  EXPECT_EQ(ListRow(AIList(), 0), "スキル 魔-炎 (優先1-10)");
  InEntryDialog([](DLG_BATTLEAI& dialog) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_AI_SKILL)));
    // Choice 0 is the attack, which needs no skill, so both skill combos go grey.
    Choose(dialog, IDC_AI_ACTION, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_AI_SKILL)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_AI_SKILL_LIST)));
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_ENEMY_AI_EDIT);
  ASSERT_EQ(page_->m_Work[1].m_BattleAI.count(), 1);
  EXPECT_EQ(page_->m_Work[1].m_BattleAI[0].m_nAction, 0);
  // The attack ignores the skill, but the number stays in the entry.
  EXPECT_EQ(page_->m_Work[1].m_BattleAI[0].m_nSkill, 2);
  EXPECT_EQ(ListRow(AIList(), 0), "攻撃 (優先1-10)");
}

TEST_F(EnemyPageTest, InsertAnEntryWithAConditionThroughBothDialogs) {
  BuildProject(0);
  OpenPage();
  ASSERT_EQ(page_->m_Work[1].m_BattleAI.count(), 1);  // the default entry
  page_->m_Entries.SelectSingle(1, 0);                 // the terminator row: append
  InEntryDialog([this](DLG_BATTLEAI& dialog) {
    EXPECT_EQ(ItemTextOf(dialog.m_hWnd, IDC_AI_PRI_LEVEL), "1");
    EXPECT_EQ(ItemTextOf(dialog.m_hWnd, IDC_AI_PRI_VALUE), "10");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_AI_SKILL)));
    Choose(dialog, IDC_AI_ACTION, 2);
    // The combo leaves out the reserved skill 0, so row 1 is skill 2.
    Choose(dialog, IDC_AI_SKILL, 1);
    TypeInto(dialog, IDC_AI_PRI_LEVEL, "3");
    TypeInto(dialog, IDC_AI_PRI_VALUE, "150");  // clamped to 100
    // Queued before the click on insert below, since that click does not return until the
    // condition dialog closes.
    InCondDialog(dialog, [](DLG_BATTLEAI_COND& cond) {
      Choose(cond, IDC_COND_SUBJECT, 1);
      Choose(cond, IDC_COND_PARAM, 0);
      TypeInto(cond, IDC_COND_VALUE, "30");
      Choose(cond, IDC_COND_COMPARE, 3);
      // A new condition starts without percent, so one click turns it on.
      SendMessageA(GetDlgItem(cond.m_hWnd, IDC_COND_PERCENT), BM_CLICK, 0, 0);
      Press(cond.m_hWnd, IDC_ENTRY_OK);
    });
    Click(dialog, IDC_AI_COND_INSERT);
    EXPECT_EQ(ListRow(GetDlgItem(dialog.m_hWnd, IDC_AI_COND_LIST), 0), "相手 の HP が 30％ 以下");
    Save("database_battleai_dialog.png", dialog.m_hWnd);
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_ENEMY_AI_INSERT);
  ASSERT_EQ(page_->m_Work[1].m_BattleAI.count(), 2);
  // The new entry follows the default one because the terminator row was current.
  const cBattleAI& entry = page_->m_Work[1].m_BattleAI[1];
  EXPECT_EQ(entry.m_nAction, 2);
  EXPECT_EQ(entry.m_nSkill, 2);
  EXPECT_EQ(entry.m_nPriorityLevel, 3);
  EXPECT_EQ(entry.m_nPriorityValue, 100);
  ASSERT_EQ(entry.m_Conds.count(), 1);
  EXPECT_EQ(entry.m_Conds[0].m_nSubject, 1);
  EXPECT_EQ(entry.m_Conds[0].m_nValue, 30);
  EXPECT_EQ(entry.m_Conds[0].m_nCompare, 3);
  EXPECT_EQ(entry.m_Conds[0].m_bPercent, 1);
  EXPECT_EQ(ListRow(AIList(), 1), "クイック 魔-炎 (優先3-100)");
}

TEST_F(EnemyPageTest, CancelAfterEditingConditionsLeavesTheEntryUnchanged) {
  BuildProject(0);
  cBattleAI entry;
  entry.m_Conds = VECTOR_CLASS<cBattleAICond>{Condition(0, 2, 50, 2, 0), Condition(1, 10, 3, 4, 0)};
  EnemyList()[1].m_BattleAI = VECTOR_CLASS<cBattleAI>{entry};
  OpenPage();
  // The bytes of all working enemies are compared, so a change to any stored field would show, not
  // just to those the test names.
  std::string before = Bytes(page_->m_Work);
  InEntryDialog([this](DLG_BATTLEAI& dialog) {
    HWND conds = GetDlgItem(dialog.m_hWnd, IDC_AI_COND_LIST);
    EXPECT_EQ(ListRow(conds, 0), "自分 の 攻撃 が 50 以上");
    EXPECT_EQ(ListRow(conds, 1), "相手 の レベル が 3 より上");
    // Edit the first condition with OK, insert one, delete one, change the priority.
    InCondDialog(dialog, [](DLG_BATTLEAI_COND& cond) {
      TypeInto(cond, IDC_COND_VALUE, "75");
      Press(cond.m_hWnd, IDC_ENTRY_OK);
    });
    // The list box would send this notification to its parent on a real double click; it edits the
    // current row, here row 0.
    SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_AI_COND_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(conds));
    PumpMessages();
    EXPECT_EQ(ListRow(conds, 0), "自分 の 攻撃 が 75 以上");
    InCondDialog(dialog, [](DLG_BATTLEAI_COND& cond) { Press(cond.m_hWnd, IDC_ENTRY_OK); });
    Click(dialog, IDC_AI_COND_INSERT);
    // Two conditions from the project, the inserted one and the terminator row.
    EXPECT_EQ(SendMessageA(conds, LB_GETCOUNT, 0, 0), 4);
    Click(dialog, IDC_AI_COND_DELETE);
    TypeInto(dialog, IDC_AI_PRI_LEVEL, "9");
    // The dialog's own list did change, as the checks above show; Cancel has to drop the edit, the
    // insertion, the deletion and the priority together.
    Press(dialog.m_hWnd, IDC_ENTRY_CANCEL);
  });
  Click(*page_, IDC_ENEMY_AI_EDIT);
  EXPECT_EQ(Bytes(page_->m_Work), before);
  EXPECT_EQ(Bytes(page_->m_Edit.m_BattleAI), Bytes(EnemyList()[1].m_BattleAI));
}

TEST_F(EnemyPageTest, CancellingTheConditionDialogLeavesTheCondition) {
  BuildProject(0);
  cBattleAI entry;
  entry.m_Conds = VECTOR_CLASS<cBattleAICond>{Condition(0, 2, 50, 2, 0)};
  EnemyList()[1].m_BattleAI = VECTOR_CLASS<cBattleAI>{entry};
  OpenPage();
  InEntryDialog([this](DLG_BATTLEAI& dialog) {
    InCondDialog(dialog, [](DLG_BATTLEAI_COND& cond) {
      Choose(cond, IDC_COND_SUBJECT, 1);
      TypeInto(cond, IDC_COND_VALUE, "999");
      Save("database_battleai_cond_dialog.png", cond.m_hWnd);
      Press(cond.m_hWnd, IDC_ENTRY_CANCEL);
    });
    Click(dialog, IDC_AI_COND_EDIT);
    const cBattleAICond& kept = dialog.m_Work.m_Conds[0];
    EXPECT_EQ(kept.m_nSubject, 0);
    EXPECT_EQ(kept.m_nValue, 50);
    // OK, not Cancel: the entry is stored, so a change that slipped through the cancelled
    // condition dialog would reach the page and fail the last check.
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_ENEMY_AI_EDIT);
  EXPECT_EQ(page_->m_Work[1].m_BattleAI[0].m_Conds[0].m_nValue, 50);
}

TEST_F(EnemyPageTest, ApplyStoresEachEnemyWithItsPositionAsItsNumber) {
  BuildProject(0);
  EnemyList()[1].m_nNumber = 5;
  EnemyList()[1].m_nTraining = 2;
  // Enemies 1 and 2 now both carry number 5, and Apply has to turn them into 1 and 2.
  EnemyList().push_back(EnemyList()[1]);
  OpenPage();
  PressSheetButton(kSheetApplyId);
  VECTOR_CLASS<cEnemy> saved;
  // Reads the file back, so the checks cover what was written and not only the page's records.
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathEnemy]));
  ASSERT_EQ(saved.count(), 3);
  for (int i = 0; i < saved.count(); ++i) EXPECT_EQ(saved[i].m_nNumber, i);
  EXPECT_EQ(saved[2].m_nTraining, 2);  // no visible control edits it
  EXPECT_TRUE(boxes_->texts.empty());
}

TEST_F(EnemyPageTest, OkOnTheSampleWithBothCharacterPagesShownWritesTheFilesBackUnchanged) {
  UseSample();
  std::map<std::string, std::string> before = DatabaseFiles();
  Open();
  // Both pages are shown so that each has loaded its records and takes part in the save; a page
  // that altered a value just by showing it would change its file.
  ChooseTab(1);
  ChooseTab(2);
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  std::map<std::string, std::string> after = DatabaseFiles();
  // The two files are compared by name first, so a failure tells which page caused it; the last
  // check covers the other files. EXPECT_TRUE on == keeps the binary contents out of the failure
  // message.
  EXPECT_TRUE(after["Friend.dat"] == before["Friend.dat"]);
  EXPECT_TRUE(after["Enemy.dat"] == before["Enemy.dat"]);
  EXPECT_TRUE(after == before);
}

TEST_F(EnemyPageTest, ScreenshotsOfBothCharacterPagesAndTheLearnableSkillDialog) {
  UseSample();
  Open();
  for (int tab : {1, 2}) {
    SCOPED_TRACE(tab);
    ChooseTab(tab);
    PumpMessages();
    QImage shot = SaveWindowPicture(sheet_->m_hSheet, tab == 1 ? "database_friend_page.png" : "database_enemy_page.png");
    EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(Page(tab).m_hWnd, tab == 1 ? IDC_FRIEND_LIST : IDC_ENEMY_LIST)));
    // A count above 0 makes sure that at least one edit was really examined.
    EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  }
  ChooseTab(1);
  auto* friends = static_cast<DLG_DBFRIEND*>(&Page(1));
  friends->m_Entries.SelectSingle(0, 0);
  // Uses Later directly, because InEntryDialog looks at page_, which this test never sets, and the
  // dialog here belongs to the friend page.
  Later([friends] {
    ASSERT_NE(friends->m_pEntryDlg, nullptr);
    HWND dialog = friends->m_pEntryDlg->m_hWnd;
    PumpMessages();
    QImage shot = SaveWindowPicture(dialog, "database_learnskill_dialog.png");
    EXPECT_TRUE(ShowsTextIn(shot, dialog, GetDlgItem(dialog, IDC_ENTRY_CANCEL)));
    EXPECT_TRUE(ShowsTextIn(shot, dialog, GetDlgItem(dialog, IDC_LEARN_LEVEL)));
    Press(friends->m_pEntryDlg->m_hWnd, IDC_ENTRY_CANCEL);
  });
  Click(*friends, IDC_FRIEND_LEARN_EDIT);
}

// Enemy.dat after Apply, worked out from the field tables: the reserved enemy with the default
// battle-AI entry, and enemy 1 whose entry got one condition through the dialogs.
TEST_F(EnemyPageTest, ApplyWritesTheEnemyFileAsTheFieldTablesGiveIt) {
  BuildBytesProject();
  OpenPage();
  InEntryDialog([this](DLG_BATTLEAI& dialog) {
    InCondDialog(dialog, [](DLG_BATTLEAI_COND& cond) {
      Choose(cond, IDC_COND_SUBJECT, 1);
      // The property is not chosen, so it stays at 0, as the expected bytes below have it.
      TypeInto(cond, IDC_COND_VALUE, "30");
      Choose(cond, IDC_COND_COMPARE, 3);
      SendMessageA(GetDlgItem(cond.m_hWnd, IDC_COND_PERCENT), BM_CLICK, 0, 0);
      Press(cond.m_hWnd, IDC_ENTRY_OK);
    });
    Click(dialog, IDC_AI_COND_INSERT);
    Press(dialog.m_hWnd, IDC_ENTRY_OK);
  });
  Click(*page_, IDC_ENEMY_AI_EDIT);
  PressSheetButton(kSheetApplyId);
  // Moved flag, training, no move-AI entries, one battle-AI entry: attack, group 0, held
  // position 0, skill 1, priority 1 and 10, then its conditions.
  const std::string entry = Le32(0) + Le32(0) + Le32(0) + Le32(1) + Le32(0) + Le32(0) + Le32(0) + Le32(1) +
                            Le32(1) + Le32(10);
  std::string expected = Le32(240) + Le32(2) + PlainUnitBytes({0, 0, 1, 0, 0, ""}) + entry + Le32(0) +
                         PlainUnitBytes({1, 0, 1, 0, 0, ""}) + entry + Le32(1) + Le32(1) + Le32(0) + Le32(30) +
                         Le32(3) + Le32(1);
  EXPECT_EQ(folder_->ReadBytes("data/database/Enemy.dat"), expected);
}

// An enemy that moves down when a copy is pasted above it keeps its own growth table and slot
// sets, and an edit of them made after the move reaches the project on OK at its new place.
TEST_F(EnemyPageTest, SharedPartsEditedAfterTheEnemyMovedReachTheProjectOnOk) {
  // Given as a function because page_ is valid only after an opening, so the helper gets the
  // pointer of the page it has just opened.
  std::function<DLG_DBENEMY*()> open = [this] {
    OpenPage();
    return page_;
  };
  EditSharedPartsAfterAMove(EnemyList(), "E", open, IDC_ENEMY_LIST, ID_LIST_KEY_PASTE, 5, 3, 4);
}
