// The edit control: CP932 texts, byte offsets of selections, byte limits, the number-only
// style, double-byte characters typed as two WM_CHAR and a subclass that filters characters.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

int gNotices = 0;
bool gBackHeldAtUpdate = false;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
    ++gNotices;
    gBackHeldAtUpdate = (GetAsyncKeyState(VK_BACK) & 0x8000) != 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class EditTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = ParentProc;
    info.lpszClassName = "EditTestParent";
    RegisterClassExA(&info);
    parent = CreateWindowExA(0, "EditTestParent", "", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    gNotices = 0;
  }
  void TearDown() override {
    DestroyWindow(parent);
    PumpMessages();
  }
  HWND MakeEdit(DWORD style) {
    return CreateWindowExA(0, kEditClass, "", WS_CHILD | WS_VISIBLE | style, 4, 4, 200, 60, parent,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(10)), nullptr, nullptr);
  }
  static std::string Text(HWND edit) {
    char buffer[256];
    GetWindowTextA(edit, buffer, sizeof(buffer));
    return buffer;
  }
  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 99, end = 99;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  static void Char(HWND edit, unsigned char byte) { SendMessageA(edit, WM_CHAR, byte, 1); }

  HWND parent = nullptr;
};

TEST_F(EditTest, SelectionsAreCp932ByteOffsets) {
  struct Case {
    const char* name;
    DWORD style;
    const char* text;
    int start, end;
    std::pair<DWORD, DWORD> expected;
    const char* replaced;  // text after typing 'x' over the selection
  };
  const Case cases[] = {
      {"second double-byte character", 0, "あいb", 2, 4, {2, 4}, "あxb"},
      {"inside a double-byte character falls back to its start", 0, "あいb", 3, 4, {2, 4}, "あxb"},
      {"end -1 is the end of the text", 0, "aあい", 1, -1, {1, 5}, "ax"},
      {"start past the end", 0, "aあ", 9, 9, {3, 3}, "aあx"},
      {"CR LF counts two bytes", ES_MULTILINE, "a\r\nあい", 3, 5, {3, 5}, "a\r\nxい"},
      {"caret after a line break", ES_MULTILINE, "ab\r\nc", 4, 4, {4, 4}, "ab\r\nxc"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND edit = MakeEdit(test.style);
    SetWindowTextA(edit, test.text);
    EXPECT_EQ(Text(edit), test.text);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(test.start), test.end);
    EXPECT_EQ(Selection(edit), test.expected);
    Char(edit, 'x');
    EXPECT_EQ(Text(edit), test.replaced);
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, MultiLineTextKeepsCrLfAndReturnInsertsOne) {
  HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
  SetWindowTextA(edit, "一\r\n二");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(NativeWidget(edit))->toPlainText(), QString::fromUtf8(u8"一\n二"));
  EXPECT_EQ(GetWindowTextLengthA(edit), 6);
  SendMessageA(edit, EM_SETSEL, 2, 2);
  Char(edit, '\r');
  EXPECT_EQ(Text(edit), "一\r\n\r\n二");
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 4}));
}

TEST_F(EditTest, ProgrammaticTextNotifiesAtOnceAndReadsCutOnCharacters) {
  HWND edit = MakeEdit(0);
  SetWindowTextA(edit, "aあい");
  EXPECT_EQ(gNotices, 1);  // before SetWindowText returned
  SetWindowTextA(edit, "aあい");
  EXPECT_EQ(gNotices, 2);  // an unchanged text too
  char buffer[8];
  EXPECT_EQ(GetWindowTextA(edit, buffer, 4), 3);
  EXPECT_STREQ(buffer, "aあ");
  EXPECT_EQ(GetWindowTextA(edit, buffer, 3), 1);  // "あ" would be split
  EXPECT_STREQ(buffer, "a");
}

TEST_F(EditTest, DoubleByteCharacterTypedAsTwoCharMessages) {
  HWND edit = MakeEdit(0);
  const std::string a = "あ";
  Char(edit, static_cast<unsigned char>(a[0]));
  EXPECT_EQ(Text(edit), "");
  EXPECT_EQ(gNotices, 0);
  Char(edit, static_cast<unsigned char>(a[1]));
  EXPECT_EQ(Text(edit), "あ");
  EXPECT_EQ(gNotices, 1);
}

TEST_F(EditTest, LimitIsInBytes) {
  HWND edit = MakeEdit(0);
  SendMessageA(edit, EM_LIMITTEXT, 4, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 4);
  const std::string i = "い";
  Char(edit, static_cast<unsigned char>(i[0]));
  Char(edit, static_cast<unsigned char>(i[1]));
  Char(edit, 'a');
  Char(edit, 'b');
  EXPECT_EQ(Text(edit), "いab");
  Char(edit, 'c');
  EXPECT_EQ(Text(edit), "いab");
  SendMessageA(edit, EM_SETSEL, 3, 4);
  Char(edit, static_cast<unsigned char>(i[0]));
  Char(edit, static_cast<unsigned char>(i[1]));  // 2 bytes in place of 1: over the limit
  EXPECT_EQ(Text(edit), "いab");
  Char(edit, 'z');
  EXPECT_EQ(Text(edit), "いaz");
}

TEST_F(EditTest, NumberStyleRefusesOtherCharactersUntilRemoved) {
  HWND edit = MakeEdit(ES_NUMBER);
  int beeps = MessageBeepCount();
  for (unsigned char c : std::string("1-2.a3")) Char(edit, c);
  EXPECT_EQ(Text(edit), "123");
  EXPECT_EQ(MessageBeepCount() - beeps, 3);
  SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) & ~static_cast<LONG>(ES_NUMBER));
  for (unsigned char c : std::string("-.")) Char(edit, c);
  EXPECT_EQ(Text(edit), "123-.");
}

TEST_F(EditTest, ReadOnlyEditTakesNoCharacters) {
  HWND edit = MakeEdit(ES_READONLY);
  Char(edit, 'a');
  EXPECT_EQ(Text(edit), "");
  SetWindowTextA(edit, "7");
  EXPECT_EQ(Text(edit), "7");
}

WNDPROC gOriginal = nullptr;

// Swallows 'x'; everything else goes on to the edit.
LRESULT NoXProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam == 'x') return 0;
  return CallWindowProcA(gOriginal, window, message, wParam, lParam);
}

TEST_F(EditTest, SubclassAnsweringZeroToCharSwallowsIt) {
  HWND edit = MakeEdit(0);
  gOriginal = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(NoXProc)));
  ASSERT_NE(gOriginal, nullptr);
  SetFocus(edit);
  QTest::keyClicks(NativeWidget(edit), "axbx");
  PumpMessages();
  EXPECT_EQ(Text(edit), "ab");
  EXPECT_EQ(static_cast<QLineEdit*>(NativeWidget(edit))->text(), QStringLiteral("ab"));
  SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gOriginal));
  QTest::keyClicks(NativeWidget(edit), "x");
  PumpMessages();
  EXPECT_EQ(Text(edit), "abx");
}

TEST_F(EditTest, KeysEditAtTheCaret) {
  HWND edit = MakeEdit(0);
  SetWindowTextA(edit, "abc");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 3, 3);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Left);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Backspace);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Delete);
  PumpMessages();
  EXPECT_EQ(Text(edit), "a");
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{1, 1}));
}

TEST_F(EditTest, InputMethodTextArrivesAsCharacters) {
  HWND edit = MakeEdit(0);
  QInputMethodEvent event(QString(), {});
  event.setCommitString(QString::fromUtf8(u8"漢字"));
  QCoreApplication::sendEvent(NativeWidget(edit), &event);
  EXPECT_EQ(Text(edit), "");  // nothing typed before the characters are served
  PumpMessages();
  EXPECT_EQ(Text(edit), "漢字");
  EXPECT_EQ(gNotices, 2);
}

TEST_F(EditTest, ClipboardKeysCutAndPasteCp932Text) {
  HWND edit = MakeEdit(0);
  SetWindowTextA(edit, "あいう");
  gNotices = 0;
  SendMessageA(edit, EM_SETSEL, 2, 4);
  Char(edit, 0x18);  // Ctrl+X
  EXPECT_EQ(Text(edit), "あう");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(u8"い"));
  SendMessageA(edit, EM_SETSEL, 0, 0);
  Char(edit, 0x16);  // Ctrl+V
  EXPECT_EQ(Text(edit), "いあう");
  EXPECT_EQ(gNotices, 2);
}

// A quick Backspace is released before its messages are served; the change it makes must still
// see the key held, and the key is up afterwards.
TEST_F(EditTest, BackspaceIsHeldWhileItsChangeIsNotified) {
  HWND edit = MakeEdit(0);
  SetWindowTextA(edit, "ab");
  SendMessageA(edit, EM_SETSEL, 2, 2);
  gBackHeldAtUpdate = false;
  QTest::keyClick(NativeWidget(edit), Qt::Key_Backspace);
  PumpMessages();
  EXPECT_EQ(Text(edit), "a");
  EXPECT_TRUE(gBackHeldAtUpdate);
  EXPECT_FALSE(GetAsyncKeyState(VK_BACK) & 0x8000);
  SetWindowTextA(edit, "x");
  EXPECT_FALSE(gBackHeldAtUpdate);
}

}  // namespace

namespace {

// Runs `step` on the popup menu once it is open (the right click's menu opens from a message
// served after the click); gives up after a few hundred turns of the event loop.
void OnceAMenuIsOpen(std::function<void(QMenu*)> step, int turns = 300) {
  Later([step = std::move(step), turns]() mutable {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup) {
      step(popup);
      popup->hide();
    } else if (turns > 0) {
      OnceAMenuIsOpen(std::move(step), turns - 1);
    }
  });
}

// Ctrl+Z in a text field and in a number field takes the typing back, and the dialog hears the
// change as it heard the typing; also after the dialog set the text it read again.
TEST_F(EditTest, CtrlZTakesTheTypingBack) {
  const struct {
    const char* name;
    DWORD style;
    const char* typed;
    bool writtenBack;  // the dialog sets the text it read again, as a number field's does on each change
  } cases[] = {{"text", ES_AUTOHSCROLL, "ab", false},
               {"number", ES_AUTOHSCROLL | ES_RIGHT | ES_NUMBER, "12", false},
               {"number written back", ES_AUTOHSCROLL | ES_RIGHT | ES_NUMBER, "12", true}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    HWND edit = MakeEdit(test.style);
    SetWindowTextA(edit, "7");
    SendMessageA(edit, EM_SETSEL, 1, 1);
    SetFocus(edit);
    QTest::keyClicks(NativeWidget(edit), test.typed);
    PumpMessages();
    ASSERT_EQ(Text(edit), std::string("7") + test.typed);
    if (test.writtenBack) {
      SetWindowTextA(edit, Text(edit).c_str());
      SendMessageA(edit, EM_SETSEL, 3, 3);
    }
    gNotices = 0;
    QTest::keyClick(NativeWidget(edit), Qt::Key_Z, Qt::ControlModifier);
    PumpMessages();
    EXPECT_EQ(Text(edit), "7");
    EXPECT_EQ(gNotices, 1);
    DestroyWindow(edit);
  }
}

// A right click in a field opens the field's menu, with the commands a text field offers,
// enabled as the selection and the clipboard allow; each command changes the text as its key
// does and the dialog hears of it.
TEST_F(EditTest, ARightClickOpensTheFieldsMenu) {
  struct Case {
    const char* chosen;
    std::string text;
    std::pair<DWORD, DWORD> selection;
    const char* clipboard;
    int notices;
  };
  const Case cases[] = {
      {u8"切り取り", "あう", {2, 2}, u8"い", 1},  {u8"コピー", "あいう", {2, 4}, u8"い", 0},
      {u8"貼り付け", "あ花う", {4, 4}, u8"花", 1}, {u8"削除", "あう", {2, 2}, u8"花", 1},
      {u8"すべて選択", "あいう", {0, 6}, u8"花", 0}, {u8"元に戻す", "あい", {4, 4}, u8"花", 1},
  };
  QStringList expectedItems;
  for (const char* item : {u8"元に戻す", u8"切り取り", u8"コピー", u8"貼り付け", u8"削除", u8"すべて選択"})
    expectedItems << QString::fromUtf8(item);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.chosen);
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    ShowWindow(parent, SW_SHOW);
    SetWindowTextA(edit, "あい");
    SendMessageA(edit, EM_SETSEL, 4, 4);
    SetFocus(edit);
    const char* typed = "う";  // two bytes, typed as two characters
    Char(edit, static_cast<unsigned char>(typed[0]));
    Char(edit, static_cast<unsigned char>(typed[1]));
    ASSERT_EQ(Text(edit), "あいう");
    SendMessageA(edit, EM_SETSEL, 2, 4);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(u8"花"));
    gNotices = 0;
    QStringList items;
    std::vector<bool> enabled;
    OnceAMenuIsOpen([&](QMenu* popup) {
      if (&test == cases) {
        // The menu as the person sees it: its six texts drawn down its height.
        const QImage picture = SaveWidgetPicture(popup, "edit_field_menu.png");
        EXPECT_GT(DarkPixels(picture, QRect(0, 0, picture.width(), picture.height() / 2)), 60);
        EXPECT_GT(DarkPixels(picture, QRect(0, picture.height() / 2, picture.width(), picture.height() / 2)), 60);
      }
      for (QAction* action : popup->actions()) {
        if (action->isSeparator()) continue;
        items << action->text();
        enabled.push_back(action->isEnabled());
        if (action->text() == QString::fromUtf8(test.chosen)) action->trigger();
      }
    });
    QTest::mouseClick(NativeWidget(edit), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    PumpMessages();
    EXPECT_EQ(items, expectedItems);
    EXPECT_EQ(enabled, std::vector<bool>(6, true));
    EXPECT_EQ(Text(edit), test.text);
    EXPECT_EQ(Selection(edit), test.selection);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(test.clipboard));
    EXPECT_EQ(gNotices, test.notices);
    DestroyWindow(edit);
  }
}

// Shift+F10 and the Menu key open the field's menu, as a right click does, in a one-line and a
// multi-line field; the menu stands at the field's top left and F10 alone opens nothing.
TEST_F(EditTest, ContextMenuKeysOpenTheFieldsMenu) {
  struct Case {
    const char* name;
    DWORD style;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
  };
  const Case cases[] = {{"Shift+F10", ES_AUTOHSCROLL, Qt::Key_F10, Qt::ShiftModifier, true},
                        {"the Menu key", ES_AUTOHSCROLL, Qt::Key_Menu, Qt::NoModifier, true},
                        {"Shift+F10 in a multi-line field", ES_MULTILINE | ES_WANTRETURN, Qt::Key_F10, Qt::ShiftModifier, true},
                        {"the Menu key in a multi-line field", ES_MULTILINE, Qt::Key_Menu, Qt::NoModifier, true},
                        {"F10", ES_AUTOHSCROLL, Qt::Key_F10, Qt::NoModifier, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND edit = MakeEdit(test.style);
    ShowWindow(parent, SW_SHOW);
    SetWindowTextA(edit, "abc");
    SetFocus(edit);
    PumpMessages();
    int items = 0;
    QPoint at;
    OnceAMenuIsOpen([&](QMenu* popup) {
      at = popup->pos();
      for (QAction* action : popup->actions()) items += !action->isSeparator();
    }, 60);
    QTest::keyClick(NativeWidget(edit), test.key, test.modifiers);
    PumpMessages();
    for (int turn = 0; turn < 60 && !items; ++turn) PumpMessages();
    EXPECT_EQ(items, test.opens ? 6 : 0);
    if (test.opens) {
      const QPoint corner = NativeWidget(edit)->mapToGlobal(QPoint(0, 0));
      EXPECT_LE((at - corner).manhattanLength(), 4) << at.x() << "," << at.y();
    }
    EXPECT_EQ(Text(edit), "abc");
    DestroyWindow(edit);
  }
}

// A key pressed right after a Control chord, before either is served, types its own character:
// the Control let go between them is up for the second key (Return, keypad Enter and Backspace
// once typed nothing then, as with Control).
TEST_F(EditTest, AKeyRightAfterAControlChordTypesItsOwnCharacter) {
  struct Case {
    const char* name;
    Qt::Key chord;  // pressed with Control first
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  const Case cases[] = {{"Ctrl+End, Return", Qt::Key_End, Qt::Key_Return, Qt::NoModifier, "ab\r\n"},
                        {"Ctrl+End, keypad Enter", Qt::Key_End, Qt::Key_Enter, Qt::KeypadModifier, "ab\r\n"},
                        {"Ctrl+A, Backspace", Qt::Key_A, Qt::Key_Backspace, Qt::NoModifier, ""}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    ShowWindow(parent, SW_SHOW);
    SetWindowTextA(edit, "ab");
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SetFocus(edit);
    PumpMessages();
    QTest::keyClick(NativeWidget(edit), test.chord, Qt::ControlModifier);
    QTest::keyClick(NativeWidget(edit), test.key, test.modifiers);
    PumpMessages();
    EXPECT_EQ(Text(edit), test.text);
    DestroyWindow(edit);
  }
}

// With nothing selected, an empty clipboard and nothing typed, only what can act is offered.
TEST_F(EditTest, TheFieldsMenuOffersOnlyWhatCanAct) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL);
  ShowWindow(parent, SW_SHOW);
  SetWindowTextA(edit, "abc");
  QGuiApplication::clipboard()->clear();
  std::vector<bool> enabled;
  OnceAMenuIsOpen([&](QMenu* popup) {
    for (QAction* action : popup->actions())
      if (!action->isSeparator()) enabled.push_back(action->isEnabled());
  });
  QTest::mouseClick(NativeWidget(edit), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
  PumpMessages();
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(Text(edit), "abc");
}

}  // namespace
