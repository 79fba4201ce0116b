/*
 * Orders two texts in up to three passes, each reached only when the one before finds no
 * difference: folded keys, letter case, raw bytes.
 */
#include "platform/text/string_compare.h"

#include <string>

namespace {

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

std::string FirstLevel(const char* s) {
  std::string out;
  for (; *s; ++s) {
    unsigned char c = static_cast<unsigned char>(*s);
    if (c == '-' || c == '\'') continue;
    out += static_cast<char>(Fold(c));
  }
  return out;
}

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

int lstrcmpA(const char* a, const char* b) {
  std::string fa = FirstLevel(a), fb = FirstLevel(b);
  // Bytes compare as unsigned here, so 0x81 sorts after 'z'.
  if (int c = fa.compare(fb)) return Sign(c);
  // Same letters: lower case sorts before upper case, then the ignored punctuation decides.
  for (const char *p = a, *q = b; *p && *q; ++p, ++q) {
    unsigned char x = static_cast<unsigned char>(*p), y = static_cast<unsigned char>(*q);
    if (x != y && Fold(x) == Fold(y)) return (x >= 'a' && x <= 'z') ? -1 : 1;
  }
  // Zero only for identical bytes: "co-op" and "coop" share a key, but '-' is below 'o', giving
  // -1.
  return Sign(std::string(a).compare(b));
}
