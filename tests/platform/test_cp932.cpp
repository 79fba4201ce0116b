// Code page 932 byte rules and conversions.

#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932, LeadAndTrailBytes) {
  // Cases sit on both sides of the lead ranges' edges: 0x9F leads and 0xA0 does not, 0xE0 leads
  // and 0xDF does not. The byte is an int so that a failure prints it as a hex number, not a
  // character.
  struct Case { int byte; bool lead; bool trail; } cases[] = {
      {0x41, false, true}, {0x5C, false, true}, {0x80, false, true}, {0x81, true, true},
      {0x9F, true, true},  {0xA0, false, true}, {0xA1, false, true}, {0xDF, false, true},
      {0xE0, true, true},  {0xFC, true, true},  {0xFD, false, false}, {0x3F, false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(IsDBCSLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
    EXPECT_EQ(IsDBCSTrailByte(static_cast<unsigned char>(c.byte)), c.trail) << std::hex << c.byte;
  }
}

TEST(Cp932, CharNextStepsOverPairsWhole) {
  const char* text = "aソb";  // 61 83 5C 62
  const char* p = CharNextA(text);
  EXPECT_EQ(p, text + 1);
  p = CharNextA(p);
  // Two bytes on: a step of one would stop at 0x5C and take it for a backslash.
  EXPECT_EQ(p, text + 3);
  EXPECT_EQ(*p, 'b');
  // A lead byte before the terminating NUL is one character; the NUL is never passed.
  const char lone[] = {'\x83', '\0'};
  EXPECT_EQ(CharNextA(lone), lone + 1);
  EXPECT_EQ(CharNextA(lone + 1), lone + 1);
}

TEST(Cp932, ConvertsToAndFromUtf8) {
  // Plain literals must compile to CP932 bytes, u8 ones to UTF-8.
  struct Case { std::string cp932; std::string utf8; } cases[] = {
      {"ソ表能", u8"ソ表能"},
      {"\\", "\\"},
      {"\x81\x60", u8"\uFF5E"},  // wave dash as Windows maps it
      {"\xB1", u8"\uFF71"},      // half-width katakana
      {"エラー", u8"エラー"},
  };
  for (auto& c : cases) {
    std::string utf8;
    EXPECT_TRUE(Cp932ToUtf8(c.cp932, utf8));
    EXPECT_EQ(utf8, c.utf8);
    std::string back;
    EXPECT_TRUE(Utf8ToCp932(utf8, back));
    // Converting back must restore the exact bytes, so 0xB1 stays one half-width byte.
    EXPECT_EQ(back, c.cp932);
  }
}

TEST(Cp932, BadBytesAreReplacedNotDropped) {
  std::string utf8;
  EXPECT_FALSE(Cp932ToUtf8(std::string("a\x83"), utf8));  // lone lead byte at the end
  EXPECT_EQ(utf8, u8"a・");
  std::string cp932;
  // The four bytes are one character that CP932 lacks, so a single '?' replaces them all.
  EXPECT_FALSE(Utf8ToCp932("x\xF0\x9F\x98\x80y", cp932));
  EXPECT_EQ(cp932, "x?y");
}

TEST(Cp932, Utf16RoundTrip) {
  // Ten CP932 bytes become seven UTF-16 units.
  std::u16string wide = Cp932ToUtf16("ゲームGAME");
  EXPECT_EQ(wide, u"ゲームGAME");
  EXPECT_EQ(Utf16ToCp932(wide), "ゲームGAME");
}

}  // namespace
