/*
 * Opens the real database sheet over a project in a temporary folder and drives it as a user
 * would. SetUp empties the program's records, after which a test may load the sample or change the
 * records, and then calls Open. The remaining helpers reach the sheet through sheet_, which they
 * do not check, so Open has to come before them. File helpers write the project's records or read
 * the folder back for comparison.
 */
#include "tests/editor/database/sheet_fixture.h"

#include "editor/database/DLG_DBPAGE.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tab_control.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/tools/sample_tree.h"

#include <QImage>
#include <QTabBar>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

// The extern declaration in the header gives this const array external linkage; without that
// include it would be private to this source file.
const char* const kSaveAllFiles[16] = {"CompatiType.dat", "PartyVal.dat", "Picture.dat", "Back.dat",
                                       "CharaAnim.dat",   "EffectAnim.dat", "Sound.dat",  "Bgm.dat",
                                       "Help.dat",        "Class.dat",      "Friend.dat", "Enemy.dat",
                                       "Land.dat",        "Skill.dat",      "System.dat", "WorldMap.dat"};

void DatabaseSheetTest::SetUp() {
  EnsureUiLayer();
  RegisterFrameworkTestDialogs();
  boxes_ = std::make_unique<BoxRecorder>();
  InitDataVersionState(0);
  folder_ = std::make_unique<TempFolder>();
  // This relative path counts on the temporary folder being the current directory; DatabaseFiles
  // reads the same place through its full path.
  fs::create_directories("data/database");
  // The records live outside the fixture, so what an earlier test left in them would otherwise
  // show up in this one.
  ProjectDatabase().ResetToDefault();
  CurrentSystem() = cSystem();
  ProjectWorldMap() = cWorldMap();
  ClassList().clear();
  FriendList().clear();
  EnemyList().clear();
  LandList().clear();
  SkillLists().clear();
  RefreshProjectContext();
  other_ = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(other_->CreateModeless(0, true), 1);
}

// The sheet is deleted before the window and registry it was opened with; deleting null is
// harmless when Open never ran. Leftover messages are pumped while the box recorder still exists.
void DatabaseSheetTest::TearDown() {
  delete sheet_;
  sheet_ = nullptr;
  other_.reset();
  PumpMessages();
  boxes_.reset();
  folder_.reset();
}

void DatabaseSheetTest::UseSample() {
  CopySampleProject(folder_->path());
  // A failed load reports the first recorded box; the empty check is needed because front() on an
  // empty list is undefined.
  ASSERT_TRUE(LoadEditorProject()) << (boxes_->texts.empty() ? std::string() : boxes_->texts.front());
}

void DatabaseSheetTest::WriteProjectFiles() {
  RefreshProjectContext();
  ASSERT_TRUE(ProjectDatabase().SaveFiles());
  // The five lists, the system record and the world map are held outside ProjectDatabase(), so
  // they are saved one by one. The first failure leaves the later files unwritten.
  ASSERT_TRUE(SaveVectorFile(ClassList(), ProjectPaths[kPathClass]));
  ASSERT_TRUE(SaveVectorFile(FriendList(), ProjectPaths[kPathFriend]));
  ASSERT_TRUE(SaveVectorFile(EnemyList(), ProjectPaths[kPathEnemy]));
  ASSERT_TRUE(SaveVectorFile(LandList(), ProjectPaths[kPathLand]));
  ASSERT_TRUE(SaveVectorFile(SkillLists(), ProjectPaths[kPathSkill]));
  ASSERT_TRUE(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]));
  ASSERT_TRUE(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]));
}

void DatabaseSheetTest::Open() {
  ASSERT_NE(OpenDatabaseSheet(other_.get(), &registry_, &sheet_), nullptr);
  PumpMessages();
}

// A WM_NULL message carries no input, so the pass just lets the registry notice a state such as a
// closed sheet. The answer tells whether the filter consumed the message.
bool DatabaseSheetTest::Filter() {
  MSG message{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
  return registry_.PreTranslate(&message);
}

void DatabaseSheetTest::ChooseTab(int index) {
  auto tab = reinterpret_cast<HWND>(SendMessageA(sheet_->m_hSheet, PSM_GETTABCONTROL, 0, 0));
  auto* bar = qobject_cast<QTabBar*>(NativeWidget(tab));
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  PumpMessages();
}

void DatabaseSheetTest::PressSheetButton(int id) {
  HWND button = GetDlgItem(sheet_->m_hSheet, id);
  ASSERT_NE(button, nullptr);
  // The command below goes straight to the sheet and would arrive even for a disabled button,
  // which a user could not press.
  ASSERT_TRUE(IsWindowEnabled(button));
  SendMessageA(sheet_->m_hSheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  PumpMessages();
}

// Unlike PressSheetButton this does not check that the button is enabled, so the page gets the
// command either way.
void DatabaseSheetTest::Click(DLG_CLASS& page, WORD id) {
  HWND button = GetDlgItem(page.m_hWnd, id);
  ASSERT_NE(button, nullptr);
  SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  PumpMessages();
}

DLG_CLASS& DatabaseSheetTest::Page(int index) const { return *sheet_->m_pPages[index]; }

std::map<std::string, std::string> DatabaseSheetTest::DatabaseFiles() const {
  return ReadTree(folder_->path() + "/data/database");
}

QImage DatabaseSheetTest::SaveSheetPicture(const std::string& name) {
  PumpMessages();
  return SaveWindowPicture(sheet_->m_hSheet, name);
}
