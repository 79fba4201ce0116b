/*
 * Decodes a BMP held in memory into top-down rows of ARGB words. DecodeBmp reads the header, then
 * a palette for depths up to 8 bits, checks that the pixel data fits the input, and converts pixel
 * by pixel. The helpers that read bytes and pixels check no bounds themselves; they rely on the
 * size checks made before them. A failure returns false with a reason, and the caller's image is
 * assigned only on success.
 */
#include "platform/gfx/image_decode.h"

#include <cstring>

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

// One channel taken through its mask and scaled to 8 bits.
std::uint32_t MaskChannel(std::uint32_t value, std::uint32_t mask) {
  // An empty mask has no set bit for the loop below to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  std::uint32_t max = mask >> shift;
  // Rounds to nearest: mask 0x7C00 and value 0x4000 give 16 of 31, so (16 * 255 + 15) / 31 = 132.
  // The product is 64-bit because a wide mask would overflow 32 bits.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>((value & mask) >> shift) * 255 + max / 2) / max);
}

struct BmpHeader {
  std::uint32_t offset, infoSize, compression, colorsUsed;
  std::int32_t width, height;
  std::uint16_t bits;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
};

bool ReadHeader(const unsigned char* d, std::size_t size, BmpHeader& h, std::string* error) {
  if (size < 14 + 40 || d[0] != 'B' || d[1] != 'M') return Fail(error, "not a bitmap");
  h.offset = U32(d + 10);
  h.infoSize = U32(d + 14);
  // The 14ull makes the sum 64-bit, so a huge header size cannot wrap round and pass.
  if (h.infoSize < 40 || 14ull + h.infoSize > size) return Fail(error, "bad information header");
  h.width = static_cast<std::int32_t>(U32(d + 18));
  h.height = static_cast<std::int32_t>(U32(d + 22));
  h.bits = U16(d + 28);
  h.compression = U32(d + 30);
  h.colorsUsed = U32(d + 46);
  // A negative height means rows stored top first. The lower limit also keeps the later negation
  // from overflowing.
  if (h.width <= 0 || h.width > kMaxImageSide || h.height == 0 || h.height < -kMaxImageSide ||
      h.height > kMaxImageSide)
    return Fail(error, "image size out of range");
  if (h.compression == kBiBitfields && (h.bits == 16 || h.bits == 32)) {
    std::size_t at = 14 + 40;
    // Only headers of 56 bytes or more have the fourth, alpha mask; without it the pixels are
    // opaque.
    std::size_t count = h.infoSize >= 56 ? 4 : 3;
    // The masks follow a 40-byte header and fill the larger ones; either way they must be there.
    if (at + 4 * count > size) return Fail(error, "truncated bit masks");
    for (std::size_t i = 0; i < count; ++i) h.masks[i] = U32(d + at + 4 * i);
  } else if (h.compression != kBiRgb) {
    return Fail(error, "unsupported compression");
  } else if (h.bits == 16) {
    // Uncompressed 16-bit pixels carry no masks, so five bits per channel are assumed.
    h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  }
  return true;
}

bool ReadPalette(const unsigned char* d, std::size_t size, const BmpHeader& h,
                 std::vector<std::uint32_t>& palette, std::string* error) {
  // Needs a depth of at most 8, which the caller has checked.
  std::uint32_t full = 1u << h.bits;
  std::uint32_t used = h.colorsUsed == 0 ? full : h.colorsUsed;
  if (used > full) return Fail(error, "palette too large");
  std::size_t at = 14ull + h.infoSize;
  // The colours must end before the pixel data as well as inside the input.
  if (at + 4ull * used > size || at + 4ull * used > h.offset) return Fail(error, "truncated palette");
  // Indices past the colours stored read as black.
  palette.assign(full, 0xFF000000u);
  // The fourth byte of an entry is dropped and replaced by full alpha.
  for (std::uint32_t i = 0; i < used; ++i) palette[i] = 0xFF000000u | (U32(d + at + 4 * i) & 0xFFFFFFu);
  return true;
}

std::uint32_t PixelAt(const unsigned char* row, int x, const BmpHeader& h,
                      const std::vector<std::uint32_t>& palette) {
  switch (h.bits) {
    // The leftmost pixel sits in the highest bits: x = 9 reads byte 1 shifted right by 6. With 4
    // bits, even x takes the high half.
    case 1: return palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4: return palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    case 8: return palette[row[x]];
    case 24: return 0xFF000000u | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    default: break;
  }
  std::uint32_t v = h.bits == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
  // Without masks the top byte is not taken as alpha.
  if (h.bits == 32 && h.compression == kBiRgb) return 0xFF000000u | (v & 0xFFFFFFu);
  std::uint32_t a = h.masks[3] ? MaskChannel(v, h.masks[3]) : 255;
  return (a << 24) | (MaskChannel(v, h.masks[0]) << 16) | (MaskChannel(v, h.masks[1]) << 8) |
         MaskChannel(v, h.masks[2]);
}

}  // namespace

bool DecodeBmp(const unsigned char* d, std::size_t size, DecodedImage& image, std::string* error) {
  BmpHeader h;
  if (!ReadHeader(d, size, h, error)) return false;
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
    return Fail(error, "unsupported bit depth");
  std::vector<std::uint32_t> palette;
  if (h.bits <= 8 && !ReadPalette(d, size, h, palette, error)) return false;
  bool topDown = h.height < 0;
  int height = topDown ? -h.height : h.height;
  // Rows are padded to 4 bytes: width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4 words, 16
  // bytes.
  std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bits + 31) / 32) * 4;
  // Testing the offset first keeps the unsigned subtraction from wrapping.
  if (h.offset > size || stride * static_cast<std::size_t>(height) > size - h.offset)
    return Fail(error, "truncated pixel data");
  DecodedImage out;
  out.width = h.width;
  out.height = height;
  out.argb.resize(static_cast<std::size_t>(h.width) * height);
  for (int y = 0; y < height; ++y) {
    // A positive height stores the bottom row first: with height 4, output row 0 comes from file
    // row 3.
    int fileRow = topDown ? y : height - 1 - y;
    const unsigned char* row = d + h.offset + stride * static_cast<std::size_t>(fileRow);
    std::uint32_t* dst = out.argb.data() + static_cast<std::size_t>(y) * h.width;
    for (int x = 0; x < h.width; ++x) dst[x] = PixelAt(row, x, h, palette);
  }
  image = std::move(out);
  return true;
}
