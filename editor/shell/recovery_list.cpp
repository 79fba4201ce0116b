/*
 * Writes a RecoveryList as lines of tab-separated text and reads the same text back. Both
 * directions share the header line and the end line, so a change to the form has to be made in the
 * writer and the reader together. The reader goes strictly in order, header, project, time,
 * entries, end, and refuses the whole list at the first line that does not fit.
 */
#include "editor/shell/recovery_list.h"

#include "platform/fs/save_set.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* kHeader = "dravenfold recovery copies 1";
constexpr const char* kEnd = "end";

}  // namespace

std::uint64_t RecoverySum(const std::string& bytes) {
  std::uint64_t sum = 14695981039346656037ull;
  // Taken as unsigned so that a byte above 127 changes only the low eight bits; the product is
  // meant to wrap at 64 bits.
  for (unsigned char c : bytes) {
    sum ^= c;
    sum *= 1099511628211ull;
  }
  return sum;
}

std::string RecoveryListText(const RecoveryList& list) {
  std::string text = std::string(kHeader) + "\n";
  text += "project\t" + EscapedField(list.project) + "\n";
  text += "made\t" + std::to_string(list.madeNs) + "\n";
  for (const RecoveryListEntry& entry : list.entries) {
    // At its longest the text takes 57 characters (11 for the group, 6, 20 and 16 for the rest, 4
    // tabs), so it is never cut.
    char fields[96];
    std::snprintf(fields, sizeof fields, "%d\t%s\t%" PRIu64 "\t%016" PRIx64 "\t", entry.group,
                  entry.whole ? "whole" : "failed", entry.size, entry.sum);
    text += fields + EscapedField(entry.path) + "\n";
  }
  return text + kEnd + "\n";
}

// Fills `list` while reading: after false it may hold a part, and entries are added behind those
// it already had, so pass a fresh one.
bool ParseRecoveryList(const std::string& text, RecoveryList& list) {
  std::istringstream lines(text);
  std::string line, key, value;
  if (!std::getline(lines, line) || line != kHeader) return false;
  if (!std::getline(lines, line) || line.rfind("project\t", 0) != 0 || !UnescapedField(line.substr(8), list.project))
    return false;
  if (!std::getline(lines, line) || line.rfind("made\t", 0) != 0) return false;
  char* end = nullptr;
  list.madeNs = std::strtoll(line.c_str() + 5, &end, 10);
  // An empty number reads as 0 and is refused here too.
  if (*end != '\0' || list.madeNs <= 0) return false;
  bool ended = false;
  while (std::getline(lines, line)) {
    if (ended) return false;
    if (line == kEnd) {
      ended = true;
      continue;
    }
    RecoveryListEntry entry;
    char state[8] = {};
    int used = 0;
    // The path starts at the offset that %n stores, so it may contain spaces; %n is not counted,
    // hence 4.
    if (std::sscanf(line.c_str(), "%d\t%7[a-z]\t%" SCNu64 "\t%16" SCNx64 "\t%n", &entry.group, state, &entry.size,
                    &entry.sum, &used) != 4 ||
        used == 0 || !UnescapedField(line.substr(static_cast<std::size_t>(used)), entry.path) || entry.path.empty())
      return false;
    const std::string whole = state;
    if (whole != "whole" && whole != "failed") return false;
    entry.whole = whole == "whole";
    list.entries.push_back(entry);
  }
  return ended;
}
