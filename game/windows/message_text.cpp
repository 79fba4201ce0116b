#include "game/windows/message_text.h"

#include "game/render/screen_tables.h"
#include "platform/text/cp932.h"
#include "shared/util/text_util.h"

#include <cstring>
#include <strings.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Is(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// What one code read after a '#' holds.
struct MESSAGE_CODE {
  std::size_t length = 1;  // bytes from the '#', the '#' included
  bool variable = false;
  bool symbol = false;
  bool options = false;
  int number = 0;
  bool zeroFill = false;
  bool plusSign = false;
  int width = 0;
  std::string name;
};

MESSAGE_CODE ReadCode(const std::string& text, std::size_t hash) {
  MESSAGE_CODE code;
  const std::size_t size = text.size();
  for (;;) {
    std::size_t at = hash + code.length;
    if (at >= size) break;
    char c = text[at];
    if (IsDBCSLeadByte(static_cast<unsigned char>(c))) break;
    char next = at + 1 < size ? text[at + 1] : '\0';
    if (code.length == 1 && IsDigit(next) && (Is(c, 'c') || Is(c, 'p'))) {
      (Is(c, 'c') ? code.variable : code.symbol) = true;
      ++code.length;
      continue;
    }
    if (code.variable && !code.options) {
      if (IsDigit(c)) {
        // Past 999 the number only has to stay out of range.
        if (code.number < 100000) code.number = code.number * 10 + (c - '0');
        ++code.length;
        continue;
      }
      if (c == '_') {
        code.options = true;
        ++code.length;
        continue;
      }
    }
    if (code.variable && code.options) {
      if (Is(c, 'z') || Is(c, 'p') || IsDigit(c)) {
        if (Is(c, 'z')) code.zeroFill = true;
        else if (Is(c, 'p')) code.plusSign = true;
        else code.width = c - '0';
        ++code.length;
        continue;
      }
    }
    if (c == '.') {
      ++code.length;
      break;
    }
    if (!IsLetter(c)) break;
    if (!code.variable) code.name += c;
    ++code.length;
  }
  return code;
}

int KeywordIndex(const std::string& name) {
  if (name.empty()) return -1;
  for (int k = 0; k < kMessageKeywordCount; ++k)
    if (strcasecmp(name.c_str(), MessageKeywords[k]) == 0) return k;
  return -1;
}

}  // namespace

void ExpandMessageText(std::string& text, const MessageTextSource& source) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (IsDbcsPair(text.c_str() + pos)) {
      pos += 2;
      continue;
    }
    if (text[pos] != '#') {
      ++pos;
      continue;
    }
    MESSAGE_CODE code = ReadCode(text, pos);
    std::string value;
    if (code.variable) {
      if (code.number < 1 || code.number > 999) {
        ++pos;
        continue;
      }
      FormatNumber(value, source.CommonVariable(code.number), code.width, code.zeroFill,
                   code.plusSign);
    } else {
      int keyword = code.symbol ? -1 : KeywordIndex(code.name);
      if (keyword < 0) {
        ++pos;
        continue;
      }
      value = source.Keyword(keyword);
    }
    text.replace(pos, code.length, value);
    pos += value.size();
  }
}
