#include "shared/files/file_size_bound.h"

#include <cctype>
#include <string>

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// A list holds at most 999 records; the largest record (a skill list, an event with its pages
// and actions) stays far below 64 KiB when every text is at its edit limit: 64 MiB leaves
// room to spare. A stage is at most 64 x 64 cells with its enemies and events, within the same
// bound.
constexpr std::uint64_t kRecordFile = 64 * kMiB;
// Pictures: at most 8192 x 8192 pixels of 4 bytes, plus headers.
constexpr std::uint64_t kPicture = 8192ull * 8192ull * 4ull + kMiB;
// Sound effects: ten minutes of 48 kHz 16-bit stereo.
constexpr std::uint64_t kWave = 10ull * 60ull * 48000ull * 4ull + kMiB;
// A standard MIDI file of a long piece stays well below a megabyte.
constexpr std::uint64_t kMidi = 16 * kMiB;
// Name lists and help texts.
constexpr std::uint64_t kText = 16 * kMiB;
// The Game's settings: a few short key lines.
constexpr std::uint64_t kSettings = kMiB;

std::string Extension(std::string_view path) {
  std::size_t dot = path.rfind('.');
  std::size_t separator = path.find_last_of("\\/");
  if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) return {};
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

std::uint64_t PlausibleFileSize(std::string_view programPath) {
  const std::string extension = Extension(programPath);
  if (extension == "dat" || extension == "stg2" || extension == "plt") return kRecordFile;
  if (extension == "png" || extension == "bmp") return kPicture;
  if (extension == "wav") return kWave;
  if (extension == "mid" || extension == "midi") return kMidi;
  if (extension == "txt") return kText;
  if (extension == "ini") return kSettings;
  return 0;
}
