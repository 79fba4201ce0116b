// Drawing on the canvas through the renderer: opaque and keyed copies, mirrored blits, blending,
// exact clears, modulation, colour shifts, numbers, effects and batches. Expected pixels are
// worked out by hand from the drawing rules.

#include "game/render/DD_CONTEXT.h"
#include "game/render/DD_LOCK.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_effects.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_create.h"
#include "game/render/surface_mirror.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/image_files.h"

namespace {

// Draws small images and rectangles whose colours are known, then reads single pixels back with
// Screen for the canvas or Texel for a texture. The fixture paints the canvas kGround before each
// DrawTest, so a pixel still showing that colour was left alone by the draw under test. Inside a
// batch the draws are only queued, so their pixels are read after DDBatchEnd. The last two tests
// use no canvas: they check the rectangle arithmetic for clipping and mirroring on bare
// descriptors.
constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u, kGround = 0xFF203040u;

// 4 x 2 with two pixels of the transparent colour.
const std::vector<std::uint32_t> kSmall = {kRed, kKey, kGreen, kBlue, kWhite, 0xFF000000u, kKey, kGrey};

class DrawTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    LoadBmp(small, "image\\Small.bmp", 4, 2, kSmall);
    // Painted last and over the full 640 x 480, because the expected values below treat kGround as
    // "nothing was drawn here".
    DDFillRect(back(), 0, 0, 640, 480, kGround);
  }
  DD_SURFACE* back() { return &g_DD.sdBackBuffer; }
  // A system-memory texture of the given size, filled with `color`.
  DD_SURFACE& SystemTexture(int w, int h, std::uint32_t color) {
    DD_SURFACE& sd = New();
    // EXPECT_TRUE rather than ASSERT_TRUE: the latter returns without a value, which does not
    // compile in a function that returns a reference.
    EXPECT_TRUE(DDCreateSurface(&sd, w, h, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDFillRect(&sd, 0, 0, w, h, color);
    return sd;
  }
  // Initialised while the fixture is constructed, so New() runs here before SetUp does. The
  // surface has no image until SetUp loads one into it.
  DD_SURFACE& small = New();
};

TEST_F(DrawTest, OpaqueCopyShowsTheKeyColourAndKeyedCopyShowsTheGround) {
  EXPECT_EQ(DDBltFast(back(), 10, 10, 4, 2, &small, 0, 0, 0), 1);
  EXPECT_EQ(DDBltFast(back(), 20, 10, 4, 2, &small, 0, 0, 1), 1);
  const std::uint32_t opaque[8] = {kRed, kKey, kGreen, kBlue, kWhite, 0xFF000000u, kKey, kGrey};
  const std::uint32_t keyed[8] = {kRed, kGround, kGreen, kBlue, kWhite, 0xFF000000u, kGround, kGrey};
  // Index i runs along the rows: i = 6 is column 2 of row 1, one of the two key pixels. Index 5 is
  // opaque black, which the keyed copy must still draw.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Screen(10 + i % 4, 10 + i / 4), opaque[i]) << i;
    EXPECT_EQ(Screen(20 + i % 4, 10 + i / 4), keyed[i]) << i;
  }
  // One pixel right of the 4 wide copy and one below its 2 rows: neither copy may spill over its
  // rectangle.
  EXPECT_EQ(Screen(14, 10), kGround);
  EXPECT_EQ(Screen(10, 12), kGround);
}

TEST_F(DrawTest, OpaqueCopyIntoATextureLeavesKeyPixelsTransparent) {
  DD_SURFACE& work = New();
  ASSERT_TRUE(DDCreateSurface(&work, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&work, 0, 0, 8, 8, kGround);
  DDBltFast(&work, 0, 0, 4, 2, &small, 0, 0, 0);
  EXPECT_EQ(Texel(work, 0, 0), kRed);
  // The loaded image holds its key pixels as 0. A copy into a texture writes that 0 over the
  // ground, while the same opaque copy to the back buffer reads back as kKey.
  EXPECT_EQ(Texel(work, 1, 0), 0u);
  EXPECT_EQ(Texel(work, 2, 1), 0u);
  EXPECT_EQ(Texel(work, 4, 0), kGround);
}

// The sheet is three frames of 48 pixels, and each pixel carries its own x in the blue byte.
// Reading the middle frame backwards gives 95 at i = 0 and 48 at i = 47. Both ways of asking for
// it must agree: an explicit negative width, and a mirror descriptor that points at the sheet.
TEST_F(DrawTest, NegativeSourceWidthDrawsTheFrameMirrored) {
  std::vector<std::uint32_t> sheet;
  for (int x = 0; x < 144; ++x) sheet.push_back(0xFF000000u | static_cast<std::uint32_t>(x));
  DD_SURFACE& frames = New();
  LoadBmp(frames, "image\\Frames.bmp", 144, 1, sheet, 0);
  DDBlt(back(), 0, 0, 48, 1, &frames, 96, 0, -48, 1, 1);
  DD_SURFACE& mirror = New();
  mirror.lpDT = new DD_TEXTURE();
  mirror.lpMirror = &frames;
  mirror.nFrameWidth = 48;
  // The mirror surface is asked for its frame at 48 with a positive width. The renderer turns that
  // into source x 96 and width -48, the same rectangle as the call above.
  DDBltFast(back(), 0, 1, 48, 1, &mirror, 48, 0, 1);
  for (int i = 0; i < 48; ++i) {
    EXPECT_EQ(Screen(i, 0), 0xFF000000u | static_cast<std::uint32_t>(95 - i)) << i;
    EXPECT_EQ(Screen(i, 1), 0xFF000000u | static_cast<std::uint32_t>(95 - i)) << i;
  }
  EXPECT_EQ(Screen(48, 0), kGround);
}

TEST_F(DrawTest, TranslucentImagesAndFillsBlendWithTheScreen) {
  WriteFile("image\\Half.png", MakePng(1, 1, 32, {0x80FF0000u}));
  DD_SURFACE& half = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&half, "image\\Half.png", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  DDFillRect(back(), 0, 0, 4, 4, kBlue);
  DDBltFast(back(), 0, 0, 1, 1, &half, 0, 0, 1);
  // Source alpha is 128 / 255. Red is 255 x 128 / 255 = 128 (0x80), blue keeps 255 x 127 / 255 =
  // 127 (0x7F), and alpha blends by the same rule: 128 x 128 / 255 + 127 = 191 (0xBF).
  EXPECT_EQ(Screen(0, 0), 0xBF80007Fu);
  DDFillRect(back(), 10, 10, 2, 2, 0xFFC86432u);
  DDFillRect(back(), 10, 10, 1, 2, 0x80000000u);
  // Half-transparent black scales what is there by 127 / 255: 200 becomes 100 (0x64), 100 becomes
  // 50 (0x32) and 50 becomes 25 (0x19).
  EXPECT_EQ(Screen(10, 10), 0xBF643219u);
  EXPECT_EQ(Screen(10, 11), 0xBF643219u);
  EXPECT_EQ(Screen(11, 10), 0xFFC86432u);
}

TEST_F(DrawTest, ClearsWriteTheirValueUnblended) {
  DD_SURFACE& keyed = New();
  ASSERT_TRUE(DDCreateSurface(&keyed, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&keyed, 0, 0, 4, 4, kGreen);
  DDFillRect(&keyed, 1, 1, 2, 2, kKey);
  // Filling this texture with kKey stores 0, so the area becomes transparent. The back buffer
  // below keeps kKey as an ordinary colour.
  EXPECT_EQ(Texel(keyed, 1, 1), 0u);
  EXPECT_EQ(Texel(keyed, 2, 2), 0u);
  EXPECT_EQ(Texel(keyed, 0, 0), kGreen);
  DDFillRect(back(), 5, 5, 1, 1, kKey);
  EXPECT_EQ(Screen(5, 5), kKey);
  DD_SURFACE& system = SystemTexture(4, 4, kGreen);
  DDFillRect(&system, 1, 1, 2, 2, 0x80FF0000u);
  // In system memory the half-transparent colour is stored as given. The same kind of fill on the
  // back buffer is blended, as the test before this one shows.
  EXPECT_EQ(Texel(system, 1, 1), 0x80FF0000u);
  EXPECT_EQ(Texel(system, 2, 2), 0x80FF0000u);
  EXPECT_EQ(Texel(system, 3, 3), kGreen);
}

TEST_F(DrawTest, BltColorModulatesByTheVertexColourAndRestoresTheContext) {
  DD_BLEND grey{0xFF808080u, kDefaultStage};
  DDBltColor(back(), 0, 0, 4, 2, &small, 0, 0, 1, grey);
  // Each channel is multiplied by 128 / 255: red 255 gives 0x80, and the grey pixel's 0x80 gives
  // 128 x 128 / 255 = 64 (0x40). Key pixels stay undrawn.
  EXPECT_EQ(Screen(0, 0), 0xFF800000u);
  EXPECT_EQ(Screen(1, 0), kGround);
  EXPECT_EQ(Screen(0, 1), 0xFF808080u);
  EXPECT_EQ(Screen(3, 1), 0xFF404040u);
  // The vertex colour and the stages belong to the shared context. If the call left its grey
  // there, the plain blit at the end would come out as dark red.
  EXPECT_EQ(lpDTCon->colVertex, 0xFFFFFFFFu);
  // Fatal on purpose, since the next line indexes stages[0].
  ASSERT_EQ(lpDTCon->stages.size(), 1u);
  EXPECT_EQ(lpDTCon->stages[0], kDefaultStage);
  DDBltFast(back(), 0, 0, 1, 1, &small, 0, 0, 1);
  EXPECT_EQ(Screen(0, 0), kRed);
}

// Row 0 takes the keyed copy and row 1 the opaque one. Keyed skips a pixel whose alpha is 0, so
// the green shows; opaque writes even that pixel, colour bits included. The half-transparent red
// arrives bit for bit in both rows instead of mixing with the green.
TEST_F(DrawTest, SoftwareBlitCopiesPixelsWithoutBlending) {
  WriteFile("image\\Alpha.png", MakePng(3, 1, 32, {0x80FF0000u, 0x00FFFFFFu, kBlue}));
  DD_SURFACE& alpha = New();
  ASSERT_EQ(DDCreateSurfaceFromFile(&alpha, "image\\Alpha.png", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  DD_SURFACE& system = SystemTexture(4, 2, kGreen);
  DDBltFast(&system, 0, 0, 3, 1, &alpha, 0, 0, 1);
  DDBltFast(&system, 0, 1, 3, 1, &alpha, 0, 0, 0);
  const std::uint32_t keyed[3] = {0x80FF0000u, kGreen, kBlue};
  const std::uint32_t opaque[3] = {0x80FF0000u, 0x00FFFFFFu, kBlue};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Texel(system, i, 0), keyed[i]) << i;
    EXPECT_EQ(Texel(system, i, 1), opaque[i]) << i;
  }
}

TEST_F(DrawTest, ColorShiftMovesHueAndValueOfOpaquePixelsOnly) {
  DD_SURFACE& system = SystemTexture(3, 1, 0);
  {
    // The inner braces end this lock's lifetime before DDColorShift works on the same surface.
    DD_LOCK lock;
    ASSERT_TRUE(lock.DDLockSurface(&system, 32));
    lock.Row32(0)[0] = 0xFFFF0000u;
    lock.Row32(0)[1] = 0x00FF0000u;
    lock.Row32(0)[2] = 0xFFC80000u;
  }
  // A hue step of 120 degrees turns red into green, and the last argument, 128, becomes the opaque
  // pixel's alpha (0x80). The pixel next to it has alpha 0 and must keep its red bits.
  DDColorShift(&system, 0, 0, 2, 1, 120, 0, 0, 128);
  // The value is raised past its maximum: red 0xC8 stops at 0xFF and does not wrap round.
  DDColorShift(&system, 2, 0, 1, 1, 0, 0, 100, 255);
  EXPECT_EQ(Texel(system, 0, 0), 0x8000FF00u);
  EXPECT_EQ(Texel(system, 1, 0), 0x00FF0000u);
  EXPECT_EQ(Texel(system, 2, 0), 0xFFFF0000u);
}

TEST_F(DrawTest, ColorShiftCopyTakesAlphaFromTheSourceScaled) {
  DD_SURFACE& source = SystemTexture(2, 1, 0);
  {
    DD_LOCK lock;
    ASSERT_TRUE(lock.DDLockSurface(&source, 32));
    lock.Row32(0)[0] = 0xFFFF0000u;
    lock.Row32(0)[1] = 0x80FF0000u;
  }
  DD_SURFACE& target = SystemTexture(2, 1, kWhite);
  // The target starts opaque white, so alpha taken from the target would give 0x66 in both pixels.
  // The second pixel's 0x33 shows that the source's 0x80 was used. Hue 240 turns red into blue.
  DDColorShiftCopy(&target, &source, 0, 0, 2, 1, 240, 0, 0, 102);
  EXPECT_EQ(Texel(target, 0, 0), 0x660000FFu);  // 102 / 255 x 255
  EXPECT_EQ(Texel(target, 1, 0), 0x330000FFu);  // 102 / 255 x 128 = 51.2
}

// Runs of one colour share one conversion: every pixel still gets its own colour's result,
// whatever came before it (a transparent pixel in a run, a colour coming back after another).
TEST_F(DrawTest, ColorShiftsOfRunsGiveEachPixelItsOwnColoursResult) {
  // Pixels 2 and 4 share a colour with a transparent pixel between them, and red returns at 5
  // after another colour. Pixel 6 has the same red with half the alpha, so a result reused on the
  // colour bits alone would give it the wrong alpha.
  const std::uint32_t row[8] = {0xFFFF0000u, 0xFFFF0000u, 0xFF00C000u, 0x00FF0000u,
                                0xFF00C000u, 0xFFFF0000u, 0x80FF0000u, 0xFFFF0000u};
  auto fill = [&](DD_SURFACE& sd, int from, int count) {
    DD_LOCK lock;
    ASSERT_TRUE(lock.DDLockSurface(&sd, 32));
    for (int i = 0; i < count; ++i) lock.Row32(0)[i] = row[from + i];
  };
  DD_SURFACE& runs = SystemTexture(8, 1, 0);
  fill(runs, 0, 8);
  DD_SURFACE& copied = SystemTexture(8, 1, kWhite);
  // The copy has to come first: the in-place shift on the next line overwrites the pixels it reads
  // from.
  DDColorShiftCopy(&copied, &runs, 0, 0, 8, 1, 100, 0, 30, 200);
  DDColorShift(&runs, 0, 0, 8, 1, 100, 0, 30, 200);
  // The reference result comes from surfaces of one pixel, where no neighbour exists to share a
  // conversion with.
  for (int i = 0; i < 8; ++i) {
    DD_SURFACE& one = SystemTexture(1, 1, 0);
    fill(one, i, 1);
    DD_SURFACE& oneCopied = SystemTexture(1, 1, kWhite);
    DDColorShiftCopy(&oneCopied, &one, 0, 0, 1, 1, 100, 0, 30, 200);
    DDColorShift(&one, 0, 0, 1, 1, 100, 0, 30, 200);
    EXPECT_EQ(Texel(runs, i, 0), Texel(one, 0, 0)) << i;
    EXPECT_EQ(Texel(copied, i, 0), Texel(oneCopied, 0, 0)) << i;
  }
  EXPECT_EQ(Texel(runs, 3, 0), 0x00FF0000u) << "transparent pixels are left alone";
}

TEST_F(DrawTest, DrawNumberPlacesDigitsFromTheSheet) {
  std::vector<std::uint32_t> digits;
  // Digit d fills pixels 2d and 2d + 1 with 0xFF000010 | d, so a pixel read from the canvas tells
  // which digit was drawn.
  for (int d = 0; d < 10; ++d) digits.insert(digits.end(), 2, 0xFF000010u | static_cast<std::uint32_t>(d));
  DD_SURFACE& sheet = New();
  LoadBmp(sheet, "image\\Digits.bmp", 20, 1, digits, 0);
  struct Case {
    int value, minDigits, centre;
    const char* expected;  // one character per pixel: a digit, or '.' for the ground
  } cases[] = {
      {7, 3, 1, "..77.."}, {7, 3, 0, "....77"}, {305, 2, 0, "330055"}, {0, 1, 0, "00...."},
      {-4, 3, 0, "......"},
  };
  int row = 0;
  for (const Case& c : cases) {
    // The field is at least minDigits wide: 7 in a field of 3 takes 6 pixels, so its 2 pixels
    // start at offset 4, or at (6 - 2) / 2 = 2 when centred. No leading zeros fill the gap, 305
    // outgrows its minimum of 2, zero still draws one digit, and a negative value draws nothing.
    DDDrawNumber(back(), 100, row, 2, 1, &sheet, 0, 0, 1, c.value, c.minDigits, c.centre);
    for (int i = 0; i < 6; ++i) {
      char e = c.expected[i];
      std::uint32_t want = e == '.' ? kGround : 0xFF000010u | static_cast<std::uint32_t>(e - '0');
      EXPECT_EQ(Screen(100 + i, row), want) << c.value << " pixel " << i;
    }
    ++row;
  }
}

TEST_F(DrawTest, BatchesDrawAtTheirEndInCallOrder) {
  DD_SURFACE& red = New();
  LoadBmp(red, "image\\Red.bmp", 4, 1, {kRed, kRed, kRed, kRed});
  DD_SURFACE& blue = New();
  LoadBmp(blue, "image\\Blue.bmp", 4, 1, {kBlue, kBlue, kBlue, kBlue});
  DDBatchBegin(1);
  DDBltFast(back(), 0, 0, 4, 1, &red, 0, 0, 1);
  DDBltFast(back(), 2, 0, 4, 1, &blue, 0, 0, 1);
  DDBltFast(back(), 4, 0, 4, 1, &red, 0, 0, 1);
  DDBltFast(back(), 5, 0, 1, 1, &red, 0, 0, 1);
  DDBltFast(back(), 5, 0, 1, 1, &blue, 0, 0, 1);
  // Nothing may reach the canvas before the batch ends.
  EXPECT_EQ(Screen(0, 0), kGround);
  EXPECT_EQ(DDBatchEnd(), 5);
  // Later calls win where they overlap: blue covers red at 2 and 3, the second red covers blue at
  // 4, and pixel 5 goes red and then blue. Sorting the entries by texture would save switches but
  // give a different row.
  const std::uint32_t expected[9] = {kRed, kRed, kBlue, kBlue, kRed, kBlue, kRed, kRed, kGround};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Screen(i, 0), expected[i]) << i;
  DDBltFast(back(), 0, 0, 1, 1, &blue, 0, 0, 1);
  EXPECT_EQ(Screen(0, 0), kBlue);
}

// The runs of every batch share their vertex buffers: a run after a longer one draws its own
// quads and none of the longer one's, and a longer run after a shorter one draws all of its own.
TEST_F(DrawTest, BatchesOfAnyLengthInTurnDrawOnlyTheirOwnQuads) {
  DD_SURFACE& red = New();
  LoadBmp(red, "image\\Red.bmp", 1, 1, {kRed});
  DD_SURFACE& blue = New();
  LoadBmp(blue, "image\\Blue.bmp", 1, 1, {kBlue});
  // Draws a row of single-pixel quads from x = 0, so the row's length on the canvas equals the
  // number of quads drawn.
  auto batch = [&](DD_SURFACE& source, int y, int quads) {
    DDBatchBegin(1);
    for (int i = 0; i < quads; ++i) DDBltFast(back(), i, y, 1, 1, &source, 0, 0, 1);
    EXPECT_EQ(DDBatchEnd(), quads);
  };
  batch(red, 10, 1);
  batch(blue, 20, 50);
  batch(red, 30, 2);
  DDFillBatchBegin();
  DDFillRect(back(), 0, 40, 3, 1, kWhite);
  DDFillBatchEnd();
  batch(blue, 50, 70);
  // Runs two pixels past the longest batch of 70, to catch quads drawn beyond the end.
  for (int x = 0; x < 72; ++x) {
    EXPECT_EQ(Screen(x, 10), x < 1 ? kRed : kGround) << x;
    EXPECT_EQ(Screen(x, 20), x < 50 ? kBlue : kGround) << x;
    EXPECT_EQ(Screen(x, 30), x < 2 ? kRed : kGround) << x;
    EXPECT_EQ(Screen(x, 40), x < 3 ? kWhite : kGround) << x;
    EXPECT_EQ(Screen(x, 50), x < 70 ? kBlue : kGround) << x;
  }
}

TEST_F(DrawTest, FrameRectFillsOnlyTheEdges) {
  DDFrameRect(back(), 10, 10, 5, 4, 1, kWhite);
  // Scans one pixel beyond the frame on each side. The 5 x 4 frame at 10,10 has its last column at
  // 14 and its last row at 13; columns 11 to 13 of rows 11 and 12 must stay ground.
  for (int y = 9; y <= 14; ++y)
    for (int x = 9; x <= 15; ++x) {
      bool inside = x >= 10 && x < 15 && y >= 10 && y < 14;
      bool edge = inside && (x == 10 || x == 14 || y == 10 || y == 13);
      EXPECT_EQ(Screen(x, y), edge ? kWhite : kGround) << x << "," << y;
    }
}

TEST_F(DrawTest, InterlaceAndWaveDisplaceAlternateStrips) {
  DD_SURFACE& bar = New();
  LoadBmp(bar, "image\\Bar.bmp", 4, 1, {kRed, kGreen, kBlue, kWhite}, 0);
  DDBltInterlace(back(), 10, 20, 4, 1, 1, 2, &bar, 0, 0, 1, 1);
  EXPECT_EQ(Screen(10, 22), kRed);    // column 0 down
  EXPECT_EQ(Screen(11, 18), kGreen);  // column 1 up
  EXPECT_EQ(Screen(12, 22), kBlue);
  EXPECT_EQ(Screen(13, 18), kWhite);
  EXPECT_EQ(Screen(10, 20), kGround);
  // Columns of 2: sin((2 x 360 / 4 + 90) degrees) = -1, then sin(450 degrees) = 1.
  DDBltWave(back(), 100, 50, 4, 1, 1.0, 10.0, 90.0, 2, &bar, 0, 0, 1, 1);
  // An amplitude of 10 puts the first strip at 50 - 10 = 40 and the second at 50 + 10 = 60.
  EXPECT_EQ(Screen(100, 40), kRed);
  EXPECT_EQ(Screen(101, 40), kGreen);
  EXPECT_EQ(Screen(102, 60), kBlue);
  EXPECT_EQ(Screen(103, 60), kWhite);
  // A strip width of 0 cannot divide the image, and the call answers 0.
  EXPECT_EQ(DDBltWave(back(), 0, 0, 4, 1, 1.0, 1.0, 0.0, 0, &bar, 0, 0, 1, 1), 0);
}

TEST_F(DrawTest, EffectsInsideABatchKeepTheBatchsEarlierEntries) {
  DD_SURFACE& bar = New();
  LoadBmp(bar, "image\\Bar.bmp", 4, 1, {kRed, kGreen, kBlue, kWhite}, 0);
  DDBatchBegin(0);
  DDBltFast(back(), 0, 0, 4, 1, &bar, 0, 0, 1);
  DDBltInterlace(back(), 0, 5, 4, 1, 2, 0, &bar, 0, 0, 1, 1);
  // The effect issues several blits of its own, yet the caller's batch must still be open
  // afterwards, with the blit queued before it intact.
  EXPECT_TRUE(SpriteBatchOn());
  DDBatchEnd();
  EXPECT_EQ(Screen(0, 0), kRed);
  EXPECT_EQ(Screen(3, 5), kWhite);
}

TEST_F(DrawTest, ImagesWithoutTextureDrawNothing) {
  DD_SURFACE& missing = New();
  EXPECT_EQ(DDCreateSurfaceFromFile(&missing, "image\\Missing.*", 1, 32, 0, 0, 0, 0, 0, 0, 0), LOADIMAGE_ERR);
  // After a failed load the descriptor can still be passed to a draw call, which returns 0. A null
  // source or target gets the same answer.
  EXPECT_EQ(DDBltFast(back(), 0, 0, 4, 4, &missing, 0, 0, 1), 0);
  EXPECT_EQ(DDBltFast(back(), 0, 0, 4, 4, nullptr, 0, 0, 1), 0);
  EXPECT_EQ(DDFillRect(nullptr, 0, 0, 4, 4, kRed), 0);
  EXPECT_EQ(Screen(0, 0), kGround);
}

TEST(ClipRects, ClipsToSourceAndTarget) {
  DD_SURFACE target, source;
  target.nWidth = 640, target.nHeight = 480;
  source.nWidth = 100, source.nHeight = 100;
  struct Rect {
    int x, y, w, h, sx, sy, sw, sh;
    // Compares all eight values, because clipping the target side must move the source side with
    // it.
    bool operator==(const Rect& o) const {
      return x == o.x && y == o.y && w == o.w && h == o.h && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh;
    }
  };
  struct Case {
    const char* name;
    Rect in;
    bool drawn;
    Rect out;
  } cases[] = {
      {"left of the target", {-10, 0, 20, 20, 0, 0, 20, 20}, true, {0, 0, 10, 20, 10, 0, 10, 20}},
      {"right of the target", {630, 470, 20, 20, 0, 0, 20, 20}, true, {630, 470, 10, 10, 0, 0, 10, 10}},
      {"past the source", {0, 0, 20, 20, 90, 0, 20, 20}, true, {0, 0, 10, 20, 90, 0, 10, 20}},
      {"scaled past the source", {0, 0, 40, 40, 90, 0, 20, 20}, true, {0, 0, 20, 40, 90, 0, 10, 20}},
      {"mirrored past the source", {0, 0, 40, 20, 10, 0, -20, 20}, true, {0, 0, 20, 20, 10, 0, -10, 20}},
      {"wholly right of the target", {700, 0, 20, 20, 0, 0, 20, 20}, false, {}},
      {"empty source", {0, 0, 20, 20, 0, 0, 0, 20}, false, {}},
      {"negative destination", {0, 0, -20, 20, 0, 0, 20, 20}, false, {}},
  };
  for (const Case& c : cases) {
    Rect r = c.in;
    // Clips its arguments in place, hence the copy of the input. Scale is kept: 20 source pixels
    // from 90 in a 100 wide image leave 10, so a 40 wide target shrinks to 20. A negative source
    // width is measured the other way: from 10 with -20 only 10 pixels remain.
    bool drawn = DDClipRects(&target, r.x, r.y, r.w, r.h, &source, r.sx, r.sy, r.sw, r.sh);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    // When nothing is to be drawn only the return value counts; the rectangles are not checked.
    if (c.drawn) {
      EXPECT_TRUE(r == c.out) << c.name << ": " << r.x << "," << r.w << "," << r.sx << "," << r.sw;
    }
  }
}

TEST(MirrorRect, MapsFramesIntoTheSource) {
  DD_SURFACE source, mirror;
  mirror.lpMirror = &source;
  mirror.nFrameWidth = 48;
  struct Case {
    int x, w, wantX, wantW;
  } cases[] = {{0, 48, 48, -48}, {48, 48, 96, -48}, {50, 10, 94, -10}, {0, 96, 0, 96}};
  for (const Case& c : cases) {
    int x = c.x, y = 5, w = c.w, h = 7;
    // The start is reflected within its own frame and the width negated: x = 50 lies 2 pixels into
    // the frame 48 to 96, so it becomes 96 - 2 = 94. A width of 96 spans more than one frame of 48
    // and passes unchanged.
    MirrorSourceRect(&mirror, x, y, w, h);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.w;
    EXPECT_EQ(w, c.wantW) << c.x << "," << c.w;
    EXPECT_EQ(y, 5);
    EXPECT_EQ(h, 7);
  }
  int x = 0, y = 0, w = 48, h = 1;
  // A surface without lpMirror keeps its rectangle as it is.
  MirrorSourceRect(&source, x, y, w, h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(w, 48);
}

}  // namespace
