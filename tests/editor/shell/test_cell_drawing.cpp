// Cell drawing from the Editor's image set, on small hand-made sheets whose every pixel names
// its sheet and position, so that a cell read from the wrong place cannot match.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/cell_drawing.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/project_load.h"
#include "shared/util/color_util.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kUntouched = 0x123456;

std::uint8_t* At(DIB_CLASS& surface, int x, int y) {
  return surface.m_pBits + static_cast<std::size_t>(surface.m_Info.bmWidthBytes) * y + 3 * x;
}

std::uint32_t Pixel(DIB_CLASS& surface, int x, int y) {
  const std::uint8_t* p = At(surface, x, y);
  return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}

void SetPixel(DIB_CLASS& surface, int x, int y, std::uint32_t rgb) {
  std::uint8_t* p = At(surface, x, y);
  p[0] = static_cast<std::uint8_t>(rgb);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb >> 16);
}

// Sheet `index` gets a pattern that tells sheets and positions apart (never magenta).
void MakeSheet(int index, int width, int height) {
  DIB_CLASS& sheet = EditorPicture(index);
  ASSERT_TRUE(sheet.Create(width, height, 24, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      SetPixel(sheet, x, y, (static_cast<std::uint32_t>(index) << 18) | ((y & 0x3FF) << 8) | (x & 0xFF));
}

class CellDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTransColor(EditorTransColor(255, 0, 255));
    for (int i = 0; i < kEditorPictureCount; ++i) EditorPicture(i).ReleaseAll();
    for (int k = 0; k < 8; ++k) MakeSheet(IMG_CHARACTER + k, 96, 960);
    MakeSheet(IMG_CHARACTER_COLOR, 96, 960);  // what a graphic past the last sheet would read
    for (int k = 0; k < 8; ++k) MakeSheet(IMG_EFFECT + k, 128, 1024);
    MakeSheet(IMG_EVENT, 128, 1024);
    ASSERT_TRUE(target.Create(64, 64, 24, 0));
    target.Clear(RGB(0x12, 0x34, 0x56));
  }
  void TearDown() override {
    for (int i = 0; i < kEditorPictureCount; ++i) EditorPicture(i).ReleaseAll();
    SetTransColor(0);
  }

  // Every pixel of the target's w x h corner equals the source's block at (sx, sy).
  void ExpectCopied(int index, int sx, int sy, int w, int h) {
    DIB_CLASS& source = EditorPicture(index);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(Pixel(target, x, y), Pixel(source, sx + x, sy + y)) << "at " << x << ", " << y;
  }
  void ExpectUntouched() {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(Pixel(target, x, y), kUntouched) << "at " << x << ", " << y;
  }

  DIB_CLASS target;
};

TEST_F(CellDrawingTest, CharacterTwentyIsTheFirstRowOfTheSecondSheet) {
  DrawCharacterCell(&target, 0, 0, 20, 1);
  ExpectCopied(IMG_CHARACTER + 1, 48, 0, 48, 48);
}

TEST_F(CellDrawingTest, CharacterRowWithinItsSheet) {
  DrawCharacterCell(&target, 0, 0, 47, 0);  // sheet 2, row 7
  ExpectCopied(IMG_CHARACTER + 2, 0, 7 * 48, 48, 48);
}

TEST_F(CellDrawingTest, EffectSeventeenIsTheSecondRowOfTheSecondSheet) {
  DrawEffectCell(&target, 0, 0, 17, 1);
  ExpectCopied(IMG_EFFECT + 1, 64, 64, 64, 64);
}

TEST_F(CellDrawingTest, EventCellLiesInSixtyFourPixelColumnsOfThirtyTwo) {
  DrawEventCell(&target, 0, 0, 33, 0);
  ExpectCopied(IMG_EVENT, 64, 32, 32, 32);
}

// The shrunken icon combines each 2 x 2 block of the cell (as the surfaces' stretch does) and
// copies it opaque: a block of background colour arrives as background.
TEST_F(CellDrawingTest, SmallEventCellIsAnOpaqueHalfSizeCopy) {
  DIB_CLASS& sheet = EditorPicture(IMG_EVENT);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) SetPixel(sheet, 64 + dx, 32 + dy, kMagenta);
  DrawEventCell(&target, 0, 0, 33, 1);
  EXPECT_EQ(Pixel(target, 0, 0), kMagenta);
  const std::uint32_t block =
      Pixel(sheet, 94, 62) & Pixel(sheet, 95, 62) & Pixel(sheet, 94, 63) & Pixel(sheet, 95, 63);
  EXPECT_EQ(Pixel(target, 15, 15), block);
  EXPECT_EQ(Pixel(target, 16, 16), kUntouched);
  EXPECT_EQ(Pixel(target, 0, 16), kUntouched);
}

// Graphic 0 is none; numbers past the last sheet, negative numbers and frames past a sheet's
// edge are refused rather than read from another picture or outside one.
TEST_F(CellDrawingTest, NoneAndOutOfSheetGraphicsDrawNothing) {
  struct Case {
    const char* what;
    void (*draw)(DIB_CLASS*);
  } cases[] = {
      {"character 0", [](DIB_CLASS* t) { DrawCharacterCell(t, 0, 0, 0, 0); }},
      {"character 160", [](DIB_CLASS* t) { DrawCharacterCell(t, 0, 0, 160, 0); }},
      {"character -1", [](DIB_CLASS* t) { DrawCharacterCell(t, 0, 0, -1, 0); }},
      {"character frame 2", [](DIB_CLASS* t) { DrawCharacterCell(t, 0, 0, 1, 2); }},
      {"effect 0", [](DIB_CLASS* t) { DrawEffectCell(t, 0, 0, 0, 0); }},
      {"effect 128", [](DIB_CLASS* t) { DrawEffectCell(t, 0, 0, 128, 0); }},
      {"effect frame 2", [](DIB_CLASS* t) { DrawEffectCell(t, 0, 0, 1, 2); }},
      {"event 0", [](DIB_CLASS* t) { DrawEventCell(t, 0, 0, 0, 0); }},
      {"event 64", [](DIB_CLASS* t) { DrawEventCell(t, 0, 0, 64, 0); }},
      {"recoloured 160", [](DIB_CLASS* t) { DrawRecoloredCharacter(t, 160, 10, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.draw(&target);
    ExpectUntouched();
  }
}

TEST_F(CellDrawingTest, MissingOptionalSheetDrawsNothing) {
  EditorPicture(IMG_CHARACTER + 4).ReleaseAll();
  DrawCharacterCell(&target, 0, 0, 85, 0);
  ExpectUntouched();
}

TEST(HueTest, ShiftsWrapIntoOneTurn) {
  const int cases[][3] = {{0, -30, 330}, {350, 20, 10}, {100, 30, 130}, {0, 0, 0}, {359, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(WrapHue(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

TEST_F(CellDrawingTest, RecolouredRedTurnsToHueThreeHundredThirty) {
  EditorPicture(IMG_CHARACTER_COLOR).ReleaseAll();  // no colour mask: the whole character changes
  DIB_CLASS& sheet = EditorPicture(IMG_CHARACTER);
  SetPixel(sheet, 3, 48 + 4, 0xFF0000);  // graphic 1, row 1
  SetPixel(sheet, 5, 48 + 4, kMagenta);
  DIB_CLASS preview;
  ASSERT_TRUE(preview.Create(96, 48, 24, 0));
  DrawRecoloredCharacter(&preview, 1, -30, 0, 0);
  std::int16_t hue = 0, saturation = 0, value = 0;
  std::uint32_t shifted = Pixel(preview, 3, 4);
  RgbToHsv(static_cast<std::uint8_t>(shifted >> 16), static_cast<std::uint8_t>(shifted >> 8),
           static_cast<std::uint8_t>(shifted), hue, saturation, value);
  EXPECT_NEAR(hue, 330, 1);
  EXPECT_EQ(saturation, 255);
  EXPECT_EQ(value, 255);
  EXPECT_EQ(Pixel(preview, 5, 4), kMagenta);  // background stays
}

// With a colour mask only the masked pixels change; the rest is the character as drawn.
TEST_F(CellDrawingTest, ColourMaskDecidesWhichPixelsChange) {
  DIB_CLASS& mask = EditorPicture(IMG_CHARACTER_COLOR);
  mask.Clear(RGB(255, 0, 255));
  SetPixel(mask, 2, 48 + 2, 0x00FF00);
  DIB_CLASS preview;
  ASSERT_TRUE(preview.Create(96, 48, 24, 0));
  DrawRecoloredCharacter(&preview, 1, 120, 0, 0);
  EXPECT_EQ(Pixel(preview, 2, 2), 0x0000FF);  // green (hue 120) turned blue (240)
  EXPECT_EQ(Pixel(preview, 7, 9), Pixel(EditorPicture(IMG_CHARACTER), 7, 48 + 9));
}

TEST_F(CellDrawingTest, StripsCopyFramesOfTheirSurfaces) {
  MakeSheet(IMG_CHARA_STRIP, 960, 48);
  DrawCharacterStrip(&target, 0, 0, 3, 1);
  ExpectCopied(IMG_CHARA_STRIP, 144, 0, 48, 48);
  MakeSheet(IMG_EFFECT_STRIP, 1024, 64);
  DrawEffectStrip(&target, 0, 0, 2);
  ExpectCopied(IMG_EFFECT_STRIP, 128, 0, 64, 64);
}

TEST(AddWrapTest, StepsWrapAroundTheRange) {
  const int cases[][5] = {// value, delta, min, max, result
                          {7, 1, 0, 7, 0}, {0, -1, 0, 7, 7}, {3, 2, 0, 7, 5}, {5, 10, 0, 7, 0}, {2, -5, 1, 4, 4}};
  for (const auto& c : cases) {
    int value = c[0];
    EXPECT_EQ(AddWrap(&value, c[1], c[2], c[3]), c[4]);
    EXPECT_EQ(value, c[4]);
  }
}

}  // namespace
