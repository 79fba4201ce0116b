// The main window and the windows of its set under real pointer and key events, on an X server of
// the test's own (with openbox and without a window manager): the pointer off the map's cells
// changes nothing, the set's shortcuts work from each of its windows, and a box takes the
// keyboard whichever of them had it. BEHAVIOURS.md lists the rows.
// Pictures: build/test_output/real_display_set_*.png.

#include "tests/real_display/editor_session.h"

#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr const char* kCheckListTitle = u8"プロジェクトの検査";
constexpr const char* kFileDialogTitle = u8"読み込むファイルの選択";
// The main window's map starts below its menu and tool bars; the sample's first stage is 20 x 15
// cells, which at 75 % (24 pixels a cell) leave the 640 x 480 view's right and bottom empty.
constexpr int kMapTop = 48, kZoomedCell = 24, kStageColumns = 20, kStageRows = 15;
// The chip palette: its pen bar (buttons 23 pixels wide after a margin of 2) above the chips.
constexpr int kPenBar = 28, kCell = 32, kWater = 3;
constexpr int kPenLeft[4] = {2, 25, 48, 71};
constexpr int kSettleMs = 1500;

class SetBehaviours : public RealDisplayTest {
 protected:
  std::string Picture(const std::string& what) const {
    return "real_display_set_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
  // A point of the main window's map view, in view pixels from its top left.
  ScreenPoint ViewPoint(int column, int row) {
    const ScreenRect main = x.Rect(mainWindow);
    return {main.x + column, main.y + kMapTop + row};
  }
  // The stage as its file holds it: this process has no database to check its indexes against.
  cStage SavedStage() {
    const HoldRepairs asRead;
    cStage stage;
    EXPECT_EQ(LoadFresh(stage, ProjectPath(kStageFile)), 1);
    return stage;
  }
  bool TitleMarksAChange() { return MainWindow() && x.Title(mainWindow).find('*') != std::string::npos; }
  // A click in the middle of `window`, which gives it the keyboard.
  void FocusWindow(XWindow window, const std::string& what) {
    const ScreenRect rect = x.Rect(window);
    x.Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    WaitUntilReady(window, true, what);
  }
  void Pause(int ms) { WaitUntil(ms, [] { return false; }); }
};

// Pointer outside a grid's cells. The stage zoomed to 75 % leaves the view's right and bottom
// beside and below the map. Each row puts the pointer on a map cell first (the wall at (19,7)),
// then presses, drags or lets go beside or below the map, in a pen or palette mode: nothing
// changes. The title never gets its "*", no event editor opens, and the stage saved at the end
// (Ctrl+S) holds the chips, enemies and events it was opened with. (The cell last under the
// pointer used to be painted, and the title marked.)
TEST_P(SetBehaviours, PointerOutsideAGridsCellsChangesNothing) {
  const cStage before = SavedStage();
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_KP_Subtract, {XK_Control_L});
  Pause(kSettleMs / 3);
  const XWindow chips = WindowTitled(kPaletteWindowTitles[0]);
  ASSERT_NE(chips, 0u);
  WaitUntilReady(chips, false, kPaletteWindowTitles[0]);
  if (HasFatalFailure()) return;
  // The river chip, which differs from the wall and the rock the pen would cover.
  const ScreenRect palette = x.Rect(chips);
  x.Click(palette.x + kWater * kCell + kCell / 2, palette.y + kPenBar + kCell / 2);
  const int mapRight = kStageColumns * kZoomedCell, mapBottom = kStageRows * kZoomedCell;
  const ScreenPoint onMap = ViewPoint(19 * kZoomedCell + kZoomedCell / 2, 7 * kZoomedCell + kZoomedCell / 2);
  const ScreenPoint beside = ViewPoint(mapRight + 60, 7 * kZoomedCell + kZoomedCell / 2);
  const ScreenPoint below = ViewPoint(10 * kZoomedCell, mapBottom + 50);
  const ScreenPoint corner = ViewPoint(mapRight + 60, mapBottom + 50);
  enum Act { kClickBeside, kClickBelow, kDragBesideToBelow, kDragBelowToCorner };
  struct Row {
    const char* what;
    int palette;  // 0 chips, 1 enemies, 2 events
    int pen;      // the chip palette's pen (普通, 直線, 矩形, 塗り潰し), or -1
    Act act;
  };
  const Row rows[] = {
      {"普通: a click beside the map", 0, 0, kClickBeside},
      {"普通: a click below the map", 0, 0, kClickBelow},
      {"普通: a drag from beside to below", 0, 0, kDragBesideToBelow},
      {"直線: a drag below the map", 0, 1, kDragBelowToCorner},
      {"矩形: a drag below the map", 0, 2, kDragBelowToCorner},
      {"塗り潰し: a click beside the map", 0, 3, kClickBeside},
      {"enemy mode: a click beside the map", 1, -1, kClickBeside},
      {"event mode: a click below the map", 2, -1, kClickBelow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.pen >= 0) {
      const XWindow pens = WindowTitled(kPaletteWindowTitles[0]);
      ASSERT_NE(pens, 0u);
      const ScreenRect bar = x.Rect(pens);
      x.Click(bar.x + kPenLeft[row.pen] + 11, bar.y + 11);
    } else {
      ASSERT_NE(ShowPalette(row.palette), 0u);
    }
    Pause(kSettleMs / 3);
    // The main window active, the pointer on a cell of the map.
    FocusMainWindow();
    if (HasFatalFailure()) return;
    x.MoveTo(onMap.x, onMap.y);
    Pause(200);
    switch (row.act) {
      case kClickBeside: x.Click(beside.x, beside.y); break;
      case kClickBelow: x.Click(below.x, below.y); break;
      case kDragBesideToBelow: x.Drag(beside.x, beside.y, below.x, below.y); break;
      case kDragBelowToCorner: x.Drag(below.x, below.y, corner.x, corner.y); break;
    }
    Pause(kSettleMs / 2);
    EXPECT_FALSE(TitleMarksAChange()) << "the title: " << x.Title(mainWindow);
    // The event editor, which a press in event mode opens.
    EXPECT_EQ(WindowTitled(u8"イベント", 0), 0u) << "shown: " << ShownTitles();
    ASSERT_FALSE(editor.Poll()) << "the Editor ended";
  }
  SaveScreen(Picture("outside_cells"));
  FocusMainWindow();
  if (HasFatalFailure()) return;
  const auto written = fs::last_write_time(ProjectPath(kStageFile));
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return fs::last_write_time(ProjectPath(kStageFile)) != written; }))
      << "Ctrl+S saved nothing";
  const cStage after = SavedStage();
  EXPECT_TRUE(after.m_Chips == before.m_Chips) << "a chip of the map changed";
  EXPECT_EQ(after.m_PutEnemy.count(), before.m_PutEnemy.count());
  EXPECT_EQ(after.m_Events.count(), before.m_Events.count());
}

// A set's shortcuts from each of its windows: with each palette or the check list given the
// keyboard by a click, Ctrl+O opens the main window's file dialog (closed by Escape) and Ctrl+S
// saves the stage. (From a palette neither did anything.)
TEST_P(SetBehaviours, ASetsShortcutsWorkFromEachOfItsWindows) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  struct Row {
    const char* window;
    int palette;  // -1: the check list
  };
  const Row rows[] = {{kPaletteWindowTitles[0], 0}, {kPaletteWindowTitles[1], 1}, {kPaletteWindowTitles[2], 2},
                      {kCheckListTitle, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window);
    auto giveTheKeys = [&]() -> XWindow {
      XWindow window = 0;
      if (row.palette >= 0) {
        window = ShowPalette(row.palette);
      } else if (!(window = WindowTitled(kCheckListTitle, 0))) {
        FocusMainWindow();
        x.Key(XK_j, {XK_Alt_L});
        x.Key(XK_c);
        window = DrawnWindowTitled(kCheckListTitle);
      }
      if (!window) return 0;
      WaitUntilReady(window, false, row.window);
      FocusWindow(window, row.window);
      return window;
    };
    XWindow window = giveTheKeys();
    ASSERT_NE(window, 0u);
    if (HasFatalFailure()) return;
    x.Key(XK_o, {XK_Control_L});
    const XWindow files = x.WaitForWindow(kFileDialogTitle, kReadyMs);
    EXPECT_NE(files, 0u) << "Ctrl+O opened no file dialog; shown: " << ShownTitles();
    if (files) {
      WaitUntilReady(files, true, "the file dialog");
      if (HasFatalFailure()) return;
      SaveScreen(Picture("ctrl_o_" + std::to_string(&row - rows)));
      x.Key(XK_Escape);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(files); })) << "Escape left the file dialog open";
    }
    window = giveTheKeys();
    ASSERT_NE(window, 0u);
    if (HasFatalFailure()) return;
    const auto written = fs::last_write_time(ProjectPath(kStageFile));
    x.Key(XK_s, {XK_Control_L});
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return fs::last_write_time(ProjectPath(kStageFile)) != written; }))
        << "Ctrl+S saved nothing";
    ASSERT_FALSE(editor.Poll()) << "the Editor ended";
  }
}

// The keyboard of a box opened while another window had it. A chip painted, the chip palette
// given the keyboard by a click, then the main window's close box or SIGTERM: the save question
// takes the keyboard, and Escape answers it as its キャンセル does, so the stage stays open with
// its change. The last row answers by the box's own key (N, いいえ): the Editor ends and the
// stage file is as it was. (The keyboard stayed on the disabled main window, and neither key did
// anything until a click.)
TEST_P(SetBehaviours, ABoxTakesTheKeyboardWhicheverWindowHadIt) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const auto written = fs::last_write_time(ProjectPath(kStageFile));
  const XWindow chips = WindowTitled(kPaletteWindowTitles[0]);
  ASSERT_NE(chips, 0u);
  WaitUntilReady(chips, false, kPaletteWindowTitles[0]);
  if (HasFatalFailure()) return;
  const ScreenRect palette = x.Rect(chips);
  const ScreenPoint water{palette.x + kWater * kCell + kCell / 2, palette.y + kPenBar + kCell / 2};
  x.Click(water.x, water.y);
  Pause(kSettleMs / 3);
  const ScreenPoint cell = ViewPoint(5 * 32 + 16, 5 * 32 + 16);
  x.Click(cell.x, cell.y);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return TitleMarksAChange(); })) << "the chip changed nothing";
  struct Row {
    const char* what;
    bool bySignal;
    unsigned long key;
  };
  const Row rows[] = {{"the close box, Escape", false, XK_Escape},
                      {"SIGTERM, Escape", true, XK_Escape},
                      {"the close box, N", false, XK_n}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    x.Click(water.x, water.y);
    WaitUntilReady(chips, true, "the chip palette");
    if (HasFatalFailure()) return;
    if (row.bySignal) {
      kill(editor.Pid(), SIGTERM);
    } else {
      x.AskToClose(mainWindow);
    }
    const XWindow box = x.WaitForWindow(u8"保存確認", kReadyMs);
    ASSERT_NE(box, 0u) << "no save question; shown: " << ShownTitles();
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(box); })) << "the keyboard is on " << x.FocusName();
    WaitUntilReady(box, false, "the save question");
    SaveScreen(Picture("box_keys_" + std::to_string(&row - rows)));
    if (HasFatalFailure()) return;
    x.Key(row.key);
    if (row.key == XK_Escape) {
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(box); })) << "Escape left the box open";
      Pause(kSettleMs / 2);
      ASSERT_FALSE(editor.Poll()) << "the Editor ended";
      EXPECT_TRUE(TitleMarksAChange()) << "the title: " << x.Title(mainWindow);
    } else {
      EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return editor.Poll(); })) << "N did not end the Editor";
    }
    EXPECT_EQ(fs::last_write_time(ProjectPath(kStageFile)), written) << "the stage was saved";
  }
}

INSTANTIATE_TEST_SUITE_P(, SetBehaviours, ::testing::Bool(), WindowManagerName);

}  // namespace
