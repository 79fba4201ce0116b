// Rules of the numeric edits without a window: type codes from the type, reading typed text,
// the character filter, full-width input, decimals of a step and the up-down step at the
// limits of each type.

#include "editor/framework/value_edit_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Fixed inputs go straight into free functions, so the tests share no state and can run in any
// order. Together they follow a number through an edit: single characters are filtered, full-width
// input is converted, the whole text is cleaned, and the cleaned text is read as an integer held
// to its type. The type codes checked first are what the limit lookups and the integer reading
// take. Decimals, rounding and stepping are checked on their own, with values at or just past a
// limit.
TEST(ValueEditRules, TypeCodeComesFromTheType) {
  static_assert(ValueTypeCode<char>() == 0);
  static_assert(ValueTypeCode<unsigned char>() == 1);
  static_assert(ValueTypeCode<short>() == 2);
  static_assert(ValueTypeCode<unsigned short>() == 3);
  static_assert(ValueTypeCode<int>() == 4);
  static_assert(ValueTypeCode<const int>() == 4);
  static_assert(ValueTypeCode<unsigned int>() == 5);
  static_assert(ValueTypeCode<float>() == 6);
  static_assert(ValueTypeCode<double>() == 7);
  // A type without a code gives -1 instead of failing to compile.
  static_assert(ValueTypeCode<long long>() == -1);
  std::int64_t limit = 0;
  EXPECT_TRUE(TypeMaxOf(1, limit));
  EXPECT_EQ(limit, 255);
  EXPECT_TRUE(TypeMinOf(2, limit));
  EXPECT_EQ(limit, -32768);
  // Codes 5 and 7 have no limit to report here. The return value must be tested before limit is
  // used, since its content after a false is not checked.
  EXPECT_FALSE(TypeMaxOf(5, limit));
  EXPECT_FALSE(TypeMaxOf(7, limit));
  EXPECT_FALSE(TypeMinOf(7, limit));
}

// A minus counts only as the very first typed character, not as the first one kept: "a１-2" gives
// "2", although all that stood before the minus is dropped. Full-width digits are dropped too, not
// converted. The lone byte 0x81 at the end of "9\x81" has no second byte and must not pull the
// reader past the end.
TEST(ValueEditRules, CleaningKeepsSignDigitsAndPoints) {
  struct Case {
    const char* typed;
    const char* cleaned;
  } cases[] = {
      {"12ab3", "123"},       {"-5", "-5"},         {"5-", "5"},        {"--5", "-5"},
      {"1.5", "1.5"},         {"１２", ""},         {"a１-2", "2"},     {"-ア3", "-3"},
      {" 7 ", "7"},           {"", ""},             {"+4", "4"},        {"9\x81", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CleanNumberText(c.typed), c.cleaned);
  }
}

// The kept text is for input whose sign the number 0 would lose: "-" and "-0" stay so that the
// user can go on to "-05", which reads as -5 and needs nothing kept. Twenty nines exceed even 64
// bits, so the limit has to hold while the digits are read, not only at the end.
TEST(ValueEditRules, IntegerReadingKeepsSignsAndCutsToTheType) {
  struct Case {
    const char* cleaned;
    int typeCode;
    std::int64_t value;
    const char* kept;
  } cases[] = {
      {"42", 4, 42, ""},
      {"-", 4, 0, "-"},
      {"-0", 4, 0, "-0"},
      {"-000", 4, 0, "-0"},
      {"-05", 4, -5, ""},
      {"1.9", 4, 1, ""},
      {".", 4, 0, ""},
      {"99999999999999999999", 4, INT_MAX, ""},
      {"-99999999999999999999", 4, INT_MIN, ""},
      {"2147483648", 4, INT_MAX, ""},
      {"300", 1, 255, ""},
      {"-1", 1, 0, ""},
      {"-0", 1, 0, "-0"},
      {"40000", 2, 32767, ""},
      {"-40000", 2, -32768, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cleaned) + " as type " + std::to_string(c.typeCode));
    IntegerReading reading = ReadIntegerText(c.cleaned, c.typeCode);
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.kept, c.kept);
  }
}

TEST(ValueEditRules, StepDecimalsAndRealRounding) {
  EXPECT_EQ(StepDecimals(0.25), 2);
  EXPECT_EQ(StepDecimals(1.0), 0);
  EXPECT_EQ(StepDecimals(0.1), 1);
  EXPECT_EQ(StepDecimals(0.001), 3);
  EXPECT_EQ(StepDecimals(12.5), 1);
  EXPECT_EQ(StepDecimals(0.0), 0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.26, 1), 1.3);
  // -0.125 is exact in binary and lies midway between two results; rounding halves away from zero
  // would give -0.13.
  EXPECT_DOUBLE_EQ(RoundToDecimals(-0.125, 2), -0.12);  // the written form decides
  EXPECT_EQ(FormatReal(1.0, 1), "1.0");
  EXPECT_EQ(FormatReal(3.0, 0), "3");
}

// The second argument adds the point and nothing else. The filter sees one character without its
// place, so it passes every minus; a misplaced one is left to the cleaning.
TEST(ValueEditRules, FilterLetsNumbersAndControlCharactersThrough) {
  for (char c : std::string("0123456789-")) {
    EXPECT_TRUE(NumberEditTakesChar(static_cast<unsigned char>(c), false)) << c;
  }
  EXPECT_FALSE(NumberEditTakesChar('.', false));
  EXPECT_TRUE(NumberEditTakesChar('.', true));
  EXPECT_TRUE(NumberEditTakesChar(8, false));     // backspace
  EXPECT_TRUE(NumberEditTakesChar(0x16, false));  // Ctrl+V
  EXPECT_TRUE(NumberEditTakesChar('\'', false));  // 39 still passes
  EXPECT_FALSE(NumberEditTakesChar('(', false));
  EXPECT_FALSE(NumberEditTakesChar('a', true));
  EXPECT_FALSE(NumberEditTakesChar('+', true));
  EXPECT_FALSE(NumberEditTakesChar(0, true));
  EXPECT_FALSE(NumberEditTakesChar(0x82, true));  // a lead byte
}

TEST(ValueEditRules, FullWidthInputBecomesHalfWidthCharacters) {
  EXPECT_EQ(HalfWidthNumberChars("１２３４５６７８９０"), "1234567890");
  EXPECT_EQ(HalfWidthNumberChars("－１．５"), "-1.5");
  EXPECT_EQ(HalfWidthNumberChars("あ１ｘ２"), "12");
  EXPECT_EQ(HalfWidthNumberChars("12"), "");  // half-width input is typed, not composed
  EXPECT_EQ(HalfWidthNumberChars(""), "");
}

// The arguments are value, step, signed count of steps, minimum and maximum. 250 + 10 would wrap
// to 4 in a byte, and INT_MIN - INT_MAX does not fit an int, so the sum needs a wider type before
// it is clamped. With room, 5 + 3 * 2 gives 11; 5 - 3 * 2 is -1 and stops at 0.
TEST(ValueEditRules, UpDownStepNeverOverrunsTheType) {
  EXPECT_EQ(SpinStepValue<unsigned char>(255, 1, 1, 0, 255), 255);
  EXPECT_EQ(SpinStepValue<unsigned char>(0, 1, -1, 0, 255), 0);
  EXPECT_EQ(SpinStepValue<unsigned char>(250, 10, 1, 0, 255), 255);
  EXPECT_EQ(SpinStepValue<short>(32767, 1, 1, -32768, 32767), 32767);
  EXPECT_EQ(SpinStepValue<short>(-32768, 100, -1, -32768, 32767), -32768);
  EXPECT_EQ(SpinStepValue<int>(INT_MAX, 1, 1, INT_MIN, INT_MAX), INT_MAX);
  EXPECT_EQ(SpinStepValue<int>(INT_MIN, INT_MAX, -1, INT_MIN, INT_MAX), INT_MIN);
  EXPECT_EQ(SpinStepValue<int>(5, 3, 2, 0, 100), 11);
  EXPECT_EQ(SpinStepValue<int>(5, 3, -2, 0, 100), 0);
  EXPECT_DOUBLE_EQ(SpinStepValue<double>(0.5, 0.25, 1, 0.0, 1.0), 0.75);
  EXPECT_DOUBLE_EQ(SpinStepValue<double>(0.9, 0.25, 1, 0.0, 1.0), 1.0);
}

}  // namespace
