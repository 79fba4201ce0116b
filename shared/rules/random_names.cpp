/*
 * Finds the random-name files, lists their titles, reads their names and draws one. Both loaders
 * sort the paths and expect the three-digit number in a file name to equal its place in that
 * order. With numbers running from 000 without gaps or repeats, the number in a title is thus also
 * the index PickRandomNameFrom() takes. Failures show up as texts in the results, so a caller can
 * display them like ordinary entries.
 */
#include "shared/rules/random_names.h"

#include "platform/fs/file_io.h"
#include "platform/sys/crt_rand.h"
#include "platform/text/string_compare.h"
#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"
#include "shared/util/path_util.h"

#include <utility>

namespace {

const char* const kFolder = "data\\random_name";
const char* const kInvalidFiles = "！ファイルが不正です";

// The exchange sort of the programs: each later entry that compares below entry i moves there.
void ExchangeSort(VECTOR_CLASS<std::string>& paths) {
  // The resulting order decides which number a file must carry, so another comparison could make
  // files drop out of the lists.
  for (std::size_t i = 0; i < paths.size(); ++i)
    for (std::size_t j = i + 1; j < paths.size(); ++j)
      if (lstrcmpA(paths[j].c_str(), paths[i].c_str()) < 0) std::swap(paths[i], paths[j]);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads a whole file as text; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text) {
  HANDLE file = FileOpenRead(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  text.resize(static_cast<std::size_t>(FileRemaining(file)));
  if (!text.empty()) FileRead(file, &text[0], text.size());
  FileClose(file);
  return true;
}

}  // namespace

std::string SafeSubStr(const std::string& text, int start, int count) {
  // A negative start uses up part of the count: start -2 with count 5 becomes start 0 with count
  // 3.
  if (start < 0) {
    count += start;
    start = 0;
  }
  if (count <= 0 || static_cast<std::size_t>(start) >= text.size()) return std::string();
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

void LoadRandomNameFiles(VECTOR_CLASS<std::string>& list) {
  list.clear();
  VECTOR_CLASS<std::string> paths;
  if (!EnumFiles(paths, kFolder, "txt")) {
    list.push_back(kInvalidFiles);
    return;
  }
  ExchangeSort(paths);
  for (int k = 0; k < paths.count(); ++k) {
    std::string name = paths[static_cast<std::size_t>(k)];
    StripPathStr(name);
    std::string pattern;
    FormatString(pattern, "RandomName%.3d_", k);
    // The first file whose number is not its place ends the listing: 000, 001, 003 gives two
    // entries.
    if (!StartsWith(name, pattern)) break;
    // The full length is more than remains after the prefix, and substr() stops at the end. For
    // RandomName002_elf.txt the prefix takes 14 characters and leaves elf.txt.
    std::string title = SafeSubStr(name, static_cast<int>(pattern.size()), static_cast<int>(name.size()));
    RemoveExtensionStr(title);
    std::string entry;
    list.push_back(FormatString(entry, "%.3d %s", k, title.c_str()));
  }
  // The list is never left empty; its one entry is then the error text.
  if (list.empty()) list.push_back(kInvalidFiles);
}

VECTOR_CLASS<std::string> ParseRandomNames(const std::string& fileText) {
  // Text mode: CR LF is one line end.
  std::string text;
  // Only a CR directly before an LF is left out; a lone CR stays part of the name.
  text.reserve(fileText.size());
  for (std::size_t i = 0; i < fileText.size(); ++i)
    if (!(fileText[i] == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n')) text += fileText[i];

  VECTOR_CLASS<std::string> names;
  std::string line;
  for (char c : text) {
    // A zero byte ends a name just as a line end does, and empty lines add nothing.
    if (c == '\n' || c == '\0') {
      if (!line.empty()) names.push_back(line);
      line.clear();
      continue;
    }
    line += c;
    // A name thus has at most 16 bytes. Collecting goes on after the dropped 17, so a 20-byte line
    // yields its last three bytes.
    if (line.size() == 17) line.clear();  // too long: these bytes are dropped
  }
  return names;  // text after the last line end is not a name
}

int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists) {
  lists.clear();
  VECTOR_CLASS<std::string> all, paths;
  if (!EnumFiles(all, kFolder, "txt")) return 0;
  for (const std::string& path : all)
    if (StartsWith(path, "data\\random_name\\RandomName")) paths.push_back(path);
  // Sorted after filtering, so other text files in the folder do not shift the places counted by
  // k.
  ExchangeSort(paths);
  for (int k = 0; k < paths.count(); ++k) {
    std::string pattern;
    FormatString(pattern, "data\\random_name\\RandomName%.3d_", k);
    const std::string& path = paths[static_cast<std::size_t>(k)];
    if (!StartsWith(path, pattern)) continue;
    // Added before the file is read, so that an unreadable file still takes up its index and the
    // following lists keep theirs.
    lists.emplace_back();
    std::string text;
    if (!ReadWholeFile(path, text)) {
      // The list stays empty and the later lists are still read.
      FileOpenFailure failure = LastFileOpenFailure();
      WriteReport("%s : random-name list not read, %s", path.c_str(),
                  failure == FileOpenFailure::Missing ? "its name on disk is not valid UTF-8"
                                                      : FileOpenFailureText(failure));
      continue;
    }
    lists.back() = ParseRandomNames(text);
  }
  return 0;
}

int PickRandomNameFrom(const VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists, int listIndex,
                       std::string& name) {
  if (listIndex < 0 || listIndex >= lists.count()) {
    name = "エラー(RandomNameファイル名が不正)";
    return 0;
  }
  const VECTOR_CLASS<std::string>& names = lists[static_cast<std::size_t>(listIndex)];
  // Also catches the list of a file that could not be read, and keeps the remainder below from
  // dividing by zero.
  if (names.empty()) {
    name = "エラー(RandomNameファイルが不正)";
    return 0;
  }
  // With 5 names the remainder runs from 0 to 4, so the index is always valid.
  name = names[static_cast<std::size_t>(crt::rand() % names.count())];
  return 1;
}
