// The Game's drawing of a command menu: the shown commands of a list in the 16-pixel font.

#include "shared/records/cCmd.h"

#include "game/text/Font.h"

void cCmd::DrawMenu(DD_SURFACE* target, int x, int y, const VECTOR_CLASS<cCmd>& list,
                    int withWindow) {
  int longest = GetLongestShown(list);
  if (list.empty() || longest < 0) return;
  Font& font = g_Fonts[2];
  if (withWindow) font.DrawBoxAround(target, x, y, (longest + 1) * 16, GetEnableCount(list) * 16);
  int row = 0;
  for (const cCmd& c : list) {
    if (!c.m_bShow) continue;
    font.DrawText(target, x + 16, y + 16 * row, c.m_strText.c_str(), 0);
    ++row;
  }
}
