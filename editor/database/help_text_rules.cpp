#include "editor/database/help_text_rules.h"

namespace {

// Every line full of codes with six-digit numbers ("#P123456.", 9 bytes) plus its line break
// stays under the cap: 2 * 5120 - 2 bytes.
constexpr int kHelpTextMaxLen = 5120;
static_assert(2 * kHelpTextMaxLen - 2 >= kHelpTextLines * (kHelpTextLineChars * 9 + 2));

}  // namespace

EDITSTR_PARAM HelpTextParam(WORD id, std::string* text) {
  EDITSTR_PARAM param;
  param.nID = id;
  param.lpValue = text;
  param.nMaxLen = kHelpTextMaxLen;
  param.nMaxLineLen = kHelpTextLineChars;
  param.nMaxLines = kHelpTextLines;
  param.bCountChars = 1;
  return param;
}

TextEditLimits HelpTextLimits() {
  EDITSTR_PARAM param = HelpTextParam(0, nullptr);
  TextEditLimits limits;
  limits.maxLineLen = param.nMaxLineLen;
  limits.maxLines = param.nMaxLines;
  limits.countChars = param.bCountChars != 0;
  limits.maxBytes = TextByteLimit(param.nMaxLen, limits.countChars);
  return limits;
}
