// The database sheet over a project in a temporary folder: opening and closing with the other
// windows hidden and restored, OK on the generated sample writing every file back unchanged,
// Cancel writing nothing, a new class stored with its own number, the picture page's name that
// follows the chosen file, a failed file kept open and named, an older file written in the
// current version, and screenshots of the class and picture pages (build/test_output/).

#include "editor/database/DLG_DBCLASS.h"
#include "editor/database/DLG_DB_PICTURE.h"
#include "editor/shell/editor_idle.h"  // SetIdleSheetHooks
#include "editor/shell/file_rules.h"
#include "editor/shell/main_commands.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/property_sheet.h"
#include "resources/character_dialogs.h"
#include "resources/database_anim_dialogs.h"
#include "resources/database_dialogs.h"
#include "resources/database_media_dialogs.h"
#include "resources/database_system_dialogs.h"
#include "resources/help_dialogs.h"
#include "resources/input_dialogs.h"
#include "resources/skill_dialogs.h"
#include "resources/terrain_dialogs.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cWorldChip.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/sheet_fixture.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/support/answering_boxes.h"
#include "tests/tools/sample_tree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <malloc.h>
#include <sys/stat.h>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::string Le32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

ino_t Inode(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Bytes as hex pairs, so that a difference shows where it is.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) text += std::string{digits[byte >> 4], digits[byte & 15], ' '};
  return text;
}

// A record string: its length with the closing NUL, then the bytes and the NUL; an empty text is
// the length 1 alone.
std::string Str(const std::string& text) {
  std::string bytes = Le32(static_cast<std::uint32_t>(text.size() + 1));
  return text.empty() ? bytes : bytes + text + '\0';
}

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

QTabBar* Tabs(HWND sheet) {
  auto tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  return qobject_cast<QTabBar*>(NativeWidget(tab));
}

// Every project list written out under "snapshot\", as bytes by file name.
std::map<std::string, std::string> ListBytes(const TempFolder& folder) {
  fs::create_directories("snapshot");
  EXPECT_TRUE(SaveVectorFile(ClassList(), "snapshot\\Class.dat"));
  EXPECT_TRUE(SaveVectorFile(FriendList(), "snapshot\\Friend.dat"));
  EXPECT_TRUE(SaveVectorFile(EnemyList(), "snapshot\\Enemy.dat"));
  EXPECT_TRUE(SaveVectorFile(LandList(), "snapshot\\Land.dat"));
  EXPECT_TRUE(SaveVectorFile(SkillLists(), "snapshot\\Skill.dat"));
  EXPECT_TRUE(SaveVectorFile(ProjectDatabase().m_Pictures, "snapshot\\Picture.dat"));
  EXPECT_TRUE(SaveVectorFile(ProjectDatabase().m_Sounds, "snapshot\\Sound.dat"));
  return ReadTree(folder.path() + "/snapshot");
}

void ClickItem(DLG_CLASS& page, WORD id) {
  QWidget* widget = NativeWidget(GetDlgItem(page.m_hWnd, id));
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
  PumpMessages();
}

}  // namespace

TEST_F(DatabaseSheetTest, OpeningHidesTheOtherWindowsAndClosingRestoresThem) {
  Open();
  ASSERT_NE(sheet_, nullptr);
  HWND window = sheet_->m_hSheet;
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(WindowText(window), "データベースの設定");
  EXPECT_FALSE(IsWindowVisible(other_->m_hWnd));
  EXPECT_FALSE(IsWindowEnabled(other_->m_hWnd));
  QTabBar* tabs = Tabs(window);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 25);
  EXPECT_EQ(tabs->tabText(0), QString::fromUtf8(u8"　　クラス　　"));
  EXPECT_EQ(tabs->tabText(9), QString::fromUtf8(u8"ピクチャー"));
  EXPECT_EQ(tabs->tabText(12), QString::fromUtf8(u8"　BGM　"));
  EXPECT_EQ(tabs->tabText(24), QString::fromUtf8(u8"システム10"));
  EXPECT_EQ(sheet_->GetActivePage(), 0);

  // Every tab opens its own page; none is the placeholder of a page still to come.
  for (int index = 0; index < tabs->count(); ++index) {
    ChooseTab(index);
    EXPECT_EQ(sheet_->GetActivePage(), index);
    HWND page = Page(index).m_hWnd;
    ASSERT_NE(page, nullptr) << index;
    EXPECT_NE(WindowText(GetDlgItem(page, IDC_DB_PENDING_NOTE)), "このページはまだ作られていません。") << index;
  }

  // Opening again replaces the sheet; its end restored what it hid, the new one hides again.
  HWND firstWindow = sheet_->m_hSheet;
  Open();
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_EQ(registry_.m_Sheets.count(), 1);
  EXPECT_FALSE(IsWindowVisible(other_->m_hWnd));

  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(registry_.m_Sheets.count(), 0);
  EXPECT_TRUE(IsWindowVisible(other_->m_hWnd));
  EXPECT_TRUE(IsWindowEnabled(other_->m_hWnd));
  EXPECT_TRUE(registry_.m_DisabledBatches.empty());
  EXPECT_TRUE(boxes_->texts.empty());
}

// OK or キャンセル clicked as a person does (Qt delivers the click to the button; no message of
// ours is queued), or the close box: the Editor's loop alone, with nothing else arriving, ends
// the sheet and shows the other windows again.
TEST_F(DatabaseSheetTest, AClickedOkOrCancelShowsTheOtherWindowsWithoutFurtherInput) {
  UseSample();
  for (int id : {IDCANCEL, IDOK, 0}) {
    SCOPED_TRACE(id == IDOK ? "OK" : id == IDCANCEL ? "Cancel" : "close box");
    Open();
    ASSERT_NE(sheet_, nullptr);
    ASSERT_FALSE(IsWindowVisible(other_->m_hWnd));
    if (id == 0) {
      NativeWidget(sheet_->m_hSheet)->close();  // as the window system asks it
    } else {
      QWidget* button = NativeWidget(GetDlgItem(sheet_->m_hSheet, id));
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    ServeThroughRegistry(registry_);
    EXPECT_EQ(sheet_, nullptr);
    EXPECT_TRUE(IsWindowVisible(other_->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(other_->m_hWnd));
  }
  EXPECT_TRUE(boxes_->texts.empty());
}

// The 25 tabs are wider than the sheet: the tab row's scroll arrows stand on the row, not in a
// strip down the pages' right edge (the tab control spans the page area below its row).
TEST_F(DatabaseSheetTest, TheTabRowsScrollArrowsStandOnTheRow) {
  UseSample();
  Open();
  PumpMessages();
  QTabBar* tabs = Tabs(sheet_->m_hSheet);
  ASSERT_NE(tabs, nullptr);
  const int row = tabs->tabRect(0).height();
  ASSERT_GT(tabs->height(), 2 * row);
  int arrows = 0;
  for (QToolButton* arrow : tabs->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!arrow->isVisible()) continue;
    ++arrows;
    EXPECT_EQ(arrow->y(), 0);
    EXPECT_LE(arrow->height(), row);
  }
  EXPECT_EQ(arrows, 2);
}

// A right click on a row of a record page's list opens the list's menu, on every record page and
// on the attribute list of the fourth system page.
TEST_F(DatabaseSheetTest, ARightClickOnARecordRowOpensTheListMenuOnEveryPageWithAList) {
  struct RecordPage {
    int tab;
    WORD list;
  };
  const RecordPage pages[] = {{0, IDC_CLASS_LIST},   {1, IDC_FRIEND_LIST},  {2, IDC_ENEMY_LIST},
                              {3, IDC_SKL_LIST},     {4, IDC_COMPATI_LIST}, {5, IDC_LAND_LIST},
                              {6, IDC_PTVAL_LIST},   {9, IDC_PICTURE_LIST}, {10, IDC_BACK_LIST},
                              {11, IDC_SOUND_LIST},  {12, IDC_BGM_LIST},    {13, IDC_HELP_LIST},
                              {14, IDC_WORLDCHIP_LIST}, {18, IDC_SYS4_ELEM_LIST}};
  UseSample();
  Open();
  for (const RecordPage& page : pages) {
    SCOPED_TRACE("tab " + std::to_string(page.tab));
    ChooseTab(page.tab);
    HWND list = GetDlgItem(Page(page.tab).m_hWnd, page.list);
    ASSERT_NE(list, nullptr);
    SetFocus(list);
    // 2: the menu's third item, "貼り付け", which needs a copied record and so changes nothing
    EXPECT_EQ(RightClickRow(list, 0, sheet_->m_hSheet, Page(page.tab).m_hWnd, 2), 1);
  }
}

// A right click on the class page beside its list, and straight after it one on a row of the
// list with no other message to the page between them: the second opens the list's menu (the
// first used to leave the page waiting for a release it had seen the button up before).
TEST_F(DatabaseSheetTest, ARightClickOnARowRightAfterOneBesideTheListOpensTheMenu) {
  UseSample();
  Open();
  DLG_CLASS& page = Page(0);
  HWND list = GetDlgItem(page.m_hWnd, IDC_CLASS_LIST);
  ASSERT_NE(list, nullptr);
  RECT own{};
  GetWindowRect(list, &own);
  int rowY = -1;
  for (int y = 0; y < own.bottom - own.top && rowY < 0; ++y)
    if (SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(12, y)) == 0) rowY = own.top + y + 3;
  ASSERT_GE(rowY, 0);
  SetActiveWindow(sheet_->m_hSheet);
  auto poke = [&page] { SendMessageA(page.m_hWnd, WM_NULL, 0, 0); };
  auto rightClick = [&](int x, int y) {
    UpdateCursorPos(x, y);
    UpdateKeyState(VK_RBUTTON, true);
    poke();
    UpdateKeyState(VK_RBUTTON, false);
    poke();
    PumpMessages();
  };
  UpdateCursorPos(own.right + 4, rowY);
  poke();  // the button seen up
  rightClick(own.right + 4, rowY);
  bool shown = false;
  Later([&shown] {
    QWidget* popup = QApplication::activePopupWidget();
    shown = popup != nullptr;
    if (popup) QTest::keyClick(popup, Qt::Key_Escape);
  });
  rightClick(own.left + 12, rowY);
  EXPECT_TRUE(shown);
}

// What a page's fields show: every line edit's text (spin boxes' too), every drop-down list's
// choice and every check box's tick, in the order the page made them.
std::vector<std::string> FieldsShown(HWND page) {
  std::vector<std::string> shown;
  QWidget* widget = NativeWidget(page);
  for (QLineEdit* edit : widget->findChildren<QLineEdit*>()) shown.push_back("edit " + edit->text().toStdString());
  for (QComboBox* combo : widget->findChildren<QComboBox*>())
    if (!combo->isEditable()) shown.push_back("choice " + std::to_string(combo->currentIndex()));
  for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
    if (button->isCheckable()) shown.push_back(std::string("tick ") + (button->isChecked() ? "1" : "0"));
  return shown;
}

// "ｸﾘｱ", clicked on every record page with its first record chosen, resets the record and the
// fields show it at once: as they show it when the record is chosen again from the list.
TEST_F(DatabaseSheetTest, ClearOnEveryRecordPageEmptiesTheFieldsShown) {
  struct RecordPage {
    int tab;
    WORD list;
  };
  const RecordPage pages[] = {{0, IDC_CLASS_LIST},      {1, IDC_FRIEND_LIST},    {2, IDC_ENEMY_LIST},
                              {3, IDC_SKL_LIST},        {4, IDC_COMPATI_LIST},   {5, IDC_LAND_LIST},
                              {6, IDC_PTVAL_LIST},      {7, IDC_CHARAANIM_LIST}, {8, IDC_EFFECTANIM_LIST},
                              {9, IDC_PICTURE_LIST},    {10, IDC_BACK_LIST},     {11, IDC_SOUND_LIST},
                              {12, IDC_BGM_LIST},       {13, IDC_HELP_LIST},     {14, IDC_WORLDCHIP_LIST}};
  UseSample();
  Open();
  for (const RecordPage& page : pages) {
    SCOPED_TRACE("tab " + std::to_string(page.tab));
    ChooseTab(page.tab);
    HWND window = Page(page.tab).m_hWnd;
    HWND list = GetDlgItem(window, page.list);
    ASSERT_NE(list, nullptr);
    auto choose = [&] {
      SendMessageA(list, LB_SETCURSEL, 0, 0);
      SendMessageA(list, LB_SETSEL, TRUE, 0);
      SendMessageA(window, WM_COMMAND, MAKEWPARAM(page.list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      PumpMessages();
    };
    choose();
    const std::vector<std::string> before = FieldsShown(window);
    QWidget* clear = NativeWidget(GetDlgItem(window, IDC_DB_CLEAR));
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    PumpMessages();
    const std::vector<std::string> cleared = FieldsShown(window);
    EXPECT_NE(cleared, before);  // the sample's first record is not empty
    choose();
    EXPECT_EQ(cleared, FieldsShown(window));
  }
}

TEST_F(DatabaseSheetTest, OkOnTheSampleWritesEveryFileBackUnchanged) {
  UseSample();
  std::map<std::string, std::string> before = DatabaseFiles();
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  for (const char* name : kSaveAllFiles) {
    ASSERT_TRUE(before.count(name)) << name;
    fs::last_write_time(fs::path("data/database") / name, old);
  }
  Open();
  ChooseTab(9);  // the picture page stores its working copy too
  ChooseTab(0);
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_TRUE(boxes_->texts.empty());
  std::map<std::string, std::string> after = DatabaseFiles();
  for (const auto& [name, bytes] : before) EXPECT_EQ(Hex(after[name]), Hex(bytes)) << name << " changed";
  EXPECT_EQ(after.size(), before.size());
  for (const char* name : kSaveAllFiles)
    EXPECT_GT(fs::last_write_time(fs::path("data/database") / name), old) << name << " was not written";
}

// A record made with "新規" on each page whose records carry their own number: OK writes every
// list with the new record last and each record numbered by its place.
TEST_F(DatabaseSheetTest, NewRecordsReachTheirFilesNumberedByTheirPlace) {
  struct Written {
    int count = 0;
    std::vector<int> numbers;
  };
  auto numbered = [](const auto& list, auto number) {
    Written written;
    written.count = list.count();
    for (int i = 0; i < list.count(); ++i) written.numbers.push_back(number(list[i]));
    return written;
  };
  auto classes = [&] {
    VECTOR_CLASS<cClass> list;
    EXPECT_TRUE(LoadVectorFile(list, ProjectPaths[kPathClass]));
    return numbered(list, [](const cClass& r) { return r.m_nReserved; });
  };
  auto lands = [&] {
    VECTOR_CLASS<cLand> list;
    EXPECT_TRUE(LoadVectorFile(list, ProjectPaths[kPathLand]));
    return numbered(list, [](const cLand& r) { return r.m_nIndex; });
  };
  auto skillLists = [&] {
    VECTOR_CLASS<cSkillList> list;
    EXPECT_TRUE(LoadVectorFile(list, ProjectPaths[kPathSkill]));
    return numbered(list, [](const cSkillList& r) { return r.m_nIndex; });
  };
  auto worldChips = [&] {
    cWorldMap world;
    EXPECT_TRUE(world.LoadFile(ProjectPaths[kPathWorldMap]));
    return numbered(world.m_WorldChips, [](const cWorldChip& r) { return r.m_nIndex; });
  };
  struct NumberedPage {
    const char* name;
    int tab;
    std::function<Written()> read;
  };
  const NumberedPage pages[] = {{"classes", 0, classes}, {"skill lists", 3, skillLists}, {"terrains", 5, lands},
                        {"world chips", 14, worldChips}};
  UseSample();
  std::map<std::string, int> before;
  for (const NumberedPage& page : pages) before[page.name] = page.read().count;
  Open();
  for (const NumberedPage& page : pages) {
    ChooseTab(page.tab);
    QWidget* button = NativeWidget(GetDlgItem(Page(page.tab).m_hWnd, IDC_DB_NEW));
    ASSERT_NE(button, nullptr) << page.name;
    QTest::mouseClick(button, Qt::LeftButton);
    PumpMessages();
  }
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_TRUE(boxes_->texts.empty());
  for (const NumberedPage& page : pages) {
    SCOPED_TRACE(page.name);
    Written written = page.read();
    EXPECT_EQ(written.count, before[page.name] + 1);
    for (int i = 0; i < static_cast<int>(written.numbers.size()); ++i) EXPECT_EQ(written.numbers[i], i) << "record " << i;
  }
}

TEST_F(DatabaseSheetTest, CancelAfterEditsLeavesEveryListAndFileAsItWas) {
  UseSample();
  std::map<std::string, std::string> files = DatabaseFiles();
  std::map<std::string, std::string> lists = ListBytes(*folder_);
  Open();
  Click(Page(0), IDC_DB_NEW);
  ComposeInto(Page(0), IDC_CLASS_NAME, u8"剣士");
  ChooseTab(9);
  ComposeInto(Page(9), IDC_PICTURE_NAME, u8"夜空");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, kSheetApplyId)));  // the change notice
  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_TRUE(ListBytes(*folder_) == lists);
  EXPECT_TRUE(DatabaseFiles() == files);
}

TEST_F(DatabaseSheetTest, ANewClassIsStoredWithItsOwnNumberByPositionOnApply) {
  // A project without classes: the page pads the list to the reserved record and one class.
  Open();
  EXPECT_EQ(ClassList().count(), 2);
  auto& page = static_cast<DLG_DBCLASS&>(Page(0));
  HWND list = GetDlgItem(page.m_hWnd, IDC_CLASS_LIST);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);  // one class and the terminator row

  Click(page, IDC_DB_NEW);
  ComposeInto(page, IDC_CLASS_NAME, u8"剣士");
  EXPECT_EQ(ClassList().count(), 2);  // the project list waits for the save-all
  PressSheetButton(kSheetApplyId);
  EXPECT_FALSE(Filter());  // Apply leaves the sheet open
  ASSERT_NE(sheet_, nullptr);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet_->m_hSheet, kSheetApplyId)));

  VECTOR_CLASS<cClass> saved;
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathClass]));
  EXPECT_EQ(nFileVersion, kCurrentDataVersion);
  ASSERT_EQ(saved.count(), 3);
  EXPECT_EQ(saved[2].m_strName, "剣士");
  EXPECT_EQ(saved[2].m_nScale, 200);
  for (int i = 0; i < saved.count(); ++i) EXPECT_EQ(saved[i].m_nReserved, i);
  // The record's first field in the file is its own number.
  std::string bytes = folder_->ReadBytes("data/database/Class.dat");
  EXPECT_EQ(bytes.substr(0, 8), Le32(240) + Le32(3));
  EXPECT_EQ(bytes.substr(8, 4), Le32(0));
  EXPECT_TRUE(boxes_->texts.empty());
}

TEST_F(DatabaseSheetTest, DataCountOffersTheShownClassesAndResizesAtTheEnd) {
  UseSample();
  int shown = ClassList().count() - 1;
  Open();
  auto& page = static_cast<DLG_DBCLASS&>(Page(0));
  std::string offered;
  auto answer = [&](const std::string& typed) {
    Later([&offered, typed] {
      HWND edit = GetFocus();
      char text[32] = {};
      GetWindowTextA(edit, text, sizeof text);
      offered = text;
      SendMessageA(edit, EM_SETSEL, 0, -1);
      QTest::keyClicks(NativeWidget(edit), QString::fromStdString(typed));
      PumpMessages();
      SendMessageA(GetDlgItem(GetParent(edit), IDC_INPUT_OK), BM_CLICK, 0, 0);
    });
    Click(page, IDC_DB_COUNT);
  };
  std::string first = page.m_Work[1].m_strName;
  answer(std::to_string(shown + 2));
  EXPECT_EQ(offered, std::to_string(shown));
  ASSERT_EQ(page.m_Work.count(), shown + 3);
  EXPECT_EQ(SendMessageA(GetDlgItem(page.m_hWnd, IDC_CLASS_LIST), LB_GETCOUNT, 0, 0), shown + 3);
  for (int i = shown + 1; i < shown + 3; ++i) {
    const cClass& added = page.m_Work[i];
    EXPECT_EQ(added.m_nScale, 200);
    EXPECT_EQ(added.m_nMove, 4);
    EXPECT_EQ(added.m_nExpRate, 100);
    EXPECT_EQ(added.m_nMaxLevel, 30);
    EXPECT_EQ(added.m_nInitValue[8], 1);
    EXPECT_EQ(added.m_nFinalValue[0], 1);
    EXPECT_EQ(added.m_SlotLists.count(), 1);
    for (int resist : added.m_AttrResist) EXPECT_EQ(resist, 100);
  }
  answer("2");
  EXPECT_EQ(offered, std::to_string(shown + 2));
  ASSERT_EQ(page.m_Work.count(), 3);
  EXPECT_EQ(page.m_Work[1].m_strName, first);  // removed from the end
  EXPECT_EQ(ClassList().count(), shown + 1);    // the project waits for the save-all
}

TEST_F(DatabaseSheetTest, PictureNameFollowsTheChosenFileAndApplyWritesTheRecord) {
  folder_->WriteBytes("image/picture/Title.png", "");
  std::string chosen = folder_->path() + "/image/picture/Title.png";
  std::vector<FileDialogRequest> requests;
  SetFileDialogResponder([&](const FileDialogRequest& request) {
    requests.push_back(request);
    FileDialogAnswer answer;
    answer.hostPaths = {chosen};
    return answer;
  });
  Open();
  ChooseTab(9);
  DLG_CLASS& page = Page(9);
  HWND name = GetDlgItem(page.m_hWnd, IDC_PICTURE_NAME);
  ClickItem(page, IDC_PICTURE_NAME_IS_FILE);
  EXPECT_FALSE(IsWindowEnabled(name));
  Click(page, IDC_PICTURE_BROWSE);
  SetFileDialogResponder(nullptr);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, u8"画像の選択");
  EXPECT_EQ(WindowText(name), "Title");
  EXPECT_EQ(WindowText(GetDlgItem(page.m_hWnd, IDC_PICTURE_PATH)), ".\\image\\picture\\Title.png");
  PressSheetButton(kSheetApplyId);

  std::string expected = Le32(240) + Le32(2) + Str("") + Le32(0) + Str("") + Str("Title") + Le32(1) +
                         Str(".\\image\\picture\\Title.png");
  EXPECT_EQ(Hex(folder_->ReadBytes("data/database/Picture.dat")), Hex(expected));

  // Off again: the name edit is enabled and keeps the name.
  ClickItem(page, IDC_PICTURE_NAME_IS_FILE);
  EXPECT_TRUE(IsWindowEnabled(name));
  EXPECT_EQ(WindowText(name), "Title");
}

// The picture list changes in the project while the sheet is open: a page that was never shown
// leaves the project's list to be written as it is; a shown page writes its working copy.
TEST_F(DatabaseSheetTest, APageNeverShownWritesTheProjectListAsItIs) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "picture page shown" : "picture page never shown");
    ProjectDatabase().m_Pictures[1].m_strName = "空";
    Open();
    if (shown) ChooseTab(9);
    ProjectDatabase().m_Pictures[1].m_strName = "森";
    PressSheetButton(IDOK);
    EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
    VECTOR_CLASS<cEdPicture> saved;
    ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathPicture]));
    ASSERT_EQ(saved.count(), 2);
    EXPECT_EQ(saved[1].m_strName, shown ? "空" : "森");
  }
}

TEST_F(DatabaseSheetTest, AFileThatCannotBeWrittenIsNamedAndTheSheetStaysOpen) {
  WriteProjectFiles();
  std::string picture = folder_->ReadBytes("data/database/Picture.dat");
  fs::remove("data/database/Class.dat");
  fs::create_directories("data/database/Class.dat");  // a folder in the file's place
  ProjectDatabase().m_Pictures[1].m_strName = "森";
  Open();
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());
  ASSERT_NE(sheet_, nullptr);  // OK did not close: the designer's work is still there
  ASSERT_EQ(boxes_->texts.size(), 1u);
  EXPECT_NE(boxes_->texts[0].find("data\\database\\Class.dat"), std::string::npos) << boxes_->texts[0];
  EXPECT_EQ(boxes_->texts[0].find("Picture.dat"), std::string::npos);
  // The files land together or not at all: none of the others was put in place.
  EXPECT_EQ(folder_->ReadBytes("data/database/Picture.dat"), picture);

  fs::remove("data/database/Class.dat");
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_TRUE(fs::is_regular_file("data/database/Class.dat"));
  EXPECT_NE(folder_->ReadBytes("data/database/Picture.dat"), picture);
}

// A second Editor's OK after the first saved every file (new files renamed over the old ones,
// the world map with a change of its own): the second writes only the files its edits changed,
// asks one question for them naming each, and its answer holds for the set: いいえ writes
// nothing and keeps the sheet open; はい writes those two and keeps the first's world map.
TEST_F(DatabaseSheetTest, ASecondEditorsOkAsksOnceAndWritesOnlyWhatItChanged) {
  InstallEditorFileRules();  // the Editor's own rules: stamps and contents tracked
  UseSample();
  const auto inode = [](const char* name) { return Inode(fs::path("data/database") / name); };
  std::map<std::string, std::string> first = DatabaseFiles();
  first["WorldMap.dat"] += "x";  // stands for the first Editor's own change
  for (const auto& [name, bytes] : first) {
    folder_->WriteBytes("first.tmp", bytes);
    fs::rename("first.tmp", fs::path("data/database") / name);
  }
  std::map<std::string, ino_t> inodes;
  for (const char* name : kSaveAllFiles) inodes[name] = inode(name);
  ProjectDatabase().m_Pictures[1].m_strName = "森";
  ClassList()[1].m_strName = "二人目";
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "はい" : "いいえ");
    AnsweringBoxes asked(answer);
    if (!sheet_) Open();
    PressSheetButton(IDOK);
    Filter();
    ASSERT_EQ(asked.texts.size(), 1u);
    const std::string& question = asked.texts[0];
    EXPECT_NE(question.find("data\\database\\Picture.dat\n"), std::string::npos) << question;
    EXPECT_NE(question.find("data\\database\\Class.dat\n"), std::string::npos) << question;
    EXPECT_EQ(question.find("WorldMap.dat"), std::string::npos) << question;
    EXPECT_EQ(sheet_ == nullptr, answer == IDYES);
    for (const char* name : kSaveAllFiles) {
      const bool edited = std::string(name) == "Picture.dat" || std::string(name) == "Class.dat";
      EXPECT_EQ(inode(name) == inodes[name], !(edited && answer == IDYES)) << name;
    }
    EXPECT_EQ(folder_->ReadBytes("data/database/WorldMap.dat"), first["WorldMap.dat"]);
  }
  VECTOR_CLASS<cClass> saved;
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathClass]));
  EXPECT_EQ(saved[1].m_strName, "二人目");
  RemoveEditorFileRules();
}

TEST_F(DatabaseSheetTest, AClassFileOfAnOlderVersionIsWrittenInTheCurrentOne) {
  VECTOR_CLASS<cClass> classes(2);
  classes[1].m_strName = "古参";
  classes[1].m_nScale = 150;  // not in a file before version 36
  nDataVersion = 35;
  ASSERT_TRUE(SaveVectorFile(classes, ProjectPaths[kPathClass]));
  nDataVersion = kCurrentDataVersion;
  ASSERT_EQ(folder_->ReadBytes("data/database/Class.dat").substr(0, 4), Le32(35));
  ASSERT_TRUE(LoadFreshList(ClassList(), ProjectPaths[kPathClass]));
  EXPECT_EQ(ClassList()[1].m_nScale, 200);

  Open();
  PressSheetButton(IDOK);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(folder_->ReadBytes("data/database/Class.dat").substr(0, 4), Le32(240));
  VECTOR_CLASS<cClass> saved;
  ASSERT_TRUE(LoadVectorFile(saved, ProjectPaths[kPathClass]));
  ASSERT_EQ(saved.count(), 2);
  EXPECT_EQ(saved[1].m_strName, "古参");
  EXPECT_EQ(saved[1].m_nScale, 200);
}

TEST_F(DatabaseSheetTest, ScreenshotsOfTheClassAndPicturePages) {
  UseSample();
  Open();
  fs::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
  for (int tab : {0, 9}) {
    SCOPED_TRACE(tab);
    ChooseTab(tab);
    PumpMessages();
    QImage shot = SaveSheetPicture(std::string("database_") + (tab ? "picture" : "class") + "_page.png");
    HWND list = GetDlgItem(Page(tab).m_hWnd, tab ? IDC_PICTURE_LIST : IDC_CLASS_LIST);
    EXPECT_TRUE(ShowsTextIn(shot, sheet_->m_hSheet, list));
    EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0);
  }
}

constexpr UINT kDatabaseCommand = 40118;

// The frame's database command over a main dialog opens the sheet; closing it restores the
// main dialog.
TEST_F(DatabaseSheetTest, TheFramesDatabaseCommandOpensTheSheet) {
  InstallDatabaseCommand([this]() -> DLG_CLASS* { return other_.get(); });
  ASSERT_TRUE(HasMainCommand(kDatabaseCommand));
  ASSERT_TRUE(RunMainCommand(kDatabaseCommand));
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(other_->m_hWnd));
  ASSERT_EQ(registry_.m_Sheets.count(), 1);
  auto* sheet = static_cast<PROP_DATABASE*>(registry_.m_Sheets[0].lpSheet);
  EXPECT_TRUE(IsWindowVisible(sheet->m_hSheet));
  SendMessageA(sheet->m_hSheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpMessages();
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(registry_.m_Sheets.count(), 0);
  EXPECT_TRUE(IsWindowVisible(other_->m_hWnd));
  ClearMainCommand(kDatabaseCommand);
  SetIdleSheetHooks({});
}

// Opened, every page shown, closed with キャンセル as a person closes it, the Editor's loop alone
// ending it; again and again. Each cycle leaves what the first left: the Qt widgets, the
// registry's windows and sheets, and the heap in use: every control's state goes with its window
// (a cycle kept about 120 KB of list rows and dialog state before; some 10 KB a cycle, Qt's own,
// stays and is allowed).
TEST_F(DatabaseSheetTest, OpeningAndClosingAgainAndAgainLeavesNothingBehind) {
  UseSample();
  struct Left {
    int widgets;
    int registered;
    int sheets;
    std::size_t heap;
  };
  auto cycle = [this]() -> Left {
    Open();
    for (int tab = 0; tab < kDatabasePageCount; ++tab) ChooseTab(tab);
    QWidget* button = NativeWidget(GetDlgItem(sheet_->m_hSheet, IDCANCEL));
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    ServeThroughRegistry(registry_);
    PumpMessages();
    EXPECT_EQ(sheet_, nullptr);
    return Left{static_cast<int>(QApplication::allWidgets().size()), registry_.m_Windows.count(),
                registry_.m_Sheets.count(), mallinfo2().uordblks};
  };
  cycle();  // the first opening fills the caches that every later one uses
  Left first = cycle();
  constexpr int kCycles = 5;
  Left last = first;
  for (int i = 0; i < kCycles; ++i) last = cycle();
  EXPECT_EQ(last.widgets, first.widgets);
  EXPECT_EQ(last.registered, first.registered);
  EXPECT_EQ(last.sheets, 0);
  const long long grown = static_cast<long long>(last.heap) - static_cast<long long>(first.heap);
  EXPECT_LT(grown, 32 * 1024 * kCycles) << "bytes kept by " << kCycles << " cycles";
  EXPECT_TRUE(boxes_->texts.empty());
}
