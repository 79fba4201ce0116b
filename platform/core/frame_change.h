#pragma once
// What a presented frame changed since the frame before it from the same source: the pixels
// outside rows [firstRow, endRow) and columns [firstColumn, endColumn) are the same as in frame
// `sequence - 1` of `source`. A receiver that kept that frame compares and copies only that
// rectangle; source 0 promises nothing.

#include <climits>
#include <cstdint>

struct FrameChange {
  std::uint64_t source = 0;    // a number of the presenting device, never reused in a process
  std::uint64_t sequence = 0;  // 1 for the source's first frame
  int firstRow = 0;
  int endRow = 0;
  int firstColumn = 0;
  int endColumn = INT_MAX;  // past the frame's width: to its right edge
};
