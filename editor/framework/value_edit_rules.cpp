/*
 * Turns what a user types into a numeric edit into a value that fits the bound variable, and
 * formats reals for display. An integer goes through CleanNumberText and then ReadIntegerText,
 * which expects that cleaned form. Reals go through FormatReal, and RoundToDecimals reads its text
 * back so that value and display agree. Nothing here keeps state between calls.
 */
#include "editor/framework/value_edit_rules.h"

#include "shared/util/text_util.h"

#include <cstdio>
#include <cstdlib>

bool TypeMaxOf(int code, std::int64_t& value) {
  switch (code) {
    case 0: value = 127; return true;
    case 1: value = 255; return true;
    case 2: value = 32767; return true;
    case 3: value = 65535; return true;
    case 4: value = 2147483647; return true;
    default: return false;
  }
}

bool TypeMinOf(int code, std::int64_t& value) {
  switch (code) {
    case 0: value = -128; return true;
    case 1: case 3: case 5: value = 0; return true;
    case 2: value = -32768; return true;
    case 4: value = -2147483647LL - 1; return true;
    default: return false;
  }
}

// The minus test looks at the position in the raw text, not in the result: "a-5" gives "5",
// because the minus stood at index 1.
std::string CleanNumberText(const std::string& text) {
  std::string cleaned;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size() && IsDbcsPair(text.c_str() + i)) {
      ++i;
      continue;
    }
    char c = text[i];
    if ((c == '-' && i == 0) || c == '.' || (c >= '0' && c <= '9')) cleaned += c;
  }
  return cleaned;
}

namespace {

// atoi's reading (optional "-", then digits up to the first other character), saturating far
// beyond every type's limits instead of overflowing.
std::int64_t AtoiSaturating(const char* text) {
  bool negative = *text == '-';
  if (negative) ++text;
  std::int64_t magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Further digits are consumed but no longer added once the magnitude reaches 1000000000000, so
    // it stays below ten times that and cannot overflow 64 bits.
    if (magnitude < 1000000000000LL) magnitude = magnitude * 10 + (*text - '0');
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

IntegerReading ReadIntegerText(const std::string& cleaned, int typeCode) {
  IntegerReading reading;
  reading.value = AtoiSaturating(cleaned.c_str());
  if (cleaned == "-") {
    reading.kept = "-";
  } else if (!cleaned.empty() && cleaned[0] == '-') {
    std::int64_t after = AtoiSaturating(cleaned.c_str() + 1);
    // Equal readings with and without the minus mean the number is zero: "-0" keeps "-0" so that
    // typing can go on to "-05", while "-5" reads as -5 against 5 and keeps nothing.
    if (after == reading.value) reading.kept = "-" + std::to_string(after);
  }
  std::int64_t limit = 0;
  // With code 1, "300" becomes 255 and "-5" becomes 0.
  if (TypeMaxOf(typeCode, limit) && reading.value > limit) {
    reading.value = limit;
    reading.kept.clear();
  } else if (TypeMinOf(typeCode, limit) && reading.value < limit) {
    reading.value = limit;
    reading.kept.clear();
  }
  return reading;
}

std::string FormatReal(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
  return buffer;
}

double RoundToDecimals(double value, int decimals) { return std::atof(FormatReal(value, decimals).c_str()); }

// Works on the text with ten places: 0.25 is "0.2500000000", loses eight zeros and leaves two
// places. For 10 the stripping stops at the point, so the zero of the integer part survives.
int StepDecimals(double step) {
  std::string text = FormatReal(step, 10);
  int stripped = 0;
  while (stripped < 10 && !text.empty() && text.back() == '0') {
    text.pop_back();
    ++stripped;
  }
  if (!text.empty() && text.back() == '.') return 0;
  std::size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  return static_cast<int>(text.size() - point - 1);
}

bool NumberEditTakesChar(unsigned int code, bool real) {
  if (code == '-' || (code >= '0' && code <= '9')) return true;
  if (code == '.') return real;
  // This range includes Backspace (8) and the Ctrl+C and Ctrl+V codes (3 and 22), which editing
  // needs.
  return code >= 1 && code <= 39;
}

std::string HalfWidthNumberChars(const std::string& composed) {
  static const struct {
    const char* full;
    char half;
  } kTable[] = {{"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
                {"７", '7'}, {"８", '8'}, {"９", '9'}, {"－", '-'}, {"．", '.'}};
  std::string half;
  for (std::size_t i = 0; i < composed.size(); ++i) {
    if (i + 1 >= composed.size() || !IsDbcsPair(composed.c_str() + i)) continue;
    for (const auto& entry : kTable) {
      // Compares exactly two bytes, so the table's literals must be compiled as CP932.
      if (composed[i] == entry.full[0] && composed[i + 1] == entry.full[1]) half += entry.half;
    }
    ++i;
  }
  return half;
}
