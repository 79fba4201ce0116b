// Scroll bars: handling the bar's messages, scrolling by keys and by the bar, no context menu,
// and edge scrolling with the shared counters.

#include "editor/framework/CTRL_SCROLL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/scroll_bars.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    DLG_CLASS::ResetEdgeCounters();
    dlg_ = std::make_unique<DLG_FWTEST>(&registry_);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
    PumpMessages();  // the paint of its first showing
    for (CTRL_SCROLL_CLASS* bar : {&dlg_->m_HScroll, &dlg_->m_VScroll}) {
      bar->SetRange(0, 100);
      bar->SetPage(10);
    }
  }
  void TearDown() override {
    dlg_.reset();
    PumpMessages();
  }

  WND_MANAGER registry_;
  std::unique_ptr<DLG_FWTEST> dlg_;
};

TEST_F(ScrollBarTest, HandleScrollMovesByCodeAndAnswersWhetherItMoved) {
  CTRL_SCROLL_CLASS& bar = dlg_->m_VScroll;
  LPARAM own = reinterpret_cast<LPARAM>(bar.m_hWnd);
  struct Case {
    WORD code;
    int from, to;
    bool moved;
  };
  const Case cases[] = {
      {SB_LINEUP, 50, 49, true},       {SB_LINEDOWN, 50, 51, true},    {SB_PAGEUP, 50, 40, true},
      {SB_PAGEDOWN, 50, 60, true},     {SB_TOP, 50, 0, true},          {SB_BOTTOM, 50, 91, true},
      {SB_THUMBPOSITION, 50, 50, false}, {SB_ENDSCROLL, 50, 50, false}, {SB_PAGEDOWN, 91, 91, false},
      {SB_LINEUP, 0, 0, false},
  };
  for (const Case& test : cases) {
    bar.SetPos(test.from);
    EXPECT_EQ(bar.HandleScroll(test.code, own), test.moved) << test.code << " from " << test.from;
    EXPECT_EQ(bar.GetPos(), test.to) << test.code << " from " << test.from;
  }
  bar.SetPos(50);
  EXPECT_FALSE(bar.HandleScroll(SB_LINEDOWN, reinterpret_cast<LPARAM>(dlg_->m_HScroll.m_hWnd)));
  EXPECT_FALSE(bar.HandleScroll(SB_LINEDOWN, 0));
  EXPECT_EQ(bar.GetPos(), 50);
  EXPECT_EQ(bar.AddPos(200), 91);
  EXPECT_TRUE(bar.ScrollBy(-5));
  EXPECT_EQ(bar.GetPos(), 86);
  EXPECT_EQ(bar.GetMin(), 0);
  EXPECT_EQ(bar.GetMax(), 100);
  EXPECT_EQ(bar.GetPage(), 10);
}

// A bar bound to another window drives that window's own bar.
TEST_F(ScrollBarTest, BoundBarDrivesTheWindowsStandardBar) {
  HWND view = CreateTopWindow("FwBarView", DefWindowProcA, WS_POPUP | WS_VISIBLE | WS_VSCROLL, 120, 90);
  CTRL_SCROLL_CLASS bar;
  SCROLL_PARAM param;
  param.nID = 0;
  param.lpBoundWnd = &view;
  param.nBar = SB_VERT;
  param.nMax = 40;
  param.nPage = 5;
  bar.Create(dlg_.get(), param);
  bar.SetPos(12);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(view, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 12);
  EXPECT_EQ(info.nMax, 40);
  EXPECT_EQ(static_cast<int>(info.nPage), 5);
  EXPECT_EQ(bar.GetPos(), 12);
  DestroyWindow(view);
}

TEST_F(ScrollBarTest, KeysAndTheBarScrollTheDialog) {
  struct Case {
    int key;
    int h, v;
  };
  const Case cases[] = {{VK_NEXT, 50, 60}, {VK_PRIOR, 50, 40}, {VK_DOWN, 50, 51}, {VK_UP, 50, 49},
                        {VK_END, 60, 50},  {VK_HOME, 40, 50},  {VK_RIGHT, 51, 50}, {VK_LEFT, 49, 50}};
  for (const Case& test : cases) {
    dlg_->m_HScroll.SetPos(50);
    dlg_->m_VScroll.SetPos(50);
    int paints = dlg_->m_nPaints;
    SendMessageA(dlg_->m_hWnd, WM_KEYDOWN, static_cast<WPARAM>(test.key), 1);
    PumpMessages();
    EXPECT_EQ(dlg_->m_HScroll.GetPos(), test.h) << test.key;
    EXPECT_EQ(dlg_->m_VScroll.GetPos(), test.v) << test.key;
    EXPECT_EQ(dlg_->m_nPaints, paints + 1) << test.key;
  }
  // The bar's own message (a click on its arrow) scrolls and repaints.
  dlg_->m_VScroll.SetPos(0);
  int paints = dlg_->m_nPaints;
  SendMessageA(dlg_->m_hWnd, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(dlg_->m_VScroll.m_hWnd));
  EXPECT_EQ(dlg_->m_VScroll.GetPos(), 1);
  EXPECT_EQ(dlg_->m_nPaints, paints + 1);
}

// Page Down in a dialog without a vertical bar posts WM_VSCROLL with no bar; nothing scrolls.
TEST(ScrollBarNoBar, PageDownWithoutAVerticalBarScrollsNothing) {
  RegisterFrameworkTestDialogs();
  WND_MANAGER registry;
  auto dlg = std::make_unique<DLG_FWTEST>(&registry, static_cast<DLG_CLASS*>(nullptr), BYTE{1});
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  PumpMessages();  // the paint of its first showing
  EXPECT_EQ(dlg->m_VScroll.m_hWnd, nullptr);
  EXPECT_NE(dlg->m_HScroll.m_hWnd, nullptr);
  dlg->m_Log.clear();
  int paints = dlg->m_nPaints;
  SendMessageA(dlg->m_hWnd, WM_KEYDOWN, VK_NEXT, 1);
  PumpMessages();
  std::vector<std::string> keysAndScrolls;
  for (const std::string& entry : dlg->m_Log)
    if (entry.rfind("key", 0) == 0 || entry.find("scroll ") != std::string::npos) keysAndScrolls.push_back(entry);
  // The bar-less message is still offered to the controls (sliders take their own).
  EXPECT_EQ(keysAndScrolls, (std::vector<std::string>{"keydown 34", "vscroll 3 none", "scroll 1077", "scroll 1030",
                                                      "scroll 1020", "scroll 1021"}));
  EXPECT_EQ(dlg->m_nPaints, paints);
}

LRESULT gPreviousCalls = 0;
LRESULT CountingProc(HWND, UINT, WPARAM, LPARAM) {
  ++gPreviousCalls;
  return 5;
}

// The bar answers a right-button release itself, so the system's menu never opens.
TEST_F(ScrollBarTest, RightClickOnABarNeverReachesTheBarsProcedure) {
  CTRL_SCROLL_CLASS& bar = dlg_->m_VScroll;
  ASSERT_NE(bar.m_lpOldProc, nullptr);
  WNDPROC kept = bar.m_lpOldProc;
  bar.m_lpOldProc = CountingProc;
  gPreviousCalls = 0;
  EXPECT_EQ(SendMessageA(bar.m_hWnd, WM_RBUTTONUP, 0, 0), 0);
  EXPECT_EQ(gPreviousCalls, 0);
  EXPECT_EQ(SendMessageA(bar.m_hWnd, WM_RBUTTONDOWN, 0, 0), 5);
  EXPECT_EQ(gPreviousCalls, 1);
  bar.m_lpOldProc = kept;
}

// A person's right click on the bar: the bar's subclass takes the release, so the bar's own
// menu never opens and the bar stays where it was.
TEST_F(ScrollBarTest, ARealRightClickOnABarOpensNoMenu) {
  QWidget* top = NativeWidget(dlg_->m_hWnd);
  QWidget* barWidget = NativeWidget(dlg_->m_VScroll.m_hWnd);
  ASSERT_TRUE(top && barWidget && top->windowHandle());
  ASSERT_TRUE(barWidget->isVisible());
  int menus = 0;
  QTimer closer;  // closes any menu that opens, counting it
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&menus] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++menus;
      popup->close();
    }
  });
  closer.start();
  dlg_->m_VScroll.SetPos(50);
  QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    barWidget->mapTo(top, barWidget->rect().center()));
  PumpMessages();
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(dlg_->m_VScroll.GetPos(), 50);
}

// 10 pixels outside the view the bar moves on every eighth call, 40 pixels out on every call;
// exactly on the right edge counts as outside.
TEST_F(ScrollBarTest, EdgeScrollStepsByDistanceWithSharedCounters) {
  POINT origin{dlg_->m_nViewX, dlg_->m_nViewY};
  ClientToScreen(dlg_->m_hWnd, &origin);
  auto run = [&](int dx, int dy, int calls, int* xOut, int* yOut) {
    UpdateCursorPos(origin.x + dx, origin.y + dy);
    for (int i = 0; i < calls; ++i) dlg_->EdgeScroll(*xOut, *yOut);
  };
  struct Case {
    int dx, dy, calls;
    int h, v;  // positions after the calls, both starting at 50
  };
  int w = dlg_->m_nViewW, h = dlg_->m_nViewH;
  const Case cases[] = {
      {-10, 20, 7, 50, 50}, {-10, 20, 16, 48, 50}, {-40, 20, 5, 45, 50}, {w, 20, 8, 51, 50},
      {w + 40, 20, 3, 53, 50}, {20, -10, 8, 50, 49}, {20, h + 33, 2, 50, 52}, {-40, -40, 2, 48, 48},
      {20, 20, 30, 50, 50},
  };
  for (const Case& test : cases) {
    DLG_CLASS::ResetEdgeCounters();
    dlg_->m_HScroll.SetPos(50);
    dlg_->m_VScroll.SetPos(50);
    int x = -7, y = -7;
    run(test.dx, test.dy, test.calls, &x, &y);
    EXPECT_EQ(dlg_->m_HScroll.GetPos(), test.h) << test.dx << "," << test.dy;
    EXPECT_EQ(dlg_->m_VScroll.GetPos(), test.v) << test.dx << "," << test.dy;
    EXPECT_EQ(x, test.h == 50 ? -7 : test.h) << test.dx << "," << test.dy;
    EXPECT_EQ(y, test.v == 50 ? -7 : test.v) << test.dx << "," << test.dy;
  }
  // The counters are shared: seven calls in one dialog and one in another make a step.
  DLG_CLASS::ResetEdgeCounters();
  dlg_->m_HScroll.SetPos(50);
  int x = 0, y = 0;
  run(-10, 20, 7, &x, &y);
  auto other = std::make_unique<DLG_FWOTHER>(&registry_);
  ASSERT_EQ(other->CreateModeless(0, true), 1);
  other->m_HScroll.SetRange(0, 100);
  other->m_HScroll.SetPos(50);
  POINT otherOrigin{other->m_nViewX, other->m_nViewY};
  ClientToScreen(other->m_hWnd, &otherOrigin);
  UpdateCursorPos(otherOrigin.x - 10, otherOrigin.y + 20);
  other->EdgeScroll(x, y);
  EXPECT_EQ(other->m_HScroll.GetPos(), 49);
  EXPECT_EQ(dlg_->m_HScroll.GetPos(), 50);
}

}  // namespace
