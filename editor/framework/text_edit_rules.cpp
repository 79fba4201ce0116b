/*
 * Decides what an edit's text and selection become after a change, working on plain strings and
 * byte offsets. ApplyTextEdit refuses growth past the byte limit, then a Backspace that would join
 * onto a full line, and then wraps long lines; when that gives too many lines it falls back to the
 * last text. Lines are parted by CR LF.
 */
#include "editor/framework/text_edit_rules.h"

#include "platform/text/cp932.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <vector>

int MeasureText(const std::string& text, bool countChars) {
  return countChars ? CountTextChars(text.c_str()) : static_cast<int>(text.size());
}

// Takes whole characters off the end until the text fits and returns the bytes removed. Two
// double-byte characters with a limit of 3 bytes are cut to one, and the answer is 2.
std::size_t CutToMeasure(std::string& text, int limit, bool countChars) {
  std::size_t before = text.size();
  if (MeasureText(text, countChars) <= limit) return 0;
  // Collected from the front, since a CP932 trail byte cannot be told reliably from behind.
  std::vector<std::size_t> starts;  // where each character begins
  for (std::size_t i = 0; i < text.size(); i += std::max<std::size_t>(1, CharByteLength(text, i))) starts.push_back(i);
  while (!starts.empty() && MeasureText(text, countChars) > limit) {
    text.erase(starts.back());
    starts.pop_back();
  }
  return before - text.size();
}

// A maxLen of 10 gives 18 bytes with countChars and 9 without; 0 and 1 give 0.
std::size_t TextByteLimit(int maxLen, bool countChars) {
  long long limit = countChars ? 2LL * maxLen - 2 : static_cast<long long>(maxLen) - 1;
  return limit < 0 ? 0 : static_cast<std::size_t>(limit);
}

// Moves the overflow of a long line to the front of the next one, which the next pass then
// measures. With maxLineLen 4, "abcdef", CR LF, "gh" becomes "abcd", CR LF, "efgh".
void WrapLines(std::string& text, const TextEditLimits& limits, int& start, int& end) {
  if (limits.maxLines <= 0 || limits.maxLineLen <= 0) return;
  std::size_t pos = 0;
  bool last = false;
  for (int pass = 0; pass < limits.maxLines && pos <= text.size(); ++pass) {
    std::size_t cr = text.find('\r', pos);
    std::string line = text.substr(pos, (cr == std::string::npos ? text.size() : cr) - pos);
    if (MeasureText(line, limits.countChars) > limits.maxLineLen) {
      std::size_t overflow = CutToMeasure(line, limits.maxLineLen, limits.countChars);
      std::size_t p = pos + line.size();
      text.insert(p, "\r\n");
      // An offset right at the break moves too: 4 becomes 6, the start of the new line.
      if (static_cast<long long>(p) <= start) start += 2;
      if (static_cast<long long>(p) <= end) end += 2;
      // The search starts behind the overflow and finds the line's old break, whose removal joins
      // the overflow to the line below.
      std::size_t next = text.find('\r', p + 2 + overflow);
      if (next != std::string::npos) text.erase(next, next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1);
    }
    if (last) break;
    cr = text.find('\r', pos);
    if (cr != std::string::npos) {
      pos = cr + 2;
    } else {
      std::size_t lastCr = text.rfind('\r');
      pos = lastCr == std::string::npos ? 0 : lastCr + 2;
      last = true;
    }
  }
}

bool BackspaceRefusesJoin(const std::string& text, const std::string& last, int caret, bool backHeld,
                          const TextEditLimits& limits) {
  // Two bytes gone could also be one double-byte character; the lower line count shows that it was
  // a CR LF.
  if (!backHeld || text.size() + 2 != last.size() || CountLines(text) >= CountLines(last)) return false;
  // After a join the caret stands where the CR LF was, so the same offset in `last` is the upper
  // line's end.
  std::string part = last.substr(0, static_cast<std::size_t>(std::clamp<long long>(caret, 0, last.size())));
  std::size_t lf = part.rfind('\n');
  if (lf != std::string::npos) part.erase(0, lf);
  return MeasureText(part, limits.countChars) >= limits.maxLineLen;
}

// Keeps offsets out of the middle of a CR LF and within the text: in "ab", CR LF, "cd" offset 3
// becomes 4.
void FixSelection(const std::string& text, int& start, int& end) {
  int length = static_cast<int>(text.size());
  for (int* at : {&start, &end}) {
    if (*at >= 0 && *at < length && text[static_cast<std::size_t>(*at)] == '\n') ++*at;
    if (*at > length) *at = length;
  }
}

TextEditResult ApplyTextEdit(const std::string& typed, const std::string& last, int start, int end, bool backHeld,
                             bool setting, const TextEditLimits& limits) {
  TextEditResult result;
  result.text = typed;
  result.start = start;
  result.end = end;
  result.setSelection = !setting;
  // Text over the limit that is no longer than before passes, so an overlong text can still be
  // shortened.
  if (!setting && typed.size() > limits.maxBytes && typed.size() > last.size()) {
    // Over the byte limit: the text stays as it was, the caret where the user typed.
    int grown = static_cast<int>(typed.size() - last.size());
    // The caret goes back by the bytes added: from 10 to 12 bytes with the caret at 7 gives 5.
    result.text = last;
    result.start = std::max(0, start - grown);
    result.end = std::max(0, end - grown);
    FixSelection(result.text, result.start, result.end);
    result.refused = result.beep = true;
    return result;
  }
  if (limits.maxLines <= 0 && limits.maxLineLen <= 0) return result;
  if (start == end && BackspaceRefusesJoin(typed, last, start, backHeld, limits)) {
    result.text = last;
    result.refused = true;
    return result;
  }
  WrapLines(result.text, limits, result.start, result.end);
  if (limits.maxLines > 0 && CountLines(result.text) > limits.maxLines) {
    result.text = last;
    if (setting) {
      CutToMeasure(result.text, limits.maxLineLen, limits.countChars);
      return result;
    }
    // Wrapping may have shifted the offsets, so the caller's own return before FixSelection fits
    // them to the old text.
    result.start = start;
    result.end = end;
    result.refused = true;
  }
  FixSelection(result.text, result.start, result.end);
  return result;
}
