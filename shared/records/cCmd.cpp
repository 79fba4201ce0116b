/*
 * Translates between menu rows and positions in the full command list, and measures the shown
 * texts to lay a menu out. For a shown command, GetCmdNum and GetCursorPos undo each other.
 */
#include "shared/records/cCmd.h"

#include "shared/boxes/message_box.h"
#include "shared/util/text_util.h"

#include <algorithm>

cCmd::cCmd() {
  Clear();
  m_bShow = 1;
}

cCmd::cCmd(const std::string& text) : cCmd() { m_strText = text; }

BOOL cCmd::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cCmd* o = SameClass<cCmd>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strText);
  EXCHANGE_MEMBER(ExchangeInt, m_bShow);
  return TRUE;
}

int cCmd::GetEnableCount(const VECTOR_CLASS<cCmd>& list) {
  int count = 0;
  for (const cCmd& c : list)
    if (c.m_bShow) ++count;
  return count;
}

int cCmd::GetCmdNum(int row, const VECTOR_CLASS<cCmd>& list) {
  int shown = 0;
  for (int i = 0; i < list.count(); ++i) {
    if (!list[static_cast<std::size_t>(i)].m_bShow) continue;
    // The count is compared before it is raised, so rows start at 0. With commands shown, hidden,
    // shown, row 1 gives index 2. A negative row matches nothing and ends at -1.
    if (shown++ == row) return i;
  }
  ECMSP("cCmd::GetCmdNum 番号が不正です！");
  return -1;
}

int cCmd::GetCursorPos(int index, VECTOR_CLASS<cCmd>& list) {
  if (index < 0 || index >= list.count()) {
    list.at(index);
    ECMSP("cCmd::GetCursorPos 番号が不正です！");
    return 0;
  }
  if (!list[static_cast<std::size_t>(index)].m_bShow) return 0;
  int shown = 0;
  for (int i = 0; i <= index; ++i)
    if (list[static_cast<std::size_t>(i)].m_bShow) ++shown;
  // The count includes the command itself, hence the minus one: with index 1 hidden, index 2
  // counts two shown commands and gives row 1.
  return shown - 1;
}

int cCmd::GetLongestShown(const VECTOR_CLASS<cCmd>& list) {
  int longest = -1;
  for (const cCmd& c : list)
    if (c.m_bShow && !c.m_strText.empty())
      longest = std::max(longest, CountTextChars(c.m_strText.c_str()));
  return longest;
}

int cCmd::GetMenuWidth(const VECTOR_CLASS<cCmd>& list, int charWidth) {
  int longest = 0;
  for (const cCmd& c : list)
    if (c.m_bShow) longest = std::max(longest, CountTextChars(c.m_strText.c_str()));
  return charWidth * std::max(1, longest + 1);
}

int cCmd::GetMenuLeft(int centreX, const VECTOR_CLASS<cCmd>& list) {
  int longest = GetLongestShown(list);
  if (longest < 0) return centreX;
  // A longest text of 4 makes the menu 80 pixels wide, so a centre of 320 gives a left edge of
  // 280.
  return centreX - ((longest + 1) * 16) / 2;
}
