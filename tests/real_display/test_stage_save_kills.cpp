// A burst of Ctrl+S on a changed stage, ended by SIGKILL at a random moment, on an X server of
// the test's own. Each round paints a chip on the stage's map and pastes a copy of an event
// template in the event palette (so that both the stage file and EventPlt.dat differ from the
// last save), presses Ctrl+S several times in a row (from the main window or from the event
// palette), and kills the Editor at a moment spread around one of the saves. The next start
// (boxes answered as a person keeping their work would) must find the two files of one
// generation: both as the last completed save or both as the one the burst was writing, never
// one new and one old, and no record or temporary of a save left.

#include "tests/real_display/editor_session.h"

#include "platform/fs/writer_temporaries.h"
#include "resources/event_dialogs.h"
#include "shared/records/cEvent.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr const char* kPaletteFile = "data/EventPlt.dat";
// The water chip of the chip palette.
constexpr int kWater = 3;
constexpr int kChipPalette = 0, kEventPalette = 2;
constexpr int kKeysInABurst = 6;
constexpr int kKilledRounds = 10;

double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The moments the Editor's saves of the stage's set begin and end, seen through inotify: a
// save begins when the stage's temporary is made beside it, and its last file is in place when
// EventPlt.dat is renamed into data/.
class SaveWatch {
 public:
  explicit SaveWatch(const std::string& project) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    m_stage = inotify_add_watch(m_fd, (fs::path(project) / "data" / "stg").c_str(), IN_CREATE);
    m_data = inotify_add_watch(m_fd, (fs::path(project) / "data").c_str(), IN_MOVED_TO);
    m_thread = std::thread([this] { Run(); });
  }
  ~SaveWatch() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Watching() const { return m_fd >= 0 && m_stage >= 0 && m_data >= 0; }
  std::size_t Begun() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_begins.size();
  }
  std::size_t Ended() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ends.size();
  }
  // Waits until `count` saves have begun; false after the time.
  bool WaitForBegun(std::size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_begins.size() >= count; });
  }
  // The lengths in milliseconds of the last `most` saves that ended (each from the last begin
  // before its end: a killed save has a begin and no end).
  std::vector<double> RecentLengths(std::size_t most) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<double> lengths;
    for (const Clock::time_point end : m_ends) {
      auto begin = std::upper_bound(m_begins.begin(), m_begins.end(), end);
      if (begin != m_begins.begin()) lengths.push_back(Ms(end - *(begin - 1)));
    }
    if (lengths.size() > most) lengths.erase(lengths.begin(), lengths.end() - static_cast<std::ptrdiff_t>(most));
    return lengths;
  }

 private:
  void Run() {
    alignas(inotify_event) char buffer[8192];
    while (!m_stop) {
      pollfd ready{m_fd, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      const Clock::time_point now = Clock::now();
      const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len ? event->name : "";
        {
          std::lock_guard<std::mutex> lock(m_mutex);
          if (event->wd == m_stage && IsTemporaryOf(name, kStage)) m_begins.push_back(now);
          if (event->wd == m_data && name == "EventPlt.dat") m_ends.push_back(now);
        }
        m_changed.notify_all();
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  int m_fd = -1, m_stage = -1, m_data = -1;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Clock::time_point> m_begins, m_ends;
  std::thread m_thread;
};

// Writer temporaries and save records left anywhere in the project.
std::vector<std::string> LeftOvers(const std::string& project) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(project)) {
    const std::string name = entry.path().filename().string();
    if (IsWriterTemporaryName(name) || name == "save-set" || name == "save-set.new")
      found.push_back(fs::relative(entry.path(), project).string());
  }
  return found;
}

class StageSaveKills : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterEventDialogs();
    RealDisplayTest::SetUp();
  }

  std::string StageTitle() const { return std::string(kMainTitle) + u8"  data¥stg¥" + kStage; }

  // The next start after a kill: the boxes it shows answered by their first button (はい to the
  // recovery copies, OK to a save set aside); the stage the settings name opens.
  void StartAgainKeepingTheWork(int round) {
    LaunchEditor();
    if (HasFatalFailure()) return;
    XWindow main = 0;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
    while (!main && Clock::now() < until) {
      for (const char* box : {u8"回復用コピー", u8"保存の中断"})
        if (x.WaitForWindow(box, 0)) {
          ClickBoxButton(box, 0, "real_display_burst_start_box_" + std::to_string(round) + ".png");
          if (HasFatalFailure()) return;
        }
      main = x.WaitForWindow(kMainTitle, 100);
      ASSERT_FALSE(editor.Poll()) << "the Editor ended at its start";
    }
    ASSERT_NE(main, 0u) << "no main window; shown: " << ShownTitles();
    ASSERT_NE(x.WaitForWindow(StageTitle(), kReadyMs), 0u) << "the stage did not reopen; shown: " << ShownTitles();
    mainWindow = MainWindow();
  }

  // A cell of the map and the chip painted on it.
  struct Painted {
    int column = 0, row = 0, chip = 0;
  };
  // A chip other than the cell's own put on a cell of the map.
  void PaintACell(int round, Painted& painted) {
    cStage stage;
    {
      const HoldRepairs asRead;
      ASSERT_EQ(LoadFresh(stage, ProjectPath(kStageFile)), 1);
    }
    const int column = 1 + round % 18, row = 1 + (round / 18) % 11;
    const int chip = stage.m_Chips[static_cast<std::size_t>(row * stage.m_nStride + column)] == kWater ? 2 : kWater;
    painted = {column, row, chip};
    ASSERT_NE(ShowPalette(kChipPalette), 0u);
    PaintCell(chip, column, row);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Title(mainWindow).find('*') != std::string::npos; }))
        << "the chip changed nothing; the title: " << x.Title(mainWindow);
  }

  // The event palette's first template copied and pasted before it (Ctrl+C, Ctrl+V in its
  // list): the palette holds one template more.
  void PasteATemplate() {
    const XWindow palette = ShowPalette(kEventPalette);
    ASSERT_NE(palette, 0u);
    WaitUntilReady(palette, false, kPaletteWindowTitles[kEventPalette]);
    if (HasFatalFailure()) return;
    const ScreenRect list = ItemRect(x.Rect(palette), IDD_EVENT_PALETTE, IDC_EVP_LIST);
    ASSERT_GT(list.width, 0) << "the event palette's template is not registered";
    x.Click(list.x + list.width / 2, list.y + 8);
    WaitUntilReady(palette, true, "the event palette's list");
    if (HasFatalFailure()) return;
    x.Key(XK_c, {XK_Control_L});
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = x.Pixels(palette, &width, &height);
    x.Key(XK_v, {XK_Control_L});
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(palette, &width, &height) != shown; }) &&
                x.WaitUntilDrawn(palette, kReadyMs))
        << "the pasted template never showed";
  }

  // Both changes of a round; the burst's keys go to the event palette (which has the keyboard
  // after the paste) or, with `fromMainWindow`, to the main window.
  void ChangeStageAndPalette(int round, bool fromMainWindow, Painted& painted) {
    PaintACell(round, painted);
    if (HasFatalFailure()) return;
    PasteATemplate();
    if (HasFatalFailure()) return;
    if (fromMainWindow) FocusMainWindow();
  }

  // kKeysInABurst presses of Ctrl+S; with `killAt` >= 0, a SIGKILL `killDelayMs` after the save
  // of press `killAt` began (as `watch` sees it; a kill all the same when none begins).
  void Burst(SaveWatch& watch, int killAt = -1, double killDelayMs = 0) {
    std::thread killer;
    const pid_t pid = editor.Pid();
    const std::size_t begun = watch.Begun();
    if (killAt >= 0)
      killer = std::thread([&watch, pid, count = begun + killAt + 1, killDelayMs] {
        watch.WaitForBegun(count, 5000);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(killDelayMs * 1000)));
        ::kill(pid, SIGKILL);
      });
    for (int key = 0; key < kKeysInABurst; ++key) x.Key(XK_s, {XK_Control_L}, 1);
    if (killer.joinable()) killer.join();
  }

  struct Generation {
    std::string stage, palette;
  };
  Generation OnDisk() const { return {ReadProjectFile(kStageFile), ReadProjectFile(kPaletteFile)}; }
};

// The first round is not killed: its burst saves both files (the first new generation) and
// gives the saves' lengths. Then each round changes both files again, picks a press of the
// burst and kills the Editor once that press's save has begun, at a moment up to half as long
// again as the recent saves' median (the disk's syncs make their lengths vary). The rounds' lines
// give each kill's moment, whether it landed inside a save, and what the next start found.
TEST_P(StageSaveKills, CtrlSBurstKilledLeavesTheStageAndPaletteOfOneGeneration) {
  SaveWatch watch(project);
  ASSERT_TRUE(watch.Watching());
  // A session that ends normally leaves the stage named in the settings: every later start
  // opens it.
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  kill(editor.Pid(), SIGTERM);
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end; shown: " << ShownTitles();
  StartAgainKeepingTheWork(0);
  if (HasFatalFailure()) return;

  Generation saved = OnDisk();
  Painted painted;
  ChangeStageAndPalette(0, true, painted);
  if (HasFatalFailure()) return;
  Burst(watch);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return watch.Ended() >= kKeysInABurst; }))
      << "the burst made " << watch.Ended() << " saves of " << kKeysInABurst;
  std::vector<double> lengths = watch.RecentLengths(kKeysInABurst);
  std::sort(lengths.begin(), lengths.end());
  std::printf("a save takes %.1f ms (median of %zu; longest %.1f ms)\n", lengths[lengths.size() / 2], lengths.size(),
              lengths.back());
  Generation now = OnDisk();
  ASSERT_TRUE(now.stage != saved.stage && now.palette != saved.palette) << "the first burst did not save both files";
  saved = now;
  int templates = 0;
  {
    VECTOR_CLASS<cEvent> palette;
    const HoldRepairs asRead;
    ASSERT_EQ(LoadFreshList(palette, ProjectPath(kPaletteFile)), 1);
    templates = palette.count();
  }

  std::random_device seeds;
  const unsigned seed = seeds();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  int inside = 0, oldKept = 0, newKept = 0;
  for (int round = 1; round <= kKilledRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool fromMainWindow = round % 2 == 0;
    ChangeStageAndPalette(round, fromMainWindow, painted);
    if (HasFatalFailure()) return;
    // Only the burst's first save writes files that differ from the last completed save, so
    // two kills in three land in it; the others in a later save of the same bytes.
    const int killAt = round % 3 ? 0 : 1 + static_cast<int>(random() % (kKeysInABurst - 1));
    std::vector<double> recent = watch.RecentLengths(2 * kKeysInABurst);
    std::sort(recent.begin(), recent.end());
    const double typical = recent.empty() ? 1.0 : std::max(1.0, recent[recent.size() / 2]);
    const double delay = std::uniform_real_distribution<double>(0, 1.5 * typical)(random);
    const std::size_t endsBefore = watch.Ended();
    Burst(watch, killAt, delay);
    ASSERT_TRUE(editor.WaitFor(kReadyMs));
    // Inside a save: a temporary or the record of a save was left.
    const std::vector<std::string> leftAtTheKill = LeftOvers(project);
    const bool inASave = !leftAtTheKill.empty();
    std::string atTheKill;
    for (const std::string& name : leftAtTheKill) atTheKill += " " + fs::path(name).filename().string();
    inside += inASave;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::size_t savesDone = watch.Ended() - endsBefore;

    StartAgainKeepingTheWork(round);
    if (HasFatalFailure()) return;
    now = OnDisk();
    const bool stageNew = now.stage != saved.stage, paletteNew = now.palette != saved.palette;
    std::printf("round %2d: %s, save %d + %.1f ms (recent median %.1f ms), %zu saves done, %s (left:%s) -> %s\n",
                round, fromMainWindow ? "main window" : "event palette", killAt, delay, typical, savesDone,
                inASave ? "inside a save" : "between saves", atTheKill.c_str(),
                stageNew == paletteNew ? (stageNew ? "both new" : "both old")
                                       : (stageNew ? "MIXED: stage new, palette old" : "MIXED: palette new, stage old"));
    EXPECT_EQ(stageNew, paletteNew) << "Stage01.stg2 is " << (stageNew ? "new" : "old") << ", EventPlt.dat is "
                                    << (paletteNew ? "new" : "old");
    std::string left;
    for (const std::string& name : LeftOvers(project)) left += name + " ";
    EXPECT_TRUE(left.empty()) << "left after the start: " << left;
    cStage stage;
    VECTOR_CLASS<cEvent> palette;
    const HoldRepairs asRead;
    ASSERT_EQ(LoadFresh(stage, ProjectPath(kStageFile)), 1) << "the stage file does not read";
    ASSERT_EQ(LoadFreshList(palette, ProjectPath(kPaletteFile)), 1) << "the palette does not read";
    if (stageNew && paletteNew) {
      // New means the round's own generation: the painted chip and one template more.
      ++newKept;
      EXPECT_EQ(stage.m_Chips[static_cast<std::size_t>(painted.row * stage.m_nStride + painted.column)], painted.chip);
      EXPECT_EQ(palette.count(), templates + 1);
    } else if (!stageNew && !paletteNew) {
      ++oldKept;
    }
    // The next round is judged against what this one left, whatever it was.
    saved = now;
    templates = palette.count();
  }
  std::printf("%d kills, %d inside a save: %d left both files new, %d both old\n", kKilledRounds, inside, newKept,
              oldKept);
}

INSTANTIATE_TEST_SUITE_P(, StageSaveKills, ::testing::Values(false), WindowManagerName);

}  // namespace
