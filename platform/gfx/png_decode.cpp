#include "platform/gfx/image_decode.h"

#include "platform/gfx/png_rows.h"
#include "platform/sys/memory_hint.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

std::uint32_t Be32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The fewest bytes of pixel data the image's header asks for (its rows without filter bytes).
std::uint64_t LeastPixelBytes(const unsigned char* data, std::uint32_t width, std::uint32_t height) {
  static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  int depth = data[24];
  int type = data[25];
  int channels = type < 7 && kChannels[type] ? kChannels[type] : 1;
  std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(depth * channels);
  return (rowBits + 7) / 8 * height;
}

// True when the compressed data of the file inflates to at least `needed` bytes, so that the
// pixels can be allocated for what the file holds rather than for what its header states.
// Inflates into a small scratch buffer; nothing grows with the stated size.
bool HoldsPixelBytes(const unsigned char* data, std::size_t size, std::uint64_t needed) {
  z_stream z;
  std::memset(&z, 0, sizeof z);
  if (inflateInit(&z) != Z_OK) return false;
  unsigned char scratch[16384];
  std::uint64_t produced = 0;
  int status = Z_OK;
  for (std::size_t at = 8; at + 12 <= size && produced < needed && status == Z_OK;) {
    std::uint32_t length = Be32(data + at);
    if (length > size - at - 12) break;
    const unsigned char* body = data + at + 8;
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) {
      z.next_in = const_cast<unsigned char*>(body);
      z.avail_in = length;
      while (z.avail_in > 0 && produced < needed && status == Z_OK) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        status = inflate(&z, Z_NO_FLUSH);
        produced += sizeof scratch - z.avail_out;
        if (status == Z_BUF_ERROR) status = Z_OK;  // no progress possible with this chunk
        if (z.avail_out != 0 && z.avail_in == 0) break;
      }
    } else if (std::memcmp(data + at + 4, "IEND", 4) == 0) {
      break;
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  inflateEnd(&z);
  return produced >= needed;
}


// The single-pass decoder of the common kind of PNG: 8-bit RGB or RGBA, not interlaced, with
// no chunk that changes how its pixels read (gamma, profile, transparency). It accepts only a
// file that is intact in every respect it checks; anything else, damaged or merely unusual, is
// left to libpng, which decides and reports as before.

constexpr std::size_t kFirstInflateBytes = 16 * 1024;
constexpr std::size_t kInflateGrowth = 16;

// Chunks that say nothing about the pixels of such a file.
bool IsHarmlessChunk(const unsigned char* type) {
  static const char* const kHarmless[] = {"tEXt", "zTXt", "iTXt", "tIME", "pHYs", "sRGB"};
  for (const char* name : kHarmless)
    if (std::memcmp(type, name, 4) == 0) return true;
  return false;
}

struct PngParts {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int channels = 0;  // 3 (RGB) or 4 (RGBA)
  std::vector<std::pair<const unsigned char*, std::size_t>> idat;
  std::size_t idatBytes = 0;
};

// Walks the chunks with their check sums; false for any file the fast decoder does not take.
bool ReadParts(const unsigned char* data, std::size_t size, PngParts& parts) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0 ||
      Be32(data + 8) != 13)
    return false;
  const unsigned char* ihdr = data + 16;
  parts.width = Be32(ihdr);
  parts.height = Be32(ihdr + 4);
  if (ihdr[8] != 8 || (ihdr[9] != 2 && ihdr[9] != 6) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] != 0)
    return false;
  parts.channels = ihdr[9] == 6 ? 4 : 3;
  bool ended = false;
  bool idatClosed = false;
  for (std::size_t at = 8; !ended;) {
    if (size - at < 12) return false;
    std::uint32_t length = Be32(data + at);
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    const unsigned char* body = data + at + 8;
    std::uint32_t sum = static_cast<std::uint32_t>(libdeflate_crc32(0, type, length + 4));
    if (sum != Be32(body + length)) return false;
    bool isIdat = std::memcmp(type, "IDAT", 4) == 0;
    if (isIdat) {
      if (idatClosed) return false;
      if (length > 0) parts.idat.emplace_back(body, length);
      parts.idatBytes += length;
    } else {
      if (!parts.idat.empty()) idatClosed = true;
      if (std::memcmp(type, "IEND", 4) == 0) {
        ended = true;
      } else if (at != 8 && !IsHarmlessChunk(type)) {
        return false;
      }
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  return !parts.idat.empty();
}

// Sizes the empty pixel buffer to `words`, left unfilled (the inflater and the row work write
// every word it keeps). A large one is offered huge pages before anything touches it.
void GrowPixelBuffer(PixelWords& argb, std::size_t words) {
  if (argb.empty()) {
    argb.reserve(words);
    AdviseHugePages(argb.data(), words * 4);
  }
  argb.resize(words);
}

// Inflates the image data, exactly `needed` bytes, into the last bytes of `argb` sized to
// `words`. Before that large buffer is made, the data is inflated into a smaller scratch buffer
// that grows sixteenfold only when the data has filled it, so memory follows what the file really
// holds, never what its header states. False when the data is not exactly `needed` bytes.
bool InflateIntoTail(const PngParts& parts, std::size_t needed, std::size_t words, PixelWords& argb) {
  std::vector<unsigned char> joined;
  const unsigned char* in = parts.idat[0].first;
  if (parts.idat.size() > 1) {
    joined.reserve(parts.idatBytes);
    for (const auto& piece : parts.idat) joined.insert(joined.end(), piece.first, piece.first + piece.second);
    in = joined.data();
  }
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) return false;
  std::size_t room = std::min(needed, std::max(kFirstInflateBytes, 8 * parts.idatBytes));
  std::vector<unsigned char> scratch;
  for (;;) {
    unsigned char* out;
    if (room < needed) {
      scratch.clear();
      scratch.shrink_to_fit();
      scratch.resize(room);
      out = scratch.data();
    } else {
      scratch = std::vector<unsigned char>();
      GrowPixelBuffer(argb, words);
      out = reinterpret_cast<unsigned char*>(argb.data()) + words * 4 - needed;
    }
    std::size_t used = 0, produced = 0;
    libdeflate_result result = libdeflate_zlib_decompress_ex(inflater.get(), in, parts.idatBytes, out, room, &used, &produced);
    if (result == LIBDEFLATE_SUCCESS) return produced == needed && used == parts.idatBytes;
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == needed) return false;
    room = needed / kInflateGrowth < room ? needed : room * kInflateGrowth;
  }
}

// Undoes the filters of the inflated rows at `raw` and writes the pixel words from `out` on.
// The rows lie at the end of the same buffer: each is undone into a scratch row before its words
// are written, and the words of a row never reach the rows after it. Two Paeth rows in a row are
// undone together.
bool ConvertRows(const unsigned char* raw, int bpp, std::uint32_t width, std::uint32_t height, std::uint32_t key,
                 std::uint32_t* out) {
  constexpr unsigned char kPaeth = 4;
  std::size_t bytes = static_cast<std::size_t>(width) * bpp;
  std::vector<unsigned char> rows(3 * bytes, 0);
  unsigned char* cur = rows.data();
  unsigned char* below = rows.data() + bytes;
  unsigned char* prev = rows.data() + 2 * bytes;
  for (std::uint32_t y = 0; y < height;) {
    const unsigned char* source = raw + y * (bytes + 1);
    const unsigned char* next = source + bytes + 1;
    if (source[0] == kPaeth && y + 1 < height && next[0] == kPaeth) {
      UnfilterPaethRowPair(bpp, source + 1, next + 1, prev, cur, below, bytes);
      PngRowToWords(bpp, cur, width, key, out);
      PngRowToWords(bpp, below, width, key, out + width);
      std::swap(below, prev);
      y += 2;
      out += 2 * static_cast<std::size_t>(width);
      continue;
    }
    if (!UnfilterPngRow(source[0], bpp, source + 1, cur, prev, bytes)) return false;
    PngRowToWords(bpp, cur, width, key, out);
    std::swap(cur, prev);
    y += 1;
    out += width;
  }
  return true;
}

// True with the image when the fast decoder took the file; false leaves `image` untouched.
bool DecodeCommonPng(const unsigned char* data, std::size_t size, std::uint32_t colorKey, DecodedImage& image) {
  PngParts parts;
  if (!ReadParts(data, size, parts)) return false;
  if (parts.width == 0 || parts.height == 0 || parts.width > kMaxImageSide || parts.height > kMaxImageSide)
    return false;
  std::size_t pixels = static_cast<std::size_t>(parts.width) * parts.height;
  std::size_t needed = (static_cast<std::size_t>(parts.width) * parts.channels + 1) * parts.height;
  std::size_t words = pixels + (parts.height + 3) / 4;  // the filter bytes of RGBA rows need the room
  DecodedImage out;
  if (!InflateIntoTail(parts, needed, words, out.argb)) return false;
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(out.argb.data()) + words * 4 - needed;
  if (!ConvertRows(raw, parts.channels, parts.width, parts.height, colorKey, out.argb.data())) return false;
  out.argb.resize(pixels);
  out.width = static_cast<int>(parts.width);
  out.height = static_cast<int>(parts.height);
  out.keyedColor = colorKey;
  image = std::move(out);
  return true;
}

}  // namespace

bool DecodePlainPng(const unsigned char* data, std::size_t size, DecodedImage& image, bool& hasAlpha) {
  if (!DecodeCommonPng(data, size, 0, image)) return false;
  hasAlpha = data[25] == 6;  // the colour type of the header the decoder checked
  return true;
}

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& image,
               std::string* error, std::uint32_t colorKey) {
  if (DecodeCommonPng(data, size, colorKey, image)) return true;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    if (error) *error = png.message;
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide ||
      png.height > kMaxImageSide) {
    png_image_free(&png);
    if (error) *error = "image size out of range";
    return false;
  }
  // A begun read has checked the signature and the header chunk at its fixed place.
  if (!HoldsPixelBytes(data, size, LeastPixelBytes(data, png.width, png.height))) {
    png_image_free(&png);
    if (error) *error = "truncated pixel data";
    return false;
  }
  // BGRA bytes in memory are 0xAARRGGBB words on this little-endian machine.
  png.format = PNG_FORMAT_BGRA;
  DecodedImage out;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.argb.assign(static_cast<std::size_t>(png.width) * png.height, 0u);
  if (!png_image_finish_read(&png, nullptr, out.argb.data(), 0, nullptr)) {
    if (error) *error = png.message;
    png_image_free(&png);
    return false;
  }
  ApplyColorKey(out, colorKey);
  image = std::move(out);
  return true;
}

