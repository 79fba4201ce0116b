// Picture loading into a surface: the request rules, the PNG reader over libpng and the BMP
// reader. Each reader decodes the whole file into memory first; the surface is touched only
// once the file has been read without fault.

#include "editor/framework/DIB_CLASS.h"

#include "platform/fs/file_io.h"
#include "platform/gdi/gdi.h"
#include "platform/gfx/image_decode.h"
#include "shared/boxes/message_box.h"
#include "shared/util/color_util.h"
#include "shared/util/path_util.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Each string is printf-style, so the arguments must follow its placeholders: the file name first,
// then the bit count for kBadBits, or width and height for kTooLarge.
const char* const kCannotRead = "%s が読み込めません！";
const char* const kDamaged = "%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。";
const char* const kBadBits = "%s (%dbit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。";
const char* const kTooLarge = "%s の画像サイズ(%d x %d)が大きすぎます！";

// The whole file, or false when it cannot be opened.
bool ReadWholeFile(const char* file, std::string& bytes) {
  // An empty file counts as read and gives empty bytes, so each decoder checks the length before
  // it looks at a signature. A read that fails part way is answered like a file that could not be
  // opened.
  HANDLE handle = FileOpenRead(file);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bytes.assign(static_cast<std::size_t>(FileRemaining(handle)), '\0');
  bool ok = bytes.empty() || FileRead(handle, bytes.data(), bytes.size());
  FileClose(handle);
  return ok;
}

// The sides are tested before the area, and the product is taken in 64 bits. With the present
// limits 16384 x 4096 is exactly the largest area and passes, while 16384 x 4097 is refused
// although both sides fit.
bool SizeFits(long long width, long long height) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

// ---- PNG ----

struct PngSource {
  // Borrowed from the caller's byte string, which has to outlive the decoding. ReadFromMemory
  // keeps offset at or below size.
  const png_byte* data;
  std::size_t size;
  std::size_t offset;
};

// Stands in for libpng's file reading and hands out the next bytes of the buffer. Because offset
// never exceeds size, the subtraction cannot wrap: with size 100 and offset 90, a request for 20
// bytes exceeds the 10 left and ends in png_error instead of a copy past the end.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->offset) png_error(png, "read past the end of the file");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

// libpng does not allow its error handler to return, so this one jumps back to the setjmp in
// DecodePng. The message is dropped, since the user gets the text for the result code instead.
[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarn(png_structp, png_const_charp) {}

// What the PNG decoder answers. Kept outside the function that sets the jump point, so that
// nothing it holds is skipped by a jump.
struct PngImage {
  // Starts as kDamaged, so any path that leaves DecodePng early without naming a reason, a jump
  // included, is reported as a damaged file.
  enum Result { kOk, kDamaged, kBadBits, kTooLarge } result = kDamaged;
  int width = 0;
  int height = 0;
  int bits = 0;
  std::size_t rowBytes = 0;
  std::vector<png_byte> pixels;
  // Row pointers into pixels, as png_read_image wants them. Resizing pixels after they are set
  // would leave them dangling.
  std::vector<png_bytep> rows;
};

// Reads the whole image as 8-bit B, G, R or B, G, R, A rows.
void DecodePng(const std::string& bytes, PngImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers a failure of either allocation. The result is still kDamaged here, so the caller needs
  // no separate case.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return;
  }
  PngSource source{reinterpret_cast<const png_byte*>(bytes.data()), bytes.size(), 0};
  // Any libpng error after this point lands here for a second time. png, info and source are all
  // set before it and the pointers do not change until they are destroyed, so their values are
  // still valid after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  // Sizes are judged below, by name and with a message of their own.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  // The size is judged as soon as the header is known, before the pixel buffer is allocated, so a
  // huge size in a small file costs no memory.
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  if (!SizeFits(image.width, image.height)) {
    image.result = PngImage::kTooLarge;
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  // The following calls only register conversions; png_read_update_info applies them to the info
  // record. Channels, depth and row bytes must therefore be asked for after it, or they would
  // describe the file's format and the buffer would have the wrong size.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_expand(png);  // palettes, small grey depths and transparency chunks
  png_set_bgr(png);
  // png_get_gAMA leaves this default alone when the file has no gamma chunk. 2.2 times 0.45455 is
  // about 1, so such a picture keeps its colours, and only a file naming a different gamma is
  // corrected.
  double gamma = 0.45455;
  png_get_gAMA(png, info, &gamma);
  png_set_gamma(png, 2.2, gamma);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Counted after the conversions: three 8-bit channels give 24, and a fourth for alpha gives 32.
  // A palette picture with a transparency chunk thus arrives as 32 as well.
  image.bits = png_get_channels(png, info) * png_get_bit_depth(png, info);
  if (image.bits != 24 && image.bits != 32 && image.bits != 8) {
    image.result = PngImage::kBadBits;
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  image.rowBytes = png_get_rowbytes(png, info);
  image.pixels.resize(image.rowBytes * static_cast<std::size_t>(image.height));
  image.rows.resize(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) image.rows[static_cast<std::size_t>(y)] = &image.pixels[image.rowBytes * y];
  png_read_image(png, image.rows.data());
  // Reads on to the closing chunk. A file cut off behind its pixels still jumps out here, while
  // the result is kDamaged.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  image.result = PngImage::kOk;
}

// ---- BMP ----

std::uint32_t Le32(const std::string& b, std::size_t at) {
  // Each char goes through BYTE first, since a signed char of 0xFF would otherwise spread its sign
  // over the upper bytes. The bytes 28 00 00 00 (hex) give 40. There is no range check, so callers
  // compare the offset with the file size beforehand.
  return static_cast<std::uint32_t>(static_cast<BYTE>(b[at])) | static_cast<std::uint32_t>(static_cast<BYTE>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<BYTE>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<BYTE>(b[at + 3])) << 24;
}
unsigned Le16(const std::string& b, std::size_t at) {
  return static_cast<unsigned>(static_cast<BYTE>(b[at])) | static_cast<unsigned>(static_cast<BYTE>(b[at + 1])) << 8;
}

// As with PngImage, a return that sets no result means a damaged file.
struct BmpImage {
  enum Result { kOk, kNotBmp, kDamaged, kBadBits, kTooLarge } result = kDamaged;
  int width = 0;
  int height = 0;
  int bits = 0;
  std::vector<BYTE> bgr;  // width * 3 bytes per row, top row first
};

// Checks every size against the file before a byte of pixels is read.
void DecodeBmp(const std::string& b, BmpImage& image) {
  if (b.size() < 2 || Le16(b, 0) != 0x4D42) {
    image.result = BmpImage::kNotBmp;
    return;
  }
  // The 14-byte file header and the 40-byte info header must both be there; this is what allows
  // the fixed offsets up to 53 to be read below.
  if (b.size() < 14 + 40) return;
  // Sizes from the file are widened to 64 bits, so sums such as 14 + headerSize cannot wrap and
  // slip past the comparisons.
  const std::uint64_t fileSize = b.size();
  const std::uint64_t offBits = Le32(b, 10);
  const std::uint64_t headerSize = Le32(b, 14);
  if (headerSize < 40 || 14 + headerSize > fileSize) return;
  const std::int32_t width = static_cast<std::int32_t>(Le32(b, 18));
  const std::int32_t rawHeight = static_cast<std::int32_t>(Le32(b, 22));
  image.bits = static_cast<int>(Le16(b, 28));
  const std::uint32_t compression = Le32(b, 30);
  if (image.bits != 8 && image.bits != 24 && image.bits != 32) {
    image.result = BmpImage::kBadBits;
    return;
  }
  // Only plain rows; 32-bit bit fields are accepted when they name the plain byte order.
  bool plainFields = compression == BI_BITFIELDS && image.bits == 32 && 14 + 40 + 12 <= fileSize &&
                     Le32(b, 54) == 0xFF0000 && Le32(b, 58) == 0xFF00 && Le32(b, 62) == 0xFF;
  if (compression != BI_RGB && !plainFields) return;
  // A negative height marks rows stored top first. INT32_MIN is refused because its positive
  // counterpart does not fit the int that image.height holds.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return;
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  image.width = width;
  image.height = static_cast<int>(height);
  if (!SizeFits(width, height)) {
    image.result = BmpImage::kTooLarge;
    return;
  }
  // With a 40-byte header the three colour masks follow the header and push the next data from
  // byte 54 to 66. A longer header already counts them in its own size.
  std::uint64_t tableAt = 14 + headerSize + (plainFields && headerSize == 40 ? 12 : 0);
  std::uint64_t colours = 0;
  if (image.bits == 8) {
    // A count of 0 stands for the full 256 entries. For 24 and 32 bits colours stays 0, so the
    // offset check below then only keeps the pixels clear of the headers.
    colours = Le32(b, 46) ? Le32(b, 46) : 256;
    if (colours > 256 || tableAt + colours * 4 > fileSize) return;
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so the
  // stride is 16 bytes for 15 bytes of colour.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * image.bits + 31) / 32) * 4;
  // offBits is compared with the file size before it is subtracted, so the unsigned difference
  // cannot wrap. After this line the row loop needs no bounds checks on its input.
  if (offBits < tableAt + colours * 4 || offBits > fileSize || stride * height > fileSize - offBits) return;
  const int step = image.bits / 8;
  image.bgr.assign(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height), 0);
  for (std::int64_t row = 0; row < height; ++row) {
    // Bottom-up files are turned over here: with height 3, stored row 0 goes to output row 2.
    const std::int64_t y = topDown ? row : height - 1 - row;
    const BYTE* in = reinterpret_cast<const BYTE*>(b.data()) + offBits + stride * row;
    BYTE* out = &image.bgr[static_cast<std::size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x, out += 3) {
      if (image.bits == 8) {
        // An index past the colour table is black.
        if (in[x] < colours) std::memcpy(out, b.data() + tableAt + in[x] * 4u, 3);
      } else {
        // The fourth byte of a 32-bit pixel is skipped, so a BMP carries no alpha into the
        // surface.
        std::memcpy(out, in + x * step, 3);
      }
    }
  }
  image.result = BmpImage::kOk;
}

}  // namespace

bool DIB_CLASS::Fill24(const PIC_LOAD_INFO& request, int width, int height, const BYTE* bgr) {
  // The surface is first touched here, after decoding has succeeded. Rows are copied one at a time
  // because the source is packed while the surface pads: a width of 5 takes 15 bytes there and 16
  // here.
  if (!MakeSurface(width, height, request.nDepth, request.bMask)) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::memcpy(m_pBits + static_cast<std::size_t>(m_Info.bmWidthBytes) * y, bgr + rowBytes * y, rowBytes);
  return true;
}

bool DIB_CLASS::ReadPng(const char* file, const PIC_LOAD_INFO& request, int report) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    if (report) ErrorBoxF(kCannotRead, file);
    return false;
  }
  // The length is tested first because png_sig_cmp reads eight bytes.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    ErrorBoxF("%s はpngファイルではありません！", file);
    return false;
  }
  DecodedImage plain;
  bool plainAlpha = false;
  // DecodePlainPng gets the first try; whatever it declines goes through libpng below, which also
  // yields the reason for an error message. Both ways must treat alpha alike, so a change to the
  // rules in the loop below belongs in PixelWord too.
  if (DecodePlainPng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), plain, plainAlpha))
    return TakePng(file, request, plain, plainAlpha);
  PngImage image;
  DecodePng(bytes, image);
  switch (image.result) {
    case PngImage::kOk: break;
    case PngImage::kBadBits: ErrorBoxF(kBadBits, file, image.bits); return false;
    case PngImage::kTooLarge: ErrorBoxF(kTooLarge, file, image.width, image.height); return false;
    default: ErrorBoxF(kDamaged, file); return false;
  }
  // Checked before Fill24, so a refused depth leaves the existing surface alone.
  if (request.nDepth != 24) {
    ECMSP("24bitDIB以外は未対応");
    return false;
  }
  const bool alpha = image.bits == 32;
  const int bytesPerPixel = image.bits / 8;
  std::vector<BYTE> bgr(static_cast<std::size_t>(image.width) * 3 * image.height);
  for (int y = 0; y < image.height; ++y) {
    const png_byte* in = image.rows[static_cast<std::size_t>(y)];
    BYTE* out = &bgr[static_cast<std::size_t>(y) * image.width * 3];
    for (int x = 0; x < image.width; ++x, in += bytesPerPixel, out += 3) {
      if (bytesPerPixel == 1) {
        // A single channel is grey, spread over all three colours.
        out[0] = out[1] = out[2] = in[0];
      } else if (!alpha) {
        std::memcpy(out, in, 3);
      } else if (in[3] == 0) {
        out[0] = out[1] = out[2] = 0;
      } else if (in[0] == 0 && in[1] == 0 && in[2] == 0) {
        // Opaque black must not be taken for transparent.
        out[0] = 1;
        out[1] = out[2] = 0;
      } else {
        // Partly transparent pixels keep their full colour: only alpha 0 counts as transparent,
        // and nothing is blended.
        std::memcpy(out, in, 3);
      }
    }
  }
  if (!Fill24(request, image.width, image.height, bgr.data())) {
    ErrorBoxF("%s の作成に失敗しました！", file);
    return false;
  }
  // BuildMask reads this flag to decide which colour is transparent, so it has to be set before
  // LoadPicture calls it.
  m_bAlpha = alpha ? 1 : 0;
  return true;
}

namespace {

// The same rules as the rows read through libpng above: with alpha, a transparent pixel is
// black and opaque black is not transparent. Returns 0x00RRGGBB, without branches.
template <bool kAlpha>
inline std::uint32_t PixelWord(std::uint32_t word) {
  // The top byte must come out as 0, because ArgbRowToBgr ORs neighbouring pixels together and
  // leftover alpha bits would spoil the next pixel's blue.
  const std::uint32_t rgb = word & 0xFFFFFFu;
  if (!kAlpha) return rgb;
  // All ones when alpha is not 0, else 0. So 0xFF000000 has rgb 0, becomes 1 and passes as almost
  // black blue, while 0x00123456 is wiped to 0.
  const std::uint32_t seen = 0u - static_cast<std::uint32_t>((word >> 24) != 0);
  return (rgb | static_cast<std::uint32_t>(rgb == 0)) & seen;
}

// One row of ARGB words as B, G, R bytes. Four pixels are written as three whole words (the
// start-up converts some twenty million pixels on the Editor's main thread).
template <bool kAlpha>
void ArgbRowToBgr(const std::uint32_t* in, int width, BYTE* out) {
  int x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // In memory the three words read B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3 R3. This relies on the low
  // byte being stored first, hence the byte order test around the loop.
  for (; x + 4 <= width; x += 4, out += 12) {
    const std::uint32_t p0 = PixelWord<kAlpha>(in[x]), p1 = PixelWord<kAlpha>(in[x + 1]);
    const std::uint32_t p2 = PixelWord<kAlpha>(in[x + 2]), p3 = PixelWord<kAlpha>(in[x + 3]);
    const std::uint32_t words[3] = {p0 | (p1 << 24), (p1 >> 8) | (p2 << 16), (p2 >> 16) | (p3 << 8)};
    std::memcpy(out, words, sizeof words);
  }
#endif
  // Takes the pixels left over, such as the last 2 of 6, or the whole row where the block above is
  // not compiled.
  for (; x < width; ++x, out += 3) {
    const std::uint32_t word = PixelWord<kAlpha>(in[x]);
    out[0] = static_cast<BYTE>(word);
    out[1] = static_cast<BYTE>(word >> 8);
    out[2] = static_cast<BYTE>(word >> 16);
  }
}

}  // namespace

bool DIB_CLASS::FillFromDecoded(const DecodedImage& image, bool alpha, int mask) {
  // The depth is fixed at 24 here, so both callers refuse other requests before they call.
  if (!MakeSurface(image.width, image.height, 24, mask)) return false;
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* in = image.argb.data() + static_cast<std::size_t>(image.width) * y;
    BYTE* out = m_pBits + static_cast<std::size_t>(m_Info.bmWidthBytes) * y;
    if (alpha)
      ArgbRowToBgr<true>(in, image.width, out);
    else
      ArgbRowToBgr<false>(in, image.width, out);
  }
  m_bAlpha = alpha ? 1 : 0;
  return true;
}

bool DIB_CLASS::TakePng(const char* file, const PIC_LOAD_INFO& request, const DecodedImage& image, bool alpha) {
  if (request.nDepth != 24) {
    ECMSP("24bitDIB以外は未対応");
    return false;
  }
  if (!FillFromDecoded(image, alpha, request.bMask)) {
    ErrorBoxF("%s の作成に失敗しました！", file);
    return false;
  }
  return true;
}

bool DIB_CLASS::ReadBmp(const char* file, const PIC_LOAD_INFO& request, int report) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    if (report) ErrorBoxF(kCannotRead, file);
    return false;
  }
  BmpImage image;
  DecodeBmp(bytes, image);
  switch (image.result) {
    case BmpImage::kOk: break;
    case BmpImage::kNotBmp: ErrorBoxF("%s はビットマップファイルではありません！", file); return false;
    case BmpImage::kBadBits: ErrorBoxF(kBadBits, file, image.bits); return false;
    case BmpImage::kTooLarge: ErrorBoxF(kTooLarge, file, image.width, image.height); return false;
    default: ErrorBoxF(kDamaged, file); return false;
  }
  if (request.nDepth != 24) {
    ErrorBoxF("24bitDIB以外には未対応！ %s", file);
    return false;
  }
  if (!Fill24(request, image.width, image.height, image.bgr.data())) {
    ErrorBoxF(kCannotRead, file);
    return false;
  }
  return true;
}

void DIB_CLASS::BuildMask() {
  // Without a mask surface there is nothing to build. The pixel steps of 3 bytes below hold for 24
  // bits only.
  if (!m_pMaskBits || !m_pBits || m_nDepth != 24) return;
  const std::uint32_t trans = GetTransColor();
  const BYTE key[3] = {static_cast<BYTE>(trans), static_cast<BYTE>(trans >> 8), static_cast<BYTE>(trans >> 16)};
  const BYTE black[3] = {0, 0, 0};
  // With alpha the PNG code has already turned transparent pixels black and kept other pixels off
  // black. Without it the program's transparent colour is the key, its low byte compared with
  // blue.
  const BYTE* transparent = m_bAlpha ? black : key;
  for (int y = 0; y < m_nHeight; ++y) {
    BYTE* image = m_pBits + static_cast<std::size_t>(m_Info.bmWidthBytes) * y;
    BYTE* mask = m_pMaskBits + static_cast<std::size_t>(m_Info.bmWidthBytes) * y;
    for (int x = 0; x < m_nWidth; ++x, image += 3, mask += 3) {
      bool clear = std::memcmp(image, transparent, 3) == 0;
      std::memset(mask, clear ? 0xFF : 0, 3);
      // The key colour must go from the image, because Blt ORs the image over the background and
      // would otherwise show it.
      if (clear && !m_bAlpha) std::memset(image, 0, 3);
    }
  }
}

bool DIB_CLASS::LoadPicture(const PIC_LOAD_INFO& request) {
  const std::string& name = request.strFile;
  if (name == "E") {
    if (Create(request.nWidth, request.nHeight, request.nDepth, request.bMask)) return true;
    ErrorBoxF(kCannotRead, name.c_str());
    return false;
  }
  std::string extension;
  GetExtension(extension, name);
  if (extension == "*") {
    std::string png, bmp;
    ChangeExtension(png, name, "png");
    ChangeExtension(bmp, name, "bmp");
    // A report of 0 silences only the box for a file that cannot be opened. A damaged PNG still
    // shows its own box, and then the BMP is tried.
    if (!ReadPng(png.c_str(), request, 0) && !ReadBmp(bmp.c_str(), request, 0)) {
      // Success here means no picture was loaded: the surface stays as it was and BuildMask is not
      // run on it.
      if (request.bOptional) return true;
      std::string shown;
      ChangeExtension(shown, name, "png(または.bmp)");
      ErrorBoxF("%s が見つかりません！", shown.c_str());
      return false;
    }
  } else if (strcasecmp(extension.c_str(), "png") == 0) {
    if (!ReadPng(name.c_str(), request, 1)) return false;
  } else if (!ReadBmp(name.c_str(), request, 1)) {
    return false;
  }
  // Runs after the reader, since it works on the finished pixels and, for a PNG, on the alpha
  // flag.
  if (request.bMask) BuildMask();
  return true;
}

bool DIB_CLASS::LoadDecodedPicture(const PIC_LOAD_INFO& request, const DecodedImage& image, bool alpha) {
  // The depth is tested before the surface is touched. The mask step then follows as in
  // LoadPicture.
  if (request.nDepth != 24 || !FillFromDecoded(image, alpha, request.bMask)) return false;
  if (request.bMask) BuildMask();
  return true;
}

bool DIB_CLASS::LoadPictureFile(const char* file, int depth, int mask) {
  PIC_LOAD_INFO request;
  // A null name is turned into an empty one, as std::string cannot be built from null.
  request.strFile = file ? file : "";
  request.nDepth = depth;
  request.bMask = mask;
  return LoadPicture(request);
}
