/*
 * Compares a graphic number and three trackbar positions with the last set taken, so the caller
 * knows when to tint again.
 */
#include "editor/database/PREVIEW_TINT.h"

#include "platform/core/message_queue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"

#include <algorithm>

PREVIEW_TINT::PREVIEW_TINT(WORD hueBar, WORD saturationBar, WORD brightnessBar)
    : m_Bars{hueBar, saturationBar, brightnessBar} {}

bool PREVIEW_TINT::Take(HWND dialog, int graphic) {
  int now[4] = {graphic, 0, 0, 0};
  for (int i = 0; i < 3; ++i)
    now[i + 1] = static_cast<int>(SendMessageA(GetDlgItem(dialog, m_Bars[i]), TBM_GETPOS, 0, 0));
  // Hue moved from 10 to 11 answers true once, then false.
  if (std::equal(now, now + 4, m_Values)) return false;
  std::copy(now, now + 4, m_Values);
  return true;
}
