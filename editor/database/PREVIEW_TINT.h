#pragma once
// The colour shift of a page's tinted preview: the graphic number its edit shows and the
// positions of its hue, saturation and brightness trackbars, remembered from the last tint so
// that the strip is tinted again only when one of them changed. Owned by the page.

#include "platform/core/win_types.h"

class PREVIEW_TINT {
 public:
  // The ids of the hue, saturation and brightness trackbars.
  PREVIEW_TINT(WORD hueBar, WORD saturationBar, WORD brightnessBar);

  // Reads the trackbars of `dialog`; true (and remembered) when the graphic or a position differs from the
  // last tint, or before the first.
  bool Take(HWND dialog, int graphic);

  int Graphic() const { return m_Values[0]; }
  int Hue() const { return m_Values[1]; }
  int Saturation() const { return m_Values[2]; }
  int Brightness() const { return m_Values[3]; }

 private:
  WORD m_Bars[3];
  // Graphic, hue, saturation and brightness of the last tint; none before the first (a trackbar
  // never stands at -1000).
  int m_Values[4] = {-1, -1000, -1000, -1000};
};
