// The world-map editor's zoom on the sample project, driven through Qt's own event delivery on
// the real view: the right-button block pick, the stamp and the event pen hit the clicked cells
// at 50 % and 200 %; Ctrl with the wheel keeps the cell under the pointer; Ctrl with plus, minus
// and 0 step the zoom, shown in the status bar; the zoom is kept across a restart; and a
// maximised editor's view is larger than its first 640 x 480. Pictures of the map at 50 % and
// 200 % go to test_output/ in the build tree.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/zoom_settings.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/editor_data.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/toolbar.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor/worldmap/window_shot.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

int Cell(int x, int y) {
  const cWorldMap& world = ProjectWorldMap();
  return world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)];
}

class WorldMapZoom : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterListCommandResources();
    RegisterWorldMapDialogs();
    for (int slot : {cEditConfig::kWorldMapWindow, cEditConfig::kWorldChipPalette, cEditConfig::kWorldEventPalette})
      EditorConfig().m_WndPos[slot].m_bValid = 0;
    Open();
  }
  void Open() {
    ASSERT_NE(OpenWorldMapEditor(nullptr, &registry, editor, [] {}), nullptr);
    PumpMessages();
    SetActiveWindow(editor->m_hWnd);
  }
  void Close() {
    if (editor && IsWindow(editor->m_hWnd)) DestroyWindow(editor->m_hWnd);
    delete editor;
    editor = nullptr;
    PumpMessages();
  }
  void TearDown() override {
    Close();
    WorldMapChanged() = 0;
    EditorProjectTest::TearDown();
  }

  QPoint ViewPixel(MapPos cell) const {
    const int size = editor->m_Zoom.CellPixels();
    return QPoint((cell.x - editor->m_Scroll.x) * size + size / 2, (cell.y - editor->m_Scroll.y) * size + size / 2);
  }
  // The widget under view pixel `at` and the point on it, as a person's pointer finds them.
  QWidget* Under(QPoint at, QPoint& local) const {
    POINT screen{editor->m_nViewX + at.x(), editor->m_nViewY + at.y()};
    ClientToScreen(editor->m_hWnd, &screen);
    const QPoint global(screen.x, screen.y);
    QWidget* top = NativeWidget(editor->m_hWnd);
    QWidget* target = top->childAt(top->mapFromGlobal(global));
    if (!target) target = top;
    local = target->mapFromGlobal(global);
    return target;
  }
  void Drag(MapPos from, MapPos to, Qt::MouseButton button) {
    QPoint local;
    QWidget* target = Under(ViewPixel(from), local);
    QTest::mousePress(target, button, Qt::NoModifier, local);
    PumpMessages();
    target = Under(ViewPixel(to), local);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    PumpMessages();
    QTest::mouseRelease(target, button, Qt::NoModifier, local);
    PumpMessages();
  }
  void Wheel(QPoint at, int notches) {
    QPoint local;
    QWidget* target = Under(at, local);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    PumpMessages();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(NativeWidget(editor->m_hWnd), key, modifiers);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (registry.PreTranslate(&message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    PumpMessages();
  }
  std::string ZoomStatus() const {
    char text[32] = {};
    SendMessageA(editor->m_hStatusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    return text;
  }

  WND_MANAGER registry;
  DLG_WORLDMAP* editor = nullptr;
};

class WorldPensAtZoom : public WorldMapZoom, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WorldMapZoom::SetUp();
    if (HasFatalFailure()) return;
    editor->ZoomAt(GetParam(), 0, 0);
    ASSERT_EQ(editor->m_Zoom.percent, GetParam());
    PumpMessages();
  }
};

TEST_P(WorldPensAtZoom, TheRightButtonPicksTheBlockAndTheLeftStampsItOnTheClickedCell) {
  const cWorldMap before = ProjectWorldMap();
  auto was = [&before](int x, int y) { return before.m_Cells[static_cast<std::size_t>(y * before.m_nStride + x)]; };
  Drag({2, 1}, {3, 2}, Qt::RightButton);
  ASSERT_EQ(WorldEdit().m_nBrushWidth, 2);
  ASSERT_EQ(WorldEdit().m_nBrushHeight, 2);
  Drag({5, 4}, {5, 4}, Qt::LeftButton);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(Cell(5 + j, 4 + i), was(2 + j, 1 + i)) << j << "," << i;
  EXPECT_EQ(Cell(4, 4), was(4, 4));
  EXPECT_EQ(Cell(7, 4), was(7, 4));
  EXPECT_EQ(Cell(5, 6), was(5, 6));
  // The stamped cell is drawn from its chip at the zoomed size: at 200 % each sheet pixel
  // covers two view pixels; at 50 % a view pixel is the AND of two by two sheet pixels.
  editor->OnPaint();
  const DIB_CLASS& sheet = EditorPicture(IMG_WORLD_MAPCHIP);
  const int g = ProjectWorldMap().m_WorldChips[static_cast<std::size_t>(Cell(5, 4))].m_nChip;
  const int size = editor->m_Zoom.CellPixels();
  for (int d : {2, 9, 13}) {
    const int sheetX = g % 8 * 32 + d * 32 / size, sheetY = g / 8 * 32 + d * 32 / size;
    unsigned expected = PixelOf(sheet, sheetX, sheetY);
    if (size < 32)
      expected &= PixelOf(sheet, sheetX + 1, sheetY) & PixelOf(sheet, sheetX, sheetY + 1) & PixelOf(sheet, sheetX + 1, sheetY + 1);
    EXPECT_EQ(PixelOf(editor->m_Back, (5 - editor->m_Scroll.x) * size + d, (4 - editor->m_Scroll.y) * size + d), expected) << d;
  }
  SaveWindowPng(editor->m_hWnd, "world_map_zoom_" + std::to_string(GetParam()) + ".png");
}

TEST_P(WorldPensAtZoom, TheEventPenPlacesTheTemplateOnTheClickedCell) {
  EditorConfig().m_bWorldEventEditPlaced = 0;
  EditorConfig().m_bWorldEventEditOnPut = 0;
  cWorldMap& world = ProjectWorldMap();
  SendMessageA(editor->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  PumpMessages();
  ASSERT_EQ(WorldEdit().m_nSelected, 0);
  SetActiveWindow(editor->m_hWnd);
  MapPos target(6, 3);
  while (world.HasEventAt(target.x, target.y)) ++target.x;
  const int count = world.m_Events.count();
  Drag(target, target, Qt::LeftButton);
  ASSERT_EQ(world.m_Events.count(), count + 1);
  EXPECT_NE(world.FindEventAt(target.x, target.y), nullptr);
}

// A 10 x 8 world map at 50 % leaves the view's right and bottom empty. With the pointer on a
// cell first, a click, a left drag or a right range beside or below the map changes nothing: no
// chip is stamped, no event placed, the map is not marked changed. (The press used to stamp the
// cell under the clamped pointer and mark the map changed.)
TEST_F(WorldMapZoom, APressBesideOrBelowTheMapChangesNothing) {
  Close();
  ProjectWorldMap().Resize(10, 8);
  Open();
  editor->ZoomAt(50, 0, 0);
  PumpMessages();
  const cWorldMap before = ProjectWorldMap();
  WorldMapChanged() = 0;
  auto pointerTo = [&](QPoint pixel, Qt::MouseButtons held) {
    QPoint local;
    QWidget* target = Under(pixel, local);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    PumpMessages();
  };
  auto press = [&](QPoint from, QPoint to, Qt::MouseButton button) {
    pointerTo(ViewPixel({4, 3}), Qt::NoButton);
    QPoint local;
    QWidget* target = Under(from, local);
    QTest::mousePress(target, button, Qt::NoModifier, local);
    PumpMessages();
    pointerTo(to, button);
    target = Under(to, local);
    QTest::mouseRelease(target, button, Qt::NoModifier, local);
    PumpMessages();
  };
  const QPoint beside(400, 40), below(40, 300), corner(400, 300);
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode ? "events" : "chips");
    press(beside, beside, Qt::LeftButton);
    press(below, corner, Qt::LeftButton);
    EXPECT_TRUE(ProjectWorldMap().m_Cells == before.m_Cells);
    EXPECT_EQ(ProjectWorldMap().m_Events.count(), before.m_Events.count());
    EXPECT_EQ(WorldMapChanged(), 0);
    // The event palette for the second round.
    SendMessageA(editor->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    PumpMessages();
    SetActiveWindow(editor->m_hWnd);
  }
}

INSTANTIATE_TEST_SUITE_P(HalfAndDouble, WorldPensAtZoom, testing::Values(50, 200),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_F(WorldMapZoom, CtrlWheelKeepsTheCellUnderThePointer) {
  const QPoint at(250, 190);
  const MapPos under(editor->m_Zoom.CellAt(at.x(), editor->m_Scroll.x), editor->m_Zoom.CellAt(at.y(), editor->m_Scroll.y));
  for (int expected : {150, 200, 300, 400}) {
    Wheel(at, 1);
    ASSERT_EQ(editor->m_Zoom.percent, expected);
    EXPECT_EQ(editor->m_Zoom.CellAt(at.x(), editor->m_Scroll.x), under.x) << expected;
    EXPECT_EQ(editor->m_Zoom.CellAt(at.y(), editor->m_Scroll.y), under.y) << expected;
  }
  Wheel(at, -9);
  EXPECT_EQ(editor->m_Zoom.percent, 25);
}

TEST_F(WorldMapZoom, CtrlPlusMinusAndZeroStepTheZoomAndTheStatusBarShowsIt) {
  EXPECT_EQ(ZoomStatus(), "100%");
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(editor->m_Zoom.percent, 150);
  EXPECT_EQ(ZoomStatus(), "150%");
  Key(Qt::Key_Minus, Qt::ControlModifier);
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(editor->m_Zoom.percent, 75);
  EXPECT_EQ(ZoomStatus(), "75%");
  Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(editor->m_Zoom.percent, 100);
  Key(Qt::Key_Minus, Qt::NoModifier);
  EXPECT_EQ(editor->m_Zoom.percent, 100);
}

TEST_F(WorldMapZoom, TheZoomIsKeptAcrossARestart) {
  editor->ZoomAt(50, 0, 0);
  Close();
  EXPECT_EQ(LoadViewZoom(kWorldMapViewZoom), 50);
  EXPECT_EQ(LoadViewZoom(kStageViewZoom), 100);
  Open();
  EXPECT_EQ(editor->m_Zoom.percent, 50);
  EXPECT_EQ(ZoomStatus(), "50%");
}

TEST_F(WorldMapZoom, AMaximisedEditorsViewTakesTheScreen) {
  ASSERT_EQ(editor->m_nViewW, 640);
  ASSERT_EQ(editor->m_nViewH, 480);
  QWidget* window = NativeWidget(editor->m_hWnd);
  // The size limit the window system is given lets the window cover the screen.
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_GE(window->maximumWidth(), screen.width());
  EXPECT_GE(window->maximumHeight(), screen.height());
  window->showMaximized();
  for (int i = 0; i < 50 && editor->m_nViewW <= 640; ++i) {
    QTest::qWait(10);
    PumpMessages();
  }
  EXPECT_GT(editor->m_nViewW, 640);
  EXPECT_GT(editor->m_nViewH, 480);
  EXPECT_EQ(editor->m_Back.m_nWidth, editor->m_nViewW);
  EXPECT_GT(window->width(), screen.width() * 9 / 10);
}

// A window grown past its first size opens again with the same view, neither growing by its
// bars nor falling back to 640 x 480.
TEST_F(WorldMapZoom, AGrownEditorOpensAgainWithTheSameView) {
  RECT outer{};
  GetWindowRect(editor->m_hWnd, &outer);
  MoveWindow(editor->m_hWnd, outer.left, outer.top, outer.right - outer.left + 300, outer.bottom - outer.top + 200, TRUE);
  PumpMessages();
  const int width = editor->m_nViewW, height = editor->m_nViewH;
  ASSERT_EQ(width, 940);
  ASSERT_EQ(height, 680);
  for (int round = 0; round < 2; ++round) {
    Close();
    Open();
    EXPECT_EQ(editor->m_nViewW, width) << round;
    EXPECT_EQ(editor->m_nViewH, height) << round;
  }
}

}  // namespace
