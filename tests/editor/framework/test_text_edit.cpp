// Text edits in a dialog, offscreen: keys and input-method text typed into a multi-line edit
// in character mode (10 characters a line, 3 lines), a one-line edit of at most 8 bytes and a
// multi-line edit with the default limits; what the edit shows, where the caret stands (CP932
// byte offsets) and what reaches the bound string.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class TextEditTest : public ValueDialogTest {};

std::pair<int, int> Selection(DLG_VALTEST& dlg, WORD id) {
  DWORD start = 0, end = 0;
  SendMessageA(ValItem(dlg, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

// Places the caret at byte `caret` and presses the keys (text, or one named key).
auto KeysAt(WORD id, int caret, const char* keys) {
  return [=](DLG_VALTEST& d) {
    SetFocus(ValItem(d, id));
    SendMessageA(ValItem(d, id), EM_SETSEL, static_cast<WPARAM>(caret), caret);
    QTest::keyClicks(ValWidget(d, id), QString::fromUtf8(keys));
    PumpMessages();
  };
}
auto KeyAt(WORD id, int caret, Qt::Key key) {
  return [=](DLG_VALTEST& d) {
    SetFocus(ValItem(d, id));
    SendMessageA(ValItem(d, id), EM_SETSEL, static_cast<WPARAM>(caret), caret);
    QTest::keyClick(ValWidget(d, id), key);
    PumpMessages();
  };
}
auto ComposeAt(WORD id, int caret, const char* utf8) {
  return [=](DLG_VALTEST& d) {
    SetFocus(ValItem(d, id));
    SendMessageA(ValItem(d, id), EM_SETSEL, static_cast<WPARAM>(caret), caret);
    QInputMethodEvent event(QString(), {});
    event.setCommitString(QString::fromUtf8(utf8));
    QCoreApplication::sendEvent(ValWidget(d, id), &event);
    PumpMessages();
  };
}

struct Case {
  const char* name;
  WORD id;
  std::function<void(ValueFields&)> start;
  std::function<void(DLG_VALTEST&)> act;
  const char* shown;  // also what reaches the field
  int caret;
  int beeps;
};

TEST_F(TextEditTest, WhatReachesTheFieldAfterEachUserAction) {
  const WORD N = IDC_VAL_NOTE, M = IDC_VAL_NAME;
  const Case cases[] = {
      {"eleventh character wraps onto a new line", N, nullptr, KeysAt(N, 0, "0123456789a"), "0123456789\r\na", 13, 0},
      {"typing into a full first line pushes characters down", N,
       [](ValueFields& f) { f.strNote = "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCC"; }, KeysAt(N, 0, "x"),
       "xAAAAAAAAA\r\nABBBBBBBBB\r\nBCC", 1, 0},
      {"a push that needs a fourth line is undone", N,
       [](ValueFields& f) { f.strNote = "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC"; }, KeysAt(N, 0, "x"),
       "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC", 1, 0},
      {"Enter on the third line is undone", N, [](ValueFields& f) { f.strNote = "a\r\nb\r\nc"; },
       KeyAt(N, 7, Qt::Key_Return), "a\r\nb\r\nc", 7, 0},
      {"Backspace at the start of line 2 after a full line is refused", N,
       [](ValueFields& f) { f.strNote = "0123456789\r\nab"; }, KeyAt(N, 12, Qt::Key_Backspace),
       "0123456789\r\nab", 10, 0},
      {"Backspace joins onto a line with room and wraps again", N,
       [](ValueFields& f) { f.strNote = "01234\r\nabcdefgh"; }, KeyAt(N, 7, Qt::Key_Backspace),
       "01234abcde\r\nfgh", 5, 0},
      {"Delete of the same break is not the Backspace rule", N, [](ValueFields& f) { f.strNote = "0123456789\r\nab"; },
       KeyAt(N, 10, Qt::Key_Delete), "0123456789\r\nab", 12, 0},
      {"ten double-byte characters fill one line", N, nullptr, ComposeAt(N, 0, u8"あいうえおかきくけこ"),
       "あいうえおかきくけこ", 20, 0},
      {"the eleventh double-byte character moves whole", N, nullptr,
       ComposeAt(N, 0, u8"あいうえおかきくけこさ"), "あいうえおかきくけこ\r\nさ", 24, 0},
      {"byte limit: the ninth byte is refused with a beep", M, nullptr, KeysAt(M, 0, "abcdefghij"), "abcdefgh", 8, 2},
      {"byte limit counts double-byte characters as two", M, nullptr, ComposeAt(M, 0, u8"あいうえお"),
       "あいうえ", 8, 1},
      {"a longer text put in by the program is kept whole", M,
       [](ValueFields& f) { f.strName = "abcdefghijkl"; }, nullptr, "abcdefghijkl", 0, 0},
      {"and cannot grow", M, [](ValueFields& f) { f.strName = "abcdefghijkl"; }, KeysAt(M, 12, "m"),
       "abcdefghijkl", 12, 1},
      {"but can shrink", M, [](ValueFields& f) { f.strName = "abcdefghijkl"; }, KeyAt(M, 12, Qt::Key_Backspace),
       "abcdefghijk", 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dlg = Open(c.start);
    int beeps = MessageBeepCount();
    if (c.act) c.act(*dlg);
    EXPECT_EQ(ItemText(*dlg, c.id), c.shown);
    if (c.act) {
      EXPECT_EQ(Selection(*dlg, c.id), (std::pair<int, int>{c.caret, c.caret}));
    }
    EXPECT_EQ(MessageBeepCount() - beeps, c.beeps);
    dlg->UpdateVars();
    EXPECT_EQ(c.id == N ? dlg->m_Fields.strNote : dlg->m_Fields.strName, c.shown);
    dlg->Close(0);
  }
}

// Texts far beyond 4195 bytes: the edit with the default limits keeps and hands back the
// whole text, and typing at its end still works.
TEST_F(TextEditTest, LongTextsReachTheFieldWhole) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += "漢";
  const std::string text = line + "\r\n" + line + "\r\n" + line;  // 6004 bytes, 3000 characters
  auto dlg = Open([&](ValueFields& f) { f.strLong = text; });
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_LONG), text);
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.strLong, text);
  KeysAt(IDC_VAL_LONG, static_cast<int>(text.size()), "z")(*dlg);
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.strLong, text + "z");
}

// Return in a multi-line field that wants it breaks the line at the caret, as keypad Enter and
// Shift+Return do; each also pressed right after Ctrl+End, before anything is served: End moves
// the caret with Control alone (the Shift of the next key was once down when it was served, and
// End selected), and the next key is served without Control.
// The keys are served as the Editor's loop serves them (the registry's filter, the dialog
// manager), and none presses the dialog's default button.
TEST_F(TextEditTest, ReturnBreaksTheLineInAFieldThatWantsIt) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool afterChord;  // Ctrl+End pressed just before; else the caret is put at the end
  };
  const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier, true},
                      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
                      {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
                      {"Ctrl+End, Shift+Return", Qt::Key_Return, Qt::ShiftModifier, true}};
  for (const Key& key : keys) {
    SCOPED_TRACE(key.name);
    auto dlg = Open([](ValueFields& f) { f.strLong = "ab"; });
    HWND field = ValItem(*dlg, IDC_VAL_LONG);
    SetActiveWindow(dlg->m_hWnd);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, key.afterChord ? 0 : 2, key.afterChord ? 0 : 2);
    if (key.afterChord) QTest::keyClick(ValWidget(*dlg, IDC_VAL_LONG), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(ValWidget(*dlg, IDC_VAL_LONG), key.key, key.modifiers);
    ServeThroughRegistry(registry_);
    ASSERT_NE(dlg->m_hWnd, nullptr) << "the key closed the dialog";
    EXPECT_EQ(ItemText(*dlg, IDC_VAL_LONG), "ab\r\n");
    EXPECT_EQ(Selection(*dlg, IDC_VAL_LONG), (std::pair<int, int>{4, 4}));
    dlg->Close(0);
  }
}

// Showing a record's text never brings back the text shown before it, even when the new one
// breaks the limits: it is wrapped, or cut to one line's length.
TEST_F(TextEditTest, RefreshingShowsTheNewTextNotThePreviousOne) {
  auto dlg = Open([](ValueFields& f) { f.strNote = "前の記録"; });
  dlg->m_Fields.strNote = "0123456789012345678901234";  // three lines once wrapped
  dlg->UpdateCtrls();
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_NOTE), "0123456789\r\n0123456789\r\n01234");
  dlg->m_Fields.strNote = "0123456789012345678901234567890123456789";  // would need four
  dlg->UpdateCtrls();
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_NOTE), "0123456789");
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.strNote, "0123456789");
  dlg->m_Texts[0].SetText("abc");
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_NOTE), "abc");
  EXPECT_EQ(dlg->m_Texts[0].m_strLast, "abc");
}

}  // namespace
