// A window object released while one of its procedures runs (a palette whose key makes the main
// window close it) goes at once as a window and is freed once that procedure has returned; and
// the keys that a dialog hears through the keyboard hook's copy reach its procedure once, also
// when the dialog window itself has the keyboard.

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Releases itself through its holder on Space, as the main window releases a palette, then
// goes on reading its own members.
class DLG_SELF_RELEASE : public DLG_FWTEST {
 public:
  DLG_SELF_RELEASE(WND_MANAGER* registry, DLG_SELF_RELEASE** holder, std::vector<std::string>* events)
      : DLG_FWTEST(registry), m_ppHolder(holder), m_pEvents(events) {}
  ~DLG_SELF_RELEASE() override { m_pEvents->push_back("deleted"); }

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_KEYDOWN || wParam != VK_SPACE) return DLG_FWTEST::DialogProc(window, message, wParam, lParam);
    SafeDeleteWnd(*m_ppHolder);
    m_pEvents->push_back(IsWindow(window) ? "window stays" : "window gone");
    m_pEvents->push_back("reads " + std::to_string(m_nValue));
    OnPaint();
    return 1;
  }

 private:
  DLG_SELF_RELEASE** m_ppHolder;
  std::vector<std::string>* m_pEvents;
};

class WindowReleaseTest : public testing::Test {
 protected:
  void SetUp() override { RegisterFrameworkTestDialogs(); }
  void TearDown() override {
    SafeDeleteWnd(holder);
    PumpMessages();
    ResetInputState();
  }
  // A self-releasing dialog held by `holder`, open; its window (null when it did not open).
  HWND Open() {
    holder = new DLG_SELF_RELEASE(&registry_, &holder, &events);
    return holder->CreateModeless(0, true) == 1 ? holder->m_hWnd : nullptr;
  }
  WND_MANAGER registry_;
  std::vector<std::string> events;
  DLG_SELF_RELEASE* holder = nullptr;
};

TEST_F(WindowReleaseTest, ReleasedInsideItsOwnProcedureIsFreedAfterItReturns) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"window gone", "reads 42", "deleted"}));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(registry_.m_Windows.count(), 0);
}

TEST_F(WindowReleaseTest, ReleasedOutsideItsProceduresIsFreedAtOnce) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  SafeDeleteWnd(holder);
  EXPECT_EQ(events, (std::vector<std::string>{"deleted"}));
  EXPECT_FALSE(IsWindow(window));
}

// Space, Delete and F5 typed while the dialog window itself has the keyboard (the main window
// gives it to itself after a palette switch) reach its procedure once, as the hook's copy.
TEST_F(WindowReleaseTest, HookedKeysReachAFocusedDialogOnce) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  SetActiveWindow(dlg->m_hWnd);
  SetFocus(dlg->m_hWnd);
  const struct {
    Qt::Key key;
    int virtualKey;
  } keys[] = {{Qt::Key_Space, VK_SPACE}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_F5, VK_F5}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.virtualKey);
    dlg->m_Log.clear();
    QTest::keyClick(NativeWidget(dlg->m_hWnd), key.key);
    ServeThroughRegistry(registry_);
    const std::string down = "keydown " + std::to_string(key.virtualKey);
    EXPECT_EQ(std::count(dlg->m_Log.begin(), dlg->m_Log.end(), down), 1);
  }
}

}  // namespace
