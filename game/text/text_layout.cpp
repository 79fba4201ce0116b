/*
 * Recognises picture codes and measures characters for WalkText, which advances by these lengths.
 */
#include "game/text/text_layout.h"

#include "shared/util/text_util.h"

int ScanPicCode(const char* text, int& number) {
  number = 0;
  if (text[0] != '#' || (text[1] != 'P' && text[1] != 'p')) return 0;
  const char* p = text + 2;
  if (*p < '0' || *p > '9') return 0;
  long long value = 0;
  // At the limit value stops growing, so it cannot overflow, yet further digits still count
  // towards the length.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value < 0x7FFFFFFF) value = value * 10 + (*p - '0');
  if (*p == '.') ++p;
  number = value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
  return static_cast<int>(p - text);
}

int CharBytes(const char* text) { return IsDbcsPair(text) ? 2 : 1; }
