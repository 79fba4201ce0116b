#pragma once
// A rectangle of four signed 32-bit values; several windows use only right and bottom, as a
// width and a height.

struct cRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  void SetValues(int l, int t, int r, int b) {
    left = l, top = t, right = r, bottom = b;
  }
};
