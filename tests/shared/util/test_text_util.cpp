// Text, number and colour helpers.

#include "platform/sys/crt_rand.h"
#include "shared/util/color_util.h"
#include "shared/util/message_codes.h"
#include "shared/util/text_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The "#C" codes the Game shows as typed, as the project check lists them.
TEST(TextUtil, CodesOfMissingCommonVariables) {
  // Numbers 1 to 999 count as existing, so 0 and 1000 are reported. A code is returned as typed:
  // the lower-case c stays, and a suffix such as "_p4." belongs to it up to the dot.
  struct Case {
    const char* text;
    std::vector<std::string> missing;
  } cases[] = {
      {"所持金 #C1 #C999_z3. G", {}},
      {"#C0 と #c1000", {"#C0", "#c1000"}},
      {"#C1000_p4.です", {"#C1000_p4."}},
      {"#C99999999999", {"#C99999999999"}},  // the number stays out of range however long
      {"#Cx #P12 #name #", {}},              // not variable codes
      {"末尾の #C", {}},
      {"\x83\x41#C0", {"#C0"}},            // after a double-byte character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodesOfMissingVariables(c.text), c.missing) << c.text;
  }
}

TEST(TextUtil, PictureCodes) {
  std::string digits;
  // The letter may have either case and the closing dot is optional, but at least one digit is
  // required.
  EXPECT_TRUE(ParsePicCode("#P12.", digits));
  EXPECT_EQ(digits, "12");
  EXPECT_TRUE(ParsePicCode("#p7ア", digits));
  EXPECT_EQ(digits, "7");
  EXPECT_FALSE(ParsePicCode("#X12", digits));
  EXPECT_FALSE(ParsePicCode("#P.", digits));
}

TEST(TextUtil, CountTextChars) {
  // A picture code counts as one character including its dot, so "#P12x" is 2, while the unknown
  // "#Xy" counts letter by letter. A line feed counts nothing, a carriage return counts 1.
  struct Case { const char* text; int count; } cases[] = {
      {"", 0}, {"abc", 3}, {"能力", 2}, {"a\nb", 2}, {"#P12.", 1}, {"#P12x", 2},
      {"#Xy", 3}, {"a#P3b", 3}, {"\r", 1},
  };
  for (auto& c : cases) EXPECT_EQ(CountTextChars(c.text), c.count) << c.text;
  EXPECT_EQ(CountLines(""), 0);
  EXPECT_EQ(CountLines("a"), 1);
  // A closing line feed opens one more line, which is counted although it is empty.
  EXPECT_EQ(CountLines("a\nb\n"), 3);
}

TEST(TextUtil, NumberTexts) {
  // The width covers the digits only and the sign stands before the padding, so -5 at width 3
  // gives "-  5". Longer numbers are never cut. The last row is the smallest int, whose magnitude
  // does not fit an int.
  struct Case { int value, width; bool zero, plus; const char* text; } cases[] = {
      {7, 3, true, true, "+007"}, {12345, 3, false, false, "12345"}, {-5, 3, false, false, "-  5"},
      {0, 3, false, false, "  0"}, {0, 0, false, true, "+0"}, {-2147483647 - 1, 0, false, false, "-2147483648"},
  };
  for (auto& c : cases) {
    std::string out;
    FormatNumber(out, c.value, c.width, c.zero, c.plus);
    EXPECT_EQ(out, c.text) << c.value;
  }
  EXPECT_EQ(DigitCount(0), 1);
  EXPECT_EQ(DigitCount(-100), 3);
  std::string z;
  FormatZeroPadded(z, 42, 4);
  EXPECT_EQ(z, "0042");
  std::string a = "x";
  EXPECT_EQ(AppendFormat(a, "%03d", 5), "x005");
}

TEST(TextUtil, ClampAndRolls) {
  int v = 15;
  // Clamp both changes its argument and returns the result.
  EXPECT_EQ(Clamp(v, 0, 10), 10);
  EXPECT_EQ(v, 10);
  v = -3;
  EXPECT_EQ(Clamp(v, 0, 10), 0);

  crt::srand(5);
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(RollPercentReal(0, 0));
    EXPECT_FALSE(RollPercentReal(-5, 1));
    EXPECT_TRUE(RollPercentReal(100, 0));
  }
  // (12.5, 1): r = rand() % 1000 + 1 succeeds when r <= 125.
  crt::srand(99);
  // Runs the same generator beside crt::rand, with the same seed. The comparison stays in step
  // only if each roll takes exactly one draw; an extra or skipped draw would shift all later ones.
  std::uint32_t state = 99;
  for (int i = 0; i < 200; ++i) {
    state = state * 214013u + 2531011u;
    int r = static_cast<int>((state >> 16) & 0x7FFF) % 1000 + 1;
    ASSERT_EQ(RollPercentReal(12.5, 1), r <= 125);
  }
  // Chances far beyond the int range still succeed, one draw each.
  crt::srand(4);
  crt::rand();
  int second = crt::rand();
  crt::srand(4);
  EXPECT_TRUE(RollPercentReal(1e12, 1));
  // The roll must have used the first draw after the seed, so the next one equals the second draw
  // saved above.
  EXPECT_EQ(crt::rand(), second);
}

TEST(ColorUtil, RgbToHsvAndBack) {
  std::int16_t h, s, v;
  RgbToHsv(255, 0, 0, h, s, v);
  EXPECT_EQ(h, 0); EXPECT_EQ(s, 255); EXPECT_EQ(v, 255);
  RgbToHsv(0, 0, 255, h, s, v);
  EXPECT_EQ(h, 240);
  RgbToHsv(255, 0, 128, h, s, v);  // negative hue wraps
  // 60 * (0 - 128) / 255 is about -30, and adding 360 gives 330.
  EXPECT_EQ(h, 330);
  RgbToHsv(0, 0, 0, h, s, v);      // black: value 1, saturation 255
  EXPECT_EQ(v, 1); EXPECT_EQ(s, 255);
  RgbToHsv(100, 100, 100, h, s, v);  // grey: saturation 255 / 100
  EXPECT_EQ(s, 2);

  std::uint8_t r = 1, g = 2, b = 3;
  // Hue 360 is out of range, so the three outputs keep the values they had before the call.
  HsvToRgb(360, 100, 100, r, g, b);
  EXPECT_EQ(r, 1); EXPECT_EQ(g, 2); EXPECT_EQ(b, 3);
  HsvToRgb(0, 0, 77, r, g, b);
  EXPECT_EQ(r, 77); EXPECT_EQ(g, 77); EXPECT_EQ(b, 77);
  HsvToRgb(120, 255, 200, r, g, b);
  EXPECT_EQ(r, 0); EXPECT_EQ(g, 200); EXPECT_EQ(b, 0);
  HsvToRgb(30, 255, 255, r, g, b);  // sector 0, f = 0.5
  // Green is 255 * 0.5 = 127.5, truncated to 127.
  EXPECT_EQ(r, 255); EXPECT_EQ(g, 127); EXPECT_EQ(b, 0);
}

TEST(ColorUtil, SafeDeleteNullsThePointer) {
  int* p = new int(3);
  SafeDelete(p);
  EXPECT_EQ(p, nullptr);
  SafeDelete(p);
  struct Base { virtual ~Base() = default; };
  Base* w = new Base;
  // The first call also clears the pointer, so the second finds null and answers 0.
  EXPECT_EQ(SafeDeleteWnd(w), 1);
  EXPECT_EQ(SafeDeleteWnd(w), 0);
}

}  // namespace
