/*
 * Encodes a pixel array into a complete image file held in a string. The BMP writer lays out
 * headers, palette and padded rows by hand, while the PNG writer hands its rows to libpng, whose
 * output is appended to the string through a callback. Both build their 8-bit palette with the
 * same helpers, so equal pixels give equal indices in either format. The array must hold at least
 * width times height pixels, as its size is not checked.
 */
#include "tests/support/image_files.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace {

// BMP fields are little-endian, so the low byte goes first whatever the host's byte order: 0x1234
// is written as 0x34 0x12.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// Collects the distinct colours in order of first appearance, which makes the indices repeatable.
// Alpha takes part in the comparison, so two pixels that differ only in alpha take two entries.
std::vector<std::uint32_t> Palette(const std::vector<std::uint32_t>& argb) {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t c : argb)
    if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  if (palette.size() > 256) throw std::runtime_error("too many colours");
  return palette;
}

// The colour must be in the palette; otherwise the result is the palette's size, one past the last
// index.
std::size_t IndexOf(const std::vector<std::uint32_t>& palette, std::uint32_t c) {
  return static_cast<std::size_t>(std::find(palette.begin(), palette.end(), c) - palette.begin());
}

}  // namespace

std::string MakeBmp(int width, int height, int bits, const std::vector<std::uint32_t>& argb,
                    bool topDown) {
  std::vector<std::uint32_t> palette = bits == 8 ? Palette(argb) : std::vector<std::uint32_t>();
  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits need 9 bytes and get 12.
  int stride = ((width * bits + 31) / 32) * 4;
  // The pixels start after the 14-byte file header, the 40-byte info header and 4 bytes for each
  // palette entry.
  std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
  std::uint32_t size = offset + static_cast<std::uint32_t>(stride * height);
  std::string s = "BM";
  Put32(s, size);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<std::uint32_t>(width));
  // A negative height marks the rows as stored top to bottom, and must agree with the row order
  // chosen in the loop below.
  Put32(s, static_cast<std::uint32_t>(topDown ? -height : height));
  Put16(s, 1);
  Put16(s, static_cast<unsigned>(bits));
  Put32(s, 0);
  Put32(s, static_cast<std::uint32_t>(stride * height));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, static_cast<std::uint32_t>(palette.size()));
  Put32(s, 0);
  // Written low byte first, this gives blue, green, red and a reserved zero in place of the alpha.
  for (std::uint32_t c : palette) Put32(s, c & 0xFFFFFF);
  for (int r = 0; r < height; ++r) {
    // The source runs top to bottom, so a bottom-up file of 4 rows takes them as 3, 2, 1, 0.
    int y = topDown ? r : height - 1 - r;
    std::string row;
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = argb[static_cast<std::size_t>(y * width + x)];
      if (bits == 8) row += static_cast<char>(IndexOf(palette, c));
      else if (bits == 24) row += std::string{char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF)};
      else Put32(row, c);
    }
    row.resize(static_cast<std::size_t>(stride), '\0');
    s += row;
  }
  return s;
}

namespace {

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// A string has nothing to flush, but the callback is still needed: given null, libpng would fall
// back to its own flush, which expects a stdio file.
void Flush(png_structp) {}

}  // namespace

std::string MakePng(int width, int height, int bits, const std::vector<std::uint32_t>& argb) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, where its structures are freed and the failure
  // becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png write failed");
  }
  png_set_write_fn(png, &out, WriteToString, Flush);
  int type = bits == 8 ? PNG_COLOR_TYPE_PALETTE : bits == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<std::uint32_t> palette;
  std::vector<png_color> colors;
  // The palette has to be set before png_write_info, which writes it out ahead of the pixel data.
  // Its entries carry no alpha.
  if (bits == 8) {
    palette = Palette(argb);
    for (std::uint32_t c : palette)
      colors.push_back(png_color{png_byte((c >> 16) & 0xFF), png_byte((c >> 8) & 0xFF), png_byte(c & 0xFF)});
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  }
  png_write_info(png, info);
  std::vector<png_byte> row;
  for (int y = 0; y < height; ++y) {
    row.clear();
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = argb[static_cast<std::size_t>(y * width + x)];
      if (bits == 8) {
        row.push_back(static_cast<png_byte>(IndexOf(palette, c)));
        continue;
      }
      // PNG wants red, green, blue, the reverse of the byte order in the BMP rows.
      row.push_back(png_byte((c >> 16) & 0xFF));
      row.push_back(png_byte((c >> 8) & 0xFF));
      row.push_back(png_byte(c & 0xFF));
      if (bits == 32) row.push_back(png_byte(c >> 24));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
