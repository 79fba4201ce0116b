/*
 * Saves a Canvas as PNG or BMP and loads either kind back. PNG goes through libpng, row by row
 * when writing and through its simplified API when reading, while BMP is built and parsed by hand
 * as one string in memory. The readers replace the caller's canvas only after the input has been
 * decoded or checked, so a failed read leaves it as it was. A write that fails after opening can
 * leave a partial file behind.
 */
#include "tools/sample_project/image_files.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Lowest byte first: 54 in four bytes becomes 36 00 00 00.
void PutLe(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& hostPath) {
  FilePtr file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info stays null when png is null; the destroy call accepts a null
  // png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by jumping back here, so this has to come before the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
               static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // One buffer serves all rows, as libpng has finished with it when png_write_row returns.
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      Rgb p = canvas.At(x, y);
      row[static_cast<std::size_t>(x) * 3] = p.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = p.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = p.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can show up here; the closer
  // ignores fclose's result.
  return std::fflush(file.get()) == 0;
}

bool WriteBmp(const Canvas& canvas, const std::string& hostPath) {
  int w = canvas.width(), h = canvas.height();
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
  unsigned stride = static_cast<unsigned>((w * 3 + 3) & ~3);
  unsigned imageSize = stride * static_cast<unsigned>(h);
  std::string out = "BM";
  // The pixels follow a 14-byte file header and a 40-byte info header, 54 bytes in all.
  PutLe(out, 54 + imageSize, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<unsigned>(w), 4);
  // A positive height declares bottom-up rows, which the loop below must match.
  PutLe(out, static_cast<unsigned>(h), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageSize, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows, BGR
    std::size_t start = out.size();
    for (int x = 0; x < w; ++x) {
      Rgb p = canvas.At(x, y);
      out.push_back(static_cast<char>(p.b));
      out.push_back(static_cast<char>(p.g));
      out.push_back(static_cast<char>(p.r));
    }
    // Fills the row up to the stride with zeros.
    out.resize(start + stride, '\0');
  }
  FilePtr file(std::fopen(hostPath.c_str(), "wb"));
  if (!file) return false;
  return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size() &&
         std::fflush(file.get()) == 0;
}

bool ReadPng(const std::string& hostPath, Canvas& canvas) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, hostPath.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  // The size depends on the format, so the format has to be set first.
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  canvas = Canvas(w, h, Rgb{});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(x)) * 3;
      canvas.Set(x, y, Rgb{buffer[at], buffer[at + 1], buffer[at + 2]});
    }
  return true;
}

bool ReadBmp(const std::string& hostPath, Canvas& canvas) {
  std::ifstream in(hostPath, std::ios::binary);
  // A file that can't be opened gives an empty string, which the length test below rejects.
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto le = [&b](std::size_t at, int n) {
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
  };
  // The length comes first because `le` doesn't check its offsets. Only 24 bits per pixel without
  // compression passes.
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0 || le(28, 2) != 24 || le(30, 4) != 0) return false;
  int w = static_cast<int>(le(18, 4)), h = static_cast<int>(le(22, 4));
  std::size_t offset = le(10, 4), stride = static_cast<std::size_t>((w * 3 + 3) & ~3);
  // A negative height, BMP's mark for top-down rows, is refused, as is a file too short for h full
  // rows.
  if (w <= 0 || h <= 0 || offset + stride * static_cast<std::size_t>(h) > b.size()) return false;
  canvas = Canvas(w, h, Rgb{});
  for (int y = 0; y < h; ++y) {
    // The last stored row is the top one: with h = 2, y = 0 reads at offset + stride.
    std::size_t row = offset + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      std::size_t at = row + static_cast<std::size_t>(x) * 3;
      canvas.Set(x, y, Rgb{static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]),
                           static_cast<std::uint8_t>(b[at])});
    }
  }
  return true;
}
