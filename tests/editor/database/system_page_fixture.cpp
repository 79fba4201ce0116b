#include "tests/editor/database/system_page_fixture.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>

DLG_CLASS& SystemPagesTest::System(int number) {
  DLG_CLASS& page = Page(kFirstSystemTab + number - 1);
  if (!page.m_hWnd) ChooseTab(kFirstSystemTab + number - 1);
  return page;
}

HWND SystemPagesTest::Item(int number, WORD id) { return GetDlgItem(System(number).m_hWnd, id); }

void SystemPagesTest::Type(int number, WORD id, const std::string& text) {
  HWND edit = Item(number, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Delete);
  QTest::keyClicks(NativeWidget(edit), QString::fromUtf8(text.c_str()));
  PumpMessages();
  SendMessageA(System(number).m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
  PumpMessages();
}

void SystemPagesTest::Choose(int number, WORD id, int item) {
  HWND combo = Item(number, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageA(System(number).m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpMessages();
}

void SystemPagesTest::Tick(int number, WORD id, bool ticked) {
  HWND check = Item(number, id);
  SendMessageA(check, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(System(number).m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(check));
  PumpMessages();
}

std::string SystemPagesTest::Text(int number, WORD id) {
  char text[512] = {};
  GetWindowTextA(Item(number, id), text, sizeof text);
  return text;
}

bool SystemPagesTest::Enabled(int number, WORD id) { return IsWindowEnabled(Item(number, id)) != FALSE; }
