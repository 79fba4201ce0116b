/*
 * Measures CP932 message texts, formats numbers and rolls chances. CountTextChars tests each
 * position for a double-byte pair before it looks for a "#" code, and MessageLineWidth turns its
 * count into a width. FormatNumber sizes its buffer through DigitCount and serves
 * FormatZeroPadded.
 */
#include "shared/util/text_util.h"

#include "platform/sys/crt_rand.h"
#include "platform/text/cp932.h"
#include "shared/containers/format_string.h"
#include "shared/util/message_metrics.h"

#include <cstdarg>
#include <cstdlib>

// A zero first byte is no lead byte, so the byte after the end is not read; a lone lead byte at
// the end fails on the zero.
bool IsDbcsPair(const char* text) {
  return IsDBCSLeadByte(static_cast<unsigned char>(text[0])) &&
         IsDBCSTrailByte(static_cast<unsigned char>(text[1]));
}

bool ParsePicCode(const char* hash, std::string& digits) {
  digits.clear();
  if (hash[1] != 'P' && hash[1] != 'p') return false;
  for (const char* p = hash + 2; *p; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits += *p;
    } else if (*p == '.') {
      continue;
    } else if (IsDBCSLeadByte(static_cast<unsigned char>(*p))) {
      continue;  // its trail byte ends the code
    } else {
      break;
    }
  }
  return !digits.empty();
}

int CountTextChars(const char* text) {
  int count = 0;
  std::string digits;
  for (const char* p = text; *p;) {
    if (IsDbcsPair(p)) {
      ++count;
      p += 2;
    } else if (*p == '#' && ParsePicCode(p, digits)) {
      ++count;
      p += digits.size() + 2;
      if (*p == '.') ++p;
    } else {
      if (*p != '\n') ++count;
      ++p;
    }
  }
  return count;
}

int MessageLineWidth(const std::string& line) { return CountTextChars(line.c_str()) * kMessageCellWidth; }

int CountLines(const std::string& text) {
  if (text.empty()) return 0;
  int lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;
  return lines;
}

std::string& AppendFormat(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string piece;
  FormatStringV(piece, format, args);
  va_end(args);
  text += piece;
  return text;
}

int DigitCount(int value) {
  // Unsigned negation also holds for the lowest int: -2147483648 gives 2147483648, ten digits.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

void FormatNumber(std::string& out, int value, int width, bool zeroPad, bool plusSign) {
  int n = DigitCount(value);
  // A width below the digit count is ignored: 1234 at width 2 keeps all four digits.
  if (width != 0 && width >= n) n = width;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::string digits(static_cast<std::size_t>(n), '0');
  for (int i = n - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // The last place is never blanked, so 0 at width 3 becomes two blanks and a 0. The sign comes on
  // top: -5 at width 3 takes four characters.
  if (!zeroPad)
    for (int i = 0; i < n - 1 && digits[static_cast<std::size_t>(i)] == '0'; ++i)
      digits[static_cast<std::size_t>(i)] = ' ';
  out.clear();
  if (value < 0) out += '-';
  else if (plusSign) out += '+';
  out += digits;
}

void FormatZeroPadded(std::string& out, int value, int width) {
  FormatNumber(out, value, width, true, false);
}

int Clamp(int& value, int low, int high) {
  if (value < low) value = low;
  // Tested last, so the high bound wins when low is above high.
  if (value > high) value = high;
  return value;
}

bool RollPercentReal(double percent, int decimals) {
  // Answers without drawing, so a chance of 0 or less leaves the generator's sequence where it
  // was.
  if (percent <= 0) return false;
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // For 12.5 with one decimal the scale is 10, r runs from 1 to 1000, and an r up to 125 succeeds.
  int r = crt::rand() % (scale * 100) + 1;
  // Same as truncating scale * percent and comparing, without converting a huge chance (a
  // designer's per-sense factor) to int.
  return scale * percent >= r;
}
