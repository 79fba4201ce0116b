#pragma once
// What a presented frame changed since the frame before it from the same source: the rows
// outside [firstRow, endRow) hold the same pixels as frame `sequence - 1` of `source`. A
// receiver that kept that frame compares and copies only those rows; source 0 promises nothing.

#include <cstdint>

struct FrameChange {
  std::uint64_t source = 0;    // a number of the presenting device, never reused in a process
  std::uint64_t sequence = 0;  // 1 for the source's first frame
  int firstRow = 0;
  int endRow = 0;
};
