#pragma once
// Picture effects: a wave (strips displaced along a sine), an interlace (alternate strips
// pushed apart) and colour shifts in hue, saturation and value.

#include "game/render/DD_SURFACE.h"

// Angles in degrees; the sine argument is (angle + phase) x frequency x pi / 180.
int DDBltWave(DD_SURFACE* target, int x, int y, int w, int h, double frequency, double amplitude,
              double phase, int strip, DD_SURFACE* source, int sx, int sy, int keyFlags,
              int vertical);
int DDBltInterlace(DD_SURFACE* target, int x, int y, int w, int h, int strip, int offset,
                   DD_SURFACE* source, int sx, int sy, int keyFlags, int vertical);
// The name the stage map's clear picture uses for the interlace.
inline int DDBltComb(DD_SURFACE* target, int x, int y, int w, int h, int strip, int offset,
                     DD_SURFACE* source, int sx, int sy, int keyFlags, int vertical) {
  return DDBltInterlace(target, x, y, w, h, strip, offset, source, sx, sy, keyFlags, vertical);
}

// Hue offsets wrap once into 0-359, saturation and value offsets clamp to 0-255. An alpha
// other than 255 scales each pixel's alpha by alpha / 255.
void DDColorShift(DD_SURFACE* target, int x, int y, int w, int h, int hue, int saturation,
                  int value, int alpha);
void DDColorShiftCopy(DD_SURFACE* target, DD_SURFACE* source, int x, int y, int w, int h,
                      int hue, int saturation, int value, int alpha);
