// The main window's zoom, driven through Qt's own event delivery on the real view: every pen
// (pen, line, rectangle, fill, the right-button block, the enemy and event pens) hits the
// clicked cell at 50 % and 200 %; Ctrl with the wheel zooms about the pointer and keeps the cell
// under it; Ctrl with plus, minus and 0 step the zoom, shown in the status bar; the zoom is kept
// across a restart; and a maximised window's view is larger than the first 640 x 480.

#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/framework/zoom_settings.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/toolbar.h"
#include "resources/enemy_dialogs.h"
#include "resources/stage_resources.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kA = 1, kB = 2;

class StageZoom : public StageWindow {
 protected:
  // The view pixel at the centre of cell (x, y) as the view now shows it.
  QPoint ViewPixel(MapPos cell) const {
    const int size = main->m_Zoom.CellPixels();
    return QPoint((cell.x - main->m_nScrollX) * size + size / 2, (cell.y - main->m_nScrollY) * size + size / 2);
  }
  // The widget under view pixel `at` and the point on it, as a person's pointer finds them.
  QWidget* Under(QPoint at, QPoint& local) const {
    POINT screen{main->m_nViewX + at.x(), main->m_nViewY + at.y()};
    ClientToScreen(main->m_hWnd, &screen);
    const QPoint global(screen.x, screen.y);
    QWidget* top = NativeWidget(main->m_hWnd);
    QWidget* target = top->childAt(top->mapFromGlobal(global));
    if (!target) target = top;
    local = target->mapFromGlobal(global);
    return target;
  }
  void Press(MapPos cell, Qt::MouseButton button) {
    QPoint local;
    QWidget* target = Under(ViewPixel(cell), local);
    QTest::mousePress(target, button, Qt::NoModifier, local);
    PumpMessages();
  }
  // Released over `cell`, the pointer having moved there with the button held.
  void Release(MapPos cell, Qt::MouseButton button) {
    QPoint local;
    QWidget* target = Under(ViewPixel(cell), local);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    PumpMessages();
    QTest::mouseRelease(target, button, Qt::NoModifier, local);
    PumpMessages();
  }
  void Drag(MapPos from, MapPos to, Qt::MouseButton button = Qt::LeftButton) {
    Press(from, button);
    Release(to, button);
  }
  // Ctrl (or none) with the wheel turned `notches` at view pixel `at`.
  void Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QPoint local;
    QWidget* target = Under(at, local);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches * 120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    PumpMessages();
  }
  void ZoomTo(int percent) {
    main->ZoomAt(percent, 0, 0);
    ASSERT_EQ(main->m_Zoom.percent, percent);
    PumpMessages();
  }
  void PenTool(WORD command) { SendMessageA(main->m_pChip->m_hWnd, WM_COMMAND, command, 0); }
  // Chip `chip` chosen in the palette as a one-cell block.
  void ChooseChip(int chip) {
    SendMessageA(main->m_pChip->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(chip * 32 + 5 + main->m_pChip->m_nViewX, 5 + main->m_pChip->m_nViewY));
    ASSERT_EQ(StageEdit().m_nSelected, chip);
  }
  // The zoom is the status bar's last part, after the cell and the project check's counts.
  std::string ZoomStatus() const {
    char text[32] = {};
    SendMessageA(main->m_hStatusBar, SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(text));
    return text;
  }
};

class PensAtZoom : public StageZoom, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    StageZoom::SetUp();
    if (HasFatalFailure()) return;
    ZoomTo(GetParam());
  }
};

TEST_P(PensAtZoom, ThePenPaintsTheClickedCell) {
  ChooseChip(3);
  Drag({5, 4}, {5, 4});
  EXPECT_EQ(Chip(5, 4), 3);
  EXPECT_EQ(Row(4, 0, 7), (std::vector<int>{0, 0, 0, 0, 0, 3, 0, 0}));
  SaveWindowPicture(main->m_hWnd, "editor_main_zoom_" + std::to_string(GetParam()) + ".png");
  for (int y : {0, 1, 2, 3, 5}) EXPECT_EQ(Row(y, 0, 7), std::vector<int>(8, 0)) << y;
}

TEST_P(PensAtZoom, LineAndRectangleRunBetweenTheClickedCells) {
  ChooseChip(3);
  PenTool(ID_PEN_LINE);
  Drag({1, 1}, {6, 1});
  EXPECT_EQ(Row(1, 0, 7), (std::vector<int>{0, 3, 3, 3, 3, 3, 3, 0}));
  ChooseChip(4);
  PenTool(ID_PEN_RECT);
  Drag({5, 4}, {3, 3});
  EXPECT_EQ(Row(3, 0, 7), (std::vector<int>{0, 0, 0, 4, 4, 4, 0, 0}));
  EXPECT_EQ(Row(4, 0, 7), (std::vector<int>{0, 0, 0, 4, 4, 4, 0, 0}));
  EXPECT_EQ(Row(5, 0, 7), std::vector<int>(8, 0));
}

TEST_P(PensAtZoom, FillTakesTheAreaOfTheClickedCell) {
  for (int y = 0; y < 6; ++y) SetChip(4, y, 5);  // a wall between columns 0-3 and 5-7
  ChooseChip(3);
  PenTool(ID_PEN_FILL);
  Drag({6, 2}, {6, 2});
  for (int y = 0; y < 6; ++y) {
    EXPECT_EQ(Row(y, 0, 3), (std::vector<int>{0, 0, 0, 0})) << y;
    EXPECT_EQ(Row(y, 4, 7), (std::vector<int>{5, 3, 3, 3})) << y;
  }
}

TEST_P(PensAtZoom, TheRightButtonTakesTheBlockBetweenTheClickedCells) {
  SetChip(2, 3, kA);
  SetChip(3, 3, kB);
  Drag({2, 3}, {3, 3}, Qt::RightButton);
  STAGE_EDIT& edit = StageEdit();
  ASSERT_EQ(edit.m_nBlockWidth, 2);
  ASSERT_EQ(edit.m_nBlockHeight, 1);
  EXPECT_EQ(edit.Block(0, 0), kA);
  EXPECT_EQ(edit.Block(0, 1), kB);
  Drag({0, 5}, {0, 5});
  EXPECT_EQ(Row(5, 0, 2), (std::vector<int>{kA, kB, 0}));
}

TEST_P(PensAtZoom, TheEnemyPenPutsThePlacementOnTheClickedCell) {
  cPutEnemy placed;
  placed.m_nEnemy = 1;
  placed.m_nX = placed.m_nY = -1;
  ProjectStage().m_PutEnemy.assign({placed});
  Command(ID_ENEMY_PALETTE);
  PumpMessages();
  ASSERT_NE(main->m_pEnemy, nullptr);
  HWND list = GetDlgItem(main->m_pEnemy->m_hWnd, IDC_ENP_LIST);
  SendMessageA(list, LB_SETSEL, TRUE, 0);
  SendMessageA(list, LB_SETCARETINDEX, 0, 0);
  SendMessageA(main->m_pEnemy->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ENP_LIST, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  ASSERT_EQ(StageEdit().m_nSelected, 0);
  SetActiveWindow(main->m_hWnd);
  Drag({6, 4}, {6, 4});
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nX, 6);
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nY, 4);
}

TEST_P(PensAtZoom, TheEventPenPlacesTheTemplateOnTheClickedCell) {
  cEvent chest;
  chest.ResetToDefault();
  chest.m_strName = "宝箱";
  palette.assign({chest});
  EditorConfig().m_bEventEditPlaced = 0;
  EditorConfig().m_bEventEditOnPut = 0;
  Command(ID_EVENT_PALETTE);
  PumpMessages();
  SetActiveWindow(main->m_hWnd);
  Drag({7, 5}, {7, 5});
  const cStage& stage = ProjectStage();
  ASSERT_EQ(stage.m_Events.count(), 1);
  EXPECT_EQ(stage.m_Events[0].m_nX, 7);
  EXPECT_EQ(stage.m_Events[0].m_nY, 5);
}

INSTANTIATE_TEST_SUITE_P(HalfAndDouble, PensAtZoom, testing::Values(50, 200),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// A map larger than the view, scrolled into its middle: each notch of Ctrl with the wheel is one
// step of the zoom, and the cell under the pointer stays under it all the way to each end.
TEST_F(StageZoom, CtrlWheelZoomsAboutThePointerKeepingItsCell) {
  ProjectStage().ResizeMap(64, 64);
  SendMessageA(main->m_hWnd, WM_SIZE, 0, 0);
  main->m_HScroll.SetPos(20);
  main->m_VScroll.SetPos(20);
  SendMessageA(main->m_hWnd, WM_HSCROLL, 0, 0);
  PumpMessages();
  ASSERT_EQ(main->m_nScrollX, 20);
  ASSERT_EQ(main->m_nScrollY, 20);
  const QPoint at(203, 157);
  const MapPos under(main->m_Zoom.CellAt(at.x(), main->m_nScrollX), main->m_Zoom.CellAt(at.y(), main->m_nScrollY));
  const int upward[] = {150, 200, 300, 400, 400};
  for (int expected : upward) {
    Wheel(at, 1);
    ASSERT_EQ(main->m_Zoom.percent, expected);
    EXPECT_EQ(main->m_Zoom.CellAt(at.x(), main->m_nScrollX), under.x) << expected;
    EXPECT_EQ(main->m_Zoom.CellAt(at.y(), main->m_nScrollY), under.y) << expected;
  }
  const int downward[] = {300, 200, 150, 100, 75, 50};
  for (int expected : downward) {
    Wheel(at, -1);
    ASSERT_EQ(main->m_Zoom.percent, expected);
    EXPECT_EQ(main->m_Zoom.CellAt(at.x(), main->m_nScrollX), under.x) << expected;
    EXPECT_EQ(main->m_Zoom.CellAt(at.y(), main->m_nScrollY), under.y) << expected;
  }
  // The pointer now rests on the cell it started on: a click there paints it.
  ChooseChip(2);
  Press(under, Qt::LeftButton);
  QPoint local;
  QTest::mouseRelease(Under(at, local), Qt::LeftButton, Qt::NoModifier, local);
  PumpMessages();
  EXPECT_EQ(Chip(under.x, under.y), 2);
  Wheel(at, -5);
  EXPECT_EQ(main->m_Zoom.percent, 25);
}

// Without Ctrl the wheel scrolls as before: columns, and with Shift rows; the zoom stays.
TEST_F(StageZoom, TheWheelWithoutCtrlScrollsAndLeavesTheZoom) {
  ProjectStage().ResizeMap(64, 64);
  SendMessageA(main->m_hWnd, WM_SIZE, 0, 0);
  Wheel(QPoint(100, 100), -1, Qt::NoModifier);
  EXPECT_EQ(main->m_nScrollX, 1);
  Wheel(QPoint(100, 100), -1, Qt::ShiftModifier);
  EXPECT_EQ(main->m_nScrollY, 1);
  EXPECT_EQ(main->m_Zoom.percent, 100);
}

TEST_F(StageZoom, CtrlPlusMinusAndZeroStepTheZoomAndTheStatusBarShowsIt) {
  EXPECT_EQ(ZoomStatus(), "100%");
  struct Step {
    int key;
    int percent;
  } steps[] = {{Qt::Key_Plus, 150}, {Qt::Key_Equal, 200}, {Qt::Key_Minus, 150}, {Qt::Key_Minus, 100},
               {Qt::Key_Minus, 75}, {Qt::Key_Minus, 50},  {Qt::Key_Minus, 25},  {Qt::Key_Minus, 25},
               {Qt::Key_0, 100}};
  for (const Step& step : steps) {
    Key(step.key, true);
    EXPECT_EQ(main->m_Zoom.percent, step.percent) << step.key;
    EXPECT_EQ(ZoomStatus(), std::to_string(step.percent) + "%");
  }
  Key(Qt::Key_Plus, false);  // without Ctrl: no zoom
  EXPECT_EQ(main->m_Zoom.percent, 100);
}

// The zoom is stored when the window closes and read when the next one opens, as at a restart;
// a damaged or oversized file gives 100 %.
TEST_F(StageZoom, TheZoomIsKeptAcrossARestart) {
  ZoomTo(200);
  delete main;
  main = nullptr;
  PumpMessages();
  EXPECT_EQ(LoadViewZoom(kStageViewZoom), 200);
  main = new DLG_MAIN(nullptr, &registry, palette);
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  EXPECT_EQ(main->m_Zoom.percent, 200);
  EXPECT_EQ(ZoomStatus(), "200%");
  SetActiveWindow(main->m_hWnd);
  main->SetPaletteMode(kPaletteChips);
  PumpMessages();
  ChooseChip(3);
  Drag({6, 5}, {6, 5});
  EXPECT_EQ(Chip(6, 5), 3);

  const std::filesystem::path file = std::filesystem::path(folder.path()) / "e_data" / "ViewZoom.txt";
  struct Case {
    const char* what;
    std::string bytes;
    int expected;
  } cases[] = {{"kept beside another view", "worldmap=50\nstage=300\n", 300},
               {"not a number", "stage=abc\n", 100},
               {"between steps", "stage=199\n", 150},
               {"past the largest", "stage=900\n", 400},
               {"oversized", "stage=50\n" + std::string(8192, '#'), 100}};
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(LoadViewZoom(kStageViewZoom), c.expected) << c.what;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "worldmap=50\n";
  ASSERT_TRUE(SaveViewZoom(kStageViewZoom, 75));
  EXPECT_EQ(LoadViewZoom(kStageViewZoom), 75);
  EXPECT_EQ(LoadViewZoom(kWorldMapViewZoom), 50);  // the other view's zoom is kept
}

TEST_F(StageZoom, AMaximisedWindowsViewTakesTheScreen) {
  // Opened at most at the default size (smaller where an earlier test of this process stored a
  // smaller placement), it grows past it when maximised.
  ASSERT_LE(main->m_nViewW, 640);
  ASSERT_LE(main->m_nViewH, 480);
  QWidget* window = NativeWidget(main->m_hWnd);
  // The size limit the window system is given lets the window cover the screen.
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_GE(window->maximumWidth(), screen.width());
  EXPECT_GE(window->maximumHeight(), screen.height());
  window->showMaximized();
  for (int i = 0; i < 50 && main->m_nViewW <= 640; ++i) {
    QTest::qWait(10);
    PumpMessages();
  }
  EXPECT_GT(main->m_nViewW, 640);
  EXPECT_GT(main->m_nViewH, 480);
  // The picture and the drawn surface follow the view, and so do the bars' pages.
  EXPECT_EQ(main->m_View.m_nWidth, main->m_nViewW);
  EXPECT_EQ(main->m_View.m_nHeight, main->m_nViewH);
  SaveWindowPicture(main->m_hWnd, "editor_main_maximised.png");
  EXPECT_GT(window->width(), screen.width() * 9 / 10);
}

}  // namespace
