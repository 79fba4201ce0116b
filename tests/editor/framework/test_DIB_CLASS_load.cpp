// Picture loading: PNG and BMP files of each depth and row order give the same pixels; the
// alpha, transparent-colour and mask rules; "name.*" choosing; damaged files with their messages.

#include "editor/framework/DIB_CLASS.h"
#include "shared/util/color_util.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 5 x 3: 24-bit rows of 15 bytes padded to 16, 8-bit rows of 5 padded to 8.
const std::vector<std::uint32_t> kPicture = {
    0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0,  //
    0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFF654321,  //
    0xFF010203, 0xFFFEFDFC, 0xFF7F7F7F, 0xFF808080, 0xFFFFFFFF};

// 0xRRGGBB of a 24-bit surface's image or mask.
std::uint32_t At(const DIB_CLASS& s, int x, int y, bool mask = false) {
  // The mask is read with the image's own row stride, so both must share one layout. Row 0 is the
  // top of the picture: in a 5-wide surface pixel (1, 1) starts at byte 16 * 1 + 3 * 1 = 19. Bytes
  // lie blue, green, red, and there is no bounds check, so x and y must be inside the surface.
  const BYTE* p = (mask ? s.m_pMaskBits : s.m_pBits) + s.m_Info.bmWidthBytes * y + 3 * x;
  return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// Walks the surface left to right and top to bottom through At, the order in which kPicture is
// written, so the padding at the row ends never enters a comparison.
std::vector<std::uint32_t> Pixels(const DIB_CLASS& s, bool mask = false) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.m_nHeight; ++y)
    for (int x = 0; x < s.m_nWidth; ++x) out.push_back(At(s, x, y, mask));
  return out;
}

// Drops the alpha byte, because At answers 0xRRGGBB and an ARGB list would never compare equal to
// it.
std::vector<std::uint32_t> Rgb(const std::vector<std::uint32_t>& argb) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t c : argb) out.push_back(c & 0xFFFFFF);
  return out;
}

// Little-endian field writers for damaging fixtures.
void Set32(std::string& s, std::size_t at, std::uint32_t v) {
  // Overwrites four bytes in place, lowest first: 138 at offset 10 gives 8A 00 00 00. The string
  // is not grown, so at + 3 must already exist.
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void Set16(std::string& s, std::size_t at, unsigned v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}

// Write callback for libpng: the io pointer is the string handed to png_set_write_fn, and each
// piece of output is appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
// Passed instead of null because libpng would then fall back to its own flush, which treats the io
// pointer as a FILE*, while here it is a string.
void NoFlush(png_structp) {}

// PNG kinds the shared fixture writer does not make: a palette with a transparency chunk, and
// 16-bit RGB samples. One row of `count` pixels taken from `argb`.
std::string MakeSpecialPng(bool sixteenBits, const std::vector<std::uint32_t>& argb) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point; the structures are freed and the caller
  // gets an empty string.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::string();
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  const auto width = static_cast<png_uint_32>(argb.size());
  std::vector<png_byte> row;
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  if (sixteenBits) {
    png_set_IHDR(png, info, width, 1, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Samples of 16 bits are stored high byte first, so 0xFF102030 becomes 10 7F 20 7F 30 7F. The
    // alpha byte is not written, as this colour type has none.
    for (std::uint32_t c : argb)
      for (int shift : {16, 8, 0}) {
        row.push_back(static_cast<png_byte>(c >> shift));  // high byte
        row.push_back(0x7F);                                // low byte, dropped by the reader
      }
  } else {
    png_set_IHDR(png, info, width, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Each pixel gets a palette entry of its own, even when colours repeat, so the row is simply
    // 0, 1, 2 and so on. One-byte indexes limit `argb` to 256 pixels.
    for (std::size_t i = 0; i < argb.size(); ++i) {
      colours.push_back(png_color{png_byte(argb[i] >> 16), png_byte(argb[i] >> 8), png_byte(argb[i])});
      alphas.push_back(static_cast<png_byte>(argb[i] >> 24));
      row.push_back(static_cast<png_byte>(i));
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  // Writes the chunks that precede the image data, so the palette and its transparency have to be
  // set before this call and the row has to come after it.
  png_write_info(png, info);
  png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Tests write a picture through folder_, load it by its bare name and read the messages shown from
// boxes_. The transparent colour is shared state outside the fixture, so it is set before each
// test and put back to 0 afterwards.
class PictureLoad : public testing::Test {
 protected:
  // Magenta has FF in both its red and blue bytes, so the value is the same in either byte order.
  void SetUp() override { SetTransColor(0xFF00FF); }
  void TearDown() override { SetTransColor(0); }
  TempFolder folder_;
  BoxRecorder boxes_;
  DIB_CLASS dib_;
};

struct Format {
  const char* name;
  bool png;
  int bits;
  bool topDown;
};

TEST_F(PictureLoad, EveryDepthAndRowOrderGivesTheSamePixels) {
  // topDown matters for the BMP rows only; MakePng is not given it.
  const Format formats[] = {{"b8.bmp", false, 8, false},  {"b8t.bmp", false, 8, true},   {"b24.bmp", false, 24, false},
                            {"b24t.bmp", false, 24, true}, {"b32.bmp", false, 32, false}, {"b32t.bmp", false, 32, true},
                            {"p8.png", true, 8, false},    {"p24.png", true, 24, false},  {"p32.png", true, 32, false}};
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    folder_.WriteBytes(f.name, f.png ? MakePng(5, 3, f.bits, kPicture) : MakeBmp(5, 3, f.bits, kPicture, f.topDown));
    DIB_CLASS dib;
    ASSERT_TRUE(dib.LoadPictureFile(f.name, 24, 0));
    EXPECT_EQ(dib.m_nWidth, 5);
    EXPECT_EQ(dib.m_nHeight, 3);
    // Five pixels take 15 bytes, rounded up to a multiple of four. The surface is 24-bit whatever
    // the depth of the file.
    EXPECT_EQ(dib.m_Info.bmWidthBytes, 16);
    EXPECT_EQ(Pixels(dib), Rgb(kPicture));
    // Only a PNG with an alpha channel counts as an alpha picture, even when every pixel is
    // opaque; the fourth byte of a 32-bit BMP does not. kPicture holds no pure black, which an
    // alpha picture would change to 000001.
    EXPECT_EQ(dib.m_bAlpha, f.png && f.bits == 32 ? 1 : 0);
    EXPECT_FALSE(dib.HasMask());
  }
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(PictureLoad, BmpHonoursThePixelOffsetAndAShortColourTable) {
  // Twelve spare bytes between the headers and the rows, named by the offset field.
  std::string bmp = MakeBmp(5, 3, 24, kPicture);
  // The headers take 14 + 40 = 54 bytes. The filler is not zero, so a reader that started at 54
  // would give visibly wrong pixels.
  bmp.insert(54, std::string(12, '\x55'));
  // One byte is enough: 66 fits in the lowest byte of the field and the higher ones are already
  // zero.
  bmp[10] = static_cast<char>(54 + 12);
  folder_.WriteBytes("gap.bmp", bmp);
  ASSERT_TRUE(dib_.LoadPictureFile("gap.bmp", 24, 0));
  EXPECT_EQ(Pixels(dib_), Rgb(kPicture));
  // A larger (version 5) information header: the rows still start at the offset.
  std::string v5 = MakeBmp(5, 3, 24, kPicture);
  // Adds 84 zero bytes after the 40-byte header, so its known fields keep their places; the size
  // field then says 124 and the rows start at 138.
  v5.insert(54, std::string(124 - 40, '\0'));
  Set32(v5, 14, 124);
  Set32(v5, 10, 14 + 124);
  folder_.WriteBytes("v5.bmp", v5);
  ASSERT_TRUE(dib_.LoadPictureFile("v5.bmp", 24, 0));
  EXPECT_EQ(Pixels(dib_), Rgb(kPicture));
  // 32 bits with bit fields naming the plain byte order are read; other fields are refused.
  std::string fields = MakeBmp(5, 3, 32, kPicture);
  std::string masks;
  // Red, green and blue in that order, each a 32-bit word, placed directly behind the 40-byte
  // header.
  for (std::uint32_t m : {0xFF0000u, 0xFF00u, 0xFFu}) {
    std::string word(4, '\0');
    Set32(word, 0, m);
    masks += word;
  }
  fields.insert(54, masks);
  // Compression value 3 means that bit fields follow; the twelve bytes of masks move the rows to
  // 66.
  Set32(fields, 30, 3);
  Set32(fields, 10, 54 + 12);
  folder_.WriteBytes("fields.bmp", fields);
  ASSERT_TRUE(dib_.LoadPictureFile("fields.bmp", 24, 0));
  EXPECT_EQ(Pixels(dib_), Rgb(kPicture));
  // Changes only the red mask, so the refusal can come from nothing else in the file.
  Set32(fields, 54, 0xF800);
  folder_.WriteBytes("fields.bmp", fields);
  EXPECT_FALSE(dib_.LoadPictureFile("fields.bmp", 24, 0));
  // The box list is not cleared in this test, so a count of one also shows that the earlier loads
  // were silent.
  EXPECT_EQ(boxes_.texts.size(), 1u);
  // The 8-bit writer stores only the 15 colours used: the table is not read as 256 entries.
  folder_.WriteBytes("pal.bmp", MakeBmp(5, 3, 8, kPicture));
  ASSERT_TRUE(dib_.LoadPictureFile("pal.bmp", 24, 0));
  EXPECT_EQ(Pixels(dib_), Rgb(kPicture));
}

TEST_F(PictureLoad, AlphaPngDropsTransparentPixelsAndKeepsOpaqueBlackVisible) {
  // transparent red, opaque black, half-transparent green, opaque blue
  const std::vector<std::uint32_t> argb = {0x00FF0000, 0xFF000000, 0x8000FF00, 0xFF0000FF};
  folder_.WriteBytes("a.png", MakePng(2, 2, 32, argb));
  ASSERT_TRUE(dib_.LoadPictureFile("a.png", 24, 1));
  EXPECT_EQ(dib_.m_bAlpha, 1);
  // Alpha 0 gives black, and opaque black is raised to 000001 so that the two stay distinct in the
  // image itself. Half-transparent green keeps its full colour; nothing is blended.
  EXPECT_EQ(Pixels(dib_), (std::vector<std::uint32_t>{0x000000, 0x000001, 0x00FF00, 0x0000FF}));
  // The mask is white only where alpha is 0; alpha 80 counts as solid.
  EXPECT_EQ(Pixels(dib_, true), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0x000000, 0x000000}));

  // Drawn through the mask onto grey: the transparent pixel keeps the grey.
  DIB_CLASS target;
  ASSERT_TRUE(target.Create(2, 2, 24, 0));
  target.Clear(RGB(0x80, 0x80, 0x80));
  target.Blt(0, 0, 2, 2, &dib_, 0, 0, 0);
  EXPECT_EQ(Pixels(target), (std::vector<std::uint32_t>{0x808080, 0x000001, 0x00FF00, 0x0000FF}));
}

// The alpha rules hold at every place of a row (rows are converted four pixels at a time, the
// rest one by one): each kind of pixel at each of the first nine places of a 9-wide picture.
TEST_F(PictureLoad, AlphaRulesHoldAtEveryPlaceOfAWideRow) {
  struct Kind {
    std::uint32_t argb;
    std::uint32_t rgb;
  };
  // The last kind has alpha 01, the smallest value that still keeps its colour, so the limit lies
  // exactly between 0 and 1.
  const Kind kinds[] = {{0x00FF0000, 0x000000}, {0xFF000000, 0x000001}, {0x8000FF00, 0x00FF00},
                        {0xFF123456, 0x123456}, {0x01ABCDEF, 0xABCDEF}};
  for (const Kind& kind : kinds) {
    // Nine places cover two groups of four and one left-over pixel, so both ways of converting
    // meet each kind.
    for (int place = 0; place < 9; ++place) {
      std::vector<std::uint32_t> argb(9, 0xFF102030);
      argb[static_cast<std::size_t>(place)] = kind.argb;
      folder_.WriteBytes("w.png", MakePng(9, 1, 32, argb));
      DIB_CLASS dib;
      // Loaded without the mask flag: the changes to black do not depend on a mask being asked
      // for.
      ASSERT_TRUE(dib.LoadPictureFile("w.png", 24, 0));
      std::vector<std::uint32_t> expected(9, 0x102030);
      expected[static_cast<std::size_t>(place)] = kind.rgb;
      EXPECT_EQ(Pixels(dib), expected) << std::hex << kind.argb << " at " << std::dec << place;
    }
  }
}

TEST_F(PictureLoad, PaletteWithTransparencyIsAnAlphaPictureAndSixteenBitsAreReduced) {
  // The entries get alphas 00, FF and FF, so the palette picture must follow the same rules as a
  // 32-bit one.
  folder_.WriteBytes("pal.png", MakeSpecialPng(false, {0x00FF0000, 0xFF000000, 0xFF102030}));
  ASSERT_TRUE(dib_.LoadPictureFile("pal.png", 24, 1));
  EXPECT_EQ(dib_.m_bAlpha, 1);
  EXPECT_EQ(Pixels(dib_), (std::vector<std::uint32_t>{0x000000, 0x000001, 0x102030}));
  EXPECT_EQ(Pixels(dib_, true), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0x000000}));

  folder_.WriteBytes("deep.png", MakeSpecialPng(true, {0xFF102030, 0xFFFF00FF, 0xFF000000}));
  ASSERT_TRUE(dib_.LoadPictureFile("deep.png", 24, 0));
  EXPECT_EQ(dib_.m_bAlpha, 0);
  // Opaque black stays 000000 here because the picture has no alpha, and magenta stays because no
  // mask was requested.
  EXPECT_EQ(Pixels(dib_), (std::vector<std::uint32_t>{0x102030, 0xFF00FF, 0x000000}));
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(PictureLoad, TransparentColourBecomesBlackWithAWhiteMask) {
  // The transparent colour (blue FF, green 00, red FF) is magenta.
  const std::vector<std::uint32_t> argb = {0xFFFF00FF, 0xFF000000, 0xFF00FF00, 0xFFFF00FE};
  folder_.WriteBytes("t.bmp", MakeBmp(2, 2, 24, argb));
  ASSERT_TRUE(dib_.LoadPictureFile("t.bmp", 24, 1));
  // The match is exact: FF00FE is one step away in blue and survives. Real black stays 000000,
  // unlike in an alpha picture, so only the mask tells it from the transparent pixel.
  EXPECT_EQ(Pixels(dib_), (std::vector<std::uint32_t>{0x000000, 0x000000, 0x00FF00, 0xFF00FE}));
  EXPECT_EQ(Pixels(dib_, true), (std::vector<std::uint32_t>{0xFFFFFF, 0x000000, 0x000000, 0x000000}));
  // Without the mask flag the picture stays as it is.
  DIB_CLASS plain;
  ASSERT_TRUE(plain.LoadPictureFile("t.bmp", 24, 0));
  EXPECT_EQ(Pixels(plain), Rgb(argb));
}

TEST_F(PictureLoad, StarNameTakesThePngElseTheBmp) {
  folder_.WriteBytes("x.png", MakePng(1, 1, 24, {0xFF112233}));
  folder_.WriteBytes("x.bmp", MakeBmp(1, 1, 24, {0xFF445566}));
  folder_.WriteBytes("y.bmp", MakeBmp(1, 1, 24, {0xFF778899}));
  PIC_LOAD_INFO request;
  request.strFile = "x.*";
  ASSERT_TRUE(dib_.LoadPicture(request));
  // Both x files exist with different colours, so the pixel shows which one was read.
  EXPECT_EQ(At(dib_, 0, 0), 0x112233u);
  request.strFile = "y.*";
  ASSERT_TRUE(dib_.LoadPicture(request));
  EXPECT_EQ(At(dib_, 0, 0), 0x778899u);
  EXPECT_TRUE(boxes_.texts.empty());

  request.strFile = "z.*";
  EXPECT_FALSE(dib_.LoadPicture(request));
  // When neither file exists there is one message, built on the PNG name with the BMP as the
  // alternative.
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"z.png(または.bmp) が見つかりません！"}));
  // Optional: no message, the surface unchanged.
  request.bOptional = 1;
  // A missing optional picture answers true, so the result alone does not tell a caller whether
  // anything was loaded.
  EXPECT_TRUE(dib_.LoadPicture(request));
  EXPECT_EQ(boxes_.texts.size(), 1u);
  EXPECT_EQ(At(dib_, 0, 0), 0x778899u);
}

TEST_F(PictureLoad, OtherExtensionsAreReadAsBmp) {
  folder_.WriteBytes("chip.dat", MakeBmp(1, 1, 24, {0xFF0A0B0C}));
  ASSERT_TRUE(dib_.LoadPictureFile("chip.dat", 24, 0));
  EXPECT_EQ(At(dib_, 0, 0), 0x0A0B0Cu);
  folder_.WriteBytes("chip.gif", MakePng(1, 1, 24, {0xFF0A0B0C}));
  // The extension picks the reader, not the content: a valid PNG named .gif goes to the BMP reader
  // and fails on its signature.
  EXPECT_FALSE(dib_.LoadPictureFile("chip.gif", 24, 0));
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"chip.gif はビットマップファイルではありません！"}));
}

TEST_F(PictureLoad, EmptySurfaceOnRequest) {
  PIC_LOAD_INFO request;
  // This name opens no file; it asks for a blank white surface of the given size, 6 * 4 = 24
  // pixels here.
  request.strFile = "E";
  request.nWidth = 6;
  request.nHeight = 4;
  request.bMask = 1;
  ASSERT_TRUE(dib_.LoadPicture(request));
  EXPECT_EQ(dib_.m_nWidth, 6);
  EXPECT_EQ(dib_.m_nHeight, 4);
  EXPECT_TRUE(dib_.HasMask());
  EXPECT_EQ(Pixels(dib_), std::vector<std::uint32_t>(24, 0xFFFFFF));
  // A zero width is refused with a message rather than giving an empty surface.
  request.nWidth = 0;
  EXPECT_FALSE(dib_.LoadPicture(request));
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"E が読み込めません！"}));
}


struct Damage {
  const char* file;
  std::string bytes;
  std::string message;
};

// Each case spoils one thing in an otherwise good file and pairs it with the exact text expected,
// so a case also shows which check answers first.
std::vector<Damage> DamagedFiles() {
  const std::string damaged = "が読み込めません！\nファイルが不正、もしくは対応していない形式です。";
  const std::string bmp = MakeBmp(5, 3, 24, kPicture);
  std::vector<Damage> cases;
  cases.push_back({"notbm.bmp", "XY" + bmp.substr(2), "notbm.bmp はビットマップファイルではありません！"});
  // The signature is right but the headers are cut off, so this counts as damaged and not as a
  // file of another kind.
  cases.push_back({"tiny.bmp", "BM", "tiny.bmp " + damaged});
  std::string b16 = bmp;
  Set16(b16, 28, 16);
  cases.push_back({"b16.bmp", b16,
                   "b16.bmp (16bit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。"});
  std::string rle = MakeBmp(5, 3, 8, kPicture);
  // Compression value 1 is run-length coding, which is refused even though the depth is a
  // supported one.
  Set32(rle, 30, 1);
  cases.push_back({"rle.bmp", rle, "rle.bmp " + damaged});
  cases.push_back({"short.bmp", bmp.substr(0, bmp.size() - 1), "short.bmp " + damaged});
  std::string offset = bmp;
  // Close to the signed 32-bit limit: adding the 48 bytes of rows passes 0x7FFFFFFF, so a sum in
  // that type would wrap.
  Set32(offset, 10, 0x7FFFFFF0);
  cases.push_back({"offset.bmp", offset, "offset.bmp " + damaged});
  std::string header = bmp;
  Set32(header, 14, 0x7FFFFFF0);
  cases.push_back({"header.bmp", header, "header.bmp " + damaged});
  std::string wide = bmp;
  // The file also holds too few bytes for this width, yet the size message is expected: the limit
  // has to be checked before the data length.
  Set32(wide, 18, 20000);
  cases.push_back({"wide.bmp", wide, "wide.bmp の画像サイズ(20000 x 3)が大きすぎます！"});
  std::string tall = bmp;
  // A negative height marks rows stored top first; the message must show the size without its
  // sign.
  Set32(tall, 22, static_cast<std::uint32_t>(-100000));
  cases.push_back({"tall.bmp", tall, "tall.bmp の画像サイズ(5 x 100000)が大きすぎます！"});
  std::string colours = MakeBmp(5, 3, 8, kPicture);
  // An 8-bit index can name at most 256 colours, so a table of 300 is refused.
  Set32(colours, 46, 300);
  cases.push_back({"colours.bmp", colours, "colours.bmp " + damaged});
  std::string zero = bmp;
  Set32(zero, 18, 0);
  cases.push_back({"zero.bmp", zero, "zero.bmp " + damaged});

  const std::string png = MakePng(5, 3, 24, kPicture);
  cases.push_back({"sig.png", "x" + png.substr(1), "sig.png はpngファイルではありません！"});
  // The closing IEND chunk is 12 bytes long, so removing 20 also cuts into the chunk before it.
  cases.push_back({"cut.png", png.substr(0, png.size() - 20), "cut.png " + damaged});
  std::string crc = png;
  // After the 8-byte signature and the 25-byte IHDR chunk, offset 40 is the last byte of the next
  // chunk's type. The checksum covers the type, so one flipped bit makes it wrong.
  crc[40] = static_cast<char>(crc[40] ^ 0x10);
  cases.push_back({"crc.png", crc, "crc.png " + damaged});
  cases.push_back({"huge.png", MakePng(20000, 1, 24, std::vector<std::uint32_t>(20000, 0xFF000000)),
                   "huge.png の画像サイズ(20000 x 1)が大きすぎます！"});
  return cases;
}

TEST_F(PictureLoad, DamagedFilesAreRefusedByNameAndLeaveTheSurface) {
  for (const Damage& d : DamagedFiles()) {
    SCOPED_TRACE(d.file);
    folder_.WriteBytes(d.file, d.bytes);
    DIB_CLASS dib;
    // The surface starts with a known size and colour, so a reader that changed it before finding
    // the damage would be noticed.
    ASSERT_TRUE(dib.Create(2, 1, 24, 0));
    dib.ClearBGR(1, 2, 3);
    boxes_.texts.clear();
    EXPECT_FALSE(dib.LoadPictureFile(d.file, 24, 1));
    // Compares the whole list: each refusal shows exactly one message, never a second from an
    // outer layer.
    EXPECT_EQ(boxes_.texts, std::vector<std::string>{d.message});
    EXPECT_EQ(dib.m_nWidth, 2);
    // ClearBGR takes blue first, so 1, 2, 3 reads back as 030201. No mask may appear either,
    // although the load asked for one.
    EXPECT_EQ(Pixels(dib), (std::vector<std::uint32_t>{0x030201, 0x030201}));
    EXPECT_FALSE(dib.HasMask());
  }
}

TEST_F(PictureLoad, MissingFilesAndOtherDepths) {
  EXPECT_FALSE(dib_.LoadPictureFile("none.png", 24, 0));
  EXPECT_FALSE(dib_.LoadPictureFile("none.bmp", 24, 0));
  // A missing file gets the short message, without the line about an invalid or unsupported format
  // that damaged files add.
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"none.png が読み込めません！", "none.bmp が読み込めません！"}));
  // The BMP reader fills 24-bit surfaces only, and says so instead of answering success.
  boxes_.texts.clear();
  folder_.WriteBytes("d.bmp", MakeBmp(1, 1, 24, {0xFF010203}));
  EXPECT_FALSE(dib_.LoadPictureFile("d.bmp", 32, 0));
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{"24bitDIB以外には未対応！ d.bmp"}));
  // No load has succeeded on dib_ so far, so a null handle shows that the refusal came without
  // leaving a bitmap behind.
  EXPECT_EQ(dib_.m_hBitmap, nullptr);
  // The PNG reader says it through the error-capture box, which is off here.
  boxes_.texts.clear();
  folder_.WriteBytes("d.png", MakePng(1, 1, 24, {0xFF010203}));
  // With the box off, the false result is the only sign of the refusal.
  EXPECT_FALSE(dib_.LoadPictureFile("d.png", 32, 0));
  EXPECT_TRUE(boxes_.texts.empty());
  EXPECT_EQ(dib_.m_hBitmap, nullptr);
}

}  // namespace
