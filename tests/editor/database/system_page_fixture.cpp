/*
 * Works the ten system pages by page number instead of tab index. Nearly every helper goes through
 * System, which shows a page the first time it is needed, so tests need not choose tabs
 * themselves. Changes are followed by the notification the page expects and a message pump.
 * FirstDifference turns two unequal byte strings into a short readable failure text.
 */
#include "tests/editor/database/system_page_fixture.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Page 1 is tab 15 and page 10 is tab 24. A page whose window already exists is returned without a
// click, so it is not necessarily the one in front.
DLG_CLASS& SystemPagesTest::System(int number) {
  DLG_CLASS& page = Page(kFirstSystemTab + number - 1);
  if (!page.m_hWnd) ChooseTab(kFirstSystemTab + number - 1);
  return page;
}

HWND SystemPagesTest::Item(int number, WORD id) { return GetDlgItem(System(number).m_hWnd, id); }

// `text` is CP932, unlike the UTF-8 of the media page helper, and is converted before it is split
// into characters.
void SystemPagesTest::Type(int number, WORD id, const std::string& text) {
  HWND edit = Item(number, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  QTest::keyClick(NativeWidget(edit), Qt::Key_Delete);
  // One key press per character, so non-ASCII characters are typed as an input method gives them.
  for (QChar ch : QString::fromStdString(Cp932ToUtf8(text))) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(NativeWidget(edit), &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(NativeWidget(edit), &release);
    PumpMessages();
  }
  PumpMessages();
  // The page is told that the edit lost the focus, though the focus itself is not moved.
  SendMessageA(System(number).m_hWnd, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
  PumpMessages();
}

void SystemPagesTest::Choose(int number, WORD id, int item) {
  HWND combo = Item(number, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageA(System(number).m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpMessages();
}

// BM_SETCHECK sets the given state rather than toggling it, and sends no BN_CLICKED, so the page
// is notified separately.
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

// m_Strs is reached through each page's own class, hence one case per class. As casts a reference,
// so a page of another class throws std::bad_cast instead of giving a bad list.
std::vector<CTRL_EDITSTR_CLASS>& SystemPagesTest::Strs(int number) {
  switch (number) {
    case 1: return As<DLG_DBSYSTEM>(1).m_Strs;
    case 2: return As<DLG_DBSYSTEM_2>(2).m_Strs;
    case 3: return As<DLG_DBSYSTEM_3>(3).m_Strs;
    case 4: return As<DLG_DBSYSTEM_4>(4).m_Strs;
    case 5: return As<DLG_DBSYSTEM_5>(5).m_Strs;
    case 6: return As<DLG_DBSYSTEM_6>(6).m_Strs;
    case 7: return As<DLG_DBSYSTEM_7>(7).m_Strs;
    case 8: return As<DLG_DBSYSTEM_8>(8).m_Strs;
    case 9: return As<DLG_DBSYSTEM_9>(9).m_Strs;
    default: return As<DLG_DBSYSTEM_10>(10).m_Strs;
  }
}

// Compares up to the first mismatch or the end of the shorter string. "ab" and "ac" give "offset
// 1: 62 | 63 "; for "ab" and "abc" the offset is 2 and the left side is empty.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "same";
  auto hex = [](const std::string& bytes, std::size_t from) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t k = from; k < bytes.size() && k < from + 12; ++k) {
      // Without the unsigned cast, a byte such as 0x93 could be negative and index before the
      // digit table.
      auto byte = static_cast<unsigned char>(bytes[k]);
      text += std::string{digits[byte >> 4], digits[byte & 15], ' '};
    }
    return text;
  };
  return "offset " + std::to_string(i) + ": " + hex(a, i) + "| " + hex(b, i);
}
