// The framed text boxes of Font: a window of the font's skin with the text inside.

#include "game/text/Font.h"

#include "game/render/draw_fill.h"

#include <cstdarg>
#include <cstdio>

// Each axis is centred on its own, against the skin's size and not the target's. A 200 wide box on
// a 640 wide skin gets x = 320 - 100 = 220; without a skin the box centres on 0.
void Font::Centre(int& x, int& y, int w, int h) const {
  DD_SURFACE* skin = Skin();
  int skinW = skin ? skin->nWidth : 0, skinH = skin ? skin->nHeight : 0;
  if (x == kCentreCoordinate) x = (skinW >> 1) - (w >> 1);
  if (y == kCentreCoordinate) y = (skinH >> 1) - (h >> 1);
}

void Font::DrawBox(DD_SURFACE* target, int x, int y, int w, int h) {
  Centre(x, y, w, h);
  DDDrawWindow(target, x, y, w, h, Skin(), m_nThickness, m_dwFrameColor);
}

// Takes x and y as real positions: the shift by the margin turns 10000 into 9998, which Centre
// leaves alone.
void Font::DrawBoxAround(DD_SURFACE* target, int x, int y, int w, int h) {
  DrawBox(target, x - kWindowMargin, y - kWindowMargin, w + 2 * kWindowMargin,
          h + kWindowMargin + kWindowMarginBelow);
}

void Font::DrawTextBoxAround(DD_SURFACE* target, int x, int y, const char* text) {
  if (!text) text = "";
  int w = 0, h = 0;
  Measure(text, w, h);
  DrawBoxAround(target, x, y, w, h);
  DrawText(target, x, y, text, 0);
}

void Font::DrawTextBoxMargin(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                             int margin) {
  if (!text) text = "";
  // One zero size discards both. The margin widens the box on the left only: 5 cells of 8 with
  // margin 4 give w = 44, the text starting at x + 4.
  if (w == 0 || h == 0) {
    int tw = 0, th = 0;
    Measure(text, tw, th);
    w = tw + margin;
    h = th;
  }
  // Resolved here and not inside DrawBox, because the text needs the final x and y too.
  Centre(x, y, w, h);
  DDDrawWindow(target, x, y, w, h, Skin(), m_nThickness, m_dwFrameColor);
  DrawText(target, x + margin, y, text, 0);
}

void Font::DrawTextBox(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                       int margin) {
  DrawTextBoxMargin(target, x, y, w, h, text, margin);
}

void Font::DrawTextBoxFit(DD_SURFACE* target, int x, int y, const char* text) {
  DrawTextBoxMargin(target, x, y, 0, 0, text, 0);
}

void Font::DrawTextBoxF(DD_SURFACE* target, int x, int y, int w, int h, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Text past 1023 bytes is cut off.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  int tw = 0, th = 0;
  Measure(buffer, tw, th);
  // Unlike in DrawTextBoxMargin, a zero here replaces only that one size.
  if (w == 0) w = tw;
  if (h == 0) h = th;
  Centre(x, y, w, h);
  DDDrawWindow(target, x, y, w, h, Skin(), m_nThickness, m_dwFrameColor);
  DrawText(target, x, y, buffer, 0);
}

void Font::DrawTextBoxColor(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                            int margin, D3DCOLOR color) {
  D3DCOLOR saved = m_dwColor;
  m_dwColor = color;
  DrawTextBoxMargin(target, x, y, w, h, text, margin);
  m_dwColor = saved;
}
