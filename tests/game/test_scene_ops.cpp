// Operations the scenes share: scrolling backgrounds, background loading, icons, line lengths,
// value comparison, percent rolls, battle requests and command menus.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_tables.h"
#include "game/scenes/BACK_SCROLL.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/scene_ops.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cCmd.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cLand.h"
#include "shared/records/project_objects.h"
#include "tests/game/text_fixture.h"

#include <climits>
#include <set>

namespace {

// 4 x 2 picture of distinct pixels.
std::uint32_t Pic(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(0x40 * y + 0x10 * x + 0x08) << 8; }

// Gives the background tests a 4 x 2 picture of distinct pixels, an image-type background and a
// fresh BACK_SCROLL. The frame rate and the land list belong to shared objects, so TearDown puts
// them back for the tests that follow.
class BackTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) px.push_back(Pic(x, y));
    LoadBmp(picture, "image\\Pic.bmp", 4, 2, px);
    SceneManager().SetFrameRate(60);
    back.m_nDispType = 1;
    back.m_nChipWidth = 32;
    back.m_nChipHeight = 32;
  }
  void TearDown() override {
    SceneManager().SetFrameRate(60);
    LandList().clear();
    RendererTest::TearDown();
  }
  DD_SURFACE* screen() { return &g_DD.sdBackBuffer; }
  DD_SURFACE& picture = New();
  cEdBack back;
  BACK_SCROLL scroll;
};

TEST_F(BackTest, ImageScrollsRightByTheSpeedTimesTheStepFactor) {
  struct Case {
    int fps;
    double speedX, speedY;
    // The expected shift is the speed times 60 / fps, so speed 1 moves 1 pixel at 60 frames a
    // second and 2 pixels at 30.
    int dx, dy;
  } cases[] = {{60, 1.0, 0.0, 1, 0}, {30, 1.0, 0.0, 2, 0}, {60, 0.0, 1.0, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fps);
    SceneManager().SetFrameRate(k.fps);
    back.m_dScrollX = k.speedX;
    back.m_dScrollY = k.speedY;
    // A new scroll state makes each case start from the first offset instead of the last case's.
    scroll = BACK_SCROLL();
    scroll.Draw(screen(), &picture, back);
    std::uint32_t before[8][4];
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) before[x][y] = Screen(x + 10, y + 10);
    // Pic puts 0x40 * y + 0x10 * x + 0x08 in the green byte. The mask drops that byte's upper
    // digit, which depends on the cell, and keeps the 8, so an undrawn screen cannot pass for the
    // picture.
    ASSERT_EQ(before[0][0] & 0xFFFF0FFFu, 0xFF000800u);  // a picture pixel
    scroll.Draw(screen(), &picture, back);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(Screen(x + 10 + k.dx, y + 10 + k.dy), before[x][y]);
  }
}

TEST_F(BackTest, ImageTilesTheWholeScreenFromTheWrappedOffset) {
  back.m_dScrollX = 1.0;  // 0 - 1 wraps to W - 1 = 3
  scroll.Draw(screen(), &picture, back);
  // The speed is subtracted from the offset, and the offset is the picture column shown at the
  // left edge. A falling offset therefore moves the picture to the right.
  EXPECT_EQ(scroll.m_dX, 3.0);
  EXPECT_EQ(Screen(0, 0), Pic(3, 0));
  EXPECT_EQ(Screen(1, 0), Pic(0, 0));
  EXPECT_EQ(Screen(639, 479), Pic((639 + 3) % 4, 1));
  scroll.m_dX = 3.5;
  back.m_dScrollX = -1.0;  // 4.5 passes W - 1: back to 0
  scroll.Draw(screen(), &picture, back);
  // Passing the end lands exactly on 0, not on the remainder 0.5.
  EXPECT_EQ(scroll.m_dX, 0.0);
}

// The first offset is half of what the chip exceeds the 640 x 480 screen by: (640 - 640) / 2 = 0
// across and (640 - 480) / 2 = 80 down. The picture is 100 high so that row 80 lies inside it.
TEST_F(BackTest, LargeChipCentresTheFirstOffsetsWhateverTheType) {
  DD_SURFACE& tall = New();
  LoadBmp(tall, "image\\Tall.bmp", 4, 100, std::vector<std::uint32_t>(400, 0xFF010203u));
  // Type 2 comes last because the pixel check after the loop sees only the final draw.
  for (int type : {1, 0, 2}) {
    back.m_nDispType = type;
    back.m_nChipWidth = 640;
    back.m_nChipHeight = 640;
    back.m_nColorR = 0x11;
    back.m_nColorG = 0x22;
    back.m_nColorB = 0x33;
    scroll = BACK_SCROLL();
    scroll.Draw(screen(), &tall, back);
    EXPECT_EQ(scroll.m_bStarted, 1);
    EXPECT_EQ(scroll.m_dX, 0.0) << type;
    EXPECT_EQ(scroll.m_dY, 80.0) << type;
  }
  EXPECT_EQ(Screen(5, 5), 0xFF112233u);  // colour type; also the chip type without a chip sheet
}

TEST_F(BackTest, MapChipsTileTheTerrainsCell) {
  std::vector<std::uint32_t> sheet(64 * 64, 0xFF0000FFu);
  // Only the cell in column 1, row 1 is yellow, so a wrong cell would show blue.
  for (int y = 32; y < 64; ++y)
    for (int x = 32; x < 64; ++x) sheet[y * 64 + x] = 0xFFFFFF00u;
  LoadBmp(images[47], "image\\MapChip.bmp", 64, 64, sheet);
  LandList().resize(2);
  // Chip 9 is 1 * 8 + 1, so a row counts 8 chips even though this sheet is only two cells wide.
  LandList()[1].m_nChip = 9;  // cell (1, 1)
  back.m_nDispType = 0;
  scroll.DrawWithChip(screen(), &picture, back, 1);
  EXPECT_EQ(Screen(0, 0), 0xFFFFFF00u);
  EXPECT_EQ(Screen(639, 479), 0xFFFFFF00u);
  // The screen is blacked out first, otherwise the yellow of the previous draw would hide whether
  // anything was drawn.
  DDFillRect(screen(), 0, 0, 640, 480, 0xFF000000u);
  scroll.DrawWithChip(screen(), &picture, back, 7);  // no such terrain: nothing drawn
  EXPECT_EQ(Screen(0, 0), 0xFF000000u);
  EXPECT_TRUE(ReportHas("BACK_SCROLL chip skipped (32 x 32, terrain 7)"));
}

// Both ends belong to the range: 3 + 0 stays 3, while 3 + 1 = 4 goes to 0 and 5 - 6 = -1 goes to
// 3. The result is returned and also written back through the first argument.
TEST(AddWrap, WrapsToTheOtherEnd) {
  struct Case {
    double value, add, want;
  } cases[] = {{5, -6, 3}, {3, 1, 0}, {1, 1, 2}, {0, 0, 0}, {3, 0, 3}};
  for (const Case& k : cases) {
    double v = k.value;
    EXPECT_EQ(AddWrap(v, k.add, 0, 3), k.want) << k.value << " " << k.add;
    EXPECT_EQ(v, k.want);
  }
}

TEST_F(BackTest, BackgroundImageLoadsIntoItsSlot) {
  // Loading a background writes its path into the shared image table, so the entry is saved here
  // and put back at the end.
  IMAGE_ENTRY saved = ImageTable[4];
  WriteFile("image\\Sky.bmp", std::string());
  LoadBmp(New(), "image\\Sky.bmp", 4, 2, std::vector<std::uint32_t>(8, 0xFF445566u));
  back.m_nDispType = 1;
  back.m_strPath = "image\\Sky.bmp";
  EXPECT_TRUE(LoadBackImage(4, back));
  EXPECT_EQ(images[4].nWidth, 4);
  EXPECT_EQ(Texel(images[4], 1, 1), 0xFF445566u);
  EXPECT_EQ(ImageTable[4].szFileName, "image\\Sky.bmp");
  back.m_nDispType = 2;  // a colour: the slot is only released
  // The result is true although no picture is loaded: a colour background needs none, so this is
  // not a failure.
  EXPECT_TRUE(LoadPicture(4, back));
  EXPECT_EQ(images[4].lpDT, nullptr);
  back.m_nDispType = 1;
  back.m_strPath = "image\\Missing.bmp";
  EXPECT_FALSE(LoadBackImage(4, back));
  // kImageCount is one past the last slot and must be refused before the table is touched.
  EXPECT_FALSE(LoadBackImage(kImageCount, back));
  ImageTable[4] = saved;
}

// Each 16 x 16 cell is filled with its own number as the colour. Icon 33 is 1 * 32 + 1, the second
// cell of the second row, and shows 0x21; icon 31 ends the first row and shows 0x1F.
TEST_F(BackTest, IconComesFromItsCellOfThirtyTwoARow) {
  std::vector<std::uint32_t> sheet(512 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 512; ++x) sheet[y * 512 + x] = 0xFF000000u | static_cast<std::uint32_t>((y / 16) * 32 + x / 16);
  LoadBmp(images[10], "image\\Symbol.bmp", 512, 32, sheet);
  DrawIcon(screen(), 100, 100, 33);
  EXPECT_EQ(Screen(100, 100), 0xFF000021u);
  EXPECT_EQ(Screen(115, 115), 0xFF000021u);
  DrawIcon(screen(), 200, 100, 31);
  EXPECT_EQ(Screen(207, 107), 0xFF00001Fu);
}

// The length counts characters, not bytes, so two kana give 2. The code #P1. adds one to the four
// letters before it, which makes 5, and the longest line wins wherever it stands.
TEST(SceneValues, MaxLineLength) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"", 0}, {"ab\nabc", 3}, {"アイ", 2}, {"ア\n\nabcd#P1.", 5}, {"ソソソ\nx", 3}};
  for (const Case& k : cases) EXPECT_EQ(GetMaxLineLength(k.text), k.want) << k.text;
}

// Operators 0 to 5 are equal, not equal, at least, at most, greater and less. Operator 6 asks
// whether a is a multiple of b and 7 whether it is not; any number counts as a multiple of 0.
// Operator 8 is unknown and gives 0. INT_MIN with -1 is listed because that remainder overflows in
// C++, so it has to be answered without dividing.
TEST(SceneValues, CompareValueByOperator) {
  struct Case {
    int a, b, op, want;
  } cases[] = {
      {2, 2, 0, 1}, {2, 3, 0, 0}, {2, 3, 1, 1}, {3, 3, 2, 1}, {2, 3, 2, 0}, {3, 3, 3, 1},
      {4, 3, 3, 0}, {4, 3, 4, 1}, {3, 3, 4, 0}, {2, 3, 5, 1}, {3, 3, 5, 0}, {-9, 3, 6, 1},
      {5, 0, 6, 1}, {5, 0, 7, 0}, {7, 2, 7, 1}, {8, 2, 7, 0}, {7, 2, 6, 0}, {1, 1, 8, 0},
      {INT_MIN, -1, 6, 1}, {INT_MIN, -1, 7, 0}, {-7, -2, 7, 1},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CompareValue(k.a, k.b, k.op), k.want) << k.a << " " << k.b << " op " << k.op;
}

TEST(SceneValues, RollPercentBoundaries) {
  crt::srand(11);
  // The same seed gives the same roll, so the test knows in advance which number from 1 to 100
  // RollPercent will draw. It succeeds when the roll is not above the percentage.
  int roll = crt::rand() % 100 + 1;
  crt::srand(11);
  EXPECT_TRUE(RollPercent(roll));
  crt::srand(11);
  // The right side is false for any roll: one percent less than the roll must fail, also when the
  // roll is 1 and the percentage becomes 0.
  EXPECT_EQ(RollPercent(roll - 1), roll - 1 >= roll);
  crt::srand(11);
  EXPECT_FALSE(RollPercent(0));
  EXPECT_FALSE(RollPercent(-5));
  EXPECT_EQ(crt::rand() % 100 + 1, roll);  // no roll was drawn for 0 and below
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(RollPercent(100));
}

// The chance a forecast shows is the share of the hundred possible rolls that succeed: rates
// above 100 hit as surely as 100, rates below 0 never.
TEST(SceneValues, RollChanceIsTheShareOfRollsThatSucceed) {
  for (int percent : {-5, 0, 1, 37, 99, 100, 110, 999}) {
    // Sets of roll values are kept instead of counts of seeds, so rolls that come up more often do
    // not distort the share. For 37 the set ends up holding 1 to 37.
    std::set<int> succeeding, seen;
    for (unsigned seed = 0; seed < 3000; ++seed) {
      crt::srand(seed);
      int roll = crt::rand() % 100 + 1;
      seen.insert(roll);
      crt::srand(seed);
      if (RollPercent(percent)) succeeding.insert(roll);
    }
    // Without each of the hundred rolls seen at least once, the succeeding set could be too small
    // and the comparison would mean nothing.
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(RollChance(percent), static_cast<int>(succeeding.size())) << percent;
  }
}

TEST(BattleRequest, SettersFillTheirSlots) {
  VECTOR_CLASS<int> list = {10, 11, 12, 13, 14};
  // The two pointers are just distinct addresses to compare. They point at integers, so nothing
  // may read them as characters.
  cChara* a = reinterpret_cast<cChara*>(&list);
  cChara* b = reinterpret_cast<cChara*>(&list[1]);
  using Setter = void (*)(cChara*, cChara*, const VECTOR_CLASS<int>&, int, int, int);
  struct Case {
    Setter set;
    int slotA, slotB;
  } cases[] = {{SetBattleRequest14, 1, 4}, {SetBattleRequest12, 1, 2},
               {SetBattleRequest32, 3, 2}, {SetBattleRequest34, 3, 4}};
  for (const Case& k : cases) {
    BATTLE_REQUEST& r = BattleRequestRecord();
    r = BATTLE_REQUEST();
    // Old values go into each slot and both cleared fields, so the checks below prove that a
    // setter empties what it does not fill.
    r.u1 = r.u2 = r.u3 = r.u4 = b;
    r.nCleared1 = r.nCleared2 = 9;
    k.set(a, b, list, 3, 7, 8);
    cChara* slots[4] = {r.u1, r.u2, r.u3, r.u4};
    for (int s = 1; s <= 4; ++s) {
      // The two digits of a setter's name are the slots of its first and second character:
      // SetBattleRequest32 puts a in slot 3 and b in slot 2.
      cChara* want = s == k.slotA ? a : s == k.slotB ? b : nullptr;
      EXPECT_EQ(slots[s - 1], want) << k.slotA << k.slotB << " slot " << s;
    }
    EXPECT_EQ(r.bActive, 1);
    EXPECT_EQ(r.nValue, 13);
    EXPECT_EQ(r.nIndex, 3);
    // The record keeps the address of the caller's list and no copy, so pList is good only while
    // that list exists.
    EXPECT_EQ(r.pList, &list);
    EXPECT_EQ(r.nValue1, 7);
    EXPECT_EQ(r.nValue2, 8);
    EXPECT_EQ(r.nCleared1, 0);
    EXPECT_EQ(r.nCleared2, 0);
  }
}

// Index 0 asks for a random entry, and entry 0 itself is left out: over 200 seeds 11 to 14 turn up
// and 10 does not.
TEST(BattleRequest, IndexZeroPicksARandomEntryPastTheFirst) {
  VECTOR_CLASS<int> list = {10, 11, 12, 13, 14};
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    crt::srand(seed);
    SetBattleRequest12(nullptr, nullptr, list, 0, 0, 0);
    seen.insert(BattleRequestRecord().nValue);
  }
  EXPECT_EQ(seen, (std::set<int>{11, 12, 13, 14}));
}

TEST(BattleRequest, ShortListOrBadIndexDoesNotFail) {
  TempFolder folder;
  ReportCapture report;
  VECTOR_CLASS<int> one = {42};
  // A list of one has nothing past its first entry to pick from, so the first is taken.
  SetBattleRequest34(nullptr, nullptr, one, 0, 0, 0);
  EXPECT_EQ(BattleRequestRecord().nValue, 42);
  // An index beyond the list gives the value 0 instead of reading outside it.
  SetBattleRequest34(nullptr, nullptr, one, 5, 0, 0);
  EXPECT_EQ(BattleRequestRecord().nValue, 0);
  EXPECT_TRUE(report.closes().empty());
}

class MenuTest : public TextTest {};

TEST_F(MenuTest, DrawsShownCommandsInAWindow) {
  VECTOR_CLASS<cCmd> list;
  list.emplace_back("AB");
  list.emplace_back("HIDDENTEXT");
  // If the hidden text were measured, its ten letters would widen the window and add a third row.
  list.back().m_bShow = 0;
  list.emplace_back("アイウ");
  cCmd::DrawMenu(back(), 100, 50, list, 1);
  // 4 cells x 2 rows, the frame the window margin outside them.
  EXPECT_EQ(Screen(99 - kWindowMargin, 49 - kWindowMargin), 0xFFFAFAFAu);
  // The inner area ends at 100 + 4 * 16 = 164 and 50 + 2 * 16 = 82. The frame lies the margins
  // further out, and one pixel beyond it the ground is untouched.
  EXPECT_EQ(Screen(164 + kWindowMargin, 82 + kWindowMarginBelow), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(165 + kWindowMargin, 83 + kWindowMarginBelow), kGround);
  // A reference is drawn on plain window colour with the same font. The menu's text starts one
  // 16-pixel cell inside the window, at x = 116.
  DDFillRect(back(), 300, 300, 200, 100, kSkin);
  fonts[2].DrawText(back(), 316, 300, "AB\nアイウ");
  EXPECT_TRUE(SameBlock(116, 50, 316, 300, 48, 32));
}

TEST_F(MenuTest, NothingIsDrawnWithoutShownText) {
  VECTOR_CLASS<cCmd> list;
  cCmd::DrawMenu(back(), 100, 50, list, 1);
  // An empty shown text and a hidden one together still count as nothing to show, just like the
  // empty list.
  list.emplace_back("");
  list.emplace_back("X");
  list.back().m_bShow = 0;
  cCmd::DrawMenu(back(), 100, 50, list, 1);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

}  // namespace
