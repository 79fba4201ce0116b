/*
 * Turns rectangles given in a mirror descriptor's coordinates into backward reads of its source,
 * and draws flipped copies of a strip's frames; a negative width or height tells the blit to run
 * backwards.
 */
#include "game/render/surface_mirror.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"

namespace {

void MirrorAxis(int& pos, int& size, int frame) {
  if (frame == 0) return;
  if (size == frame) {
    pos += size;
  } else if (size < frame) {
    // The distance into the frame is measured from its other edge: with frame 32, pos 40 and size
    // 8 the offset is 8, so pos becomes 56 and size -8.
    int offset = pos % frame;
    if (offset < 0) offset += frame;
    pos = pos + frame - 2 * offset;
  } else {
    return;
  }
  size = -size;
}

}  // namespace

void ResolveMirror(DD_SURFACE*& sd) {
  if (sd && sd->lpMirror) sd = sd->lpMirror;
}

void MirrorSourceRect(const DD_SURFACE* sd, int& x, int& y, int& w, int& h) {
  if (!sd || !sd->lpMirror) return;
  MirrorAxis(x, w, sd->nFrameWidth);
  MirrorAxis(y, h, sd->nFrameHeight);
}

bool MirrorFrames(DD_SURFACE* target, DD_SURFACE* source, int frameWidth, int frameHeight) {
  if (frameHeight != 0 || frameWidth <= 0 || !target || !source) return true;
  if (target->lpDT && target->lpDT->bRenderTarget && lpDTCon)
    ClearRect(target, 0, 0, target->nWidth, target->nHeight, lpDTCon->colClear);
  for (int k = 0; (k + 1) * frameWidth <= target->nWidth; ++k)
    DDBlt(target, k * frameWidth, 0, frameWidth, target->nHeight, source, (k + 1) * frameWidth, 0,
          -frameWidth, target->nHeight, 0);
  return true;
}
