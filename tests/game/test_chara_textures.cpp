// The class textures built from the character sheets: which sheet and row a graphic number
// takes, the mirror, the colour layer and the whole-strip tint; the window tint and the dimmed
// map-character sheet.

#include "game/render/chara_textures.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/device_restore.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_create.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"
#include "tests/game/renderer_fixture.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

// A sheet pixel that names its sheet, row and column: never red and never the key.
std::uint32_t SheetPixel(int sheet, int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(sheet) << 20 | static_cast<std::uint32_t>(y / 48) << 16 |
         static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y % 48);
}

class CharaTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // Each sheet holds 20 rows of 48 pixels with two 48-pixel frames side by side. Graphic 25 is
    // therefore row 5 of the second sheet (s = 1), and 45 is row 5 of the third (s = 2). The
    // sheets go to image slots 12, 14 and 16.
    for (int s = 0; s < 3; ++s) {
      std::vector<std::uint32_t> px(96 * 960);
      for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 96; ++x) px[y * 96 + x] = SheetPixel(s, x, y);
      // Sheet 3 carries red in graphic 45's row (row 5) for the whole-strip tint.
      if (s == 2)
        for (int x = 0; x < 96; ++x) px[(5 * 48 + 1) * 96 + x] = kRed;
      LoadBmp(images[12 + 2 * s], "image\\Character" + std::to_string(s + 1) + ".bmp", 96, 960, px);
    }
    // The colour layer of sheet 1: red in the left half of row 3, transparent elsewhere.
    std::vector<std::uint32_t> layer(96 * 960, kKey);
    // Only the left frame of graphic 3 is covered, so one strip shows both tinted and untouched
    // pixels.
    for (int y = 3 * 48; y < 4 * 48; ++y)
      for (int x = 0; x < 48; ++x) layer[y * 96 + x] = kRed;
    LoadBmp(images[28], "image\\Character1_color.bmp", 96, 960, layer);
    ClassList().clear();
  }
  void TearDown() override {
    // The textures are released before the base class takes the renderer down.
    ReleaseCharaTextures();
    ClassList().clear();
    RendererTest::TearDown();
  }
  // Each class adds two textures, the strip at 2 * i and its mirror at 2 * i + 1. Saturation and
  // brightness stay 0, so a test shifts the hue alone.
  void AddClass(int graphic, int hue) {
    ClassList().emplace_back();
    ClassList().back().m_nGraphic = graphic;
    ClassList().back().m_nHue = static_cast<short>(hue);
    ClassList().back().m_nSaturation = 0;
    ClassList().back().m_nBrightness = 0;
  }
};

TEST_F(CharaTest, GraphicTakesItsSheetAndRowAndPlainClassIsIdentical) {
  AddClass(25, 0);
  BuildCharaTextures();
  ASSERT_EQ(CharaTextures().count(), 2);
  DD_SURFACE& strip = CharaTextures()[0];
  ASSERT_NE(strip.lpDT, nullptr);
  EXPECT_EQ(strip.nWidth, 96);
  EXPECT_EQ(strip.nHeight, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 96; ++x) ASSERT_EQ(Texel(strip, x, y), SheetPixel(1, x, 5 * 48 + y)) << x << "," << y;
  EXPECT_EQ(CharaTextureEntries().count(), 2);
  EXPECT_EQ(CharaTextureEntries()[1].nFrameWidth, 48);
}

TEST_F(CharaTest, MirrorDrawsEachFrameFlipped) {
  AddClass(25, 0);
  BuildCharaTextures();
  DD_SURFACE& mirror = CharaTextures()[1];
  EXPECT_EQ(mirror.lpMirror, &CharaTextures()[0]);
  // The source starts at x = 48. Each frame is flipped within its own 48 pixels, so screen column
  // 0 shows sheet column 95 and column 47 shows 48; flipping the whole strip would show the first
  // frame here instead.
  DDBltFast(&g_DD.sdBackBuffer, 0, 0, 48, 48, &mirror, 48, 0, 0);  // second frame
  for (int y = 0; y < 48; y += 7)
    for (int x = 0; x < 48; ++x)
      ASSERT_EQ(Screen(x, y), SheetPixel(1, 48 + 47 - x, 5 * 48 + y)) << x << "," << y;
}

TEST_F(CharaTest, ColourLayerTintsOnlyItsPixels) {
  AddClass(3, 120);
  BuildCharaTextures();
  DD_SURFACE& strip = CharaTextures()[0];
  EXPECT_EQ(Texel(strip, 10, 10), kGreen);    // layer pixel, hue 0 + 120
  EXPECT_EQ(Texel(strip, 47, 47), kGreen);
  // When a sheet has a layer, the hue shift leaves the pixels outside it exactly as they are on
  // the sheet.
  EXPECT_EQ(Texel(strip, 48, 10), SheetPixel(0, 48, 3 * 48 + 10));  // no layer: the sheet
}

TEST_F(CharaTest, WithoutLayerTheWholeStripIsTinted) {
  AddClass(45, 120);  // sheet 3 has no colour layer
  BuildCharaTextures();
  DD_SURFACE& strip = CharaTextures()[0];
  EXPECT_EQ(Texel(strip, 0, 1), kGreen);
  EXPECT_EQ(Texel(strip, 95, 1), kGreen);
  EXPECT_NE(Texel(strip, 0, 0), SheetPixel(2, 0, 5 * 48));
}

TEST_F(CharaTest, GraphicOutsideTheSheetsLeavesAnEmptyTextureAndIsReported) {
  AddClass(0, 0);
  AddClass(500, 0);
  AddClass(-1, 0);
  BuildCharaTextures();
  // Classes that fail still keep their two places, so the third class stays at 4 and 5 and the
  // numbering by class holds. Drawing from such an empty texture returns 0.
  ASSERT_EQ(CharaTextures().count(), 6);
  EXPECT_NE(CharaTextures()[0].lpDT, nullptr);
  EXPECT_EQ(CharaTextures()[2].lpDT, nullptr);
  EXPECT_EQ(CharaTextures()[4].lpDT, nullptr);
  EXPECT_TRUE(ReportHas("キャラテクスチャの作成に失敗！ Class = 1"));
  EXPECT_TRUE(ReportHas("キャラテクスチャの作成に失敗！ Class = 2"));
  EXPECT_EQ(DDBltFast(&g_DD.sdBackBuffer, 0, 0, 48, 48, &CharaTextures()[3], 0, 0, 0), 0);
}

TEST_F(CharaTest, RestoreMarksTheTexturesForRebuilding) {
  AddClass(25, 0);
  BuildCharaTextures();
  EXPECT_FALSE(CharaTexturesLost());
  lpDevice->SimulateDeviceLost(true);
  ASSERT_TRUE(DDRestoreDevice());
  // The textures count as lost once the device has been restored, and it is BuildCharaTextures
  // that clears this and fills them again from the sheets.
  ASSERT_TRUE(CharaTexturesLost());
  BuildCharaTextures();
  EXPECT_FALSE(CharaTexturesLost());
  EXPECT_EQ(Texel(CharaTextures()[0], 3, 4), SheetPixel(1, 3, 5 * 48 + 4));
}

TEST_F(CharaTest, ColourShiftRectClampsValueAndWrapsHue) {
  DD_SURFACE& sd = New();
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&sd, 0, 0, 4, 1, 0xFFC80000u);  // value 200
  // The rectangle covers x = 0 and 1 only, which leaves x = 2 to show that its edge is kept.
  ColorShiftRect(&sd, 0, 0, 2, 1, 0, 0, 100);
  EXPECT_EQ(Texel(sd, 0, 0), kRed);           // 200 + 100 clamps to 255
  EXPECT_EQ(Texel(sd, 2, 0), 0xFFC80000u);    // outside the rectangle
  DDFillRect(&sd, 0, 0, 4, 1, 0xFFFF5500u);   // hue 20
  // 0xFF5500 has hue 60 * 85 / 255 = 20. At hue 10 the green part is 255 * 10 / 60 = 42.5, cut to
  // 42, which is 0x2A.
  ColorShiftRect(&sd, 0, 0, 4, 1, 350, 0, 0);
  EXPECT_EQ(Texel(sd, 0, 0), 0xFFFF2A00u);    // 370 wraps to hue 10
}

TEST_F(CharaTest, WindowTintAndGreyMapCharacters) {
  LoadBmp(images[7], "image\\WindowSrc.bmp", 4, 2, std::vector<std::uint32_t>(8, kRed), 0);
  LoadBmp(images[6], "image\\Window.bmp", 4, 2, std::vector<std::uint32_t>(8, 0xFF123456u), 0);
  // The colours are taken from slot 7 and written to slot 6, whose own colour is lost. The last
  // argument, 128, becomes the alpha, so colour and alpha are checked apart.
  TintWindowImage(120, 0, 128);
  EXPECT_EQ(Texel(images[6], 3, 1) & 0x00FFFFFFu, kGreen & 0x00FFFFFFu);
  EXPECT_EQ(Texel(images[6], 3, 1) >> 24, 128u);
  LoadBmp(images[48], "image\\MapChara.bmp", 2, 1, {0xFFFF8040u, 0xFF102030u}, 0);
  DD_SURFACE& grey = New();
  ASSERT_TRUE(DDCreateSurface(&grey, 2, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  MakeGreyMapChara(&grey);
  // Each colour channel is halved on its own while alpha stays full: FF, 80, 40 become 80, 40, 20.
  // The picture gets darker but keeps its hue.
  EXPECT_EQ(Texel(grey, 0, 0), 0xFF804020u);
  EXPECT_EQ(Texel(grey, 1, 0), 0xFF081018u);
}

}  // namespace
