#include "platform/gfx/image_decode.h"

#include <png.h>

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read as BGRA bytes");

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

