// The keyboard hook: it sees keys before the focused control, can swallow them, chains to older
// hooks, and the key states follow the keys.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/thread.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/keyboard_hook.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSeen;
std::vector<std::string> gOlderSeen;
std::vector<std::string> gWindowKeys;
HHOOK gHook = nullptr;
HHOOK gOlder = nullptr;
bool gHeldInHook = false;

std::string Describe(WPARAM key, LPARAM data) {
  std::string text(1, static_cast<char>(key));
  text += (data & (static_cast<LPARAM>(1) << 31)) ? " up" : " down";
  return text;
}

// Swallows X; everything else goes on down the chain.
LRESULT NewerHook(int code, WPARAM key, LPARAM data) {
  if (code == HC_ACTION) {
    gSeen.push_back(Describe(key, data));
    if (key == 'X' && !(data & (static_cast<LPARAM>(1) << 31))) gHeldInHook = (GetAsyncKeyState('X') & 0x8000) != 0;
    if (key == 'X') return 1;
  }
  return CallNextHookEx(gHook, code, key, data);
}

LRESULT OlderHook(int code, WPARAM key, LPARAM data) {
  if (code == HC_ACTION) gOlderSeen.push_back(Describe(key, data));
  return CallNextHookEx(gOlder, code, key, data);
}

// The releases of Shift, Ctrl and Alt that reach the test's windows as messages.
std::vector<WPARAM> gModifierUps;
void NoteModifierUp(UINT message, WPARAM key) {
  if ((message == WM_KEYUP || message == WM_SYSKEYUP) && (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU))
    gModifierUps.push_back(key);
}

LRESULT HookParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteModifierUp(message, wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

// The keys served to the edit (modifiers left out), each with the modifiers GetKeyState answered
// while it was served: "Ctrl+End", "Shift+Return".
std::vector<std::string> gServedChords;
void NoteServedChord(UINT message, WPARAM key) {
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return;
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return;
  std::string chord;
  if (GetKeyState(VK_CONTROL) & 0x8000) chord += "Ctrl+";
  if (GetKeyState(VK_SHIFT) & 0x8000) chord += "Shift+";
  if (GetKeyState(VK_MENU) & 0x8000) chord += "Alt+";
  switch (key) {
    case VK_END: chord += "End"; break;
    case VK_RETURN: chord += "Return"; break;
    case VK_TAB: chord += "Tab"; break;
    default: chord += static_cast<char>(key); break;
  }
  gServedChords.push_back(chord);
}

// The edit's own procedure is wrapped to see which keys reach the control as messages.
WNDPROC gEditProc = nullptr;
bool gCtrlHeldAtO = false;
LRESULT EditSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) gWindowKeys.push_back(std::string(1, static_cast<char>(wParam)));
  if (message == WM_KEYDOWN && wParam == 'O') gCtrlHeldAtO = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  NoteServedChord(message, wParam);
  NoteModifierUp(message, wParam);
  return CallWindowProcA(gEditProc, window, message, wParam, lParam);
}

class KeyboardHookTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    parent_ = CreateTopWindow("HookTestParent", HookParentProc, WS_OVERLAPPED | WS_VISIBLE, 300, 200);
    edit_ = CreateWindowExA(0, kEditClass, "", WS_CHILD | WS_VISIBLE, 4, 4, 200, 24, parent_,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(10)), nullptr, nullptr);
    ASSERT_NE(edit_, nullptr);
    gEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSpy)));
    SetFocus(edit_);
    gSeen.clear();
    gOlderSeen.clear();
    gWindowKeys.clear();
    gHeldInHook = false;
    gModifierUps.clear();
    gServedChords.clear();
    ResetInputState();
  }
  void TearDown() override {
    if (gHook) UnhookWindowsHookEx(gHook);
    if (gOlder) UnhookWindowsHookEx(gOlder);
    gHook = gOlder = nullptr;
    DestroyWindow(parent_);
    PumpMessages();
    ResetInputState();
  }
  std::string Text() const {
    char buffer[64];
    GetWindowTextA(edit_, buffer, sizeof(buffer));
    return buffer;
  }
  HWND parent_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(KeyboardHookTest, HookSeesKeysFirstAndSwallowsWhatItKeeps) {
  gOlder = SetWindowsHookExA(WH_KEYBOARD, OlderHook, nullptr, GetCurrentThreadId());
  gHook = SetWindowsHookExA(WH_KEYBOARD, NewerHook, nullptr, 0);
  ASSERT_NE(gOlder, nullptr);
  ASSERT_NE(gHook, nullptr);
  QTest::keyClicks(NativeWidget(edit_), "axb");
  PumpMessages();
  EXPECT_EQ(gSeen, (std::vector<std::string>{"A down", "A up", "X down", "X up", "B down", "B up"}));
  // The swallowed key goes no further down the chain, nor to the control.
  EXPECT_EQ(gOlderSeen, (std::vector<std::string>{"A down", "A up", "B down", "B up"}));
  EXPECT_EQ(gWindowKeys, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Text(), "ab");
  // A swallowed key is still down while it is held, and released after.
  EXPECT_TRUE(gHeldInHook);
  EXPECT_EQ(GetAsyncKeyState('X') & 0x8000, 0);
}

TEST_F(KeyboardHookTest, UnhookedProceduresSeeNothing) {
  gHook = SetWindowsHookExA(WH_KEYBOARD, NewerHook, nullptr, 0);
  ASSERT_TRUE(UnhookWindowsHookEx(gHook));
  EXPECT_FALSE(UnhookWindowsHookEx(gHook));
  gHook = nullptr;
  QTest::keyClicks(NativeWidget(edit_), "x");
  PumpMessages();
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(Text(), "x");
}

TEST_F(KeyboardHookTest, OnlyKeyboardHooksOfTheUiThread) {
  EXPECT_EQ(SetWindowsHookExA(13, NewerHook, nullptr, 0), nullptr);
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, NewerHook, nullptr, GetCurrentThreadId() + 1), nullptr);
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 'A', 1), 0);
}

TEST_F(KeyboardHookTest, AsyncKeyStateFollowsAPressedKey) {
  QWidget* widget = NativeWidget(edit_);
  QTest::keyPress(widget, Qt::Key_Z);
  EXPECT_NE(GetAsyncKeyState('Z') & 0x8000, 0);
  PumpMessages();
  EXPECT_NE(GetAsyncKeyState('Z') & 0x8000, 0);  // still held
  QTest::keyRelease(widget, Qt::Key_Z);
  PumpMessages();
  EXPECT_EQ(GetAsyncKeyState('Z') & 0x8000, 0);
}

// Ctrl pressed in one of our windows and released over a widget of Qt's own (a file dialog opened
// by the Ctrl+O it began), with no hook set: Ctrl is no longer held, or the next key typed in our
// windows would count as Ctrl and that key.
TEST_F(KeyboardHookTest, AKeyReleasedOverAWidgetNotOursIsNoLongerHeld) {
  QTest::keyPress(NativeWidget(edit_), Qt::Key_Control, Qt::ControlModifier);
  PumpMessages();
  ASSERT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
  QLineEdit other;
  other.show();
  QTest::keyRelease(&other, Qt::Key_Control);
  PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

// Ctrl+O typed quickly, through the window system: both keys are let go before our loop serves
// the O, whose message still sees Ctrl held (it is what makes Ctrl+O an accelerator).
TEST_F(KeyboardHookTest, CtrlLetGoBeforeTheLetterIsServedStillCountsForIt) {
  QWindow* window = NativeWidget(edit_)->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  gCtrlHeldAtO = false;
  QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
  QTest::keyPress(window, Qt::Key_O, Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_O, Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control);
  PumpMessages();
  ASSERT_NE(std::find(gWindowKeys.begin(), gWindowKeys.end(), "O"), gWindowKeys.end());
  EXPECT_TRUE(gCtrlHeldAtO);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

// Two chords typed before the loop serves either: each key is served with the modifiers held
// when it was pressed, not those of the other chord (Ctrl+End then Shift+Return once served
// End with Shift and Return with Control).
TEST_F(KeyboardHookTest, EachKeyIsServedWithTheModifiersItWasPressedWith) {
  const struct {
    const char* name;
    Qt::Key firstKey;
    Qt::KeyboardModifiers firstModifiers;
    Qt::Key secondKey;
    Qt::KeyboardModifiers secondModifiers;
    std::vector<std::string> served;
  } cases[] = {
      {"Ctrl+End, Shift+Return", Qt::Key_End, Qt::ControlModifier, Qt::Key_Return, Qt::ShiftModifier,
       {"Ctrl+End", "Shift+Return"}},
      {"Ctrl+A, a letter", Qt::Key_A, Qt::ControlModifier, Qt::Key_X, Qt::NoModifier, {"Ctrl+A", "X"}},
      {"Shift+Tab, Tab", Qt::Key_Backtab, Qt::ShiftModifier, Qt::Key_Tab, Qt::NoModifier, {"Shift+Tab", "Tab"}},
      {"Ctrl+Z, Z", Qt::Key_Z, Qt::ControlModifier, Qt::Key_Z, Qt::NoModifier, {"Ctrl+Z", "Z"}},
      {"Alt+letter, letter", Qt::Key_F, Qt::AltModifier, Qt::Key_F, Qt::NoModifier, {"Alt+F", "F"}},
      {"a letter, Ctrl+A", Qt::Key_X, Qt::NoModifier, Qt::Key_A, Qt::ControlModifier, {"X", "Ctrl+A"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    gServedChords.clear();
    QTest::keyClick(NativeWidget(edit_), test.firstKey, test.firstModifiers);
    QTest::keyClick(NativeWidget(edit_), test.secondKey, test.secondModifiers);
    PumpMessages();
    EXPECT_EQ(gServedChords, test.served);
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) EXPECT_EQ(GetKeyState(key) & 0x8000, 0) << key;
  }
}

// Ctrl pressed in one of our windows whose release reached no window (a dialog was taking the
// focus): the next key typed, or click made, without it shows it up, and it is let go; that key
// is served without Ctrl. Shift and Alt likewise.
TEST_F(KeyboardHookTest, AModifierWhoseReleaseWasLostIsLetGoByTheNextInput) {
  QWindow* window = NativeWidget(edit_)->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    int virtualKey;
    bool byClick;
  } cases[] = {{Qt::Key_Control, Qt::ControlModifier, VK_CONTROL, false},
               {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL, true},
               {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT, false},
               {Qt::Key_Alt, Qt::AltModifier, VK_MENU, true}};
  for (const auto& held : cases) {
    SCOPED_TRACE(std::to_string(held.virtualKey) + (held.byClick ? " by a click" : " by a key"));
    QTest::keyPress(window, held.key, held.modifier);
    PumpMessages();
    ASSERT_NE(GetKeyState(held.virtualKey) & 0x8000, 0);
    gCtrlHeldAtO = true;
    if (held.byClick) {
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 14));
    } else {
      QTest::keyPress(window, Qt::Key_O);
      QTest::keyRelease(window, Qt::Key_O);
    }
    PumpMessages();
    EXPECT_EQ(GetKeyState(held.virtualKey) & 0x8000, 0);
    if (!held.byClick && held.virtualKey == VK_CONTROL) EXPECT_FALSE(gCtrlHeldAtO) << "O served as Ctrl+O";
  }
  // Held for real, a modifier stays down for a key typed with it.
  gCtrlHeldAtO = false;
  QTest::keyPress(window, Qt::Key_O, Qt::ControlModifier);  // Ctrl, then O
  PumpMessages();
  EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_TRUE(gCtrlHeldAtO);
  QTest::keyRelease(window, Qt::Key_O, Qt::ControlModifier);  // O, then Ctrl
  PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

// Keys typed and clicks made without Shift, Ctrl or Alt send the window no release of a modifier
// that was not down (a window acting on Alt's release would react to plain typing); a modifier
// held for real is let go once, as its release.
TEST_F(KeyboardHookTest, InputWithoutModifiersSendsNoModifierRelease) {
  QWindow* window = NativeWidget(edit_)->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::keyPress(window, Qt::Key_O);
  QTest::keyRelease(window, Qt::Key_O);
  PumpMessages();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 14));
  PumpMessages();
  QTest::keyPress(window, Qt::Key_P);
  QTest::keyRelease(window, Qt::Key_P);
  PumpMessages();
  EXPECT_EQ(Text(), "op");
  EXPECT_EQ(gModifierUps, std::vector<WPARAM>{});
  QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
  PumpMessages();
  EXPECT_EQ(gModifierUps, std::vector<WPARAM>{VK_MENU});
}

}  // namespace
