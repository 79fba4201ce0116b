/*
 * Image sizes are read from the file header without decoding any pixels. Each reader opens the
 * file, checks its signature and then takes the two numbers, the PNG one through libpng and the
 * BMP one from fixed offsets. The width and height arguments are written only on success.
 */
#include "game/render/image_size.h"

#include "platform/fs/file_io.h"
#include "shared/log/report_log.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>

namespace {

const char* const kPngBroken =
    "%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。 %d";

// Closes the stream on each way out of the readers, including the early returns.
struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

// libpng reports an error by jumping back here; the message is written by the caller.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

bool ReadPngHeader(std::FILE* f, const std::string& fileName, int& width, int& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) {
    WriteReportEC(kPngBroken, fileName.c_str(), -1);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    WriteReportEC(kPngBroken, fileName.c_str(), -2);
    return false;
  }
  // Errors in the libpng calls below land here, so this must stand before them. The two pointers
  // are not changed after this point and can still be destroyed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    WriteReportEC(kPngBroken, fileName.c_str(), -3);
    return false;
  }
  png_init_io(png, f);
  // The caller has already read the 8 signature bytes; without this libpng would look for them
  // again and fail.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_expand(png);
  png_set_bgr(png);
  // 0.45455 is about 1 / 2.2 and stands in when the file has no gAMA chunk.
  double gamma = 0.45455;
  if (!png_get_gAMA(png, info, &gamma)) gamma = 0.45455;
  png_set_gamma(png, 2.2, gamma);
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Reads little-endian bytes: 80 02 00 00 in hex gives 640. The top byte is cast before its shift
// so that it cannot overflow a signed int.
std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool ReadPngSize(int& width, int& height, const std::string& fileName) {
  FileCloser file{FileOpenStream(fileName)};
  if (!file.f) return false;
  unsigned char signature[8] = {};
  if (std::fread(signature, 1, 8, file.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    WriteReportEC("%s はpngファイルではありません！", fileName.c_str());
    return false;
  }
  return ReadPngHeader(file.f, fileName, width, height);
}

bool ReadBmpSize(int& width, int& height, const std::string& fileName) {
  FileCloser file{FileOpenStream(fileName)};
  if (!file.f) return false;
  // A file too short for both headers is no bitmap either.
  unsigned char header[14 + 40] = {};
  if (std::fread(header, 1, sizeof header, file.f) != sizeof header || header[0] != 'B' ||
      header[1] != 'M') {
    WriteReportEC("%s はビットマップファイルではありません！", fileName.c_str());
    return false;
  }
  // The info header follows the 14-byte file header and opens with its own 4-byte size, so the
  // width is at 18 and the height at 22.
  width = static_cast<std::int32_t>(U32(header + 18));
  // A negative height marks rows stored top-down; the image is as high either way.
  std::int32_t h = static_cast<std::int32_t>(U32(header + 22));
  height = h < 0 ? -h : h;
  return true;
}
