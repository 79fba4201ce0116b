#pragma once
// Image files written by the tests: BMP bytes assembled field by field, PNG bytes through the
// library's encoder. Pixels are given as 0xAARRGGBB, rows top to bottom.

#include <cstdint>
#include <string>
#include <vector>

// bits 8 (palette of the image's colours, at most 256), 24 or 32 (BI_RGB; alpha bytes kept as
// given). Rows are stored bottom-up unless `topDown`.
std::string MakeBmp(int width, int height, int bits, const std::vector<std::uint32_t>& argb,
                    bool topDown = false);

// bits 8 (palette), 24 (RGB) or 32 (RGBA).
std::string MakePng(int width, int height, int bits, const std::vector<std::uint32_t>& argb);
