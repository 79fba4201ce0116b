#include "platform/gfx/image_decode.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read as BGRA bytes");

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

}  // namespace

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& image,
               std::string* error) {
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
  image = std::move(out);
  return true;
}

