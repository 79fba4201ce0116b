/*
 * Expands message codes from left to right, replacing each in the text with a value asked from the
 * source. An unknown code is left in place.
 */
#include "game/windows/message_text.h"

#include "game/render/screen_tables.h"
#include "shared/util/message_codes.h"
#include "shared/util/text_util.h"

#include <cstring>
#include <strings.h>

namespace {

int KeywordIndex(const std::string& name) {
  if (name.empty()) return -1;
  for (int k = 0; k < kMessageKeywordCount; ++k)
    if (strcasecmp(name.c_str(), MessageKeywords[k]) == 0) return k;
  return -1;
}

}  // namespace

void ExpandMessageText(std::string& text, const MessageTextSource& source) {
  std::size_t pos = 0;
  while ((pos = FindMessageCode(text, pos)) != std::string::npos) {
    MessageCode code = ReadMessageCode(text, pos);
    std::string value;
    if (code.variable) {
      if (code.number < kFirstCodeVariable || code.number > kLastCodeVariable) {
        // Steps one byte past the start of the rejected code; searching again from the same
        // position would find it forever.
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
    // The value may be shorter or longer than the code, so the position advances by the value's
    // size.
    text.replace(pos, code.length, value);
    pos += value.size();
  }
}
