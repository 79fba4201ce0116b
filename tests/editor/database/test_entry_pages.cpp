// The party-variable and compatibility-type pages of the database sheet: a short party-variable
// list, the common-variable rename that outlives a sheet Cancel, the compatibility entries with
// their dialog (insert + Cancel, insert + OK before the current entry, edit), and the bytes the
// save-all writes for each list.

#include "editor/database/DLG_DBSKILLTYPE.h"
#include "editor/database/DLG_DB_PTVAL.h"
#include "editor/database/DLG_INFL.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/database_media_dialogs.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/infl_entry.h"
#include "tests/editor/database/media_page_fixture.h"
#include "tests/editor/database/record_bytes.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QTest>

namespace {

constexpr int kCompatiTab = 4;
constexpr int kPartyValTab = 6;

std::string ListText(HWND list, int row) {
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string ComboText(HWND combo, int row) {
  char text[256] = {};
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string EntryBytes(const cInfl& e) {
  return Le32(static_cast<std::uint32_t>(e.m_nTarget)) + Le32(static_cast<std::uint32_t>(e.m_nEffect)) +
         Le32(static_cast<std::uint32_t>(e.m_nOperator)) + Le32(static_cast<std::uint32_t>(e.m_nValue));
}

class EntryPageTest : public MediaPageTest {
 protected:
  void SetUp() override {
    MediaPageTest::SetUp();
    saved_ = CommonVariableList();
    CommonVariableList().clear();
    FitGValInfoList(CommonVariableList());
    CommonVariableList()[5].m_strName = "old";
    auto& types = ProjectDatabase().m_CompatiTypes;
    types.resize(4);
    const char* names[] = {"", "火", "水", "風"};
    for (int i = 0; i < 4; ++i) types[static_cast<std::size_t>(i)].m_strName = names[i];
    types[1].m_vInfl.assign({InflEntry(2, 2, 3, 2), InflEntry(3, 0, 1, 10)});
    RefreshProjectContext();
  }
  void TearDown() override {
    MediaPageTest::TearDown();
    CommonVariableList() = saved_;
  }

  // Runs a click on `id` of the compatibility page while `answer` fills and closes the entry
  // dialog once it is open.
  void WithEntryDialog(DLG_DBSKILLTYPE& page, WORD id, std::function<void(DLG_INFL&)> answer) {
    bool opened = false;
    Later([&] {
      ASSERT_NE(page.m_pInfl, nullptr);
      opened = true;
      answer(*page.m_pInfl);
    });
    Click(page, id);
    EXPECT_TRUE(opened);
    EXPECT_EQ(page.m_pInfl, nullptr);
  }

  VECTOR_CLASS<cGValInfo> saved_;
};

// Row `row` alone selected and current, as a click on it leaves it.
void SelectRow(DLG_CLASS& page, WORD id, int row) {
  HWND list = GetDlgItem(page.m_hWnd, id);
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, row);
  SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
  SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  PumpMessages();
}

void Press(DLG_CLASS& dialog, WORD id) {
  SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, id)));
}

}  // namespace

// A list with no party variable or with the reserved entry alone still shows one record that
// can be edited and stored.
TEST_F(EntryPageTest, AShortPartyVariableListNeverBreaksThePage) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    ProjectDatabase().m_PartyVals.resize(static_cast<std::size_t>(count));
    Open();
    ChooseTab(kPartyValTab);
    auto& page = static_cast<DLG_DB_PTVAL&>(Page(kPartyValTab));
    HWND list = GetDlgItem(page.m_hWnd, IDC_PTVAL_LIST);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);  // one record and the terminator row
    Type(page, IDC_PTVAL_NAME, "Gold");
    PressSheetButton(IDOK);
    EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
    ASSERT_EQ(ProjectDatabase().m_PartyVals.count(), 2);
    EXPECT_EQ(ProjectDatabase().m_PartyVals[1].m_strName, "Gold");
  }
}

TEST_F(EntryPageTest, PartyVariableFieldsAreStoredAndWrittenByApply) {
  Open();
  ChooseTab(kPartyValTab);
  auto& page = static_cast<DLG_DB_PTVAL&>(Page(kPartyValTab));
  HWND combo = GetDlgItem(page.m_hWnd, IDC_PTVAL_GVAL);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 999);
  EXPECT_EQ(ComboText(combo, 4), "005 old");
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);       // a new variable holds common variable 1
  Type(page, IDC_PTVAL_NAME, u8"あいうえおかきくけこさしす");  // 13 characters: the 13th is refused
  EXPECT_EQ(page.m_Work[1].m_strName, "あいうえおかきくけこさし");
  Type(page, IDC_PTVAL_NAME, "Gold");
  Type(page, IDC_PTVAL_UNIT, "GP");  // one character: the second is refused
  Choose(page, IDC_PTVAL_GVAL, 4);
  Type(page, IDC_PTVAL_MIN, "-1000000");
  Type(page, IDC_PTVAL_MAX, "500");
  Tick(page, IDC_PTVAL_SHOW_SAVE);
  const cPtVal& stored = page.m_Work[1];
  EXPECT_EQ(stored.m_strUnit, "G");
  Type(page, IDC_PTVAL_UNIT, u8"円");
  EXPECT_EQ(stored.m_strUnit, "円");  // one double-byte character
  EXPECT_EQ(stored.m_nGVal, 5);
  EXPECT_EQ(stored.m_nMin, -999999);
  EXPECT_EQ(stored.m_nMax, 500);
  PressSheetButton(kSheetApplyId);
  std::string reserved = Str("") + Str("") + Le32(1) + Le32(0) + Le32(999999) + Le32(0) + Le32(0) + Le32(0);
  std::string record = Str("Gold") + Str("円") + Le32(5) + Le32(static_cast<std::uint32_t>(-999999)) + Le32(500) +
                       Le32(0) + Le32(1) + Le32(0);
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/PartyVal.dat")), Hex(Le32(240) + Le32(2) + reserved + record));
}

// "_" renames the chosen common variable in the project's list at once: the combo shows the new
// name with the same choice, and a Cancel of the sheet keeps it.
TEST_F(EntryPageTest, RenamingACommonVariableOutlivesTheSheetsCancel) {
  Open();
  ChooseTab(kPartyValTab);
  auto& page = static_cast<DLG_DB_PTVAL&>(Page(kPartyValTab));
  HWND combo = GetDlgItem(page.m_hWnd, IDC_PTVAL_GVAL);
  Choose(page, IDC_PTVAL_GVAL, 4);
  std::string offered;
  Later([&offered] {
    HWND edit = GetFocus();
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    offered = text;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    QTest::keyClicks(NativeWidget(edit), "gold");
    PumpMessages();
    SendMessageA(GetDlgItem(GetParent(edit), IDC_INPUT_OK), BM_CLICK, 0, 0);
  });
  Click(page, IDC_PTVAL_RENAME);
  EXPECT_EQ(offered, "old");
  EXPECT_EQ(CommonVariableList()[5].m_strName, "gold");
  EXPECT_EQ(ComboText(combo, 4), "005 gold");
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 4);
  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(CommonVariableList()[5].m_strName, "gold");
  EXPECT_EQ(ProjectDatabase().m_PartyVals[1].m_nGVal, 1);  // the page's own edit was dropped
}

TEST_F(EntryPageTest, CompatibilityEntriesShowTheirTextAndTheDialogOffersTheTypes) {
  Open();
  ChooseTab(kCompatiTab);
  auto& page = static_cast<DLG_DBSKILLTYPE&>(Page(kCompatiTab));
  HWND entries = GetDlgItem(page.m_hWnd, IDC_INFL_LIST);
  EXPECT_EQ(ListText(entries, 0), "水 に対して ダメージ × 2");
  EXPECT_EQ(ListText(entries, 1), "風 に対して 命中率 ＋ 10");
  EXPECT_EQ(SendMessageA(entries, LB_GETCOUNT, 0, 0), 3);
  WithEntryDialog(page, IDC_INFL_EDIT, [](DLG_INFL& dialog) {
    HWND target = GetDlgItem(dialog.m_hWnd, IDC_INFL_TARGET);
    EXPECT_EQ(SendMessageA(target, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ComboText(target, 0), "001 火");
    EXPECT_EQ(ComboText(target, 2), "003 風");
    EXPECT_EQ(SendMessageA(target, CB_GETCURSEL, 0, 0), 1);  // type 2
    SendMessageA(target, CB_SETCURSEL, 0, 0);
    SetWindowTextA(GetDlgItem(dialog.m_hWnd, IDC_INFL_VALUE), "3");
    Press(dialog, IDC_INFL_CANCEL);
  });
  EXPECT_EQ(EntryBytes(page.m_Work[1].m_vInfl[0]), EntryBytes(InflEntry(2, 2, 3, 2)));  // Cancel changed nothing
  WithEntryDialog(page, IDC_INFL_EDIT, [](DLG_INFL& dialog) {
    SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_INFL_TARGET), CB_SETCURSEL, 0, 0);
    SetWindowTextA(GetDlgItem(dialog.m_hWnd, IDC_INFL_VALUE), "3");
    Press(dialog, IDC_INFL_OK);
  });
  EXPECT_EQ(EntryBytes(page.m_Work[1].m_vInfl[0]), EntryBytes(InflEntry(1, 2, 3, 3)));
  EXPECT_EQ(ListText(entries, 0), "火 に対して ダメージ × 3");
}

TEST_F(EntryPageTest, InsertWithCancelLeavesTheEntriesAndWithOkInsertsBeforeTheCurrentOne) {
  Open();
  ChooseTab(kCompatiTab);
  auto& page = static_cast<DLG_DBSKILLTYPE&>(Page(kCompatiTab));
  page.m_InflList.SetCurSel(1, 0);
  std::string before = EntryBytes(page.m_Work[1].m_vInfl[0]) + EntryBytes(page.m_Work[1].m_vInfl[1]);
  WithEntryDialog(page, IDC_INFL_INSERT, [](DLG_INFL& dialog) { Press(dialog, IDC_INFL_CANCEL); });
  ASSERT_EQ(page.m_Work[1].m_vInfl.count(), 2);
  EXPECT_EQ(EntryBytes(page.m_Work[1].m_vInfl[0]) + EntryBytes(page.m_Work[1].m_vInfl[1]), before);

  page.m_InflList.SetCurSel(1, 0);
  WithEntryDialog(page, IDC_INFL_INSERT, [](DLG_INFL& dialog) {
    HWND target = GetDlgItem(dialog.m_hWnd, IDC_INFL_TARGET);
    EXPECT_EQ(SendMessageA(target, CB_GETCURSEL, 0, 0), 0);  // a new entry is against type 1
    SendMessageA(target, CB_SETCURSEL, 1, 0);
    SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_INFL_EFFECT), CB_SETCURSEL, 1, 0);
    SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_INFL_OPERATOR), CB_SETCURSEL, 6, 0);
    SetWindowTextA(GetDlgItem(dialog.m_hWnd, IDC_INFL_VALUE), "-25");
    Press(dialog, IDC_INFL_OK);
  });
  const auto& stored = page.m_Work[1].m_vInfl;
  ASSERT_EQ(stored.count(), 3);
  EXPECT_EQ(EntryBytes(stored[0]), EntryBytes(InflEntry(2, 2, 3, 2)));
  EXPECT_EQ(EntryBytes(stored[1]), EntryBytes(InflEntry(2, 1, 6, -25)));
  EXPECT_EQ(EntryBytes(stored[2]), EntryBytes(InflEntry(3, 0, 1, 10)));
  EXPECT_EQ(page.m_InflList.GetCurSel(), 2);  // the selection stays on the older entry

  Click(page, IDC_INFL_DELETE);
  ASSERT_EQ(page.m_Work[1].m_vInfl.count(), 2);
  EXPECT_EQ(EntryBytes(page.m_Work[1].m_vInfl[1]), EntryBytes(InflEntry(2, 1, 6, -25)));

  Type(page, IDC_COMPATI_NAME, "Fire");
  PressSheetButton(kSheetApplyId);
  std::string expected = Le32(240) + Le32(4) + Str("") + Le32(0) + Str("Fire") + Le32(2) +
                         EntryBytes(InflEntry(2, 2, 3, 2)) + EntryBytes(InflEntry(2, 1, 6, -25)) + Str("水") + Le32(0) +
                         Str("風") + Le32(0);
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/CompatiType.dat")), Hex(expected));
}

TEST_F(EntryPageTest, ScreenshotsOfThePartyVariableAndCompatibilityPages) {
  Open();
  ChooseTab(kPartyValTab);
  QImage shot = Screenshot(sheet_->m_hSheet, "ptval_page");
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(Page(kPartyValTab).m_hWnd, IDC_PTVAL_LIST)));
  EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  ChooseTab(kCompatiTab);
  shot = Screenshot(sheet_->m_hSheet, "compatitype_page");
  EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, GetDlgItem(Page(kCompatiTab).m_hWnd, IDC_COMPATI_LIST)));
  EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  auto& page = static_cast<DLG_DBSKILLTYPE&>(Page(kCompatiTab));
  WithEntryDialog(page, IDC_INFL_EDIT, [this](DLG_INFL& dialog) {
    QImage entry = Screenshot(dialog.m_hWnd, "infl_dialog");
    EXPECT_TRUE(ShowsTextIn(entry, dialog.m_hWnd, GetDlgItem(dialog.m_hWnd, IDC_INFL_CANCEL)));
    EXPECT_GT(ExpectEditTextsShown(entry, dialog.m_hWnd), 0);
    Press(dialog, IDC_INFL_CANCEL);
  });
}

// The entry list's own keys and menu: Ctrl+I inserts a default entry without the dialog, Delete
// removes the selected entries, both stored at once; another type shows its own entries.
TEST_F(EntryPageTest, EntryKeysInsertAndDeleteWithoutTheDialogAndFollowTheType) {
  Open();
  ChooseTab(kCompatiTab);
  auto& page = static_cast<DLG_DBSKILLTYPE&>(Page(kCompatiTab));
  HWND entries = GetDlgItem(page.m_hWnd, IDC_INFL_LIST);
  SetFocus(entries);
  page.m_InflList.SetCurSel(1, 0);
  SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_ENTRY_KEY_INSERT, 1), 0);
  PumpMessages();
  EXPECT_EQ(page.m_pInfl, nullptr);
  const auto& stored = page.m_Work[1].m_vInfl;
  ASSERT_EQ(stored.count(), 3);
  EXPECT_EQ(EntryBytes(stored[1]), EntryBytes(InflEntry(1, 0, 0, 0)));
  EXPECT_EQ(ListText(entries, 1), "火 に対して 命中率 ＝ 0");
  SelectRow(page, IDC_INFL_LIST, 1);
  SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_ENTRY_MENU_DELETE, 0), 0);
  PumpMessages();
  ASSERT_EQ(stored.count(), 2);
  EXPECT_EQ(EntryBytes(stored[1]), EntryBytes(InflEntry(3, 0, 1, 10)));

  SelectRow(page, IDC_COMPATI_LIST, 1);
  EXPECT_EQ(page.m_Edit.m_strName, "水");
  EXPECT_EQ(SendMessageA(entries, LB_GETCOUNT, 0, 0), 1);  // the terminator row alone
}
