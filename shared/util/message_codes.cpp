/*
 * Finds and parses '#' codes in message text. FindMessageCode gives the place of a '#',
 * ReadMessageCode reads from there and reports the length used, and CodesOfMissingVariables
 * alternates the two to collect the variable codes whose number is out of range.
 */
#include "shared/util/message_codes.h"

#include "platform/text/cp932.h"
#include "shared/util/text_util.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Is(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

}  // namespace

MessageCode ReadMessageCode(const std::string& text, std::size_t hash) {
  MessageCode code;
  const std::size_t size = text.size();
  for (;;) {
    std::size_t at = hash + code.length;
    if (at >= size) break;
    char c = text[at];
    if (IsDBCSLeadByte(static_cast<unsigned char>(c))) break;
    char next = at + 1 < size ? text[at + 1] : '\0';
    // Decided right after the '#', and only with a digit following: "#C5" is a variable, "#Cat" a
    // keyword.
    if (code.length == 1 && IsDigit(next) && (Is(c, 'c') || Is(c, 'p'))) {
      (Is(c, 'c') ? code.variable : code.symbol) = true;
      ++code.length;
      continue;
    }
    if (code.variable && !code.options) {
      if (IsDigit(c)) {
        // Growth stops once the number reaches 100000, so a long run of digits cannot overflow;
        // the rest still count toward the length.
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
      // "#C12_z3." gives number 12, zero fill, width 3 and length 8. A later digit replaces the
      // width.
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

std::size_t FindMessageCode(const std::string& text, std::size_t pos) {
  while (pos < text.size()) {
    if (IsDbcsPair(text.c_str() + pos)) pos += 2;
    else if (text[pos] == '#') return pos;
    else ++pos;
  }
  return std::string::npos;
}

std::vector<std::string> CodesOfMissingVariables(const std::string& text) {
  std::vector<std::string> missing;
  // A code holds no '#': the next one starts past it.
  for (std::size_t pos = 0; (pos = FindMessageCode(text, pos)) != std::string::npos;) {
    const MessageCode code = ReadMessageCode(text, pos);
    if (code.variable && (code.number < kFirstCodeVariable || code.number > kLastCodeVariable))
      missing.push_back(text.substr(pos, code.length));
    // The length is at least 1, so even a lone '#' moves the scan on.
    pos += code.length;
  }
  return missing;
}
