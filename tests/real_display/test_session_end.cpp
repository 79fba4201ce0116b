// The end of a session with unsaved work, with a real mouse and keyboard on an X server of the
// test's own: the signals a desktop sends at logout (SIGTERM, SIGINT, SIGHUP) ask about edits in
// the database sheet and on the world map as their close boxes would, and a kill at any moment
// of the database sheet's OK leaves its files all old or all new once the next start has run.
// What happened is read from the project's files and from the windows on the screen.

#include "tests/real_display/editor_session.h"

#include "resources/database_dialogs.h"
#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr const char* kClassFile = "data/database/Class.dat";
constexpr const char* kWorldMapFile = "data/database/WorldMap.dat";
constexpr const char* kSheetTitle = u8"データベースの設定";
// The project menu: the database sheet, then the world map.
constexpr int kProjectMenu = 4, kDatabaseItem = 0, kWorldMapItem = 1;
// The top left of the database sheet's pages (below the tab row), in its inside.
constexpr int kPageLeft = 11, kPageTop = 32;
// Chips are 32 pixels, in the world-map window's palette one row at its top.
constexpr int kCell = 32, kWater = 3;

struct QuitSignal {
  int number;
  const char* name;
};
constexpr QuitSignal kQuitSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// The inode of every file under data/database: a save puts a new file in place of the old.
std::map<std::string, ino_t> DatabaseInodes(const std::string& project) {
  std::map<std::string, ino_t> inodes;
  for (const auto& entry : fs::directory_iterator(fs::path(project) / "data" / "database")) {
    struct stat st;
    if (::stat(entry.path().c_str(), &st) == 0) inodes[entry.path().filename().string()] = st.st_ino;
  }
  return inodes;
}

std::vector<std::string> Replaced(const std::map<std::string, ino_t>& before, const std::map<std::string, ino_t>& after) {
  std::vector<std::string> names;
  for (const auto& [name, inode] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != inode) names.push_back(name);
  }
  return names;
}

// The recovery copy of a project file, in the running Editor's own folder of copies (named
// after it under .dravenfold/recovery), once the list that vouches for it is written; empty
// before.
std::string RecoveryCopy(const std::string& project, const std::string& file) {
  std::error_code error;
  for (fs::directory_iterator it(fs::path(project) / ".dravenfold" / "recovery", error), end; !error && it != end;
       it.increment(error)) {
    const fs::path copy = it->path() / "files" / file;
    if (fs::exists(copy) && fs::exists(it->path() / "list")) return copy.string();
  }
  return std::string();
}

// Copies left under .dravenfold/recovery.
bool CopiesLeft(const std::string& project) {
  std::error_code error;
  const fs::path root = fs::path(project) / ".dravenfold" / "recovery";
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().parent_path() != root && it->path().filename() != "lock") return true;
  return false;
}

class SessionEnd : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterDatabaseDialogs();
    RealDisplayTest::SetUp();
  }


  // Text typed at the end of the first class's name in the database sheet `sheet`; with
  // `replaceLast`, in place of the name's last character (so that a full name still changes).
  void TypeIntoClassName(XWindow sheet, const std::string& text, bool replaceLast = false) {
    const ScreenRect inside = x.Rect(sheet);
    const ScreenPoint name = ItemCentre({inside.x + kPageLeft, inside.y + kPageTop, 0, 0}, IDD_DBCLASS, IDC_CLASS_NAME);
    ASSERT_GE(name.x, 0);
    x.Click(name.x, name.y);
    WaitUntilReady(sheet, true, "the class name field");
    if (HasFatalFailure()) return;
    x.Key(XK_End);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = x.Pixels(sheet, &width, &height);
    if (replaceLast) x.Key(XK_BackSpace);
    x.Type(text);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(sheet, &width, &height) != shown; }) &&
                x.WaitUntilDrawn(sheet, kReadyMs))
        << "the typed name never showed";
  }

  // A second Editor on the same project, let start by はい to its question.
  void StartSecondEditor(OwnedChild& second) {
    std::string error;
    const fs::path own(folder->path());
    ASSERT_TRUE(second.Start(DRAVENFOLD_EDITOR_PROGRAM, {project},
                             {"DISPLAY=" + server.name(), "QT_QPA_PLATFORM=xcb", "HOME=" + (own / "home").string(),
                              "XDG_CONFIG_HOME=" + (own / "config").string(),
                              "XDG_RUNTIME_DIR=" + (own / "runtime").string(), NoSessionBus(own.string())},
                             false, &error))
        << error;
    ClickBoxButton(u8"二重起動", 0, "real_display_second_start.png");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.WindowsOf(second.Pid()).empty(); }))
        << "the second Editor showed no window; shown: " << ShownTitles();
  }

  // The next start: its recovery box answered はい, then the class file holds `name` in a class.
  void ExpectTheNextStartRestoresTheClassName(const char* name, const std::string& picture) {
    LaunchEditor();
    if (HasFatalFailure()) return;
    ClickBoxButton(u8"回復用コピー", 0, picture);
    if (HasFatalFailure()) return;
    ASSERT_NE(MainWindow(60000), 0u) << "no main window after the restore; shown: " << ShownTitles();
    VECTOR_CLASS<cClass> classes;
    ASSERT_EQ(LoadFreshList(classes, ProjectPath(kClassFile)), 1);
    bool found = false;
    for (int i = 0; i < classes.count(); ++i) found = found || classes[i].m_strName.find(name) != std::string::npos;
    EXPECT_TRUE(found) << "the restored class file has not the typed name " << name;
  }

  // After a quit signal: the save question answered はい by a click, then the Editor's end.
  void AnswerSaveAndWaitForTheEnd(const std::string& picture) {
    ClickBoxButton(u8"保存確認", 0, picture);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end; shown: " << ShownTitles();
    EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 0) << "status " << editor.Status();
  }
};

// Each quit signal while the database sheet holds a typed class name: the save question comes
// (it did not: the Editor ended in a moment and the name was lost); はい saves the class file
// with the name, and the Editor ends with status 0.
TEST_P(SessionEnd, QuitSignalAsksAboutTheDatabaseSheet) {
  for (const QuitSignal& signal : kQuitSignals) {
    SCOPED_TRACE(signal.name);
    if (!editor.Running()) StartEditor();
    if (HasFatalFailure()) return;
    const XWindow sheet = OpenFromMenu(kProjectMenu, kDatabaseItem, kSheetTitle);
    if (HasFatalFailure()) return;
    // Short: the class name field takes a few more bytes only.
    const std::string typed = "Z" + std::to_string(signal.number);
    TypeIntoClassName(sheet, typed);
    if (HasFatalFailure()) return;
    kill(editor.Pid(), signal.number);
    AnswerSaveAndWaitForTheEnd("real_display_signal_database_" + std::string(signal.name) + ".png");
    if (HasFatalFailure()) return;
    VECTOR_CLASS<cClass> classes;
    ASSERT_EQ(LoadFreshList(classes, ProjectPath(kClassFile)), 1);
    bool found = false;
    for (int i = 0; i < classes.count(); ++i)
      found = found || classes[i].m_strName.find(typed) != std::string::npos;
    EXPECT_TRUE(found) << "no class name holds " << typed;
  }
}

// A chip painted on the world map, then SIGTERM or SIGHUP: the world map's save question comes
// (the Editor used to end at once), and はい saves WorldMap.dat.
TEST_P(SessionEnd, QuitSignalAsksAboutTheWorldMap) {
  int chip = 2;
  for (const QuitSignal& signal : {kQuitSignals[0], kQuitSignals[2]}) {
    SCOPED_TRACE(signal.name);
    if (!editor.Running()) StartEditor();
    if (HasFatalFailure()) return;
    const std::string before = ReadProjectFile(kWorldMapFile);
    const XWindow world = OpenFromMenu(kProjectMenu, kWorldMapItem, u8"ワールドマップ");
    if (HasFatalFailure()) return;
    const XWindow palette = x.WaitForWindow(u8"マップチップパレット", kReadyMs);
    ASSERT_NE(palette, 0u) << "no world chip palette; shown: " << ShownTitles();
    WaitUntilReady(palette, false, "the world chip palette");
    if (HasFatalFailure()) return;
    const ScreenRect chips = x.Rect(palette);
    const ScreenRect map = x.Rect(world);
    // A chip not painted before, then a row of cells across the map's middle.
    x.Click(chips.x + chip++ * kCell + kCell / 2, chips.y + kCell / 2);
    for (int cell = 0; cell < 5; ++cell) x.Click(map.x + map.width / 2 + (cell - 2) * kCell, map.y + map.height / 2);
    ASSERT_TRUE(x.WaitUntilDrawn(world, kReadyMs));
    SaveScreen("real_display_world_map_painted_" + std::string(signal.name) + ".png");
    kill(editor.Pid(), signal.number);
    AnswerSaveAndWaitForTheEnd("real_display_signal_world_map_" + std::string(signal.name) + ".png");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ReadProjectFile(kWorldMapFile) != before) << "WorldMap.dat was not saved";
  }
}

// Two Editors on one project, both loaded before either saves (the second start answered はい to
// its question): A paints the stage and saves it on SIGTERM's question; then B paints and saves.
// B asks before writing over the stage that changed on disk, naming it (it used to write at
// once, and A's work was gone); いいえ keeps A's file, and B's later はい writes its own.
TEST_P(SessionEnd, SecondEditorAsksBeforeWritingOverAChangedStage) {
  const std::string original = ReadProjectFile(kStageFile);
  // A first session leaves the stage named in the settings, so both Editors open it at start.
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  kill(editor.Pid(), SIGTERM);
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end; shown: " << ShownTitles();
  StartEditor();
  if (HasFatalFailure()) return;
  ASSERT_NE(x.WaitForWindow(std::string(kMainTitle) + u8"  data¥stg¥" + kStage, kReadyMs), 0u)
      << "the stage did not reopen; shown: " << ShownTitles();
  PaintCell(kWater, 6, 2);
  if (HasFatalFailure()) return;
  OwnedChild second;
  StartSecondEditor(second);
  if (HasFatalFailure()) return;
  kill(editor.Pid(), SIGTERM);
  ClickBoxButton(u8"保存確認", 0, "real_display_first_editor_save.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the first Editor did not end; shown: " << ShownTitles();
  const std::string firstSaved = ReadProjectFile(kStageFile);
  ASSERT_TRUE(firstSaved != original) << "the first Editor did not save the stage";

  PaintCell(kWater, 8, 3);
  if (HasFatalFailure()) return;
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  const XWindow question = x.WaitForWindow(u8"上書き確認", kReadyMs);
  ASSERT_NE(question, 0u) << "the second Editor asked nothing; shown: " << ShownTitles();
  ClickBoxButton(u8"上書き確認", 1, "real_display_changed_on_disk.png");
  if (HasFatalFailure()) return;
  ClickBoxButton(u8"エラー", 0, "real_display_changed_on_disk_kept.png");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ReadProjectFile(kStageFile) == firstSaved) << "the first Editor's stage was written over";

  // はい writes over it (the event palette, which the first Editor did not save, asks nothing).
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ClickBoxButton(u8"上書き確認", 0, "real_display_changed_on_disk_yes.png");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != firstSaved; }))
      << "はい did not write the second Editor's stage";
}

// A quit signal while a box is open waits for the box, but writes a recovery copy of the painted
// stage at once (nothing was written: the logout's SIGKILL that follows lost the work). After
// the kill the stage file is as it was; the next start names the copy in a box, and はい puts it
// in place of the stage file.
TEST_P(SessionEnd, QuitSignalDuringABoxWritesRecoveryCopiesTheNextStartRestores) {
  const std::string original = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintCell(kWater, 6, 2);
  if (HasFatalFailure()) return;
  ChooseMenuItem(0, 0);  // ステージの新規作成 asks first
  ASSERT_NE(x.WaitForWindow(u8"新規作成の確認", kReadyMs), 0u) << "no box; shown: " << ShownTitles();
  kill(editor.Pid(), SIGTERM);
  std::string copy;
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !(copy = RecoveryCopy(project, kStageFile)).empty(); }))
      << "no recovery copy; shown: " << ShownTitles();
  std::printf("the recovery copy was there %lld ms after SIGTERM\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - signalled)
                                         .count()));
  EXPECT_FALSE(editor.Poll()) << "the Editor did not wait for the open box";
  kill(editor.Pid(), SIGKILL);
  ASSERT_TRUE(editor.WaitFor(kReadyMs));
  EXPECT_TRUE(ReadProjectFile(kStageFile) == original) << "the stage file changed before the restore";
  std::string painted;
  {
    std::ifstream in(copy, std::ios::binary);
    painted.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  LaunchEditor();
  if (HasFatalFailure()) return;
  ClickBoxButton(u8"回復用コピー", 0, "real_display_recovery_offer.png");
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "no main window after the restore; shown: " << ShownTitles();
  EXPECT_TRUE(ReadProjectFile(kStageFile) == painted) << "the stage file is not the recovery copy";
  EXPECT_TRUE(painted != original);
  EXPECT_FALSE(CopiesLeft(project)) << "the copies were kept after the restore";
}

// A typed class name in the database sheet, SIGTERM, and the SIGKILL of a logout while the save
// question stands: the class file is as it was, the next start offers the sheet's recovery copy,
// and はい puts the database with the name in place.
TEST_P(SessionEnd, KillDuringTheQuitQuestionTheNextStartRestoresTheDatabase) {
  const std::string original = ReadProjectFile(kClassFile);
  const XWindow sheet = OpenFromMenu(kProjectMenu, kDatabaseItem, kSheetTitle);
  if (HasFatalFailure()) return;
  TypeIntoClassName(sheet, "R7");
  if (HasFatalFailure()) return;
  kill(editor.Pid(), SIGTERM);
  ASSERT_NE(x.WaitForWindow(u8"保存確認", kReadyMs), 0u) << "no save question; shown: " << ShownTitles();
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !RecoveryCopy(project, kClassFile).empty(); }))
      << "no recovery copy; shown: " << ShownTitles();
  kill(editor.Pid(), SIGKILL);
  ASSERT_TRUE(editor.WaitFor(kReadyMs));
  EXPECT_TRUE(ReadProjectFile(kClassFile) == original) << "the class file changed before the restore";

  ExpectTheNextStartRestoresTheClassName("R7", "real_display_recovery_offer_database.png");
}

// A quit signal while the error box of the database sheet's OK stands (a file of the set could
// not be written, so the save's set is still open): the copies land at once in the Editor's
// folder of copies, not as temporaries of that save (which the next start swept as stale after
// the logout's SIGKILL). The class file made writable again, the next start offers the copies
// and はい puts the typed name in place.
TEST_P(SessionEnd, QuitSignalDuringTheDatabaseOkErrorBoxKeepsTheCopies) {
  ASSERT_EQ(::chmod(ProjectPath(kClassFile).c_str(), 0444), 0);
  const std::string original = ReadProjectFile(kClassFile);
  const XWindow sheet = OpenFromMenu(kProjectMenu, kDatabaseItem, kSheetTitle);
  if (HasFatalFailure()) return;
  TypeIntoClassName(sheet, "R8");
  if (HasFatalFailure()) return;
  ClickBoxButton(kSheetTitle, 0, "real_display_database_ok_refused.png");
  if (HasFatalFailure()) return;
  ASSERT_NE(x.WaitForWindow(u8"エラー", kReadyMs), 0u) << "no error box; shown: " << ShownTitles();
  kill(editor.Pid(), SIGTERM);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !RecoveryCopy(project, kClassFile).empty(); }))
      << "no recovery copy of the class file; shown: " << ShownTitles();
  kill(editor.Pid(), SIGKILL);
  ASSERT_TRUE(editor.WaitFor(kReadyMs));
  EXPECT_TRUE(ReadProjectFile(kClassFile) == original) << "the class file changed before the restore";
  ASSERT_EQ(::chmod(ProjectPath(kClassFile).c_str(), 0644), 0);

  ExpectTheNextStartRestoresTheClassName("R8", "real_display_recovery_offer_error_box.png");
}

// ステージを開く on a stage that is a link loop, and on one inside a folder that is a link loop:
// one error box names the file and why over the one file dialog, which stays open for another
// choice (the box was captioned as the dialog, two file dialogs to a person). A quit signal
// while the box stands ends the box, the dialog and the Editor (it waited for ever behind them).
TEST_P(SessionEnd, AStageOnALinkLoopIsOneErrorAndTheQuitSignalStillEnds) {
  const fs::path stg = ProjectPath("data/stg");
  fs::create_symlink("Loop2.stg2", stg / "Loop1.stg2");
  fs::create_symlink("Loop1.stg2", stg / "Loop2.stg2");
  fs::create_directory_symlink("Round2", stg / "Round1");
  fs::create_directory_symlink("Round1", stg / "Round2");
  const char* const kDialog = u8"読み込むファイルの選択";
  for (const char* name : {"Loop1.stg2", "Round1/Stage01.stg2"}) {
    SCOPED_TRACE(name);
    ChooseInTheStageDialog(name);
    if (HasFatalFailure()) return;
    const XWindow box = x.WaitForWindow(u8"エラー", kReadyMs);
    ASSERT_NE(box, 0u) << "no error box; shown: " << ShownTitles();
    EXPECT_EQ(x.ShownWindows(kDialog).size(), 1u) << ShownTitles();
    EXPECT_EQ(x.WindowsOf(editor.Pid()).size(), 3u) << "the main window, the dialog and the box; " << ShownTitles();
    if (std::string(name) == "Loop1.stg2") {
      ClickBoxButton(u8"エラー", 0, "real_display_stage_link_loop.png");
      if (HasFatalFailure()) return;
      ASSERT_TRUE(x.WaitUntilGone(u8"エラー", kReadyMs)) << ShownTitles();
      ASSERT_NE(x.WaitForWindow(kDialog, kReadyMs), 0u) << "the dialog did not stay; shown: " << ShownTitles();
      WaitUntilReady(x.WaitForWindow(kDialog, 0), true, "the file dialog after the box");
      x.Key(XK_Escape);
      ASSERT_TRUE(x.WaitUntilGone(kDialog, kReadyMs)) << ShownTitles();
    }
  }
  kill(editor.Pid(), SIGTERM);
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end; shown: " << ShownTitles();
  EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 0) << "status " << editor.Status();
}

INSTANTIATE_TEST_SUITE_P(, SessionEnd, ::testing::Bool(), WindowManagerName);

// The database sheet's OK killed at random moments (0 to 40 ms after the click): once the next
// start has run, the files it writes were all put in place or none was (a file put in place has
// a new inode), and no temporary file is left. A first OK that is not killed gives the set. The
// OK writes only the files whose contents changed: each Editor starts on a terrain file of an
// older version (the same records), which its OK writes in the current one beside the class
// file it edits.
class SessionEndKilled : public SessionEnd {
 protected:
  void SetUp() override {
    SessionEnd::SetUp();
    if (HasFatalFailure() || !editor.Running()) return;
    kill(editor.Pid(), SIGTERM);  // the Editor of the scenario starts on the older file
    ASSERT_TRUE(editor.WaitFor(kReadyMs));
  }
  void StartEditorOnAnOlderTerrainFile() {
    std::fstream land(ProjectPath("data/database/Land.dat"), std::ios::in | std::ios::out | std::ios::binary);
    const char version[4] = {static_cast<char>(239), 0, 0, 0};
    ASSERT_TRUE(land.write(version, sizeof version)) << "Land.dat";
    land.close();
    StartEditor();
  }
};

TEST_P(SessionEndKilled, DatabaseOkKilledAtRandomMomentsLandsWholeOrNotAtAll) {
  std::mt19937 random(75);
  std::vector<std::string> set;
  int whole = 0, none = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    if (!editor.Running()) StartEditorOnAnOlderTerrainFile();
    if (HasFatalFailure()) return;
    const XWindow sheet = OpenFromMenu(kProjectMenu, kDatabaseItem, kSheetTitle);
    if (HasFatalFailure()) return;
    // A letter no earlier run typed: the class file changes in every run.
    TypeIntoClassName(sheet, std::string(1, static_cast<char>('A' + run)), true);
    if (HasFatalFailure()) return;
    const auto before = DatabaseInodes(project);
    ClickBoxButton(kSheetTitle, 0, "real_display_killed_ok.png");
    if (HasFatalFailure()) return;
    if (run == 0) {
      ASSERT_TRUE(x.WaitUntilGone(kSheetTitle, kReadyMs));
      set = Replaced(before, DatabaseInodes(project));
      ASSERT_GE(set.size(), 2u) << "the OK wrote fewer than two files";
      kill(editor.Pid(), SIGKILL);  // the next run's Editor starts on the older terrain file again
      ASSERT_TRUE(editor.WaitFor(kReadyMs));
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 41));
    kill(editor.Pid(), SIGKILL);
    ASSERT_TRUE(editor.WaitFor(kReadyMs));
    // The next start, which quits after its first paint.
    std::string error;
    OwnedChild next;
    ASSERT_TRUE(next.Start(DRAVENFOLD_EDITOR_PROGRAM, {project},
                           {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1",
                            "HOME=" + (fs::path(folder->path()) / "home").string(),
                            "XDG_CONFIG_HOME=" + (fs::path(folder->path()) / "config").string(),
                            "XDG_RUNTIME_DIR=" + (fs::path(folder->path()) / "runtime").string()},
                           true, &error))
        << error;
    ASSERT_TRUE(next.WaitFor(60000)) << "the next start did not end";
    const std::vector<std::string> replaced = Replaced(before, DatabaseInodes(project));
    std::string names;
    for (const std::string& name : replaced) names += name + " ";
    EXPECT_TRUE(replaced.empty() || replaced == set) << "a mix: replaced only " << names;
    whole += replaced == set;
    none += replaced.empty();
    int temporaries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(project)) temporaries += entry.path().extension() == ".tmp";
    EXPECT_EQ(temporaries, 0);
  }
  std::printf("%d killed OKs: %d landed whole, %d not at all\n", whole + none, whole, none);
}

INSTANTIATE_TEST_SUITE_P(, SessionEndKilled, ::testing::Values(false), WindowManagerName);

}  // namespace

