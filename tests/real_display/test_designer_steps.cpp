// The designer's steps with a real mouse and keyboard: the Editor program on an X server of the
// test's own, with openbox and without a window manager, driven only by pointer and key events
// that the server delivers as it delivers a person's. What it did is read from the project's
// files and from the windows on the screen.
// Pictures: build/test_output/real_display_*.png.

#include "tests/real_display/editor_session.h"

#include "resources/database_dialogs.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "shared/records/cClass.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/real_display/box_buttons.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
// The chip palette's pen bar stands above its chips; the river chip is the fourth of the first row.
constexpr int kPaletteBar = 28, kCell = 32, kWater = 3;
// The map view starts below the main window's menu and tool bars.
constexpr int kMapTop = 48;
// A grass cell of the sample stage, away from its units and events.
constexpr int kPaintX = 6, kPaintY = 2;
// The palette menu's items, in order, and their windows' titles.
constexpr int kPaletteMenu = 2, kPaletteCount = 3;
constexpr const char* kPaletteTitles[kPaletteCount] = {u8"マップチップパレット", u8"敵パレット", u8"イベントパレット"};
constexpr const char* kPaletteNames[kPaletteCount] = {"chips", "enemies", "events"};
constexpr int kEventPalette = 2;
// The action chooser's stage clear (it asks nothing more), and the number of actions of the
// event palette's first template's page.
constexpr int kStageClearKind = 24;
constexpr int kTemplateActs = 0;
constexpr const char* kClassFile = "data/database/Class.dat";
// In the database sheet's inside: the visible part of the エフェクトアニメ tab, the first row
// of a page's record list and the effect animation page's preview picture.
constexpr int kEffectAnimTabX = 787, kTabY = 19;
constexpr int kFirstRowX = 97, kFirstRowY = 53;
constexpr int kPreviewX = 537, kPreviewY = 118, kPreviewSize = 64;
// openbox's close button: this far left of its frame's right edge, in the middle of the title bar.
constexpr int kCloseFromRight = 12;

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::int32_t value = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Whether `after` differs from `before` only within one 32-bit field of the stage's chips that
// held another chip and now holds the river.
::testing::AssertionResult OnlyOneCellPainted(const std::string& before, const std::string& after) {
  if (before.size() != after.size())
    return ::testing::AssertionFailure() << "sizes " << before.size() << " and " << after.size();
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) differing.push_back(i);
  if (differing.empty()) return ::testing::AssertionFailure() << "no byte changed";
  if (differing.back() - differing.front() > 3)
    return ::testing::AssertionFailure() << "bytes " << differing.front() << " to " << differing.back()
                                         << " changed";
  // The stage's fields are packed: the chip's field may start at any byte.
  for (std::size_t at = differing.back() >= 3 ? differing.back() - 3 : 0; at <= differing.front(); ++at)
    if (Int32At(after, at) == kWater && Int32At(before, at) != kWater) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "byte " << differing.front() << " changed, but no field became the river";
}

class DesignerSteps : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterDatabaseDialogs();
    RegisterEventDialogs();
    RegisterEventActionDialogs();
    RealDisplayTest::SetUp();
  }
  // The Editor closed by a stop request (its quit question, when asked, answered はい with a
  // click) and started again; each palette of the reopened stage stands where it stood before,
  // wholly on the screen and clear of the main window's title bar and menus, and so does the
  // main window.
  void RestartAndCheckPalettes() {
    OpenStage(kStage);
    if (HasFatalFailure()) return;
    std::vector<ScreenRect> placed;
    for (int palette = 0; palette < kPaletteCount; ++palette) {
      placed.push_back(x.Rect(ShowPalette(palette)));
      if (HasFatalFailure()) return;
    }
    ShowPalette(0);
    if (HasFatalFailure()) return;
    // A stop request closes the Editor as its close box does; a quit question is answered はい.
    kill(editor.Pid(), SIGTERM);
    WaitUntil(kReadyMs, [&] { return !editor.Running() || editor.Poll() || !x.ShownWindows(u8"終了確認").empty(); });
    if (editor.Running() && !x.ShownWindows(u8"終了確認").empty())
      ClickBoxButton(u8"終了確認", 0, "real_display_quit_box.png");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end after its quit question; shown: "
                                          << ShownTitles();
    StartEditor();
    if (HasFatalFailure()) return;
    OpenStage(kStage);
    const std::string scaled = ScaleName();
    for (int palette = 0; palette < kPaletteCount && !HasFatalFailure(); ++palette) {
      const ScreenRect rect = x.Rect(ShowPalette(palette));
      if (HasFatalFailure()) return;
      const ScreenRect main = x.Rect(mainWindow);
      SaveScreen("real_display_restart_" + scaled + std::string(kPaletteNames[palette]) + "_" +
                 WindowManagerName({GetParam(), 0}) + ".png");
      SCOPED_TRACE(kPaletteTitles[palette]);
      ExpectBesideTheMainWindow(rect, main);
      EXPECT_NEAR(rect.x, placed[palette].x, 2);
      EXPECT_NEAR(rect.y, placed[palette].y, 2);
      // The chips grow with the rest: eight to a row at 32 pixels of the Editor's own.
      if (palette == 0) {
        EXPECT_GE(rect.width, Scaled(8 * kCell));
      }
    }
  }
  // A click on item `item` of dialog `dialog` shown as `window`.
  void ClickItem(XWindow window, WORD dialog, WORD item) {
    const ScreenPoint at = ItemCentre(x.Rect(window), dialog, item);
    ASSERT_GE(at.x, 0) << "no item " << item << " in dialog " << dialog;
    x.Click(at.x, at.y);
  }
  // The river chip picked in the palette, then a click on the paint cell of the map.
  void PaintWater() {
    const XWindow palette = x.WaitForWindow(u8"マップチップパレット", kReadyMs);
    ASSERT_NE(palette, 0u);
    const ScreenRect chips = x.Rect(palette);
    const int chipX = kWater * kCell + kCell / 2, chipY = kPaletteBar + kCell / 2;
    // The chips are clicked once the palette shows them (a palette that is not drawn yet shows white).
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      const std::uint32_t shown = x.ScreenPixel(chips.x + chipX, chips.y + chipY);
      return shown != 0 && shown != 0xFFFFFFFFu;
    })) << "the chip palette shows no chips";
    x.Click(chips.x + chipX, chips.y + chipY);
    ASSERT_NE(MainWindow(), 0u);
    const ScreenRect main = x.Rect(mainWindow);
    x.Click(main.x + kPaintX * kCell + kCell / 2, main.y + kMapTop + kPaintY * kCell + kCell / 2);
  }
};

TEST_P(DesignerSteps, ClickPaintsAndCtrlSSavesTheStage) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  SaveScreen("real_display_painted_" + WindowManagerName({GetParam(), 0}) + ".png");
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "Ctrl+S left the stage file as it was";
  // The saved file is the stage as it was but for the painted cell's chip.
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
}

// ステージの新規作成 on a painted stage asks two questions, each answered by a click: yes, make
// a new one; yes, save the changed stage first. The changed stage is saved, the new one opened.
TEST_P(DesignerSteps, NewStageQuestionsAnsweredByClicks) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  ChooseMenuItem(0, 0);
  ClickBoxButton(u8"新規作成の確認", 0, "real_display_new_stage_box.png");
  if (HasFatalFailure()) return;
  ClickBoxButton(u8"保存確認", 0, "real_display_save_box.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "the changed stage was not saved; shown: " << ShownTitles();
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
  // The new stage has no file yet: the title names none.
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] {
    const XWindow main = x.WaitForWindow(kMainTitle, 100);
    return main && x.Title(main) == kMainTitle;
  })) << "the new stage did not open";
}

// The Editor closed by a stop request (its quit question, when asked, answered はい with a click) and started
// again: each palette of the reopened stage (chips, enemies, events; the palette menu shows one at a
// time) stands where it stood, on the screen and clear of the main window's menus.
TEST_P(DesignerSteps, RestartedEditorPlacesEveryPaletteOnTheScreen) { RestartAndCheckPalettes(); }

// The same at scale factor 2 on the same screen (640 x 512 of the Editor's own pixels), where the
// main window at its first place, or even at its minimum width, and a palette beside it do not
// fit: the main window gives way, and after the restart it and every palette stand side by side
// wholly on the screen, the chips drawn at twice their size.
class DesignerStepsAtScale2 : public DesignerSteps {
 protected:
  void SetUp() override {
    scale = 2;
    DesignerSteps::SetUp();
  }
};

TEST_P(DesignerStepsAtScale2, RestartedEditorPlacesEveryPaletteOnTheScreen) { RestartAndCheckPalettes(); }

INSTANTIATE_TEST_SUITE_P(, DesignerStepsAtScale2, ::testing::Bool(), WindowManagerName);

// The database sheet from the menu: the first class made a flier with a click on 飛行, OK. The main
// window is shown again and takes the next click and Ctrl+S; the class file holds the change.
TEST_P(DesignerSteps, DatabaseOkGivesTheMainWindowBack) {
  VECTOR_CLASS<cClass> before;
  ASSERT_EQ(LoadFreshList(before, ProjectPath(kClassFile)), 1);
  const std::string stageBefore = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow sheet = OpenDatabaseSheet();
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(sheet);
  const ScreenPoint fly = ItemCentre({inside.x + kSheetPageLeft, inside.y + kSheetPageTop, 0, 0}, IDD_DBCLASS, IDC_CLASS_FLY);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> shown = x.Pixels(sheet, &width, &height);
  x.Click(fly.x, fly.y);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(sheet, &width, &height) != shown; }))
      << "the click on 飛行 changed nothing";
  ClickBoxButton(kDatabaseSheetTitle, 0, "real_display_database.png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(x.WaitUntilGone(kDatabaseSheetTitle, kReadyMs)) << "the sheet stayed; shown: " << ShownTitles();
  ASSERT_NE(MainWindow(kReadyMs), 0u) << "no main window after OK; shown: " << ShownTitles();
  WaitUntilReady(mainWindow, false, "the main window after OK");
  PaintWater();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != stageBefore; }))
      << "after the database's OK, the click and Ctrl+S left the stage file as it was";
  EXPECT_TRUE(OnlyOneCellPainted(stageBefore, ReadProjectFile(kStageFile)));
  VECTOR_CLASS<cClass> after;
  ASSERT_EQ(LoadFreshList(after, ProjectPath(kClassFile)), 1);
  ASSERT_EQ(after.count(), before.count());
  int changed = 0;
  for (int i = 0; i < after.count(); ++i) {
    if (after[i].m_bFly == before[i].m_bFly) continue;
    ++changed;
    EXPECT_EQ(after[i].m_strName, before[i].m_strName);
    EXPECT_EQ(after[i].m_nMove, before[i].m_nMove);
  }
  EXPECT_EQ(changed, 1) << "classes whose 飛行 changed";
}

// A test play by F5: this build's Game comes up on the same screen and is stopped. Afterwards the
// Editor's idle step runs again: the database sheet's effect animation page, once chosen, shows
// its preview standing, and after a click on its first record the preview moves; after the sheet
// the map takes a click that Ctrl+S saves.
TEST_P(DesignerSteps, TestPlayEndsAndTheIdleStepRunsAgain) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_F5);
  // The Game's title screen moves: drawn once it shows more than one colour.
  const TestPlay play = WaitForTestPlay();
  ASSERT_NE(play.window, 0u);
  SaveScreen("real_display_test_play_" + WindowManagerName({GetParam(), 0}) + ".png");
  EndTestPlay(play);
  if (HasFailure()) return;
  const XWindow sheet = OpenDatabaseSheet();
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(sheet);
  x.Click(inside.x + kEffectAnimTabX, inside.y + kTabY);
  ASSERT_TRUE(x.WaitUntilDrawn(sheet, kReadyMs));
  // The chosen page draws its first record's graphic at once; the tab is no command of the page,
  // so nothing is loaded yet and the preview stands on its first cell.
  const ScreenRect preview{inside.x + kPreviewX, inside.y + kPreviewY, kPreviewSize, kPreviewSize};
  std::vector<std::uint32_t> first;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    first = x.ScreenArea(preview);
    return std::any_of(first.begin(), first.end(), [&](std::uint32_t p) { return p != first.front(); });
  })) << "the animation page shows no preview";
  EXPECT_FALSE(WaitUntil(1000, [&] { return x.ScreenArea(preview) != first; }))
      << "the preview played before a command on the page";
  SaveScreen("real_display_preview_chosen_" + WindowManagerName({GetParam(), 0}) + ".png");
  // A click on the first record loads its animation, and the idle step plays it. On a busy
  // machine each step may take long: the test waits for the row to show the click, then for the
  // preview to move, each as long as a window may take to come.
  const ScreenRect row{inside.x + kFirstRowX - 40, inside.y + kFirstRowY - 6, 80, 12};
  const std::vector<std::uint32_t> rowBefore = x.ScreenArea(row);
  x.Click(inside.x + kFirstRowX, inside.y + kFirstRowY);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.ScreenArea(row) != rowBefore; }))
      << "the click on the first record never showed in its row";
  const bool moves = WaitUntil(kReadyMs, [&] { return x.ScreenArea(preview) != first; });
  SaveScreen("real_display_preview_" + WindowManagerName({GetParam(), 0}) + ".png");
  EXPECT_TRUE(moves) << "the animation preview never moved after the test play";
  ClickBoxButton(kDatabaseSheetTitle, 1, "real_display_database_cancel.png", false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(x.WaitUntilGone(kDatabaseSheetTitle, kReadyMs));
  ASSERT_NE(MainWindow(kReadyMs), 0u);
  WaitUntilReady(mainWindow, false, "the main window after the sheet");
  PaintWater();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "after the test play, the click and Ctrl+S left the stage file as it was";
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
}

// An event of two pages made through the event editor: the event palette shown, a click on a free
// cell opens the editor on a copy of the palette's first template; a page inserted with 挿入, a
// stage clear added to it through the action chooser, OK, Ctrl+S. The saved stage holds the event
// on its cell with both pages, the new one with its stage clear.
TEST_P(DesignerSteps, TwoPageEventThroughTheEventEditor) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  ShowPalette(kEventPalette);
  if (HasFatalFailure()) return;
  const ScreenRect main = x.Rect(mainWindow);
  x.Click(main.x + kPaintX * kCell + kCell / 2, main.y + kMapTop + kPaintY * kCell + kCell / 2);
  const XWindow editorWindow = DrawnWindowTitled(u8"イベント");
  if (HasFatalFailure() || !editorWindow) return;
  int width = 0, height = 0;
  std::vector<std::uint32_t> shown = x.Pixels(editorWindow, &width, &height);
  ClickItem(editorWindow, IDD_EVENT_SET, IDC_EVS_PAGE_INSERT);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(editorWindow, &width, &height) != shown; }) &&
              x.WaitUntilDrawn(editorWindow, kReadyMs))
      << "挿入 added no page";
  ClickItem(editorWindow, IDD_EVENT_SET, IDC_EVS_ACT_INSERT);
  const XWindow chooser = DrawnWindowTitled(u8"イベントのアクション");
  if (HasFatalFailure() || !chooser) return;
  ClickItem(chooser, IDD_EVENTACT, IDC_EVENTACT_FIRST_BUTTON + kStageClearKind - 1);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(chooser); })) << "the chooser stayed";
  ASSERT_TRUE(x.WaitUntilDrawn(editorWindow, kReadyMs));
  SaveScreen("real_display_event_editor_" + WindowManagerName({GetParam(), 0}) + ".png");
  ClickItem(editorWindow, IDD_EVENT_SET, IDC_EVS_OK);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(editorWindow); })) << "OK left the editor open";
  const std::string before = ReadProjectFile(kStageFile);
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; }))
      << "Ctrl+S left the stage file as it was";
  cStage saved;
  ASSERT_EQ(LoadFresh(saved, ProjectPath(kStageFile)), 1);
  const cEvent* event = saved.FindEventAt(kPaintX, kPaintY);
  ASSERT_NE(event, nullptr) << "no event on the clicked cell";
  ASSERT_EQ(event->m_Pages.count(), 2);
  auto clears = [](const cEventPage& page) {
    int count = 0;
    for (int i = 0; i < page.m_Acts.count(); ++i) count += page.m_Acts[i].m_nKind == kStageClearKind;
    return count;
  };
  // The template's page and the new one, in either order: only the new one holds the stage clear.
  const int first = clears(event->m_Pages[0]), second = clears(event->m_Pages[1]);
  EXPECT_EQ(first + second, 1) << "stage clears: " << first << " and " << second;
  const cEventPage& added = first ? event->m_Pages[0] : event->m_Pages[1];
  const cEventPage& kept = first ? event->m_Pages[1] : event->m_Pages[0];
  EXPECT_EQ(added.m_Acts.count(), 1);
  EXPECT_EQ(kept.m_Acts.count(), kTemplateActs) << "the template's page lost or gained actions";
}

INSTANTIATE_TEST_SUITE_P(, DesignerSteps, ::testing::Bool(), WindowManagerName);

// Under a window manager only (bare X draws no frame): a click on the close button of the frame
// openbox draws around the main window of a painted stage asks the save question; はい by a click
// saves the stage and the Editor ends with status 0.
class DesignerStepsFramed : public DesignerSteps {};

TEST_P(DesignerStepsFramed, CloseBoxAsksToSaveAndEnds) {
  const std::string before = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  PaintWater();
  if (HasFatalFailure()) return;
  const ScreenRect main = x.Rect(mainWindow);
  const XWindow frame = x.TopWindowAt(main.x + main.width / 2, main.y + 4);
  ASSERT_NE(frame, 0u);
  const ScreenRect outer = x.Rect(frame);
  ASSERT_LT(outer.y, main.y) << "the main window has no frame above it";
  x.Click(outer.right() - kCloseFromRight, outer.y + (main.y - outer.y) / 2);
  ClickBoxButton(u8"保存確認", 0, "real_display_close_save_box.png");
  if (HasFatalFailure()) return;
  // A quit question, when the Editor asks one, is answered はい too.
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    if (!x.ShownWindows(u8"終了確認").empty()) ClickBoxButton(u8"終了確認", 0, "real_display_close_quit_box.png");
    return editor.Poll();
  })) << "the Editor did not end; shown: " << ShownTitles();
  EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 0) << "status " << editor.Status();
  EXPECT_TRUE(OnlyOneCellPainted(before, ReadProjectFile(kStageFile)));
}

INSTANTIATE_TEST_SUITE_P(, DesignerStepsFramed, ::testing::Values(true), WindowManagerName);

}  // namespace
