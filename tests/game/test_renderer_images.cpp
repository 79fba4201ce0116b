// Loading images into descriptors: PNG and BMP of every depth give the same texture, the ".*"
// choice, size rules, the colour key, size-only entries, the image table loader's required and
// optional entries, and the registry kept valid when a surface list grows.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/image_size.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "tests/game/renderer_fixture.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "tests/support/image_files.h"

#include <zlib.h>

#include <algorithm>
#include <list>

namespace {

// 3 x 2, opaque, one pixel of the transparent colour.
const std::vector<std::uint32_t> kPicture = {0xFFFF0000u, kKey, 0xFF0000FFu,
                                             0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};
// What kPicture must look like once loaded: the key pixel becomes 0, fully transparent, and opaque
// black stays opaque. The order has to match kPicture pixel for pixel.
const std::vector<std::uint32_t> kLoaded = {0xFFFF0000u, 0u, 0xFF0000FFu,
                                            0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};

// Lists the pixels row by row from the top, in the order of kPicture. It follows lpDT and
// lpSurface without a check, so the load must have succeeded first.
std::vector<std::uint32_t> Pixels(const DD_SURFACE& sd, int w, int h) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(sd.lpDT->lpSurface->Pixel(x, y));
  return out;
}

using ImageTest = RendererTest;

TEST_F(ImageTest, EveryFileKindLoadsTheSamePixels) {
  struct Case {
    const char* path;
    std::string bytes;
  } cases[] = {
      {"image\\P8.png", MakePng(3, 2, 8, kPicture)},   {"image\\P24.png", MakePng(3, 2, 24, kPicture)},
      {"image\\P32.png", MakePng(3, 2, 32, kPicture)}, {"image\\B8.bmp", MakeBmp(3, 2, 8, kPicture)},
      {"image\\B24.bmp", MakeBmp(3, 2, 24, kPicture)}, {"image\\B32.bmp", MakeBmp(3, 2, 32, kPicture)},
      {"image\\TopDown.bmp", MakeBmp(3, 2, 24, kPicture, true)},
      {"image\\Upper.PNG", MakePng(3, 2, 24, kPicture)},
  };
  // One picture goes through 8, 24 and 32 bit files, a BMP with its rows stored top first, and an
  // upper-case extension. A reader that flipped the rows or swapped red and blue would differ from
  // kLoaded.
  for (const Case& c : cases) {
    WriteFile(c.path, c.bytes);
    DD_SURFACE& sd = New();
    // Colour-key flag 0: key pixels turn transparent all the same.
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, c.path, 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0) << c.path;
    EXPECT_EQ(sd.nWidth, 3) << c.path;
    EXPECT_EQ(sd.nHeight, 2) << c.path;
    EXPECT_EQ(sd.szSurfaceType, "OffScreenFromFile");
    EXPECT_EQ(Pixels(sd, 3, 2), kLoaded) << c.path;
  }
}

TEST_F(ImageTest, StarNameTakesThePngElseTheBmp) {
  // The two files differ in colour, green in the PNG and blue in the BMP, so the loaded pixel
  // tells which one was taken. Title exists only as a BMP and must be found as the second choice.
  WriteFile("image\\Both.png", MakePng(1, 1, 24, {0xFF00FF00u}));
  WriteFile("image\\Both.bmp", MakeBmp(1, 1, 24, {0xFF0000FFu}));
  WriteFile("image\\Title.bmp", MakeBmp(2, 1, 24, {0xFF0000FFu, 0xFF0000FFu}));
  DD_SURFACE& both = New();
  DD_SURFACE& title = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&both, "image\\Both.*", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(DDCreateSurfaceFromFile(&title, "image\\Title.*", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(Texel(both, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(Texel(title, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(title.nWidth, 2);
}

TEST_F(ImageTest, UnreadableFilesReportTheReaderAndTheLoader) {
  std::string png = MakePng(3, 2, 24, kPicture);
  WriteFile("image\\Fake.png", "not a png at all");
  WriteFile("image\\Fake.bmp", "not a bitmap");
  // The closing IEND chunk of a PNG takes 12 bytes, so cutting 20 also damages the chunk before
  // it, while the header at the front stays readable.
  WriteFile("image\\Cut.png", png.substr(0, png.size() - 20));
  std::string badHeader = png;
  // Bytes 16 to 19 hold the width, high byte first, so 3 would now read as 0x7F0003 if the check
  // sum were ignored.
  badHeader[17] = '\x7F';  // width changed under the header's check sum
  WriteFile("image\\BadHeader.png", badHeader);
  struct Case {
    const char* name;
    int result;
    const char* line;
  } cases[] = {
      {"image\\Fake.*", LOADIMAGE_ERR, "image\\Fake.png はpngファイルではありません！"},
      {"image\\Fake.*", LOADIMAGE_ERR, "image\\Fake.bmp はビットマップファイルではありません！"},
      {"image\\Fake.*", LOADIMAGE_ERR, "LoadImage Err image\\Fake.png(bmp)"},
      {"image\\None.*", LOADIMAGE_ERR, "LoadImage Err image\\None.png(bmp)"},
      {"", LOADIMAGE_ERR, nullptr},
  };
  // Fake.* is tried as PNG and then as BMP, so one load leaves three lines: one from each reader
  // and one from the loader. The empty name has no expected line, only the error result.
  for (const Case& c : cases) {
    DD_SURFACE& sd = New();
    EXPECT_EQ(DDCreateSurfaceFromFile(&sd, c.name, 1, 32, 0, 0, 0, 0, 0, 0, 0), c.result) << c.name;
    if (c.line) {
      EXPECT_TRUE(ReportHas(c.line)) << c.line;
    }
  }
  DD_SURFACE& bad = New();
  EXPECT_EQ(DDCreateSurfaceFromFile(&bad, "image\\BadHeader.png", 1, 32, 0, 0, 0, 0, 0, 0, 0), LOADIMAGE_ERR);
  EXPECT_NE(report->Raw().find("image\\BadHeader.png が読み込めません！"), std::string::npos);
  EXPECT_NE(report->Raw().find("ファイルが不正、もしくは対応していない形式です。 -3"), std::string::npos);
  // A PNG whose header reads but whose pixels are cut short: the texture cannot be made, and
  // the result no longer passes as success.
  DD_SURFACE& cut = New();
  int result = DDCreateSurfaceFromFile(&cut, "image\\Cut.png", 1, 32, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_LT(result, 0);
  EXPECT_TRUE(ReportHas("テクスチャの作成に失敗。(image\\Cut.png)"));
  EXPECT_FALSE(DDSurfaceResult(result));
  EXPECT_FALSE(DDSurfaceResult(LOADIMAGE_ERR));
  EXPECT_TRUE(DDSurfaceResult(0));
  // A failed mirror still counts as a usable surface, unlike a failed load. Callers therefore have
  // to ask DDSurfaceResult and not compare the result with 0.
  EXPECT_TRUE(DDSurfaceResult(CREATEMIRROR_ERR));
  EXPECT_EQ(DDBltFast(&g_DD.sdBackBuffer, 0, 0, 3, 2, &cut, 0, 0, 1), 0);
}

// A PNG stating 16384 x 16384 pixels in a few bytes: refused with its name in the report,
// and the decoder allocates nothing for the stated size.
TEST_F(ImageTest, ImageLargerThanTheDeviceTakesIsRefusedWithItsName) {
  std::string png = MakePng(3, 2, 24, kPicture);
  for (int i = 0; i < 4; ++i) {
    // Writes 16384 (0x4000) high byte first as 00 00 40 00, the width at byte 16 and the height at
    // byte 20.
    png[16 + i] = static_cast<char>(16384u >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(16384u >> (24 - 8 * i));
  }
  // The check sum covers the 4 byte chunk type and the 13 bytes of header data, 17 bytes from
  // offset 12, and is stored at 29. It is computed after both sizes are changed; otherwise the
  // file would be refused for a bad header and the size would never be tested.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  WriteFile("image\\Huge.png", png);
  DD_SURFACE& sd = New();
  EXPECT_LT(DDCreateSurfaceFromFile(&sd, "image\\Huge.png", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_TRUE(ReportHas("テクスチャの作成に失敗。(image\\Huge.png)"));
}

TEST_F(ImageTest, SizeReadersTakeTheHeaderSize) {
  WriteFile("a.png", MakePng(7, 5, 32, std::vector<std::uint32_t>(35, 0xFF000000u)));
  WriteFile("b.bmp", MakeBmp(6, 4, 24, std::vector<std::uint32_t>(24, 0xFF000000u), true));
  // Counted before the reads so that the last check can show that a missing file is answered with
  // false and no line in the report.
  std::size_t lines = report->Lines().size();
  int w = 0, h = 0;
  EXPECT_TRUE(ReadPngSize(w, h, "a.png"));
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  // A top-down BMP stores its height as a negative number; the reader must still give 4.
  EXPECT_TRUE(ReadBmpSize(w, h, "b.bmp"));
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_FALSE(ReadPngSize(w, h, "missing.png"));
  EXPECT_EQ(report->Lines().size(), lines);
}

TEST_F(ImageTest, PowerOfTwoDeviceEnlargesTheTextureOnly) {
  // Set before the load, because the texture gets its size when it is created.
  lpDTCon->bTexPow2 = true;
  WriteFile("image\\Wide.bmp", MakeBmp(100, 60, 24, std::vector<std::uint32_t>(6000, 0xFF00FF00u)));
  DD_SURFACE& sd = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "image\\Wide.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(sd.nWidth, 100);
  EXPECT_EQ(sd.nHeight, 60);
  // 100 x 60 is rounded up to 128 x 64 for the texture, while nWidth and nHeight keep the image's
  // size. The added texels, such as column 100, hold 0.
  EXPECT_EQ(sd.nTexWidth, 128);
  EXPECT_EQ(sd.nTexHeight, 64);
  EXPECT_EQ(Texel(sd, 99, 59), 0xFF00FF00u);
  EXPECT_EQ(Texel(sd, 100, 0), 0u);
  // Only the image's part is drawn: a blit wider than the image stops at its edge.
  DDFillRect(&g_DD.sdBackBuffer, 0, 0, 200, 1, 0xFF000000u);
  DDBltFast(&g_DD.sdBackBuffer, 0, 0, 128, 1, &sd, 0, 0, 0);
  EXPECT_EQ(Screen(99, 0), 0xFF00FF00u);
  EXPECT_EQ(Screen(100, 0), 0xFF000000u);
}

TEST(TextureSize, NextPow2) {
  // Zero and exact powers of two stay as they are; anything between goes up to the next power, so
  // 513 becomes 1024.
  const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {100, 128}, {513, 1024}};
  for (const auto& c : cases) EXPECT_EQ(NextPow2(c[0]), c[1]) << c[0];
}

TEST_F(ImageTest, SizeOnlyRecordsTheSizeWithoutTexture) {
  WriteFile("image\\Sheet.png", MakePng(96, 48, 24, std::vector<std::uint32_t>(96 * 48, 0xFF000000u)));
  DD_SURFACE& sd = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "image\\Sheet.*", 1, 32, 1, 0, 1, 0, 48, 0, 0), 0);
  EXPECT_EQ(sd.nWidth, 96);
  EXPECT_EQ(sd.nHeight, 48);
  EXPECT_EQ(sd.nFrameWidth, 48);
  // The DD_TEXTURE object exists although its lpTexture is null, so a check of lpDT alone does not
  // prove there is something to draw. With no texture to restore, the surface is kept out of the
  // registry too.
  ASSERT_NE(sd.lpDT, nullptr);
  EXPECT_EQ(sd.lpDT->lpTexture, nullptr);
  EXPECT_EQ(std::count(RestoreRegistry().begin(), RestoreRegistry().end(), &sd), 0);
}

TEST_F(ImageTest, FrameWidthBuildsAMirroredSheet) {
  std::vector<std::uint32_t> sheet;
  for (int x = 0; x < 8; ++x) sheet.push_back(0xFF000000u | static_cast<std::uint32_t>(x));
  WriteFile("image\\Walk.bmp", MakeBmp(8, 1, 24, sheet));
  DD_SURFACE& sd = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "image\\Walk.bmp", 1, 32, 0, 0, 0, 0, 4, 0, 0), 0);
  // With a frame width of 4 each frame is reversed in its own place and the frames keep their
  // order: column 5 is the second pixel of frame 1 and takes source column 4 + 3 - 1 = 6.
  const std::uint32_t expected[8] = {3, 2, 1, 0, 7, 6, 5, 4};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Texel(sd, x, 0), 0xFF000000u | expected[x]) << x;
}

TEST_F(ImageTest, RegistryFollowsSurfacesAndReleases) {
  auto& registry = RestoreRegistry();
  // The registry already holds surfaces from the set-up, so the counts and indexes below are
  // relative to this.
  std::size_t builtIn = registry.size();
  VECTOR_CLASS<DD_SURFACE> surfaces;
  VECTOR_CLASS<IMAGE_ENTRY> entries;
  ASSERT_TRUE(DDAddSurface(surfaces, entries, 8, 8, 1, 0, 0, 0));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(DDAddSurface(surfaces, entries, 4, 4, 0, 0, 1, 0));
  // A pointer from one element of the vector to another. When the vector grows and its elements
  // move, this link and the registry's entries must both be changed to the new addresses.
  surfaces[1].lpMirror = &surfaces[0];
  ASSERT_TRUE(DDAddSurface(surfaces, entries, 4, 4, 0, 0, 1, 0));  // may move the elements
  // 1 + 20 + 1 surfaces have been added, and the loop below expects them in the registry in the
  // order of the vector.
  ASSERT_EQ(registry.size(), builtIn + 22);
  for (std::size_t i = 0; i < surfaces.size(); ++i) EXPECT_EQ(registry[builtIn + i], &surfaces[i]) << i;
  EXPECT_EQ(surfaces[1].lpMirror, &surfaces[0]);
  EXPECT_EQ(entries.count(), 22);
  EXPECT_EQ(entries[0].szFileName, "E");
  EXPECT_EQ(surfaces[0].szSurfaceType, "OffScreen");
  surfaces[1].lpMirror = nullptr;
  // Takes the surface out of the registry but leaves its element in the vector. ReleaseSurfaces
  // meets it again later, and the count must still end at builtIn.
  DDReleaseSurface(&surfaces[3]);
  EXPECT_EQ(registry.size(), builtIn + 21);
  EXPECT_EQ(std::count(registry.begin(), registry.end(), &surfaces[3]), 0);
  ReleaseSurfaces(surfaces);
  EXPECT_EQ(registry.size(), builtIn);
}

TEST_F(ImageTest, RemovePictureErasesTheParallelParameter) {
  LIST_CLASS<DD_SURFACE> pictures;
  LIST_CLASS<IMAGE_ENTRY> entries;
  LIST_CLASS<int> params;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(DDAddSurfaceToList(pictures, entries, 2, 2, 0, 0, 1, 0));
    // The parameters 10, 11 and 12 match the pictures by position only; nothing else ties them
    // together.
    params.push_back(10 + i);
  }
  DD_SURFACE* middle = &*std::next(pictures.begin());
  // The picture is found by its address and the parameter at the same position goes with it, here
  // 11. Do not use the pointer afterwards, as its element is gone. The entries list is not passed,
  // so it keeps its three items.
  EXPECT_TRUE(RemovePicture(pictures, params, middle));
  EXPECT_EQ(pictures.size(), 2u);
  EXPECT_EQ(std::list<int>(params.begin(), params.end()), (std::list<int>{10, 12}));
  DD_SURFACE stranger;
  // A surface that is not in the list gives false.
  EXPECT_FALSE(RemovePicture(pictures, params, &stranger));
  ReleaseSurfaceList(pictures);
}

}  // namespace
