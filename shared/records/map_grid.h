#pragma once
// Row strides of the two kinds of map. Both keep their cells in one flat list with a
// power-of-two stride; cell (x, y) is at y * stride + x and the list holds stride * height cells.

// Stage: the shift is the bit length of the width (halvings until 0), so the stride is always
// above the width (width 0: shift 0, stride 1).
inline int StageShiftForWidth(int width) {
  int shift = 0;
  for (unsigned w = width > 0 ? static_cast<unsigned>(width) : 0u; w != 0; w >>= 1) ++shift;
  return shift;
}

// World map: the bit length of width - 1, so the stride is the smallest power of two not below
// the width (width 1: shift 0, stride 1). Width 0, which the Editor never offers, gets stride 2.
inline int WorldShiftForWidth(int width) {
  if (width <= 0) return 1;
  return StageShiftForWidth(width - 1);
}
