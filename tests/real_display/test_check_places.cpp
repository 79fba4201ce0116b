// The project check's list leads to each place, with a real mouse and keyboard: the Editor on a
// copy of the sample with one finding of each kind (a file it cannot read, an enemy's class, a
// world-map cell, an event's action line on the open stage, a cell of another stage). The list is
// opened from the menu by keys; a real double-click on each row opens its place, which is read
// from the windows on the screen; the list stays open throughout.
// Pictures: build/test_output/real_display_check_*.png.

#include "tests/real_display/editor_session.h"

#include "tests/editor/shell/editor_project_fixture.h"

#include "shared/records/cEnemy.h"
#include "shared/records/cWorldMap.h"
#include "tests/editor/shell/editor_project_fixture.h"

#include <X11/keysym.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kListTitle = u8"プロジェクトの検査";
constexpr const char* kSheetTitle = u8"データベースの設定";
constexpr const char* kWorldTitle = u8"ワールドマップ";
constexpr const char* kEventTitle = u8"イベント";
// The list window's rows: below the counts' line, 12 pixels each inside a 2-pixel frame.
constexpr int kListLeft = 6, kListTop = 20, kRowHeight = 12, kListFrame = 2;
// The rows in the check's order: the unreadable file, the enemy, the world map, the open
// stage's event, the other stage's cell.
enum Row { kProjectRow, kEnemyRow, kWorldRow, kEventRow, kStageRow };

class CheckPlaces : public RealDisplayTest {
 protected:
  void ChangeProject() override {
    RewriteListFile<cEnemy>(ProjectPath("data/database/Enemy.dat"),
                            [](VECTOR_CLASS<cEnemy>& enemies) { enemies[1].m_nClass = 99; });
    HoldRepairs hold;
    cWorldMap world;
    ASSERT_TRUE(world.LoadFile(ProjectPath("data/database/WorldMap.dat")));
    world.m_Cells[static_cast<std::size_t>(13 * world.m_nStride + 19)] = 99;
    ASSERT_TRUE(world.SaveFile(ProjectPath("data/database/WorldMap.dat")));
    RewriteStageFile(ProjectPath("data/stg/Stage01.stg2"), AddMessageWithMissingPicture);
    RewriteStageFile(ProjectPath("data/stg/Stage02.stg2"),
                     [](cStage& stage) { stage.m_Chips[static_cast<std::size_t>(12 * stage.m_nStride + 17)] = 99; });
    std::ofstream(ProjectPath("data/stg/Broken.stg2")) << "not a stage";
  }

  // The list window, opened by Alt+J and C on the main window, once it shows the check's rows.
  XWindow OpenList() {
    FocusMainWindow();
    if (HasFatalFailure()) return 0;
    x.Key(XK_j, {XK_Alt_L});
    x.Key(XK_c);
    const XWindow list = x.WaitForWindow(kListTitle, kReadyMs);
    EXPECT_NE(list, 0u) << "Alt+J, C opened no list; shown: " << ShownTitles();
    if (!list) return 0;
    WaitUntilReady(list, false, kListTitle);
    // The rows come when the check, run beside the Editor, has finished: the last row is drawn.
    const ScreenRect inside = x.Rect(list);
    const ScreenRect last{inside.x + kListLeft + kListFrame, RowY(list, kStageRow) - kRowHeight / 2, 120, kRowHeight};
    const std::vector<std::uint32_t> blank(static_cast<std::size_t>(last.width * last.height), x.ScreenPixel(last.x, last.y));
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.ScreenArea(last) != blank; })) << "the list shows no fifth row";
    return list;
  }

  int RowY(XWindow list, int row) const {
    return x.Rect(list).y + kListTop + kListFrame + row * kRowHeight + kRowHeight / 2;
  }

  // A real double-click on row `row` of the list.
  void DoubleClickRow(XWindow list, int row) {
    x.DoubleClick(x.Rect(list).x + kListLeft + 80, RowY(list, row));
  }

  std::string Picture(const char* what) const {
    return std::string("real_display_check_") + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
};

TEST_P(CheckPlaces, EachRowLeadsToItsPlace) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  XWindow list = OpenList();
  if (HasFailure() || !list) return;
  SaveScreen(Picture("list"));

  // The whole project: nothing opens, the main window keeps its stage.
  const std::string mainTitle = x.Title(MainWindow());
  DoubleClickRow(list, kProjectRow);
  EXPECT_FALSE(WaitUntil(1500, [&] {
    return x.WaitForWindow(kSheetTitle, 1) || x.WaitForWindow(kWorldTitle, 1) || x.Title(MainWindow()) != mainTitle;
  })) << "shown: " << ShownTitles();

  // The rows whose place opens a window over the Editor: the window is closed again as a person
  // closes it, and the list is shown again.
  struct Opened {
    Row row;
    const char* title;
    const char* picture;
    bool closeBox;  // else Escape
  };
  const Opened opened[] = {{kEnemyRow, kSheetTitle, "record", false},
                           {kWorldRow, kWorldTitle, "world_map", true},
                           {kEventRow, kEventTitle, "event", false}};
  for (const Opened& step : opened) {
    SCOPED_TRACE(step.picture);
    DoubleClickRow(list, step.row);
    const XWindow window = DrawnWindowTitled(step.title);
    ASSERT_NE(window, 0u);
    SaveScreen(Picture(step.picture));
    if (step.closeBox)
      x.AskToClose(window);
    else
      x.Key(XK_Escape);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(window) && x.Shown(list); }))
        << step.title << " stayed or the list did not come back; shown: " << ShownTitles();
    WaitUntilReady(list, false, "the list");
  }

  // The other stage's cell: the main window made anew over that stage (the old one names the
  // stage a moment before it goes), the list open beside it.
  const XWindow before = MainWindow();
  const XWindow oldList = list;
  DoubleClickRow(list, kStageRow);
  const std::string title = std::string(kMainTitle) + u8"  data¥stg¥Stage02.stg2";
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    const XWindow main = x.WaitForWindow(title, 0);
    return main != 0 && main != before;
  })) << "no new main window names the second stage; shown: " << ShownTitles();
  ASSERT_NE(MainWindow(), 0u);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    list = x.WaitForWindow(kListTitle, 0);
    return list != 0 && list != oldList;
  })) << "the list did not stay open beside the new main window; shown: " << ShownTitles();
  WaitUntilReady(mainWindow, false, "the main window on the second stage");
  WaitUntilReady(list, false, "the list beside it");
  SaveScreen(Picture("stage"));
  // The new main window has the keyboard (its chip palette, shown after it, used to take it and
  // keep it), also a moment later: Ctrl+O opens its file dialog.
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(mainWindow); })) << "the keyboard: " << x.FocusName();
  WaitUntil(1500, [&] { return !x.HasFocus(mainWindow); });
  EXPECT_TRUE(x.HasFocus(mainWindow)) << "the keyboard: " << x.FocusName();
  x.Key(XK_o, {XK_Control_L});
  const XWindow files = x.WaitForWindow(u8"読み込むファイルの選択", kReadyMs);
  EXPECT_NE(files, 0u) << "Ctrl+O opened no file dialog; shown: " << ShownTitles();
  if (!files) return;
  WaitUntilReady(files, true, "the file dialog");
  x.Key(XK_Escape);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(files); })) << "Escape left the file dialog open";
}

INSTANTIATE_TEST_SUITE_P(, CheckPlaces, ::testing::Bool(), WindowManagerName);

}  // namespace
