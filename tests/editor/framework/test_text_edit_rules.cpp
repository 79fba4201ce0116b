// Rules of the text edits without a window: what one change of the user (or of the program)
// leaves in the edit under the line length, line count and byte limits, with the caret.

#include "editor/framework/text_edit_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TextEditLimits Limits(int lineLen, int lines, bool chars, std::size_t bytes = 4095) {
  TextEditLimits limits;
  limits.maxLineLen = lineLen;
  limits.maxLines = lines;
  limits.countChars = chars;
  limits.maxBytes = bytes;
  return limits;
}

TEST(TextEditRules, MeasuringAndCuttingKeepCharactersWhole) {
  EXPECT_EQ(MeasureText("aあ\r\nい", true), 4);  // CR counts, LF does not
  EXPECT_EQ(MeasureText("aあ\r\nい", false), 7);
  EXPECT_EQ(MeasureText("#P12.あ", true), 2);
  std::string text = "abcあい";
  EXPECT_EQ(CutToMeasure(text, 4, true), 2u);
  EXPECT_EQ(text, "abcあ");
  text = "abcあい";
  EXPECT_EQ(CutToMeasure(text, 4, false), 4u);  // never half a character
  EXPECT_EQ(text, "abc");
  text = "abc";
  EXPECT_EQ(CutToMeasure(text, 5, false), 0u);
  EXPECT_EQ(TextByteLimit(13, false), 12u);
  EXPECT_EQ(TextByteLimit(13, true), 24u);
  EXPECT_EQ(TextByteLimit(0, false), 0u);
}

// Counting characters, a picture code with its "." is one character: a cut or a wrap takes it
// whole or leaves it whole, never a part of it.
TEST(TextEditRules, PictureCodesAreCutAndWrappedWhole) {
  struct Case {
    const char* text;
    int limit;
    const char* kept;
  };
  const Case cuts[] = {
      {"ab#P12.", 2, "ab"},          // the code goes whole
      {"ab#P12.", 3, "ab#P12."},     // fits: nothing cut
      {"a#P12.b", 2, "a#P12."},      // the code stays whole before the cut
      {"あ#p3.い", 2, "あ#p3."},      // lower-case code after a double-byte character
      {"ab#P12", 2, "ab"},           // a code without its "." is still one character
      {"ab#Px", 3, "ab#"},           // not a code: plain characters
  };
  for (const Case& c : cuts) {
    std::string text = c.text;
    CutToMeasure(text, c.limit, true);
    EXPECT_EQ(text, c.kept) << c.text << " to " << c.limit;
    EXPECT_LE(MeasureText(text, true), c.limit) << c.text;
  }
  // A line of 39 characters ending in a code: the wrap moves the whole code to the next line.
  std::string line = std::string(38, 'a') + "b#P12.";
  int start = 0, end = 0;
  WrapLines(line, Limits(38, 29, true), start, end);
  EXPECT_EQ(line, std::string(38, 'a') + "\r\nb#P12.");
  line = std::string(37, 'a') + "#P12.c";
  WrapLines(line, Limits(38, 29, true), start, end);
  EXPECT_EQ(line, std::string(37, 'a') + "#P12.\r\nc");
}

// One user action each: the text before, the text and caret the edit holds after the change,
// and what the edit keeps.
TEST(TextEditRules, UserEditsUnderLineLimits) {
  struct Case {
    const char* name;
    TextEditLimits limits;
    const char* last;
    const char* typed;
    int caret;
    bool backHeld;
    const char* text;
    int expectedCaret;
    bool refused;
  };
  const TextEditLimits tenByThree = Limits(10, 3, true);
  const Case cases[] = {
      {"eleventh character moves to a new line", tenByThree, "0123456789", "0123456789a", 11, false,
       "0123456789\r\na", 13, false},
      {"eleventh character joins the next line", tenByThree, "0123456789\r\nXY", "0123456789a\r\nXY", 11, false,
       "0123456789\r\naXY", 13, false},
      {"typing in line 1 pushes characters down", tenByThree, "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCC",
       "xAAAAAAAAAA\r\nBBBBBBBBBB\r\nCC", 1, false, "xAAAAAAAAA\r\nABBBBBBBBB\r\nBCC", 1, false},
      {"a push that needs a fourth line is undone", tenByThree, "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC",
       "xAAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC", 1, false, "AAAAAAAAAA\r\nBBBBBBBBBB\r\nCCCCCCCCCC", 1, true},
      {"Backspace onto a full line keeps the break", tenByThree, "0123456789\r\nab", "0123456789ab", 10, true,
       "0123456789\r\nab", 10, true},
      {"Backspace onto a line with room joins and wraps", tenByThree, "01234\r\nabcdefgh", "01234abcdefgh", 5, true,
       "01234abcde\r\nfgh", 5, false},
      {"the same change without the Backspace key wraps", tenByThree, "0123456789\r\nab", "0123456789ab", 10,
       false, "0123456789\r\nab", 12, false},
      {"double-byte character moves whole in character mode", Limits(5, 3, true), "abcde", "abcdeあ", 7, false,
       "abcde\r\nあ", 9, false},
      {"five double-byte characters fit five characters", Limits(5, 3, true), "ああああ", "あああああ", 10,
       false, "あああああ", 10, false},
      {"double-byte character moves whole in byte mode", Limits(6, 3, false), "abcde", "abcdeあ", 7, false,
       "abcde\r\nあ", 9, false},
      {"byte mode counts the line feed of the joined line", Limits(10, 3, false), "x\r\n012345678\r\nab",
       "x\r\n012345678ab", 12, true, "x\r\n012345678\r\nab", 12, true},
      {"byte mode first line without line feed", Limits(10, 3, false), "012345678\r\nab", "012345678ab", 9, true,
       "012345678a\r\nb", 9, false},
      {"Enter in a one-line edit is undone", Limits(12, 1, true), "abc", "ab\r\nc", 4, false, "abc", 3, true},
      {"thirteenth half-width character is refused", Limits(12, 1, true), "abcdefghijkl", "abcdefghijklm", 13,
       false, "abcdefghijkl", 12, true},
      {"sixth double-byte character of twelve is taken", Limits(12, 1, true), "あいうえお", "あいうえおか", 12,
       false, "あいうえおか", 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextEditResult result = ApplyTextEdit(c.typed, c.last, c.caret, c.caret, c.backHeld, false, c.limits);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.start, c.expectedCaret);
    EXPECT_EQ(result.end, c.expectedCaret);
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_FALSE(result.beep);
    EXPECT_TRUE(result.setSelection);
  }
}

TEST(TextEditRules, CaretBetweenCrAndLfMovesBehindTheLf) {
  int start = 2, end = 6;
  FixSelection("ab\r\ncd", start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 6);
  start = 3, end = 3;
  FixSelection("ab\r\ncd", start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  TextEditResult result = ApplyTextEdit("ab\r\ncd", "ab\r\ncd", 3, 9, false, false, Limits(10, 3, false));
  EXPECT_EQ(result.start, 4);
  EXPECT_EQ(result.end, 6);
}

TEST(TextEditRules, ProgramTextsAreWrappedOrCutButNeverReplaced) {
  TextEditResult result = ApplyTextEdit("abcdefgh", "abcdefgh", 0, 0, false, true, Limits(5, 1, false));
  EXPECT_EQ(result.text, "abcde");  // too many lines after wrapping: cut to one line
  EXPECT_FALSE(result.setSelection);
  result = ApplyTextEdit("abcdefgh", "abcdefgh", 0, 0, false, true, Limits(5, 2, false));
  EXPECT_EQ(result.text, "abcde\r\nfgh");
  // A program text above the byte limit stays whole.
  result = ApplyTextEdit("abcdefghij", "abcdefghij", 0, 0, false, true, Limits(100, 3, false, 4));
  EXPECT_EQ(result.text, "abcdefghij");
  EXPECT_FALSE(result.refused);
}

TEST(TextEditRules, TypingBeyondTheByteLimitIsRefusedWithABeep) {
  const TextEditLimits limits = Limits(1024, 32, false, 8);
  TextEditResult result = ApplyTextEdit("abcdXefgh", "abcdefgh", 5, 5, false, false, limits);
  EXPECT_EQ(result.text, "abcdefgh");
  EXPECT_TRUE(result.refused);
  EXPECT_TRUE(result.beep);
  EXPECT_EQ(result.start, 4);
  // Up to the limit, and shortening a text that is already longer, are taken.
  result = ApplyTextEdit("abcdXefg", "abcdefg", 5, 5, false, false, limits);
  EXPECT_EQ(result.text, "abcdXefg");
  EXPECT_FALSE(result.beep);
  result = ApplyTextEdit("abcdefghi", "abcdefghij", 9, 9, false, false, limits);
  EXPECT_EQ(result.text, "abcdefghi");
  EXPECT_FALSE(result.refused);
}

}  // namespace
