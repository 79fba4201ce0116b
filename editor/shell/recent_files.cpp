/*
 * Keeps the recently opened projects and stages as a small text file in the state folder, one
 * entry a line: a kind word, a tab and the path. Adding or removing an entry reads the whole file,
 * changes the list in memory and writes it back; nothing is held between calls. Reading and
 * writing use the same path check.
 */
#include "editor/shell/recent_files.h"

#include "editor/shell/project_choice.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecentFile = "recent-files";
// A path the system takes is at most 4096 bytes; a longer line is damaged.
constexpr std::size_t kPathBound = 4096;
// Eight entries of the longest path, with their kind words, fit in far less.
constexpr std::uint64_t kRecentFileBound = 64 * 1024;
constexpr std::string_view kProjectWord = "project\t";
constexpr std::string_view kStageWord = "stage\t";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An absolute path with no control character (a line end, a tab, a NUL would change the file's lines).
bool PlainPath(std::string_view path) {
  if (path.empty() || path.size() > kPathBound || path[0] != '/') return false;
  // Without the cast, bytes of 0x80 and above are negative where char is signed, and a path with
  // non-ASCII letters would be refused.
  return std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool ParseLine(std::string_view line, RecentEntry& entry) {
  if (StartsWith(line, kProjectWord)) {
    entry.kind = RecentKind::Project;
    line.remove_prefix(kProjectWord.size());
  } else if (StartsWith(line, kStageWord)) {
    entry.kind = RecentKind::Stage;
    line.remove_prefix(kStageWord.size());
  } else {
    return false;
  }
  if (!PlainPath(line)) return false;
  entry.path = std::string(line);
  return true;
}

bool WriteRecentList(const std::vector<RecentEntry>& list) {
  return WriteStateFile(EditorStateFolder(), kRecentFile, FormatRecentList(list));
}

}  // namespace

std::vector<RecentEntry> ParseRecentList(std::string_view text) {
  std::vector<RecentEntry> list;
  // The limit counts kept entries, so damaged lines and duplicates take no place.
  while (!text.empty() && list.size() < kRecentLimit) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line end takes the rest: npos + 1 would wrap to 0, remove nothing and
    // loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    RecentEntry entry;
    if (ParseLine(line, entry) && std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
  }
  return list;
}

std::string FormatRecentList(const std::vector<RecentEntry>& list) {
  std::string text;
  for (const RecentEntry& entry : list) {
    if (!PlainPath(entry.path)) continue;
    text += entry.kind == RecentKind::Project ? kProjectWord : kStageWord;
    text += entry.path + '\n';
  }
  return text;
}

std::vector<RecentEntry> WithRecent(std::vector<RecentEntry> list, const RecentEntry& entry) {
  // The old copy goes first, so an entry opened again moves to the front and pushes nothing out; a
  // new one in a full list makes nine and drops the last.
  list.erase(std::remove(list.begin(), list.end(), entry), list.end());
  list.insert(list.begin(), entry);
  if (list.size() > kRecentLimit) list.resize(kRecentLimit);
  return list;
}

std::vector<RecentEntry> ReadRecentList() {
  std::string text;
  if (!ReadStateFile(EditorStateFolder(), kRecentFile, kRecentFileBound, "a list of recent files", text)) return {};
  return ParseRecentList(text);
}

bool AddRecent(RecentKind kind, const std::string& hostPath) {
  std::error_code error;
  // "/a/b/../c/" becomes "/a/c/" here and "/a/c" after the loop below, so that one folder is not
  // listed under two spellings; "/" alone stays. Links are not resolved.
  RecentEntry entry{kind, fs::absolute(hostPath, error).lexically_normal().string()};
  if (error) return false;
  while (entry.path.size() > 1 && entry.path.back() == '/') entry.path.pop_back();
  if (!PlainPath(entry.path)) return false;
  const std::vector<RecentEntry> list = ReadRecentList();
  // Left as it is when the entry is first already: no write at every start on the same project.
  if (!list.empty() && list.front() == entry) return true;
  return WriteRecentList(WithRecent(list, entry));
}

bool RemoveRecent(const RecentEntry& entry) {
  std::vector<RecentEntry> list = ReadRecentList();
  // When remove answers the end, nothing matched and no write is needed.
  const auto kept = std::remove(list.begin(), list.end(), entry);
  if (kept == list.end()) return true;
  list.erase(kept, list.end());
  return WriteRecentList(list);
}
