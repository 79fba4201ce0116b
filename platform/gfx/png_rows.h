#pragma once
// The per-row work of the PNG decoder's fast path for 8-bit RGB (3 bytes a pixel) and RGBA
// (4 bytes a pixel): undoing a row's filter and making its pixel words. On x86-64 these run on
// SSE2 (part of its baseline, so there is no run-time choice); the portable forms are kept for
// other machines, and so that both can be checked against each other.

#include <cstddef>
#include <cstdint>

// Writes the undone row to `row` from its `filtered` bytes (after the filter byte); `prev` is the
// row above, already undone (zeros for the first). `bpp` is 3 or 4. The three blocks do not
// overlap. False for an unknown filter.
bool UnfilterPngRow(int filter, int bpp, const unsigned char* filtered, unsigned char* row,
                    const unsigned char* prev, std::size_t bytes);

// One undone row into 0xAARRGGBB words (alpha 0xFF for RGB); pixels of colour `key` become 0 (a
// key of 0 never matches an opaque pixel and leaves a transparent black one as it is).
void PngRowToWords(int bpp, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out);

// Undoes two rows that both use the Paeth filter, the second just below the first: `row0` from
// `filtered0` and `prev`, then `row1` from `filtered1` and `row0`, as two calls of UnfilterPngRow
// would, in little more than the time of one. The five blocks do not overlap.
void UnfilterPaethRowPair(int bpp, const unsigned char* filtered0, const unsigned char* filtered1,
                          const unsigned char* prev, unsigned char* row0, unsigned char* row1, std::size_t bytes);

namespace png_rows_portable {
bool UnfilterPngRow(int filter, int bpp, const unsigned char* filtered, unsigned char* row,
                    const unsigned char* prev, std::size_t bytes);
void PngRowToWords(int bpp, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out);
void UnfilterPaethRowPair(int bpp, const unsigned char* filtered0, const unsigned char* filtered1,
                          const unsigned char* prev, unsigned char* row0, unsigned char* row1, std::size_t bytes);
}  // namespace png_rows_portable
