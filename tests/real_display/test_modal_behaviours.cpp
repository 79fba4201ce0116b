// Modal stacking and focus return, with real pointer and key events on an X server of the test's
// own (with openbox and without a window manager): a modal dialog stands above the windows it
// disables and keeps the keyboard whatever the person does to them, and when it closes the window
// that opened it is active again. BEHAVIOURS.md lists the rows.
// Pictures: build/test_output/real_display_modal_*.png.

#include "tests/real_display/editor_session.h"

#include "resources/group_dialogs.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>

#include <functional>
#include <string>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kGroupList = u8"位置グループの設定";
constexpr const char* kGroupEditor = u8"位置グループの編集";
constexpr int kStageMenu = 3, kGroupsItem = 1;
// The main window's map starts below its menu and tool bars.
constexpr int kMapTop = 48;

class ModalBehaviours : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterGroupDialogs();
    RealDisplayTest::SetUp();
  }
  // Waits until `window` stands on top of the screen's windows and has the keyboard.
  ::testing::AssertionResult InFront(XWindow window) {
    if (WaitUntil(kReadyMs, [&] { return x.StandsOnTop(window) && x.HasFocus(window); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (x.StandsOnTop(window) ? "" : "covered; ")
                                         << (x.HasFocus(window) ? "" : "without the keyboard; ")
                                         << "shown: " << ShownTitles();
  }
  std::string Picture(const std::string& what) const {
    return "real_display_modal_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
};

// The position-group list (modal over the main window, which it disables with the palette), its
// editor opened by 編集 and closed by Return (its OK): the list stands in front again with the
// keyboard. Then each row does something to the disabled main window and the list is in front
// again; last, Return presses the list's OK and the main window has the keyboard once more.
TEST_P(ModalBehaviours, ModalDialogStaysInFrontAndGivesTheKeyboardBack) {
  struct Row {
    const char* what;
    bool underWindowManager;  // only where a window manager switches windows
    std::function<void(const ScreenRect& main)> act;
  };
  const Row rows[] = {
      {"a click on the main window's map", false,
       [&](const ScreenRect& main) { x.Click(main.x + main.width / 2, main.y + kMapTop + 100); }},
      {"a click on the main window's menu bar", false, [&](const ScreenRect& main) { x.Click(main.x + 36, main.y + 10); }},
      {"Alt+Tab", true, [&](const ScreenRect&) { x.Key(XK_Tab, {XK_Alt_L}); }},
  };
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  ChooseMenuItem(kStageMenu, kGroupsItem);
  if (HasFatalFailure()) return;
  XWindow list = x.WaitForWindow(kGroupList, kReadyMs);
  ASSERT_NE(list, 0u) << "no " << kGroupList << "; shown: " << ShownTitles();
  WaitUntilReady(list, false, kGroupList);
  if (HasFatalFailure()) return;
  const ScreenPoint edit = ItemCentre(x.Rect(list), IDD_GROUPPOS, IDC_GP_EDIT);
  x.Click(edit.x, edit.y);
  const XWindow editor = x.WaitForWindow(kGroupEditor, kReadyMs);
  ASSERT_NE(editor, 0u) << "編集 opened no " << kGroupEditor << "; shown: " << ShownTitles();
  WaitUntilReady(editor, true, kGroupEditor);
  if (HasFatalFailure()) return;
  x.Key(XK_Return);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(editor); })) << "Return left the editor open";
  ASSERT_NE(MainWindow(kReadyMs), 0u) << "the main window did not come back; shown: " << ShownTitles();
  ASSERT_TRUE(x.WaitUntilDrawn(mainWindow, kReadyMs));
  list = x.WaitForWindow(kGroupList, kReadyMs);
  ASSERT_NE(list, 0u) << "the list is gone; shown: " << ShownTitles();
  EXPECT_TRUE(InFront(list)) << "after the editor's OK";
  SaveScreen(Picture("after_editor"));
  for (const Row& row : rows) {
    if (row.underWindowManager && !GetParam()) continue;
    SCOPED_TRACE(row.what);
    row.act(x.Rect(mainWindow));
    // What the act brings up on its way (openbox's window switcher) has gone before the list is looked at.
    WaitUntil(500, [] { return false; });
    EXPECT_TRUE(InFront(list));
    SaveScreen(Picture("row_" + std::to_string(&row - rows)));
  }
  x.Key(XK_Return);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(list); })) << "Return left the list open";
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(mainWindow); }))
      << "the main window did not get the keyboard back; shown: " << ShownTitles();
}

INSTANTIATE_TEST_SUITE_P(, ModalBehaviours, ::testing::Bool(), WindowManagerName);

}  // namespace
