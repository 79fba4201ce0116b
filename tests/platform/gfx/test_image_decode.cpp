// Image decoding: PNG and BMP of each supported depth give the same pixels, top-down BMPs are
// read the right way up, and damaged files fail without reading past their end.

#include "platform/gfx/image_decode.h"
#include "tests/support/image_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 3 x 2, opaque, every pixel different.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                            0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};

std::vector<std::uint32_t> Words(const PixelWords& pixels) { return {pixels.begin(), pixels.end()}; }

DecodedImage Decode(const std::string& bytes, bool* ok, std::string* error = nullptr) {
  DecodedImage image;
  *ok = DecodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image, error);
  return image;
}

// The PNG with its header chunk stating another size (its checksum made right again).
std::string WithPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

// A 16-bit bit-field bitmap whose information header is `infoSize` bytes and whose file ends
// with that header.
std::string ShortBitfieldBmp(int infoSize) {
  std::string b(14 + static_cast<std::size_t>(infoSize), '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, static_cast<std::uint32_t>(b.size()));
  put32(14, static_cast<std::uint32_t>(infoSize));
  put32(18, 1);
  put32(22, 1);
  b[26] = 1;
  b[28] = 16;
  put32(30, 3);  // bit fields
  return b;
}

TEST(ImageDecode, EveryDepthAndOrderGivesTheSamePixels) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bmp8", MakeBmp(3, 2, 8, kPixels)},      {"bmp24", MakeBmp(3, 2, 24, kPixels)},
      {"bmp32", MakeBmp(3, 2, 32, kPixels)},    {"bmp24 top-down", MakeBmp(3, 2, 24, kPixels, true)},
      {"bmp8 top-down", MakeBmp(3, 2, 8, kPixels, true)},
      {"png8", MakePng(3, 2, 8, kPixels)},      {"png24", MakePng(3, 2, 24, kPixels)},
      {"png32", MakePng(3, 2, 32, kPixels)},
  };
  for (const Case& c : cases) {
    bool ok = false;
    DecodedImage image = Decode(c.bytes, &ok);
    ASSERT_TRUE(ok) << c.name;
    EXPECT_EQ(image.width, 3) << c.name;
    EXPECT_EQ(image.height, 2) << c.name;
    EXPECT_EQ(Words(image.argb), kPixels) << c.name;
  }
}

TEST(ImageDecode, PngKeepsAlphaAndBmp32IsOpaque) {
  std::vector<std::uint32_t> translucent = {0x80FF0000u, 0x00000000u};
  bool ok = false;
  EXPECT_EQ(Words(Decode(MakePng(2, 1, 32, translucent), &ok).argb), translucent);
  EXPECT_TRUE(ok);
  DecodedImage bmp = Decode(MakeBmp(2, 1, 32, translucent), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Words(bmp.argb), (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF000000u}));
}

TEST(ImageDecode, BmpHonoursThePixelOffset) {
  // Eight bytes of padding between the headers and the pixels, named by the offset field.
  std::string bytes = MakeBmp(3, 2, 24, kPixels);
  std::uint32_t offset = 54 + 8;
  bytes.insert(54, 8, '\x55');
  bytes[10] = static_cast<char>(offset);
  bool ok = false;
  EXPECT_EQ(Words(Decode(bytes, &ok).argb), kPixels);
  EXPECT_TRUE(ok);
}

TEST(ImageDecode, DamagedFilesFail) {
  std::string bmp = MakeBmp(3, 2, 24, kPixels);
  std::string png = MakePng(3, 2, 24, kPixels);
  std::string palette = MakeBmp(3, 2, 8, kPixels);
  std::string tooManyColours = palette;
  tooManyColours[46] = '\x01';
  tooManyColours[47] = '\x01';  // 257 colours for 8 bits
  std::string rle = bmp;
  rle[30] = 1;
  std::string zeroWidth = bmp;
  zeroWidth[18] = zeroWidth[19] = zeroWidth[20] = zeroWidth[21] = 0;
  std::string offsetPastEnd = bmp;
  offsetPastEnd[12] = '\x10';
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bmp without its last row", bmp.substr(0, bmp.size() - 12)},
      {"bmp headers only", bmp.substr(0, 54)},
      {"bmp cut in its header", bmp.substr(0, 30)},
      {"palette larger than the depth", tooManyColours},
      {"palette cut short", palette.substr(0, 54 + 8)},
      {"compressed bmp", rle},
      {"zero width", zeroWidth},
      {"pixel offset past the end", offsetPastEnd},
      {"png without its data", png.substr(0, png.size() / 2)},
      {"png signature only", png.substr(0, 8)},
      {"not an image", std::string("GIF89a....")},
      {"empty", std::string()},
  };
  for (const Case& c : cases) {
    // A copy of exactly the file's size, so that a read past its end is caught by the sanitizer.
    std::vector<unsigned char> exact(c.bytes.begin(), c.bytes.end());
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(exact.data(), exact.size(), image, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(image.argb.empty()) << c.name;
  }
}

// Sizes from a header are trusted only as far as the file holds the pixels: a large stated
// size in a small file is refused with its reason before the pixels are allocated.
TEST(ImageDecode, StatedSizesBeyondTheFileAreRefusedBeforeAllocating) {
  std::string png = MakePng(3, 2, 32, kPixels);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"16384 x 16384 png", WithPngSize(png, 16384, 16384), "image size out of range"},
      {"8193 wide png", WithPngSize(png, 8193, 1), "image size out of range"},
      {"4096 x 4096 png of 3 x 2 pixels", WithPngSize(png, 4096, 4096), "truncated pixel data"},
      {"3 x 3 png of 3 x 2 pixels", WithPngSize(png, 3, 3), "truncated pixel data"},
      {"bit fields, 41-byte header", ShortBitfieldBmp(41), "truncated bit masks"},
      {"bit fields, 48-byte header", ShortBitfieldBmp(48), "truncated bit masks"},
      {"bit fields, 51-byte header", ShortBitfieldBmp(51), "truncated bit masks"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> exact(c.bytes.begin(), c.bytes.end());
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(exact.data(), exact.size(), image, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  bool ok = false;
  EXPECT_EQ(Words(Decode(WithPngSize(png, 3, 2), &ok).argb), kPixels);
  EXPECT_TRUE(ok);
}

}  // namespace
