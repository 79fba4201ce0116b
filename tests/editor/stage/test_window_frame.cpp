// The stage windows under a person's window frame, as Qt delivers what the window manager did:
// the main window resized lays its view and bars out again; a palette moved is stored where it
// stands when it closes; a stored placement of no size opens the palette beside the main window;
// the main window made anew opens where the old one stood.

#include "editor/event/DLG_EVENT.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

constexpr int kCell = 32;

class WindowFrame : public StageWindow {
 protected:
  struct Palette {
    const char* name;
    int mode;
    int slot;
  };
  static constexpr Palette kPalettes[] = {
      {"chips", kPaletteChips, cEditConfig::kChipPalette},
      {"enemies", kPaletteEnemies, cEditConfig::kEnemyPalette},
      {"events", kPaletteEvents, cEditConfig::kEventPalette},
  };
  HWND PaletteWindow(int mode) const {
    const WND_CLASS* palette = mode == kPaletteChips     ? static_cast<WND_CLASS*>(main->m_pChip)
                               : mode == kPaletteEnemies ? static_cast<WND_CLASS*>(main->m_pEnemy)
                                                         : static_cast<WND_CLASS*>(main->m_pEvent);
    return palette ? palette->m_hWnd : nullptr;
  }
  // The palette of `mode` made anew (another palette first, so that it opens afresh).
  HWND Reopen(int mode) {
    main->SetPaletteMode(mode == kPaletteChips ? kPaletteEnemies : kPaletteChips);
    main->SetPaletteMode(mode);
    PumpMessages();
    return PaletteWindow(mode);
  }
  // The window system puts the window's widget at `rect` (screen pixels), as after a person's drag.
  static void SystemGeometry(HWND window, const QRect& rect) {
    QWidget* widget = NativeWidget(window);
    ASSERT_TRUE(widget && widget->windowHandle());
    widget->windowHandle()->setGeometry(rect);
    PumpMessages();
  }
};

// A palette dragged by its frame to another place and closed by a palette switch is stored where
// it stood, and opens there again.
TEST_F(WindowFrame, APaletteMovedByTheWindowSystemIsStoredAndReopensWhereItStands) {
  for (const Palette& test : kPalettes) {
    SCOPED_TRACE(test.name);
    HWND palette = Reopen(test.mode);
    ASSERT_NE(palette, nullptr);
    RECT before{};
    GetWindowRect(palette, &before);
    QWidget* widget = NativeWidget(palette);
    SystemGeometry(palette, widget->geometry().translated(60, 40));
    if (HasFatalFailure()) return;
    main->SetPaletteMode(test.mode == kPaletteChips ? kPaletteEnemies : kPaletteChips);
    const cWndPosInfo& stored = EditorConfig().m_WndPos[test.slot];
    EXPECT_EQ(stored.m_nX, before.left + 60);
    EXPECT_EQ(stored.m_nY, before.top + 40);
    palette = Reopen(test.mode);
    ASSERT_NE(palette, nullptr);
    RECT after{};
    GetWindowRect(palette, &after);
    EXPECT_EQ(after.left, before.left + 60);
    EXPECT_EQ(after.top, before.top + 40);
  }
}

// A configuration whose palette placement has no size (as one written with the window never
// shown) is no placement: each palette opens beside the main window, not at the stored corner.
TEST_F(WindowFrame, AStoredPlacementOfNoSizeOpensThePaletteBesideTheMainWindow) {
  RECT mainOuter{}, mainClient{};
  GetWindowRect(main->m_hWnd, &mainOuter);
  GetClientRect(main->m_hWnd, &mainClient);
  for (const Palette& test : kPalettes) {
    SCOPED_TRACE(test.name);
    main->SetPaletteMode(test.mode == kPaletteChips ? kPaletteEnemies : kPaletteChips);
    EditorConfig().m_WndPos[test.slot].Set(0, 0, 0, 0);
    main->SetPaletteMode(test.mode);
    HWND palette = PaletteWindow(test.mode);
    ASSERT_NE(palette, nullptr);
    RECT placed{};
    GetWindowRect(palette, &placed);
    EXPECT_GE(placed.left, mainOuter.left + mainClient.right) << "at " << placed.left << "," << placed.top;
    EXPECT_GE(placed.top, mainOuter.top);
    EXPECT_GT(placed.right - placed.left, 0);
  }
}

// The main window resized through its frame, smaller and then larger: the map view takes the
// client area between the bars, the scroll bars stand along its right and bottom edges with a
// page of the cells shown, and the status bar runs along the bottom of the client area.
TEST_F(WindowFrame, TheMainWindowResizedByTheWindowSystemLaysOutAgain) {
  const QRect first = NativeWidget(main->m_hWnd)->geometry();
  struct Case {
    const char* name;
    int widthChange, heightChange;
  };
  for (const Case& test : {Case{"smaller", -160, -120}, Case{"back to its size", 0, 0}}) {
    SCOPED_TRACE(test.name);
    SystemGeometry(main->m_hWnd, QRect(first.topLeft(), first.size() + QSize(test.widthChange, test.heightChange)));
    if (HasFatalFailure()) return;
    RECT client{};
    GetClientRect(main->m_hWnd, &client);
    ASSERT_EQ(client.right, first.width() + test.widthChange);
    RECT view{}, status{}, hbar{}, vbar{};
    GetWindowRect(main->m_Picture.m_hWnd, &view);
    GetWindowRect(main->m_hStatusBar, &status);
    GetWindowRect(main->m_HScroll.m_hWnd, &hbar);
    GetWindowRect(main->m_VScroll.m_hWnd, &vbar);
    POINT origin{0, 0};
    ClientToScreen(main->m_hWnd, &origin);
    const int vbarWidth = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(view.right - view.left, client.right - vbarWidth);
    EXPECT_EQ(vbar.right, origin.x + client.right);
    EXPECT_EQ(status.bottom, origin.y + client.bottom);
    EXPECT_EQ(hbar.bottom, status.top);
    EXPECT_EQ(view.bottom, hbar.top);
    EXPECT_EQ(main->m_HScroll.GetPage(), (view.right - view.left) / kCell);
    EXPECT_EQ(main->m_VScroll.GetPage(), (view.bottom - view.top) / kCell);
  }
}

// The main window deleted and made anew, as a stage change does, opens where the old one stood:
// it stored its place (here moved and narrowed by the window system) as it went. The window
// system's place is kept whole, its menu bar and client area below it included, so that the
// place does not climb by the bar's height at each remaking.
TEST_F(WindowFrame, TheMainWindowMadeAnewOpensWhereTheOldOneStood) {
  const QRect first = NativeWidget(main->m_hWnd)->geometry();
  RECT original{};
  GetWindowRect(main->m_hWnd, &original);
  const QRect moved(first.topLeft() + QPoint(30, 20), first.size() - QSize(100, 40));
  SystemGeometry(main->m_hWnd, moved);
  if (HasFatalFailure()) return;
  RECT before{};
  GetWindowRect(main->m_hWnd, &before);
  EXPECT_EQ(before.left, original.left + 30);
  EXPECT_EQ(before.top, original.top + 20);
  delete main;
  main = nullptr;
  PumpMessages();
  main = new DLG_MAIN(nullptr, &registry, palette);
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  RECT after{};
  GetWindowRect(main->m_hWnd, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  const QRect shown = NativeWidget(main->m_hWnd)->geometry();
  EXPECT_TRUE(shown == moved) << "shown at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                              << shown.height() << ", the window system's " << moved.x() << "," << moved.y() << " "
                              << moved.width() << "x" << moved.height();
}

}  // namespace
