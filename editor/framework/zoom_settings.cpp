/*
 * Keeps the zoom of each view in one small text file that is read afresh on every load and save.
 * Saving parses the whole file into a map, replaces one entry and writes the map out again, so
 * lines that do not parse are gone after the next write. Values are brought onto a zoom step both
 * when read and when stored.
 */
#include "editor/framework/zoom_settings.h"

#include "editor/framework/view_zoom.h"
#include "platform/fs/file_io.h"

#include <cstdlib>
#include <map>

namespace {

// A handful of short lines; anything larger is not this file.
constexpr std::uint64_t kMaxFileBytes = 4096;

// The file's bytes; empty when it is missing, unreadable or too large.
std::string ReadZoomFile() {
  std::string bytes;
  HANDLE file = FileOpenRead(kZoomSettingsPath);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  const std::uint64_t size = FileRemaining(file);
  if (size <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(size));
    // A failed read may leave part of the text, so all of it is dropped.
    if (!FileRead(file, bytes.data(), bytes.size())) bytes.clear();
  }
  FileClose(file);
  return bytes;
}

std::map<std::string, int> ReadZooms(const std::string& bytes) {
  std::map<std::string, int> zooms;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = line.find('=');
    // A line needs a name before its "="; others are skipped without giving up the rest.
    if (equals == std::string::npos || equals == 0) continue;
    char* rest = nullptr;
    const long value = std::strtol(line.c_str() + equals + 1, &rest, 10);
    // No digits, or a value outside 1 to 100000, skips the line; the upper bound also keeps the
    // cast to int exact. "stage=120" is stored as 100, and a repeated name takes its last valid
    // value.
    if (rest == line.c_str() + equals + 1 || value <= 0 || value > 100000) continue;
    zooms[line.substr(0, equals)] = ValidZoom(static_cast<int>(value));
  }
  return zooms;
}

}  // namespace

int LoadViewZoom(const std::string& view) {
  const std::map<std::string, int> zooms = ReadZooms(ReadZoomFile());
  auto it = zooms.find(view);
  return it == zooms.end() ? kZoomNormal : it->second;
}

bool SaveViewZoom(const std::string& view, int percent) {
  const std::string old = ReadZoomFile();
  std::map<std::string, int> zooms = ReadZooms(old);
  zooms[view] = ValidZoom(percent);
  std::string text;
  for (const auto& [name, zoom] : zooms) text += name + "=" + std::to_string(zoom) + "\n";
  // An unchanged zoom leaves the file and its time stamp as they were.
  if (text == old) return true;
  HANDLE file = FileCreateWrite(kZoomSettingsPath);
  if (file == INVALID_HANDLE_VALUE) return false;
  // A failed write abandons the file instead of closing it, which keeps the previous one; the
  // final close can fail as well and decides the answer.
  if (!FileWrite(file, text.data(), text.size())) {
    FileAbandon(file);
    return false;
  }
  return FileClose(file);
}
