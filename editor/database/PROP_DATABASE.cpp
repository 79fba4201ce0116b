#include "editor/database/PROP_DATABASE.h"

#include "editor/database/DLG_DBCLASS.h"
#include "editor/database/DLG_DBENEMY.h"
#include "editor/database/DLG_DBFRIEND.h"
#include "editor/database/DLG_DBSKILLLIST.h"
#include "editor/database/DLG_DB_CHARAANIM.h"
#include "editor/database/DLG_DB_EFFECTANIM.h"
#include "editor/database/DLG_DBLAND.h"
#include "editor/database/DLG_DBWORLDCHIP.h"
#include "editor/database/DLG_DB_HELP.h"
#include "editor/database/PROP_DBSKILL.h"
#include "editor/database/DLG_DB_PENDING.h"
#include "editor/database/DLG_DBSKILL.h"
#include "editor/database/DLG_DBSKILLTYPE.h"
#include "editor/database/DLG_DB_BACK.h"
#include "editor/database/DLG_DB_BGM.h"
#include "editor/database/DLG_DB_PICTURE.h"
#include "editor/database/DLG_DB_PTVAL.h"
#include "editor/database/DLG_DB_SOUND.h"
#include "editor/database/system_pages.h"
#include "editor/shell/editor_idle.h"
#include "editor/shell/file_rules.h"
#include "editor/shell/main_commands.h"
#include "editor/shell/quit_questions.h"
#include "editor/shell/recovery_copies.h"
#include "platform/core/window_activation.h"
#include "platform/core/window_table.h"
#include "platform/fs/file_io.h"
#include "platform/fs/save_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tab_control.h"
#include "resources/skill_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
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
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Page indexes in the order of the store pass: the system pages, then terrain, skill groups,
// compatibility types, classes, friends, enemies, party variables, character and effect
// animations, pictures, backgrounds, sound effects, music, help, world chips.
constexpr int kStoreOrder[kDatabasePageCount] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 5, 3, 4,
                                                 0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14};

// The database command of the main menu and the main dialog (40118).
constexpr UINT kDatabaseCommand = 40118;
// The system page that holds the formation background and the scenes' music.
constexpr int kSystemMusicPage = 18;

// The page that edits a list of a finding's place; -1 for none.
int PageOfList(RecordList list) {
  switch (list) {
    case RecordList::Class: return 0;
    case RecordList::Friend: return 1;
    case RecordList::Enemy: return 2;
    case RecordList::Skill: return kSkillGroupPage;
    case RecordList::Land: return 5;
    case RecordList::System: return kSystemMusicPage;
    case RecordList::Picture: return 9;
    case RecordList::Back: return 10;
    case RecordList::Sound: return 11;
    case RecordList::Bgm: return 12;
  }
  return -1;
}

template <int Index>
DLG_DBPAGE* NewPage(DLG_CLASS* parent, WND_MANAGER* registry) {
  WORD id = kDatabasePageIds[Index];
  if constexpr (Index == 0)
    return new (std::nothrow) DLG_DBCLASS(id, parent, registry);
  else if constexpr (Index == 1)
    return new (std::nothrow) DLG_DBFRIEND(id, parent, registry);
  else if constexpr (Index == 2)
    return new (std::nothrow) DLG_DBENEMY(id, parent, registry);
  else if constexpr (Index == kSkillGroupPage)
    return new (std::nothrow) DLG_DBSKILLLIST(id, parent, registry);
  else if constexpr (Index == 4)
    return new (std::nothrow) DLG_DBSKILLTYPE(id, parent, registry);
  else if constexpr (Index == 5)
    return new (std::nothrow) DLG_DBLAND(id, parent, registry);
  else if constexpr (Index == 6)
    return new (std::nothrow) DLG_DB_PTVAL(id, parent, registry);
  else if constexpr (Index == kCharaAnimPage)
    return new (std::nothrow) DLG_DB_CHARAANIM(id, parent, registry);
  else if constexpr (Index == kEffectAnimPage)
    return new (std::nothrow) DLG_DB_EFFECTANIM(id, parent, registry);
  else if constexpr (Index == 9)
    return new (std::nothrow) DLG_DB_PICTURE(id, parent, registry);
  else if constexpr (Index == 10)
    return new (std::nothrow) DLG_DB_BACK(id, parent, registry);
  else if constexpr (Index == 11)
    return new (std::nothrow) DLG_DB_SOUND(id, parent, registry);
  else if constexpr (Index == 12)
    return new (std::nothrow) DLG_DB_BGM(id, parent, registry);
  else if constexpr (Index == 13)
    return new (std::nothrow) DLG_DB_HELP(id, parent, registry);
  else if constexpr (Index == 14)
    return new (std::nothrow) DLG_DBWORLDCHIP(id, parent, registry);
  else if constexpr (Index == 15)
    return new (std::nothrow) DLG_DBSYSTEM(id, parent, registry);
  else if constexpr (Index == 16)
    return new (std::nothrow) DLG_DBSYSTEM_2(id, parent, registry);
  else if constexpr (Index == 17)
    return new (std::nothrow) DLG_DBSYSTEM_3(id, parent, registry);
  else if constexpr (Index == 18)
    return new (std::nothrow) DLG_DBSYSTEM_4(id, parent, registry);
  else if constexpr (Index == 19)
    return new (std::nothrow) DLG_DBSYSTEM_5(id, parent, registry);
  else if constexpr (Index == 20)
    return new (std::nothrow) DLG_DBSYSTEM_6(id, parent, registry);
  else if constexpr (Index == 21)
    return new (std::nothrow) DLG_DBSYSTEM_7(id, parent, registry);
  else if constexpr (Index == 22)
    return new (std::nothrow) DLG_DBSYSTEM_8(id, parent, registry);
  else if constexpr (Index == 23)
    return new (std::nothrow) DLG_DBSYSTEM_9(id, parent, registry);
  else if constexpr (Index == 24)
    return new (std::nothrow) DLG_DBSYSTEM_10(id, parent, registry);
  else
    return new (std::nothrow) DLG_DB_PENDING<Index>(id, parent, registry);
}

template <int... Index>
bool NewPages(DLG_DBPAGE** pages, DLG_CLASS* parent, WND_MANAGER* registry, std::integer_sequence<int, Index...>) {
  return ((pages[Index] = NewPage<Index>(parent, registry)) && ...);
}

template <class T>
void SaveList(const VECTOR_CLASS<T>& list, int path, const std::string& under, std::vector<std::string>& failed) {
  if (!SaveVectorFile(list, under + ProjectPaths[path])) failed.push_back(under + ProjectPaths[path]);
}

// Writes every database file of the project's lists, each path after `under` (empty: the
// project's own files); the paths not written go to `failed`.
void WriteDatabaseFiles(const std::string& under, std::vector<std::string>& failed) {
  ProjectDatabase().SaveFiles(&failed, under);
  SaveList(ClassList(), kPathClass, under, failed);
  SaveList(FriendList(), kPathFriend, under, failed);
  SaveList(EnemyList(), kPathEnemy, under, failed);
  SaveList(LandList(), kPathLand, under, failed);
  SaveList(SkillLists(), kPathSkill, under, failed);
  for (int path : {kPathSystem, kPathWorldMap}) {
    cSerial& record = path == kPathSystem ? static_cast<cSerial&>(CurrentSystem()) : ProjectWorldMap();
    if (!record.SaveFile(under + ProjectPaths[path])) failed.push_back(under + ProjectPaths[path]);
  }
}

// One file of the database as the save would write it.
struct DatabaseFileBytes {
  std::string path;
  std::string bytes;
};

template <class T>
void AddList(std::vector<DatabaseFileBytes>& files, const VECTOR_CLASS<T>& list, int path) {
  files.push_back(DatabaseFileBytes{ProjectPaths[path], VectorFileBytes(list)});
}

// The database files whose bytes differ from what the project's files held when this Editor
// last read or saved them: the only ones a save writes, so that another Editor's save of the
// others is kept.
std::vector<DatabaseFileBytes> ChangedDatabaseFiles() {
  CheckSkillClassLimits();
  cDatabase& database = ProjectDatabase();
  std::vector<DatabaseFileBytes> files;
  AddList(files, database.m_CompatiTypes, kPathCompatiType);
  AddList(files, database.m_PartyVals, kPathPartyVal);
  AddList(files, database.m_Pictures, kPathPicture);
  AddList(files, database.m_Backs, kPathBack);
  AddList(files, database.m_CharaAnims, kPathCharaAnim);
  AddList(files, database.m_EffectAnims, kPathEffectAnim);
  AddList(files, database.m_Sounds, kPathSound);
  AddList(files, database.m_Bgms, kPathBgm);
  AddList(files, database.m_Helps, kPathHelp);
  AddList(files, ClassList(), kPathClass);
  AddList(files, FriendList(), kPathFriend);
  AddList(files, EnemyList(), kPathEnemy);
  AddList(files, LandList(), kPathLand);
  AddList(files, SkillLists(), kPathSkill);
  files.push_back(DatabaseFileBytes{ProjectPaths[kPathSystem], CurrentSystem().FileBytes()});
  files.push_back(DatabaseFileBytes{ProjectPaths[kPathWorldMap], ProjectWorldMap().FileBytes()});
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const DatabaseFileBytes& file) { return SameAsKnownContent(file.path, file.bytes); }),
              files.end());
  return files;
}

// The files of the save that another program changed on disk since this Editor read them are
// named in one question; true when there are none or the designer lets the save write over them.
bool MayWriteOverChangedFiles(const std::vector<DatabaseFileBytes>& files) {
  std::vector<std::string> changed;
  for (const DatabaseFileBytes& file : files)
    if (ChangedOnDiskSinceRead(file.path)) changed.push_back(file.path);
  return changed.empty() || AskOverwriteChangedFiles(changed);
}

}  // namespace

PROP_DATABASE::PROP_DATABASE(int mode, DLG_CLASS* parent, WND_MANAGER* registry, PROP_DATABASE** owner)
    : PROP_CLASS(mode, parent, registry) {
  m_lpKey = this;
  if (registry) registry->m_Sheets.push_back(WND_SHEET_ENTRY{this, reinterpret_cast<PROP_CLASS**>(owner)});
}

PROP_DATABASE::~PROP_DATABASE() {
  // The page windows go while the page objects are whole, so the class page still ends the
  // database editing.
  if (m_hSheet && IsWindow(m_hSheet)) DestroySheetWindow();
  for (DLG_DBPAGE*& page : m_pPages) SafeDeleteWnd(page);
}

bool PROP_DATABASE::Build() {
  RegisterDatabaseDialogs();
  RegisterDatabaseSystemDialogs();
  if (!NewPages(m_pPages, m_lpParentDlg, m_pManager, std::make_integer_sequence<int, kDatabasePageCount>())) {
    NoMemoryClose();
    return false;
  }
  m_Pages.assign(std::begin(m_pPages), std::end(m_pPages));
  if (!Create()) return false;
  SetWindowTextA(m_hSheet, "データベースの設定");
  return true;
}

void PROP_DATABASE::StorePages() {
  for (int pass = 0; pass < 2; ++pass)
    for (int index : kStoreOrder)
      if (m_pPages[index]) m_pPages[index]->StoreToDatabase();
}

bool PROP_DATABASE::SaveAll() {
  StorePages();
  for (DLG_DBPAGE* page : m_pPages)
    if (page) page->m_bReload = 1;
  RefreshProjectContext();
  const std::vector<DatabaseFileBytes> files = ChangedDatabaseFiles();
  if (!MayWriteOverChangedFiles(files)) return false;
  // The files refer to each other by number and count: they land together or not at all. The
  // question above was the one for every file of the set.
  std::vector<std::string> failed;
  const OverwriteGuard changedGuard = ChangedOnDiskGuard();
  SetChangedOnDiskGuard(nullptr);
  SaveSet set;
  for (const DatabaseFileBytes& file : files)
    if (!SaveRecordFileBytes(file.path, file.bytes)) failed.push_back(file.path);
  SetChangedOnDiskGuard(changedGuard);
  if (failed.empty() && set.Commit()) return true;
  // A file that could not be written keeps every file as it was; renames that failed are
  // finished by the next start.
  std::string text = failed.empty() ? "データベースのファイルを置き換えられませんでした。"
                                    : "次のファイルを保存できませんでした。\nデータベースのファイルはすべて保存前のままです。";
  if (failed.empty()) failed = set.Files();
  for (const std::string& path : failed) {
    text += "\n" + path;
    WriteReport("%s : could not be written", path.c_str());
  }
  ErrorBox(text.c_str());
  return false;
}

bool PROP_DATABASE::HasUnsavedChanges() const {
  // Every edit on a page enables Apply (PSM_CHANGED); OK and Apply disable it again.
  return m_hSheet && IsWindow(m_hSheet) && IsWindowVisible(m_hSheet) &&
         IsWindowEnabled(GetDlgItem(m_hSheet, kSheetApplyId));
}

bool PROP_DATABASE::ConfirmQuit() {
  if (!HasUnsavedChanges()) return true;
  const int answer = MesBoxHwnd(m_hSheet, "データベースが変更されています。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
  if (answer == IDCANCEL) return false;
  return answer != IDYES || SaveAll();
}

int PROP_DATABASE::WriteRecoveryCopies() {
  if (!HasUnsavedChanges()) return 0;
  // The store pass writes into the project's lists: they are put back afterwards, so that the
  // sheet's Cancel still leaves them as they were.
  const cDatabase database = ProjectDatabase();
  const VECTOR_CLASS<cClass> classes = ClassList();
  const VECTOR_CLASS<cFriend> friends = FriendList();
  const VECTOR_CLASS<cEnemy> enemies = EnemyList();
  const VECTOR_CLASS<cLand> lands = LandList();
  const VECTOR_CLASS<cSkillList> skills = SkillLists();
  const cSystem system = CurrentSystem();
  const cWorldMap world = ProjectWorldMap();
  StorePages();
  MakeRecoveryFolders(ProjectPaths[kPathClass]);
  MakeRecoveryFolders(ProjectPaths[kPathSystem]);
  std::vector<std::string> failed;
  WriteDatabaseFiles(RecoveryCopyPath(std::string()), failed);
  ProjectDatabase() = database;
  ClassList() = classes;
  FriendList() = friends;
  EnemyList() = enemies;
  LandList() = lands;
  SkillLists() = skills;
  CurrentSystem() = system;
  ProjectWorldMap() = world;
  for (const std::string& path : failed) WriteReport("%s : the recovery copy could not be written", path.c_str());
  return failed.empty() ? 1 : -1;
}

void PROP_DATABASE::OnIdleTick(int advance) {
  int active = GetActivePage();
  if (active >= 0 && active < kDatabasePageCount && m_pPages[active]) m_pPages[active]->OnIdleTick(advance);
  if (PROP_DBSKILL* skills = SkillSheet()) skills->OnIdleTick(advance);
}

bool PROP_DATABASE::WantsFrames() const {
  int active = GetActivePage();
  return active == kCharaAnimPage || active == kEffectAnimPage || SkillSheet();
}

PROP_DBSKILL* PROP_DATABASE::SkillSheet() const {
  const auto* groups = static_cast<const DLG_DBSKILLLIST*>(m_pPages[kSkillGroupPage]);
  return groups ? groups->m_pSkillSheet : nullptr;
}

void PROP_DATABASE::EndDatabaseEdit() {
  if (m_bEnded) return;
  m_bEnded = true;
  if (m_OnEnd) m_OnEnd();
}

void PROP_DATABASE::ShowPage(int page, int record) {
  if (page < 0 || page >= kDatabasePageCount || !m_hSheet) return;
  if (GetActivePage() != page)
    SelectTabAsUser(reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETTABCONTROL, 0, 0)), page);
  if (record >= 0 && m_pPages[page] && GetActivePage() == page) m_pPages[page]->ShowRecord(record);
}

void PROP_DATABASE::ShowSkill(int group, int skill) {
  ShowPage(kSkillGroupPage, group);
  DLG_DBPAGE* groups = m_pPages[kSkillGroupPage];
  if (!groups || !groups->m_hWnd || GetActivePage() != kSkillGroupPage) return;
  HWND button = GetDlgItem(groups->m_hWnd, IDC_SKL_OPEN_SKILLS);
  if (!button || !IsWindowEnabled(button)) return;
  SendMessageA(groups->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SKL_OPEN_SKILLS, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  PROP_DBSKILL* sheet = SkillSheet();
  if (sheet && sheet->m_pPage) sheet->m_pPage->ShowRecord(skill);
}

PROP_DATABASE* OpenDatabaseSheet(DLG_CLASS* mainDialog, WND_MANAGER* registry, PROP_DATABASE** holder,
                                 std::function<void()> onEnd) {
  // The old sheet goes first: its end restores the windows that it hid.
  SafeDeleteWnd(*holder);
  registry->ShowAll(false);
  registry->EnableAll(false);
  if (!onEnd) {
    HWND owner = mainDialog ? mainDialog->m_hWnd : nullptr;
    onEnd = [registry, owner] {
      registry->ShowAll(true);
      registry->EnableAll(true);
      // The window that opened the sheet has the keyboard again, not the last window shown.
      ActivateAndFocus(owner);
    };
  }
  *holder = new PROP_DATABASE(1, mainDialog, registry, holder);
  (*holder)->m_OnEnd = onEnd;
  if (!(*holder)->Build()) {
    (*holder)->m_OnEnd = nullptr;
    SafeDeleteWnd(*holder);
    onEnd();
  }
  return *holder;
}

void InstallDatabaseCommand(std::function<DLG_CLASS*()> mainDialog) {
  static PROP_DATABASE* sheet = nullptr;
  SetMainCommand(kDatabaseCommand, [mainDialog] {
    DLG_CLASS* main = mainDialog();
    if (main && main->m_pManager) OpenDatabaseSheet(main, main->m_pManager, &sheet);
  });
  SetRecordPlaceOpener([](const FindingPlace& place) {
    if (!RunMainCommand(kDatabaseCommand) || !sheet) return;
    if (place.list == RecordList::Skill)
      sheet->ShowSkill(place.group, place.record);
    else
      sheet->ShowPage(PageOfList(place.list), place.list == RecordList::System ? -1 : place.record);
  });
  IdleSheetHooks hooks;
  hooks.wantsFrames = [] { return sheet && sheet->WantsFrames(); };
  hooks.tick = [] {
    if (sheet) sheet->OnIdleTick(1);
  };
  SetIdleSheetHooks(hooks);
  SetQuitQuestion(kQuitQuestionDatabase, [] { return !sheet || sheet->ConfirmQuit(); });
  SetRecoveryWriter(kQuitQuestionDatabase, [] { return sheet ? sheet->WriteRecoveryCopies() : 0; });
}
