// Keys through the keyboard hook: navigation keys arrive as the hook-key message, other keys as
// copies, Escape is kept from windows that are not framework dialogs, the Control key is
// tracked; a list's accelerator fires only while the list has the focus.

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/cHook.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ime.h"
#include "resources/sample_menus.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

bool Contains(const Log& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

Log Filter(const Log& log, const std::string& prefix) {
  Log out;
  for (const std::string& entry : log)
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  return out;
}

std::string Key(const char* kind, int key) { return std::string(kind) + " " + std::to_string(key); }

class HookKeysTest : public testing::Test {
 protected:
  void SetUp() override { RegisterFrameworkTestDialogs(); }
  void TearDown() override {
    PumpMessages();
    ResetInputState();
  }

  void Serve() { ServeThroughRegistry(registry_); }

  WND_MANAGER registry_;
};

TEST(HookNavKeys, NavigationKeysAreSpaceArrowsDeleteAndF1ToF8) {
  for (int key = 0; key < 256; ++key) {
    bool expected = key == VK_SPACE || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN ||
                    key == VK_DELETE || (key >= VK_F1 && key <= VK_F8);
    EXPECT_EQ(cHook::IsNavKey(key), expected) << key;
  }
}

// Modeless: a navigation key arrives as the hook-key message and scrolls; other keys arrive as
// copies; controls get no keys; Tab is never posted; Control combinations are not posted.
TEST_F(HookKeysTest, ModelessDialogGetsKeyCopiesButNotControlCombinations) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  ASSERT_TRUE(cHook::IsInstalled());
  SetActiveWindow(dlg->m_hWnd);
  HWND edit = GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT);
  SetFocus(edit);
  dlg->m_VScroll.SetRange(0, 100);
  dlg->m_VScroll.SetPage(10);
  dlg->m_Log.clear();

  QTest::keyClick(NativeWidget(edit), Qt::Key_Down);
  Serve();
  EXPECT_EQ(Filter(dlg->m_Log, "hookkey"), (Log{Key("hookkey", VK_DOWN)}));
  EXPECT_TRUE(Contains(dlg->m_Log, Key("keydown", VK_DOWN)));
  EXPECT_TRUE(Contains(dlg->m_Log, Key("keyup", VK_DOWN)));
  EXPECT_TRUE(Contains(dlg->m_Log, "vscroll 1 bar"));
  EXPECT_EQ(dlg->m_VScroll.GetPos(), 1);
  EXPECT_TRUE(Filter(dlg->m_Log, "key 1").empty());  // no control keys in a modeless dialog

  dlg->m_Log.clear();
  QTest::keyClick(NativeWidget(edit), Qt::Key_A);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Tab);
  Serve();
  EXPECT_EQ(Filter(dlg->m_Log, "keydown"), (Log{Key("keydown", 'A')}));
  EXPECT_TRUE(Filter(dlg->m_Log, "hookkey").empty());

  dlg->m_Log.clear();
  SetFocus(edit);
  QTest::keyPress(NativeWidget(edit), Qt::Key_B, Qt::ControlModifier);  // Control, then B
  EXPECT_EQ(cHook::ControlState(), 1);
  QTest::keyRelease(NativeWidget(edit), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(cHook::ControlState(), 0);
  Serve();
  EXPECT_TRUE(Filter(dlg->m_Log, "keydown").empty());
  EXPECT_EQ(Filter(dlg->m_Log, "keyup"), (Log{Key("keyup", VK_CONTROL)}));
}

// A window of Qt's own (the file dialog that Ctrl+O opens) over a modeless framework window: what
// is typed there stays there. Handed to the framework window as well, it was served there once
// the dialog closed, a 't' with Ctrl still held from the Ctrl+O as Ctrl+T (a test play).
TEST_F(HookKeysTest, KeysTypedInAWindowOfQtsOwnReachNoWindowOfOurs) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  ASSERT_TRUE(cHook::IsInstalled());
  SetActiveWindow(dlg->m_hWnd);
  dlg->m_Log.clear();
  QDialog own(NativeWidget(dlg->m_hWnd));
  auto* name = new QLineEdit(&own);
  own.show();
  QTest::keyClicks(name, "st");
  QTest::keyClick(name, Qt::Key_Down);
  Serve();
  EXPECT_EQ(name->text(), QString("st"));
  EXPECT_EQ(Filter(dlg->m_Log, "key"), Log{});
  EXPECT_EQ(Filter(dlg->m_Log, "hookkey"), Log{});

  // The list of names that the field opens as it is typed in is a popup: it takes the next keys,
  // and they are the dialog's all the same.
  name->clear();
  auto* names = new QCompleter(QStringList{"Stage01.stg2", "Stage02.stg2"}, name);
  name->setCompleter(names);
  own.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
  name->setFocus();
  QTest::keyClicks(name, "S");
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "the name field opened no list";
  QTest::keyClicks(popup, "ta");
  Serve();
  EXPECT_EQ(name->text(), QString("Sta"));
  EXPECT_EQ(Filter(dlg->m_Log, "key"), Log{});
  EXPECT_EQ(Filter(dlg->m_Log, "hookkey"), Log{});
  popup->close();
}

// Ctrl+O in a window of ours opens a file dialog before the keys' messages are served, so Ctrl's
// release waits behind them; the dialog's loop serves no message of ours. Once that dialog takes
// keys, the release is let go: Ctrl is up while a name is typed, and the key messages come later.
TEST_F(HookKeysTest, AReleaseHeldBackInOurWindowIsLetGoWhenAWindowOfQtsOwnTakesKeys) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  SetActiveWindow(dlg->m_hWnd);
  HWND edit = GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT);
  SetFocus(edit);
  QTest::keyPress(NativeWidget(edit), Qt::Key_O, Qt::ControlModifier);
  QTest::keyRelease(NativeWidget(edit), Qt::Key_O, Qt::ControlModifier);
  ASSERT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0) << "the release is held back behind the queued keys";
  QDialog own(NativeWidget(dlg->m_hWnd));
  auto* name = new QLineEdit(&own);
  own.show();
  QTest::keyClick(name, Qt::Key_T);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_EQ(name->text(), QString("t"));
  dlg->m_Log.clear();
  Serve();
  EXPECT_TRUE(Contains(dlg->m_Log, Key("keyup", VK_CONTROL)));
  EXPECT_TRUE(Filter(dlg->m_Log, "hookkey").empty());
}

// Modal: every key press reaches every control with the Control state.
TEST_F(HookKeysTest, ModalDialogOffersKeysToEveryControl) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  Log seen;
  Later([&] {
    HWND edit = GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT);
    SetActiveWindow(dlg->m_hWnd);
    SetFocus(edit);
    dlg->m_Log.clear();
    // The modal loop is served between the steps, as it is between a user's key strokes.
    QTest::keyClick(NativeWidget(edit), Qt::Key_Left);
    PumpMessages(dlg->m_hWnd);
    QTest::keyPress(NativeWidget(edit), Qt::Key_B, Qt::ControlModifier);  // Control, then B
    PumpMessages(dlg->m_hWnd);
    QTest::keyRelease(NativeWidget(edit), Qt::Key_B, Qt::ControlModifier);
    AfterQueue([&] {
      seen = dlg->m_Log;
      dlg->Close(0);
    });
  });
  dlg->DoModal(0);
  EXPECT_EQ(Filter(seen, "hookkey"), (Log{Key("hookkey", VK_LEFT)}));
  EXPECT_TRUE(Contains(seen, "hscroll 0 bar"));
  for (WORD id : {IDC_FW_EDIT, IDC_FW_COMBO, IDC_FW_LIST, IDC_FW_LIST2}) {
    std::string prefix = "key " + std::to_string(id) + " ";
    EXPECT_EQ(Filter(seen, prefix), (Log{prefix + "37 0", prefix + "17 1", prefix + "66 1"})) << id;
  }
}

// Escape in a window without a hook object is swallowed unless a composition is open;
// in a framework dialog it arrives and cancels.
TEST_F(HookKeysTest, EscapeIsSwallowedOutsideFrameworkDialogs) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);  // installs the hook
  static Log plainKeys;
  plainKeys.clear();
  HWND plain = CreateTopWindow("FwKeyWindow", [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_KEYDOWN) plainKeys.push_back(std::to_string(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
  }, WS_POPUP | WS_VISIBLE, 60, 40);
  SetActiveWindow(plain);
  SetFocus(plain);
  QTest::keyClick(NativeWidget(plain), Qt::Key_Escape);
  QTest::keyClick(NativeWidget(plain), Qt::Key_A);
  PumpMessages();
  EXPECT_EQ(plainKeys, (Log{"65"}));

  plainKeys.clear();
  DeliverComposition(plain, "あ", "");
  QTest::keyClick(NativeWidget(plain), Qt::Key_Escape);
  PumpMessages();
  EXPECT_EQ(plainKeys, (Log{"27"}));
  DeliverComposition(plain, "", "");
  DestroyWindow(plain);

  SetActiveWindow(dlg->m_hWnd);
  HWND edit = GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT);
  SetFocus(edit);
  dlg->m_Log.clear();
  QTest::keyClick(NativeWidget(edit), Qt::Key_Escape);
  Serve();
  EXPECT_TRUE(Contains(dlg->m_Log, "command 2 0"));  // the dialog cancelled
  EXPECT_EQ(dlg->m_hWnd, nullptr);
}

// A box of the window layer that is no framework dialog (the about box: no hook object of its
// own) closes by Escape as by its only button, while a framework dialog has installed the hook.
TEST_F(HookKeysTest, EscapeClosesABoxThatIsNoFrameworkDialog) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);  // installs the hook
  constexpr WORD kBoxId = 0x7E51, kOk = 1;
  static const DlgTemplate box{kBoxId, "バージョン情報", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 60,
                               {{kButtonClass, kOk, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 40,
                                 50, 14}}};
  RegisterDialogTemplate(&box);
  auto procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == kOk || LOWORD(wParam) == IDCANCEL)) {
      EndDialog(window, LOWORD(wParam));
      return TRUE;
    }
    return FALSE;
  };
  static HWND opened;
  opened = nullptr;
  Later([] {
    opened = GetActiveWindow();
    if (QWidget* widget = NativeWidget(GetFocus() ? GetFocus() : opened)) QTest::keyClick(widget, Qt::Key_Escape);
    // A box Escape left open is ended here, answering what no button answers.
    AfterQueue([] {
      if (IsWindow(opened) && IsWindowVisible(opened)) EndDialog(opened, 99);
    });
  });
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kBoxId), nullptr, procedure, 0), IDCANCEL);
  EXPECT_NE(opened, dlg->m_hWnd);
}

TEST_F(HookKeysTest, ListAcceleratorFiresOnlyWhileTheListHasTheFocus) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  HWND list = GetDlgItem(dlg->m_hWnd, IDC_FW_LIST);
  HWND edit = GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT);
  dlg->AddAccelerator(list, IDR_SAMPLE_ACCEL);
  dlg->AddAccelerator(list, 4321);  // no such table: an empty entry, skipped
  ASSERT_EQ(dlg->m_Accelerators.size(), 2u);
  EXPECT_EQ(dlg->m_Accelerators[1].first, nullptr);
  SetActiveWindow(dlg->m_hWnd);

  SetFocus(list);
  dlg->m_Log.clear();
  QTest::keyClick(NativeWidget(list), Qt::Key_C, Qt::ControlModifier);
  Serve();
  EXPECT_EQ(Filter(dlg->m_Log, "command"), (Log{"command 40002 1"}));

  SetFocus(edit);
  dlg->m_Log.clear();
  QTest::keyClick(NativeWidget(edit), Qt::Key_C, Qt::ControlModifier);
  Serve();
  EXPECT_TRUE(Filter(dlg->m_Log, "command 4").empty());

  // Not the active window: nothing fires.
  HWND other = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 20, 20);
  SetActiveWindow(other);
  SetFocus(list);
  dlg->m_Log.clear();
  MSG message{list, WM_KEYDOWN, 'C', 1, 0, {0, 0}};
  UpdateKeyState(VK_CONTROL, true);
  registry_.PreTranslate(&message);
  EXPECT_TRUE(Filter(dlg->m_Log, "command 4").empty());
  SetActiveWindow(dlg->m_hWnd);
  EXPECT_TRUE(registry_.PreTranslate(&message));
  EXPECT_EQ(Filter(dlg->m_Log, "command 4"), (Log{"command 40002 1"}));
  UpdateKeyState(VK_CONTROL, false);
  DestroyWindow(other);
}

// The window system activates a dialog (Alt+Tab, a click on its frame) while another one is the
// layer's active window: the dialog's list accelerator fires for the key typed there, as the
// registry's filter asks the layer which window is active.
TEST_F(HookKeysTest, ListAcceleratorFollowsTheWindowTheWindowSystemActivated) {
  auto chosen = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(chosen->CreateModeless(0, true), 1);
  HWND list = GetDlgItem(chosen->m_hWnd, IDC_FW_LIST);
  chosen->AddAccelerator(list, IDR_SAMPLE_ACCEL);
  SetFocus(list);
  HWND other = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP, 20, 20);
  ShowWindow(other, SW_SHOW);
  Serve();
  ASSERT_EQ(GetActiveWindow(), other);

  NativeWidget(chosen->m_hWnd)->activateWindow();
  Serve();
  EXPECT_EQ(GetActiveWindow(), chosen->m_hWnd);
  chosen->m_Log.clear();
  QTest::keyClick(NativeWidget(list), Qt::Key_C, Qt::ControlModifier);
  Serve();
  EXPECT_EQ(Filter(chosen->m_Log, "command"), (Log{"command 40002 1"}));
  DestroyWindow(other);
}

}  // namespace
