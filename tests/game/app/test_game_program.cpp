// The real Game program on a project folder: it starts, opens its window, runs frames and ends
// cleanly when asked to close, closing its report; in test play the Editor hears of the window
// and of the end; start-up failures of a project end the program with exit code 1 after their
// messages, as a folder without a project is refused; SIGTERM and SIGINT close it normally.

#include "game/core/editor_notice.h"
#include "platform/audio/ggs4_library.h"
#include "platform/ipc/CopyDataListener.h"
#include "shared/files/cSerial.h"
#include "shared/project/project_paths.h"
#include "shared/records/cFriend.h"
#include "tests/game/app/game_process.h"
#include "tests/game/app/sample_program_fixture.h"
#include "tests/support/process_threads.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kStartMs = 20000;
constexpr int kEndMs = 10000;

class GameProgramTest : public SampleProgramTest {
 protected:
  std::vector<std::string> Ec() const { return ReadLogLines(project + "/EC_Game.txt"); }
};

// The data code and 32-bit value of the next notice; -1 when none comes in time.
std::pair<long, std::int32_t> NextNotice(CopyDataListener& editor, int timeoutMs, std::uint64_t* window = nullptr) {
  CopyDataNotice notice;
  if (!editor.Receive(notice, timeoutMs)) return {-1, 0};
  std::int32_t value = -1;
  if (notice.data.size() == 4) std::memcpy(&value, notice.data.data(), 4);
  if (window) *window = notice.wParam;
  return {static_cast<long>(notice.dwData), value};
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The Game started as a test play on `copy`, with a listening Editor and its terminal in a file:
// the start fails with exit code 1, the Editor hears that it failed, `message` stands in the
// report and on the terminal (the box nobody saw), and no closing line is written.
void ExpectFailedStart(const std::string& copy, const std::string& message) {
  CopyDataListener editor;
  ASSERT_TRUE(editor.Open(kEditorWindowClass));
  GameProcess game;
  const std::string terminal = copy + "-stderr.txt";
  ASSERT_TRUE(game.Start(copy, true, terminal));
  EXPECT_EQ(game.Wait(kStartMs), 1);
  EXPECT_EQ(NextNotice(editor, 2000), (std::pair<long, std::int32_t>{1, 1}));
  EXPECT_EQ(NextNotice(editor, 2000), (std::pair<long, std::int32_t>{0, 0}));
  std::vector<std::string> report = ReadLogLines(copy + "/Report_Game.txt");
  bool shown = std::any_of(report.begin(), report.end(), [&message](const std::string& line) {
    return line.find(message) != std::string::npos;
  });
  EXPECT_TRUE(shown) << message;
  EXPECT_NE(ReadFile(terminal).find(message), std::string::npos) << "the box nobody saw is on the terminal";
  EXPECT_FALSE(HasLine(report, "App : end"));
}

std::int32_t Int32At(const std::string& bytes, size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

}  // namespace

// Start on the sample project, wait until the window is active and frames run, then close:
// the report holds the opening and display lines, the logs show the window's destruction and
// both loops ending, the placement is saved and the exit code is 0.
TEST_F(GameProgramTest, RunsTheSampleProjectAndEndsCleanlyWhenClosed) {
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(game.Close(kEndMs), 0);

  std::vector<std::string> report = Report();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], "App : ver 240");
  EXPECT_EQ(report.back(), "App : end");
  EXPECT_TRUE(HasLine(report, "Mode : Window"));
  for (const std::string& line : report) EXPECT_EQ(line.find(u8"失敗"), std::string::npos) << line;

  std::vector<std::string> ec = Ec();
  auto at = [&ec](const char* line) { return std::find(ec.begin(), ec.end(), line) - ec.begin(); };
  ASSERT_TRUE(HasLine(ec, "WM_DESTROY"));
  ASSERT_TRUE(HasLine(ec, "MainLoop WM_QUIT!"));
  EXPECT_TRUE(HasLine(ec, "GameLoop WM_QUIT!"));
  EXPECT_LT(at("bActive = 1"), at("WM_DESTROY"));
  EXPECT_LT(at("WM_DESTROY"), at("MainLoop WM_QUIT!"));

  std::string placement = ReadFile(project + "/user_data/Window.dat");
  ASSERT_EQ(placement.size(), 24u);
  EXPECT_EQ(Int32At(placement, 0), 240);
  EXPECT_EQ(Int32At(placement, 12), 640);
  EXPECT_EQ(Int32At(placement, 16), 480);
  EXPECT_EQ(Int32At(placement, 20), 0);
}

// The synthesizer library is opened with the first MIDI that plays, the title's: the Game maps it
// once the report names the title's music, and plays it from there.
TEST_F(GameProgramTest, TheSynthesizerLibraryIsOpenedForTheTitlesMusic) {
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  ASSERT_TRUE(WaitForFileText(project + "/Report_Game.txt", "music: scene 0 plays bgm\\Title.mid", kStartMs));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string maps = ReadFile("/proc/" + std::to_string(game.pid()) + "/maps");
  ASSERT_NE(maps.find("libSDL2"), std::string::npos) << "the maps were not read";
  EXPECT_NE(maps.find("libfluidsynth"), std::string::npos);
  EXPECT_EQ(game.Close(kEndMs), 0);
}

// A stored placement is read at the next start and written back unchanged at the end.
TEST_F(GameProgramTest, TheStoredPlacementIsUsedAtTheNextStart) {
  std::string bytes(24, '\0');
  const std::int32_t fields[6] = {240, 40, 30, 640, 480, 0};
  std::memcpy(bytes.data(), fields, sizeof fields);
  folder.WriteBytes("project/user_data/Window.dat", bytes);
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  std::string placement = ReadFile(project + "/user_data/Window.dat");
  ASSERT_EQ(placement.size(), 24u);
  EXPECT_EQ(Int32At(placement, 4), 40);
  EXPECT_EQ(Int32At(placement, 8), 30);
}

TEST_F(GameProgramTest, TestPlayTellsTheEditorOfTheWindowAndOfTheEndOnce) {
  CopyDataListener editor;
  ASSERT_TRUE(editor.Open(kEditorWindowClass));
  GameProcess game;
  ASSERT_TRUE(game.Start(project, true));
  std::uint64_t window = 0;
  EXPECT_EQ(NextNotice(editor, kStartMs, &window), (std::pair<long, std::int32_t>{1, 1}));
  EXPECT_NE(window, 0u);
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  EXPECT_EQ(NextNotice(editor, 2000), (std::pair<long, std::int32_t>{0, 1}));
  EXPECT_EQ(NextNotice(editor, 300).first, -1) << "the closed notice goes out once";
}

TEST_F(GameProgramTest, APlainStartSendsNoNotices) {
  CopyDataListener editor;
  ASSERT_TRUE(editor.Open(kEditorWindowClass));
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  EXPECT_EQ(NextNotice(editor, 300).first, -1);
}

// A friend list without entries cannot be played: reported, the Editor is told the start
// failed, and the program ends with 1 instead of touching a record that does not exist.
TEST_F(GameProgramTest, AnEmptyFriendListEndsTheStartCleanly) {
  ASSERT_EQ(chdir(project.c_str()), 0);
  VECTOR_CLASS<cFriend> none;
  ASSERT_TRUE(SaveVectorFile(none, ProjectPaths[kPathFriend]));
  CopyDataListener editor;
  ASSERT_TRUE(editor.Open(kEditorWindowClass));
  GameProcess game;
  ASSERT_TRUE(game.Start(project, true));
  EXPECT_EQ(NextNotice(editor, kStartMs), (std::pair<long, std::int32_t>{1, 1}));
  EXPECT_EQ(game.Wait(kStartMs), 1);
  EXPECT_EQ(NextNotice(editor, 2000), (std::pair<long, std::int32_t>{0, 0}));
  EXPECT_TRUE(HasLine(Report(), u8"data\\database\\Friend.dat : no records"));
}

// A folder without "data" or "default" (a mistyped or wrong folder) is refused before anything
// is created in it, the report neither: the reason on standard error, and exit code 1. A folder
// that does not exist is not created.
TEST_F(GameProgramTest, AFolderWithoutAProjectIsRefusedWithExitCode1) {
  std::string empty = folder.path() + "/empty";
  ASSERT_EQ(mkdir(empty.c_str(), 0700), 0);
  std::string terminal = folder.path() + "/stderr.txt";
  GameProcess game;
  ASSERT_TRUE(game.Start(empty, false, terminal));
  EXPECT_EQ(game.Wait(kStartMs), 1);
  const std::string reason = empty + " holds no project: it has neither a \"data\" nor a \"default\" folder";
  EXPECT_NE(ReadFile(terminal).find(reason + "\n"), std::string::npos) << ReadFile(terminal);
  EXPECT_TRUE(std::filesystem::is_empty(empty));

  std::string missing = folder.path() + "/mistyped";
  GameProcess other;
  ASSERT_TRUE(other.Start(missing, false, terminal));
  EXPECT_EQ(other.Wait(kStartMs), 1);
  EXPECT_NE(ReadFile(terminal).find("cannot enter the project folder " + missing), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// Without "data" but with the template, the start asks before creating the data; the default
// answer of a box nobody sees makes the copy and the Game runs.
TEST_F(GameProgramTest, OnlyTheTemplateMakesTheDataFolder) {
  std::filesystem::remove_all(project + "/data");
  ASSERT_FALSE(std::filesystem::exists(project + "/data"));
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(project + "/data/database/System.dat"));
}

// A second start of the same game while one runs, with no display to ask on: the question
// reaches nobody, so the running Game is left alone and the new start ends with its reason.
// The game is the same by its saves: the second folder's user_data is a link to the first's.
TEST_F(GameProgramTest, ASecondStartWithNobodyToAskLeavesTheRunningGameAlone) {
  std::string second = folder.path() + "/second";
  ASSERT_TRUE(CopySampleProject(second));
  std::filesystem::create_directories(project + "/user_data");
  std::filesystem::remove_all(second + "/user_data");
  std::filesystem::create_directory_symlink(project + "/user_data", second + "/user_data");
  GameProcess first;
  ASSERT_TRUE(first.Start(project, false));
  ASSERT_TRUE(first.WaitForEcLine("bActive = 1", kStartMs));
  std::string terminal = folder.path() + "/stderr.txt";
  GameProcess next;
  ASSERT_TRUE(next.Start(second, false, terminal));
  EXPECT_EQ(next.Wait(kStartMs), 0);
  const std::string reason = "another Game is running and nobody can be asked whether to end it: this start ends";
  EXPECT_NE(ReadFile(terminal).find(reason), std::string::npos);
  std::vector<std::string> report = ReadLogLines(second + "/Report_Game.txt");
  EXPECT_TRUE(HasLine(report, reason));
  bool asked = std::any_of(report.begin(), report.end(), [](const std::string& line) {
    return line.rfind(u8"[box] 二重起動 : 既に起動しています。", 0) == 0;
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(first.Close(kEndMs), 0) << "the first Game still runs and ends normally";
}

// A second start on the same folder, with nobody to ask, leaves the running Game's report alone:
// the refused start's reason goes to its terminal only, the report keeps the first start's lines,
// and the running Game's closing line ends the one report that holds its start.
TEST_F(GameProgramTest, ASecondStartOnTheSameFolderLeavesTheRunningGamesReportAlone) {
  const std::string reportPath = project + "/Report_Game.txt";
  GameProcess first;
  ASSERT_TRUE(first.Start(project, false));
  ASSERT_TRUE(first.WaitForEcLine("bActive = 1", kStartMs));
  const std::string before = ReadFile(reportPath);
  ASSERT_EQ(before.rfind("App : ver 240\r\n", 0), 0u) << before;
  std::string terminal = folder.path() + "/stderr.txt";
  GameProcess next;
  ASSERT_TRUE(next.Start(project, false, terminal));
  EXPECT_EQ(next.Wait(kStartMs), 0);
  const std::string reason = "another Game is running and nobody can be asked whether to end it: this start ends";
  EXPECT_NE(ReadFile(terminal).find(reason), std::string::npos);
  const std::string during = ReadFile(reportPath);
  EXPECT_EQ(during.substr(0, before.size()), before) << during;
  EXPECT_TRUE(first.WaitForEcLine("bActive = 1", 1000)) << "the running Game's capture log is whole";
  EXPECT_EQ(first.Close(kEndMs), 0);
  std::vector<std::string> report = ReadLogLines(reportPath);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(std::count(report.begin(), report.end(), "App : ver 240"), 1);
  EXPECT_FALSE(HasLine(report, reason));
  EXPECT_EQ(report.back(), "App : end");
}

// A required project file that cannot be read ends the start with its message (in the report
// and, with no display to show the box, on standard error) and exit code 1; the Editor hears
// that the start failed.
TEST_F(GameProgramTest, AMissingRequiredFileIsNamedAndEndsTheStart) {
  for (const char* name : {"System.dat", "Enemy.dat", "StartEvent.dat"}) {
    SCOPED_TRACE(name);
    std::string copy = folder.path() + "/" + name;
    ASSERT_TRUE(CopySampleProject(copy));
    ASSERT_EQ(std::remove((copy + "/data/database/" + name).c_str()), 0);
    ExpectFailedStart(copy, std::string(u8"data\\database\\") + name + u8" のロードに失敗！");
  }
}

// A required start-up picture that cannot be read ends the start as a failed start, whether it
// is missing (found before the title, as any missing file) or cut short (found while the title
// shows, when its pixels are decoded): its message, exit code 1, the Editor hears that the start
// failed, no closing line and no saved placement.
TEST_F(GameProgramTest, ARequiredPictureThatCannotBeReadEndsTheStart) {
  for (const char* damage : {"missing", "cut"}) {
    SCOPED_TRACE(damage);
    std::string copy = folder.path() + "/" + damage;
    ASSERT_TRUE(CopySampleProject(copy));
    const std::string picture = copy + "/image/Effect3.png";
    if (std::string(damage) == "missing") {
      ASSERT_EQ(std::remove(picture.c_str()), 0);
    } else {
      std::string bytes = ReadFile(picture);
      ASSERT_GT(bytes.size(), 200u);
      std::ofstream(picture, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    }
    std::filesystem::remove(copy + "/user_data/Window.dat");
    ExpectFailedStart(copy, u8"image\\Effect3.* の読み込みに失敗！");
    EXPECT_FALSE(std::filesystem::exists(copy + "/user_data/Window.dat"));
  }
}

namespace {

// A frame loop that ignores VSync, or a wait that spins, takes a whole core when it can get one;
// drawing one frame per refresh takes a few per cent of one (an unoptimised or instrumented build
// several times that, a loaded machine a little more).
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr double kBusyLoopLimit = 0.25;
#else
constexpr double kBusyLoopLimit = 0.5;
#endif
// On a loaded machine a spinning thread gets only its turn of a core, so its share can stay under
// that limit, but it is runnable (on a core or queued for one) all the time; a thread that sleeps
// between frames is runnable for its work and for the moments it waits for a core after each
// wake (a third of the time at a load of 20 on 8 cores).
constexpr double kRunnableLimit = 0.9;
// The frame loop sleeps once a frame, a frame per refresh of the 60 Hz display; a loop that
// draws more frames than refreshes wakes more often.
constexpr double kFrameLoopWakesLimit = 90;
// The window thread (the main thread, named after the program) wakes for keys, frames that
// changed, posts and sends; a title that shows the same picture gives it none of these.
constexpr double kWindowThreadWakesLimit = 10;

}  // namespace

// The sample's System.ini asks for VSync: once its start-up is over, the Game waiting for input
// draws one frame per refresh and otherwise sleeps, so over five seconds no thread of it is
// busy all the time and the whole program is far from taking a core. What the waiting Game costs
// is measured by bench_idle_game.
TEST_F(GameProgramTest, WaitingForInputRunsNoBusyLoop) {
  GameProcess game;
  const std::string phases = folder.path() + "/phases.txt";
  ASSERT_TRUE(game.Start(project, false, {"DRAVENFOLD_START_PHASES=1"}, phases));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  // The start goes on behind the title: the pictures it does not show decode on worker threads
  // and are made between its frames; then the music's synthesizer may still load its sound font.
  ASSERT_TRUE(WaitForFileText(phases, "phase pictures-made ", kStartMs));
  for (int waited = 0; waited < kStartMs && HasThreadNamed(game.pid(), kGgs4LoaderThreadName); waited += 50)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

  const std::vector<ThreadSample> before = SampleThreads(game.pid());
  const auto from = std::chrono::steady_clock::now();
  const double share = game.CoreShareOver(5000);
  const std::vector<ThreadSample> after = SampleThreads(game.pid());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  ASSERT_GE(share, 0);
  std::printf("processor share while waiting: %.2f %% of one core\n", share * 100);
  EXPECT_LT(share, kBusyLoopLimit);

  const std::vector<ThreadUse> threads = EachThreadUseBetween(before, after, seconds);
  ASSERT_FALSE(threads.empty());
  bool frameLoopSeen = false;
  for (const ThreadUse& thread : threads) {
    std::printf("  thread %d %s: %.2f %% of a core, runnable %.2f %% of the time, %.1f wakes a second\n",
                static_cast<int>(thread.tid), thread.name.c_str(), thread.coreShare * 100,
                thread.runnableShare * 100, thread.wakesPerSecond);
    ASSERT_GE(thread.runnableShare, 0) << "the system keeps no run-queue times";
    EXPECT_LT(thread.runnableShare, kRunnableLimit) << thread.name << " is busy all the time";
    if (thread.tid == game.pid()) EXPECT_LT(thread.wakesPerSecond, kWindowThreadWakesLimit) << "the window thread polls";
    if (thread.name != "game") continue;
    frameLoopSeen = true;
    EXPECT_LT(thread.wakesPerSecond, kFrameLoopWakesLimit) << "more frames than refreshes";
  }
  EXPECT_TRUE(frameLoopSeen);
  EXPECT_EQ(game.Close(kEndMs), 0);
}

// The start-up benchmark's switch: the Game writes the steady-clock times of its start's steps and
// of its first frame on screen and then closes itself as a close request on the title does: exit code 0, the report
// ended, the time between the start and the end.
TEST_F(GameProgramTest, TheFirstFrameSwitchReportsTheFrameAndEndsTheGame) {
  auto micros = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  GameProcess game;
  long long before = micros();
  ASSERT_TRUE(game.Start(project, false, {"DRAVENFOLD_FIRST_FRAME_EXIT=1"}, folder.path() + "/out.txt"));
  EXPECT_EQ(game.Wait(kStartMs), 0);
  long long after = micros();
  std::string out = ReadFile(folder.path() + "/out.txt");
  // The start's steps first, in order, then the frame (the background pictures may be made on
  // either side of it).
  std::istringstream lines(out);
  std::string line;
  std::vector<std::string> steps;
  long long last = before;
  long long at = 0;
  while (std::getline(lines, line)) {
    char name[64];
    long long when = 0;
    if (line.rfind("phase pictures-made ", 0) == 0) continue;
    if (std::sscanf(line.c_str(), "phase %63s %lld", name, &when) == 2) {
      steps.push_back(name);
      EXPECT_GE(when, last) << line;
      last = when;
    } else {
      ASSERT_EQ(line.rfind("first-frame ", 0), 0u) << out;
      at = std::atoll(line.c_str() + 12);
    }
  }
  const std::vector<std::string> expected{"main", "winmain", "window-created", "records", "window-shown", "pictures",
                                          "fonts", "sound", "init-done", "first-frame-start", "first-frame-drawn"};
  EXPECT_EQ(steps, expected) << out;
  EXPECT_GE(at, last);
  EXPECT_LT(at, after);
  std::vector<std::string> report = Report();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "App : end");
}

// SIGINT (Ctrl+C in a terminal) closes the Game as SIGTERM does: the normal shut-down.
TEST_F(GameProgramTest, SigintClosesTheGameNormally) {
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs, SIGINT), 0);
  std::vector<std::string> report = Report();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "App : end");
  EXPECT_TRUE(HasLine(Ec(), "MainLoop WM_QUIT!"));
}

// Under a file-size limit (ulimit -f) smaller than its report, the Game's writes past the limit
// fail and the Game plays on to its end instead of being ended by SIGXFSZ (its standard output,
// a file under the same limit, is cut too).
TEST_F(GameProgramTest, AFileSizeLimitFailsTheWritesWithoutEndingTheGame) {
  constexpr long kLimit = 256;
  const ProgramRun run = RunProgramUnderFileSizeLimit(
      DRAVENFOLD_GAME_PROGRAM, {project},
      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "DRAVENFOLD_FIRST_FRAME_EXIT=1"}, kLimit);
  EXPECT_EQ(run.exitCode, 0) << run.err;  // the end that follows the first frame
  EXPECT_EQ(std::filesystem::file_size(project + "/Report_Game.txt"), static_cast<std::uintmax_t>(kLimit));
}

// In full screen the placement file is neither read nor written.
TEST_F(GameProgramTest, FullScreenRunsAndSavesNoPlacement) {
  folder.WriteBytes("project/System.ini", "WindowMode=0\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=2\r\nExit\r\n");
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(game.Close(kEndMs), 0);
  EXPECT_TRUE(HasLine(Report(), "Mode : Fullscreen"));
  EXPECT_TRUE(ReadFile(project + "/user_data/Window.dat").empty());
}

// A System.ini that is missing, ends before its "Exit" line or is far larger than settings can
// be (refused unread, with that reason): the message in the report and the error-capture log and
// in a box (on standard error, with no display to show it), and the Game runs on the defaults,
// even where the file had set a value (full screen here).
TEST_F(GameProgramTest, AnUnreadableSystemIniIsReportedAndTheDefaultsRun) {
  const std::string message = u8"System.ini の読み込みに失敗しました！";
  const std::string reason = u8"System.ini のバージョンが古い可能性があります。";
  const std::string whole = ReadFile(project + "/System.ini");
  ASSERT_NE(whole.find("Exit"), std::string::npos);
  struct Case {
    const char* what;
    std::string contents;  // empty: no file
    std::uintmax_t size;   // with the rest sparse, past the contents
    const char* said;      // the reason given besides, or null
  } cases[] = {{"missing", "", 0, nullptr},
               {"no Exit line", "WindowMode=0\r\nVSync=1\r\n", 0, nullptr},
               {"32 MiB", "WindowMode=0\r\n" + whole, std::uintmax_t{32} << 20, u8"は大きすぎます。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* file : {"/System.ini", "/EC_Game.txt", "/Report_Game.txt"}) std::filesystem::remove(project + file);
    if (!c.contents.empty()) folder.WriteBytes("project/System.ini", c.contents);
    if (c.size) std::filesystem::resize_file(project + "/System.ini", c.size);
    const std::string terminal = folder.path() + "/stderr-" + std::to_string(&c - cases) + ".txt";
    GameProcess game;
    ASSERT_TRUE(game.Start(project, false, terminal));
    ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
    EXPECT_EQ(game.Close(kEndMs), 0);
    std::vector<std::string> report = Report();
    auto at = std::find(report.begin(), report.end(), message);
    ASSERT_NE(at, report.end()) << "the report";
    ASSERT_NE(at + 1, report.end());
    EXPECT_EQ(at[1], reason);
    EXPECT_TRUE(HasLine(Ec(), message)) << "the error-capture log";
    EXPECT_TRUE(HasLine(Ec(), reason));
    EXPECT_NE(ReadFile(terminal).find(message), std::string::npos) << "the box";
    if (c.said) {
      EXPECT_NE(ReadFile(terminal).find(c.said), std::string::npos) << ReadFile(terminal);
    }
    EXPECT_TRUE(HasLine(report, "Mode : Window"));
  }
}

// A whole System.ini is read without a message.
TEST_F(GameProgramTest, AWholeSystemIniGivesNoMessage) {
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  for (const std::string& line : Report()) EXPECT_EQ(line.find("System.ini"), std::string::npos) << line;
}

TEST(GameCommandLine, HelpVersionAndRefusedOptions) {
  ExpectProgramCommandLine(DRAVENFOLD_GAME_PROGRAM, "dravenfold-game",
                           {"DRAVENFOLD_EC_LOG", "DRAVENFOLD_SHOW_COMMAND", "DRAVENFOLD_KEY_SCRIPT",
                            "DRAVENFOLD_START_PHASES"});
}

namespace {

// What a folder holds, each file with its bytes, walked without following links.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> bytes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    bytes[std::filesystem::relative(entry.path(), folder).string()] =
        entry.is_regular_file() ? ReadFile(entry.path().string()) : std::string("(folder)");
  return bytes;
}

}  // namespace

// The project's ".dravenfold" is a link to a folder outside it holding a save record, a
// half-written one and recovery copies: the Game refuses the start with exit code 1 and says
// why, and the outside folder is as it was (no lock made, nothing renamed or removed).
TEST_F(GameProgramTest, AKeepFolderLinkedOutsideTheProjectEndsTheStart) {
  const std::string outside = folder.path() + "/outside";
  std::filesystem::create_directories(outside + "/recovery/1-00000001/files/data/stg");
  std::ofstream(outside + "/save-set") << "dravenfold save set 1\ndata/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\nend\n";
  std::ofstream(outside + "/save-set.new") << "dravenfold save set 1\n";
  std::ofstream(outside + "/recovery/1-00000001/files/data/stg/Stage01.stg2") << "a copy";
  const auto before = FolderBytes(outside);
  std::filesystem::create_directory_symlink(outside, project + "/.dravenfold");
  const std::string terminal = folder.path() + "/stderr.txt";
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false, terminal));
  EXPECT_EQ(game.Wait(kStartMs), 1);
  EXPECT_NE(ReadFile(terminal).find(".dravenfold is a link that leads outside the project folder"), std::string::npos)
      << ReadFile(terminal);
  EXPECT_EQ(FolderBytes(outside), before);
}

// An interrupted save whose file's name is now taken by a folder: the Game starts anyway (it
// ended with status 1 at every start before), puts no file of the set in place and keeps the
// new content under .dravenfold/set-aside.
TEST_F(GameProgramTest, AnInterruptedSaveThatCannotBeFinishedIsSetAsideAndTheGameRuns) {
  // The new content of the first stage: a whole stage of its kind (the second stage's).
  const std::string stage = project + "/data/stg/Stage01.stg2";
  const std::string saved = ReadFile(stage);
  const std::string newStage = ReadFile(project + "/data/stg/Stage02.stg2");
  ASSERT_NE(newStage, saved);
  std::filesystem::create_directories(project + "/.dravenfold");
  std::filesystem::create_directories(project + "/data/Blocked.dat");
  std::ofstream(stage + ".dravenfold-0000000a.tmp", std::ios::binary) << newStage;
  std::ofstream(project + "/data/Blocked.dat.dravenfold-0000000b.tmp") << "new blocked";
  std::ofstream(project + "/.dravenfold/save-set")
      << "dravenfold save set 1\n"
         "data/stg/Stage01.stg2.dravenfold-0000000a.tmp\tdata/stg/Stage01.stg2\n"
         "data/Blocked.dat.dravenfold-0000000b.tmp\tdata/Blocked.dat\n"
         "end\n";
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false));
  ASSERT_TRUE(game.WaitForEcLine("bActive = 1", kStartMs));
  EXPECT_EQ(game.Close(kEndMs), 0);
  EXPECT_EQ(ReadFile(stage), saved);
  EXPECT_EQ(ReadFile(project + "/.dravenfold/set-aside/data/stg/Stage01.stg2"), newStage);
  EXPECT_FALSE(std::filesystem::exists(project + "/.dravenfold/save-set"));
  std::vector<std::string> report = ReadLogLines(project + "/Report_Game.txt");
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& line) {
    return line.find("data/Blocked.dat: its name is taken by a folder") != std::string::npos;
  }));
}
