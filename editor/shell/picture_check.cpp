/*
 * Walks a PNG's chunks from byte 8 to the end without inflating the image data. Each chunk's
 * length is bounded and its check sum verified before its type or body is used. The colour type
 * read from IHDR decides whether a PLTE must come before the first IDAT. Since the compressed data
 * is not unpacked, a true answer does not promise that decoding will succeed.
 */
#include "editor/shell/picture_check.h"

#include "editor/framework/DIB_CLASS.h"
#include "platform/gfx/image_decode.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t Be32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// The bit depths each colour type allows.
bool FormatAllowed(int depth, int colour) {
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

bool HeaderSound(const unsigned char* ihdr) {
  const std::uint32_t width = Be32(ihdr), height = Be32(ihdr + 4);
  // Both sides are bounded before the product is formed in 64 bits, so the pixel count cannot
  // overflow.
  if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxPictureSide) ||
      height > static_cast<std::uint32_t>(kMaxPictureSide) ||
      static_cast<long long>(width) * height > kMaxPicturePixels)
    return false;
  return FormatAllowed(ihdr[8], ihdr[9]) && ihdr[10] == 0 && ihdr[11] == 0 && ihdr[12] <= 1;
}

}  // namespace

bool PngBytesLookWhole(const unsigned char* data, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  bool header = false, palette = false, dataSeen = false, dataClosed = false;
  int colour = 0;
  for (std::size_t at = 8;;) {
    // A chunk takes at least 12 bytes: length, type and check sum. `at` never passes `size`, so
    // the subtraction cannot wrap.
    if (size - at < 12) return false;
    const std::uint32_t length = Be32(data + at);
    // Compared with what is left instead of added to `at`, so a huge length cannot overflow; with
    // 20 bytes left, a body may have at most 8.
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    const unsigned char* body = type + 4;
    if (crc32(crc32(0L, Z_NULL, 0), type, length + 4) != Be32(body + length)) return false;
    const bool first = at == 8;
    at += 12 + static_cast<std::size_t>(length);
    // One test for two rules: the first chunk must be IHDR, and no later one may be.
    if (first != IsType(type, "IHDR")) return false;
    if (first) {
      if (length != 13 || !HeaderSound(body)) return false;
      header = true;
      colour = body[9];
      continue;
    }
    if (IsType(type, "IDAT")) {
      if (dataClosed || (colour == 3 && !palette)) return false;
      dataSeen = true;
      continue;
    }
    // Any other chunk after an IDAT closes the run, so a further IDAT is refused above.
    if (dataSeen) dataClosed = true;
    if (IsType(type, "IEND")) return header && dataSeen && length == 0 && at == size;
    if (IsType(type, "PLTE")) {
      // 768 is 256 entries of three bytes each.
      if (palette || dataSeen || length == 0 || length % 3 != 0 || length > 768) return false;
      palette = true;
      continue;
    }
    // A critical chunk the decoder does not know ends its read.
    if ((type[0] & 0x20) == 0) return false;
  }
}

bool PngFileLooksWhole(const std::string& programPath) {
  std::vector<unsigned char> bytes;
  return ReadWholeFile(programPath, bytes) && PngBytesLookWhole(bytes.data(), bytes.size());
}
