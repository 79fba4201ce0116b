/*
 * Draws the framed list of save slots: a box, a header row, then a number and a text line for each
 * slot in view. The list only reads the records it is given; scrolling is the caller's choice of
 * first slot.
 */
#include "game/windows/save_slot_list.h"

#include "game/render/draw_fill.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/save_slots.h"
#include "game/text/Font.h"
#include "shared/records/cSystem.h"

namespace {

constexpr int kListWidth = 608;
constexpr int kRowHeight = 16;
constexpr D3DCOLOR kLineColor = 0xFFFAFAFAu;
constexpr int kHeaderTerm = 7;

}  // namespace

void DrawSaveSlotList(DD_SURFACE* target, int x, int y, const VECTOR_CLASS<cSaveFileInfo>& lines,
                      int first, int rows) {
  Font& font = g_Fonts[2];
  font.DrawBox(target, x, y, kListWidth, (rows + 1) * kRowHeight);
  // Separators lie on the last pixel row of their line; the last slot row has none, as the frame
  // closes it.
  DDFillRect(target, x, y + kRowHeight - 1, kListWidth, 1, kLineColor);
  const VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  if (kHeaderTerm < terms.count()) font.DrawText(target, x, y, terms[kHeaderTerm].c_str());
  for (int k = 0; k < rows; ++k) {
    int rowY = y + kRowHeight * (k + 1);
    if (k != rows - 1) DDFillRect(target, x, rowY + kRowHeight - 1, kListWidth, 1, kLineColor);
    int slot = first + k;
    // Also ends the list for a negative slot number.
    if (slot < 0 || slot >= lines.count()) break;
    // Slots are stored from 0 but numbered from 1.
    font.DrawTextF(target, x + 16, rowY, "%d", slot + 1);
    DrawSaveSlotLine(lines[static_cast<std::size_t>(slot)], target, x + 64, rowY);
  }
}

void DrawSaveSlotLine(const cSaveFileInfo& line, DD_SURFACE* target, int x, int y) {
  if (!line.m_bExists) return;
  std::string text = FormatSaveSlotLine(line);
  g_Fonts[2].DrawText(target, x, y, text.c_str());
}
