// The export as players and scripts meet it: `dravenfold-editor --export-game`, its archive
// unpacked in a fresh folder and played there with an environment of its own (no library path
// of the build), the Game's mapped libraries read from /proc/<pid>/maps, and every library the
// bundled Game needs resolved inside the bundle or to the base list.

#include "editor/export/bundle_libraries.h"
#include "platform/ipc/ChildProcess.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "platform/text/cp932.h"
#include "tests/editor/export/export_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts `program` and, once the game has drawn its title's texts (SDL_ttf and fontconfig are
// opened at run time), expects every library it has mapped that the bundle carries to come
// from the bundle, and every other one to be on the base list.
void ExpectMapsTheBundlesLibrariesOnly(const std::string& program, const std::vector<std::string>& environment) {
  ChildProcess game;
  std::string error;
  ASSERT_TRUE(game.Start(program, {}, environment, &error)) << error;
  const std::string maps = "/proc/" + std::to_string(game.Pid()) + "/maps";
  std::string mapped;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool texts = false;
  while (std::chrono::steady_clock::now() < end && !game.Poll()) {
    mapped = ReadText(maps);
    if (!texts && mapped.find("libSDL2_ttf") != std::string::npos) {
      texts = true;  // a little longer, for what the title opens next
      end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(game.Running()) << "the game ended early";
  kill(game.Pid(), SIGTERM);
  game.WaitFor(10000);
  const std::string lib = fs::path(program).parent_path().string() + "/lib/";
  std::set<std::string> files;
  std::istringstream lines(mapped);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") != std::string::npos) files.insert(path);
  }
  for (const char* needed : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libpng16.so.16"})
    EXPECT_TRUE(files.count(lib + needed)) << needed << " not mapped from the bundle";
  for (const std::string& path : files) {
    const std::string name = fs::path(path).filename().string();
    if (path.rfind(lib, 0) == 0) continue;
    EXPECT_FALSE(fs::exists(lib + name)) << path << " mapped although the bundle carries it";
    EXPECT_TRUE(IsBaseLibrary(name)) << path << " is neither the bundle's nor a base library";
  }
}

// The sample exported once by the command line and unpacked into a fresh folder.
class ExportedSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder;
    fs::copy(DRAVENFOLD_SAMPLE_FOLDER, folder->path() + "/project", fs::copy_options::recursive);
    fs::remove_all(folder->path() + "/project/user_data");
    // FOLDER is relative to where the command is given.
    exported = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--export-game", "out", "project"}, {}, folder->path());
    std::istringstream lines(exported.out);
    std::getline(lines, bundleFolder);
    std::getline(lines, archive);
    fs::create_directories(folder->path() + "/player");
    unpacked = RunProgram("/usr/bin/tar", {"-xzf", archive, "-C", folder->path() + "/player"});
    if (!bundleFolder.empty()) player = folder->path() + "/player/" + fs::path(bundleFolder).filename().string();
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    ASSERT_TRUE(fs::is_regular_file(player + "/play.sh"));
  }

  // The player's environment: own data and runtime folders (so that no other test's Game holds
  // the single-instance lock), no library path of the build, no display.
  static std::vector<std::string> PlayerEnvironment(const std::string& data) {
    fs::create_directories(data + "/runtime");
    fs::permissions(data + "/runtime", fs::perms::owner_all);
    return {"XDG_DATA_HOME=" + data, "XDG_RUNTIME_DIR=" + data + "/runtime", "LD_LIBRARY_PATH=", "LD_PRELOAD=",
            "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" DRAVENFOLD_EXPORT_LEAK_SUPPRESSIONS};
  }

  // A copy of the unpacked game in the folder `parent` of the test's folder; its path.
  static std::string CopyOfTheGameIn(const std::string& parent);

  static TempFolder* folder;
  static ProgramRun exported, unpacked;
  static std::string bundleFolder, archive, player;
};

TempFolder* ExportedSample::folder = nullptr;
ProgramRun ExportedSample::exported, ExportedSample::unpacked;
std::string ExportedSample::bundleFolder, ExportedSample::archive, ExportedSample::player;

TEST_F(ExportedSample, CommandWritesFolderAndArchiveWhereItWasGiven) {
  EXPECT_EQ(fs::path(bundleFolder).parent_path(), fs::path(folder->path()) / "out");
  EXPECT_TRUE(fs::is_directory(bundleFolder));
  EXPECT_EQ(fs::path(archive).filename().string(), fs::path(bundleFolder).filename().string() + "-1.0-x86_64.tar.gz");
  EXPECT_FALSE(fs::exists(folder->path() + "/project/out"));
  // The sample's stages are warned of by the check, among its findings.
  EXPECT_NE(exported.err.find(u8"警告\t"), std::string::npos) << exported.err;
  EXPECT_NE(exported.err.find(u8"サンプルのまま"), std::string::npos) << exported.err;
  EXPECT_NE(exported.out.find("TimGM6mb.sf2"), std::string::npos) << exported.out;
  // Every entry of the archive is inside the game's folder and owned by no user of this machine.
  const ProgramRun listing = RunProgram("/usr/bin/tar", {"-tvzf", archive, "--numeric-owner"});
  ASSERT_EQ(listing.exitCode, 0);
  std::istringstream lines(listing.out);
  const std::string top = fs::path(bundleFolder).filename().string() + "/";
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" 0/0 "), std::string::npos) << line;
    EXPECT_NE(line.find(" " + top), std::string::npos) << line;
  }
}

TEST_F(ExportedSample, CommandRefusesWithTheReasonAndExitStatusOne) {
  TempFolder work;
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, work.path() + "/broken", fs::copy_options::recursive);
  fs::remove(work.path() + "/broken/data/database/Enemy.dat");
  fs::create_directories(work.path() + "/empty");
  const struct {
    std::vector<std::string> arguments;
    const char* reason;
  } cases[] = {
      {{"--export-game"}, "usage"},
      {{"--export-game", "out", "broken"}, "Enemy.dat"},
      {{"--export-game", "out", "empty"}, "no project"},
      {{"--export-game", "out", "missing"}, "cannot enter"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, c.arguments, {}, work.path());
    EXPECT_EQ(run.exitCode, 1) << c.reason;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(work.path() + "/out/" + fs::path(bundleFolder).filename().string())) << c.reason;
  }
}

// The command runs the project check first and prints its findings on standard error: errors
// refuse the export and write nothing unless --ignore-check-errors is given (anywhere after
// --export-game); warnings alone let it go on.
TEST(ExportCommandCheck, ErrorsRefuseUnlessToldToGoOnAndWarningsGoOn) {
  SampleProjectCopy copy;
  const std::string stages = copy.Project() + "/data/stg/";
  fs::copy_file(stages + "Stage02.stg2", copy.Root() + "/Stage02.stg2");
  {
    HoldRepairs hold;  // the file keeps a music entry the list does not have
    cStage stage;
    ASSERT_TRUE(stage.LoadFile("data\\stg\\Stage02.stg2"));
    stage.m_nBgm = 99;
    ASSERT_TRUE(stage.SaveFile("data\\stg\\Stage02.stg2"));
  }
  // The program prints UTF-8.
  const char error[] = u8"data\\stg\\Stage02.stg2\t音楽 99 はありません";
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    const char* printed;  // on standard error
  } cases[] = {
      {{"--export-game", "refused", "project"}, 1, "--ignore-check-errors exports anyway"},
      {{"--export-game", "--ignore-check-errors", "anyway", "project"}, 0, error},
      {{"--export-game", "anyway-last", "project", "--ignore-check-errors"}, 0, error},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, c.arguments, {}, copy.Root());
    const std::string out = copy.Root() + "/" + (c.arguments[1][0] == '-' ? c.arguments[2] : c.arguments[1]);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.printed), std::string::npos) << run.err;
    EXPECT_EQ(fs::exists(out) && !fs::is_empty(out), c.exitCode == 0) << out;
  }

  // With the stage mended and a stage that no world-map event starts, only a warning is left.
  fs::copy_file(copy.Root() + "/Stage02.stg2", stages + "Stage02.stg2", fs::copy_options::overwrite_existing);
  fs::copy_file(stages + "Stage01.stg2", stages + "Unplayed.stg2");
  const ProgramRun warned = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--export-game", "warned", "project"}, {}, copy.Root());
  EXPECT_EQ(warned.exitCode, 0) << warned.err;
  EXPECT_EQ(warned.err.find(u8"エラー\t"), std::string::npos) << warned.err;
  EXPECT_NE(warned.err.find(u8"警告\tdata\\stg\\Unplayed.stg2"), std::string::npos) << warned.err;
  EXPECT_TRUE(fs::is_directory(fs::path(warned.out.substr(0, warned.out.find('\n'))))) << warned.out;
}

// The unpacked game starts, with its logs and the window's place in the player's folder and
// nothing written into the game's own.
TEST_F(ExportedSample, UnpackedGameStartsAndKeepsItsFilesInThePlayersFolder) {
  const std::string data = folder->path() + "/player-data";
  std::vector<std::string> environment = PlayerEnvironment(data);
  environment.push_back("DRAVENFOLD_FIRST_FRAME_EXIT=1");
  const auto before = FilesBelow(player);
  const std::string entries = EntriesOf(player);
  const ProgramRun run = RunProgram(player + "/play.sh", {}, environment, folder->path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string own = data + "/" + fs::path(player).filename().string();
  EXPECT_NE(ReadText(own + "/Report_Game.txt").find("App : end"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(own + "/user_data/Window.dat"));
  EXPECT_FALSE(fs::exists(player + "/user_data"));
  EXPECT_FALSE(fs::exists(player + "/Report_Game.txt"));
  for (const auto& [path, bytes] : FilesBelow(player)) EXPECT_EQ(before.count(path), 1u) << "written: " << path;
  EXPECT_EQ(EntriesOf(player), entries) << "folders made in the game's folder";
}

// Once the game has drawn its title's texts (SDL_ttf and fontconfig are opened at run time),
// every library it has mapped that the bundle carries comes from the bundle, and every other
// one is on the base list.
// Started by play.sh and directly (its own library search path leads to lib/).
TEST_F(ExportedSample, RunningGameMapsTheBundlesLibrariesOnly) {
  for (const char* program : {"play.sh", "dravenfold-game"}) {
    SCOPED_TRACE(program);
    std::vector<std::string> environment = PlayerEnvironment(folder->path() + "/maps-data-" + program);
    ExpectMapsTheBundlesLibrariesOnly(player + "/" + program, environment);
  }
}

// A folder name a player may well have, with spaces, quotes and a dollar sign.
constexpr char kAwkwardFolder[] = "My Games/it's \"quoted\" $HOME";

std::string ExportedSample::CopyOfTheGameIn(const std::string& parent) {
  const std::string copy = folder->path() + "/" + parent + "/" + fs::path(player).filename().string();
  fs::create_directories(fs::path(copy).parent_path());
  fs::copy(player, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  return copy;
}

// Waits up to 30 s for the game's log in the player's folder `own` to show its end.
bool GameRanToItsEnd(const std::string& own) {
  for (int i = 0; i < 300; ++i) {
    if (ReadText(own + "/Report_Game.txt").find("App : end") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// play.sh started through a link from elsewhere, in a folder whose name holds spaces and
// quotes, and the Game started directly (its library path leads to lib/): each plays the
// bundle's project with the player's folder, from a working folder that is not the game's.
TEST_F(ExportedSample, GameStartsThroughALinkFromAnAwkwardFolderAndDirectly) {
  const std::string moved = CopyOfTheGameIn(kAwkwardFolder);
  fs::create_directories(folder->path() + "/desk");
  fs::create_symlink(moved + "/play.sh", folder->path() + "/desk/the game");
  const struct {
    const char* how;
    std::string program;
  } cases[] = {{"through a link", folder->path() + "/desk/the game"}, {"directly", moved + "/dravenfold-game"}};
  for (const auto& c : cases) {
    const std::string data = folder->path() + "/awkward-data-" + c.how;
    std::vector<std::string> environment = PlayerEnvironment(data);
    environment.push_back("DRAVENFOLD_FIRST_FRAME_EXIT=1");
    const ProgramRun run = RunProgram(c.program, {}, environment, folder->path() + "/desk");
    EXPECT_EQ(run.exitCode, 0) << c.how << ": " << run.err;
    EXPECT_NE(ReadText(data + "/" + fs::path(player).filename().string() + "/Report_Game.txt").find("App : end"),
              std::string::npos)
        << c.how;
  }
}

// `play.sh --add-to-menu` writes a menu entry into the player's $XDG_DATA_HOME/applications that
// names the game's real place and its icon; the entry, started as a menu starts it (GLib's
// launcher, from another folder), plays the game.
TEST_F(ExportedSample, MenuEntryWrittenByTheLauncherStartsTheGameWithItsIcon) {
  const std::string moved = CopyOfTheGameIn(std::string("menu ") + kAwkwardFolder);
  const std::string data = folder->path() + "/menu-data";
  std::vector<std::string> environment = PlayerEnvironment(data);
  environment.push_back("DRAVENFOLD_FIRST_FRAME_EXIT=1");
  const ProgramRun added = RunProgram(moved + "/play.sh", {"--add-to-menu"}, environment, folder->path());
  ASSERT_EQ(added.exitCode, 0) << added.err;
  const std::string entry = data + "/applications/dravenfold-" + fs::path(player).filename().string() + ".desktop";
  EXPECT_EQ(added.out, entry + "\n");
  const std::string text = ReadText(entry);
  EXPECT_NE(text.find("\nIcon=" + moved + "/icon.png\n"), std::string::npos) << text;
  EXPECT_TRUE(fs::is_regular_file(moved + "/icon.png"));
  EXPECT_NE(text.find("\nName="), std::string::npos) << text;
  if (access("/usr/bin/desktop-file-validate", X_OK) == 0) {
    const ProgramRun valid = RunProgram("/usr/bin/desktop-file-validate", {entry});
    EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
  }
  ASSERT_EQ(access("/usr/bin/gio", X_OK), 0) << "gio (libglib2.0-bin) starts menu entries as a desktop does";
  const ProgramRun launched = RunProgram("/usr/bin/gio", {"launch", entry}, environment, "/");
  EXPECT_EQ(launched.exitCode, 0) << launched.err;
  EXPECT_TRUE(GameRanToItsEnd(data + "/" + fs::path(player).filename().string())) << text;
}

// The same project exported by an ordinary user gives the same archive, byte for byte, as the
// export made as root: owners, groups, times and modes in it do not depend on who exports or
// when. (The tests run as root in CI; setpriv makes the second export an ordinary user's.)
TEST_F(ExportedSample, ArchiveIsTheSameBytesWhoeverExportsAndWhen) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run the export as another user";
  fs::permissions(folder->path(), fs::perms::all, fs::perm_options::add);
  const std::string out = folder->path() + "/by-nobody";
  fs::create_directories(out + "/home");
  fs::permissions(out, fs::perms::all);
  fs::permissions(out + "/home", fs::perms::all);
  const ProgramRun run = RunProgram("/usr/bin/setpriv",
                                    {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                     DRAVENFOLD_EDITOR_PROGRAM, "--export-game", out, folder->path() + "/project"},
                                    {"HOME=" + out + "/home", "XDG_DATA_HOME=" + out + "/home"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string theirs = out + "/" + fs::path(archive).filename().string();
  struct stat status {};
  ASSERT_EQ(stat(theirs.c_str(), &status), 0);
  EXPECT_NE(status.st_uid, 0u) << "the export did not run as another user";
  EXPECT_TRUE(ReadText(theirs) == ReadText(archive)) << "the archives differ";
  const ProgramRun listing = RunProgram("/usr/bin/tar", {"-tvzf", theirs, "--numeric-owner", "--full-time"});
  ASSERT_EQ(listing.exitCode, 0);
  std::istringstream lines(listing.out);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find(" 0/0 "), std::string::npos) << line;
}

// Every library the bundle carries comes with its Debian package's copyright file.
TEST_F(ExportedSample, EachCarriedLibraryHasItsPackagesCopyright) {
  std::vector<std::string> query = {"--search"};
  for (const fs::directory_entry& entry : fs::directory_iterator(player + "/lib")) {
    if (!entry.is_regular_file()) continue;
    const std::string soname = entry.path().filename().string();
    for (const char* folder : {"/lib/x86_64-linux-gnu/", "/usr/lib/x86_64-linux-gnu/"})
      if (fs::exists(std::string(folder) + soname)) query.push_back(folder + soname);
  }
  const ProgramRun owners = RunProgram("/usr/bin/dpkg-query", query);
  std::set<std::string> sonames;
  std::istringstream lines(owners.out);
  for (std::string line; std::getline(lines, line);) {
    const std::string package = line.substr(0, line.find_first_of(":,"));
    const std::string soname = fs::path(line.substr(line.find(": /") + 2)).filename().string();
    sonames.insert(soname);
    const std::string carried = ReadText(player + "/lib/copyright/" + package);
    EXPECT_FALSE(carried.empty()) << soname << " (" << package << ")";
    EXPECT_EQ(carried, ReadText("/usr/share/doc/" + package + "/copyright")) << soname << " (" << package << ")";
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(player + "/lib"))
    if (entry.is_regular_file()) EXPECT_EQ(sonames.count(entry.path().filename().string()), 1u) << entry.path();
  EXPECT_GT(sonames.size(), 10u);
}

// The unpacked game plays its title's music (a MIDI file) through the synthesizer library and
// the sound font of its bundle, heard at SDL's disk audio output.
TEST_F(ExportedSample, UnpackedGamePlaysItsTitleMusicThroughTheBundledSynthesizer) {
  const std::string data = folder->path() + "/music-data";
  const std::string sound = folder->path() + "/music.raw";
  std::vector<std::string> environment = PlayerEnvironment(data);
  for (std::string& entry : environment)
    if (entry.rfind("SDL_AUDIODRIVER=", 0) == 0) entry = "SDL_AUDIODRIVER=disk";
  environment.push_back("SDL_DISKAUDIOFILE=" + sound);
  const std::string report = data + "/" + fs::path(player).filename().string() + "/Report_Game.txt";
  ChildProcess game;
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, environment, &error)) << error;
  std::string mapped;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  double started = -1;
  while (std::chrono::steady_clock::now() < end && !game.Poll()) {
    if (started < 0 && Cp932ToUtf8(ReadText(report)).find("music: scene 0 plays bgm\\Title.mid") != std::string::npos)
      started = DiskAudioSecondsNow(sound);
    if (started >= 0 && DiskAudioSecondsNow(sound) > started + 4) break;
    mapped = ReadText("/proc/" + std::to_string(game.Pid()) + "/maps");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(game.Running()) << "the game ended early";
  kill(game.Pid(), SIGTERM);
  game.WaitFor(10000);
  ASSERT_GE(started, 0) << "the title's music never started:\n" << Cp932ToUtf8(ReadText(report));
  EXPECT_NE(mapped.find(player + "/lib/libfluidsynth"), std::string::npos) << "the synthesizer is not the bundle's";
  EXPECT_TRUE(fs::is_regular_file(player + "/soundfont/GM.sf2"));
  // The sound font's first notes take a moment to load.
  const DiskAudio heard(sound);
  const double share = heard.NonSilentShare(started + 1.0, started + 4);
  std::printf("exported title from %.2f s: non-silent %.1f %%\n", started + 1.0, 100 * share);
  EXPECT_GT(share, 0.5) << "the exported game's title is silent";
}

TEST_F(ExportedSample, EveryLibraryTheBundledGameNeedsResolvesInsideOrToTheBaseList) {
  std::vector<NeededLibrary> libraries;
  std::string error;
  ASSERT_TRUE(ListNeededLibraries(player + "/dravenfold-game", libraries, error,
                                  {"LD_LIBRARY_PATH=" + player + "/lib"}))
      << error;
  EXPECT_GT(libraries.size(), 10u);
  for (const NeededLibrary& library : libraries) {
    const bool inside = library.path.rfind(player + "/lib/", 0) == 0;
    EXPECT_TRUE(inside || IsBaseLibrary(library.soname)) << library.soname << " => " << library.path;
  }
}

}  // namespace
