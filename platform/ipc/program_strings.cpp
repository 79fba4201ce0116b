#include "platform/ipc/program_strings.h"

#include "platform/fs/file_io.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kMaxText = 4096;

// The marker of a string resource, with its id.
std::string Marker(UINT id) { return std::string("\x01" "DFSTR\x02") + std::to_string(id) + "\x02"; }

}  // namespace

bool ReadProgramString(const std::string& path, UINT id, std::string& text) {
  HANDLE file = FileOpenRead(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string marker = Marker(id);
  std::string window;  // the unsearched tail of the previous chunk plus the next chunk
  std::string chunk;
  bool found = false;
  for (std::size_t left = FileRemaining(file); left > 0 && !found;) {
    std::size_t n = std::min(left, kChunk);
    chunk.resize(n);
    if (!FileRead(file, chunk.data(), n)) break;
    left -= n;
    window += chunk;
    for (std::size_t at = window.find(marker); at != std::string::npos; at = window.find(marker, at + 1)) {
      std::size_t start = at + marker.size();
      std::size_t end = window.find('\0', start);
      if (end == std::string::npos) {
        if (left > 0) break;  // the text continues in the next chunk
        continue;
      }
      if (end - start <= kMaxText) {
        text = window.substr(start, end - start);
        found = true;
        break;
      }
    }
    if (!found) window.erase(0, window.size() > marker.size() + kMaxText ? window.size() - marker.size() - kMaxText : 0);
  }
  FileClose(file);
  return found;
}
