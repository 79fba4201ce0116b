#include "game/windows/window_position.h"

namespace {

// Screen points of anchors 0-8: centre, left, right, bottom, bottom left, bottom right, top, top
// left, top right.
constexpr int kAnchorX[9] = {320, 160, 480, 320, 160, 480, 320, 160, 480};
constexpr int kAnchorY[9] = {240, 240, 240, 360, 360, 360, 120, 120, 120};

}  // namespace

void ANCHORED_POSITION::Calc(int w, int h, const EVENT_VIEW& view, int& x, int& y) {
  if (nAnchor == kAnchorScreenCell) {
    x = nCellX * kCellPixels + nOffsetX;
    y = nCellY * kCellPixels + nOffsetY;
  } else if (nAnchor == kAnchorStageCell) {
    x = (nCellX - view.nViewX) * kCellPixels + nOffsetX;
    y = (nCellY - view.nViewY) * kCellPixels + nOffsetY;
  } else {
    int a = nAnchor >= 0 && nAnchor < 9 ? nAnchor : 0;
    x = kAnchorX[a] + nOffsetX - (w >> 1);
    y = kAnchorY[a] + nOffsetY - (h >> 1);
  }
  if (nAnchor != kAnchorStageCell && !bFollow) {
    if (!bStored) {
      nStoredX = x + view.nViewX * kCellPixels;
      nStoredY = y + view.nViewY * kCellPixels;
      bStored = 1;
    }
    x = nStoredX - view.nViewX * kCellPixels;
    y = nStoredY - view.nViewY * kCellPixels;
  } else if (nAnchor == kAnchorStageCell && bFollow) {
    if (!bStored) {
      nStoredX = x;
      nStoredY = y;
      bStored = 1;
    }
    x = nStoredX;
    y = nStoredY;
  }
}

void KeepInsideScreen(int& x, int& y, int w, int h) {
  // The screen's real edges: a box ending at the last column or row already fits.
  if (x < 0)
    x = 0;
  else if (x + w > kScreenWidth)
    x = kScreenWidth - w;
  if (y < 0)
    y = 0;
  else if (y + h > kScreenHeight)
    y = kScreenHeight - h;
}
