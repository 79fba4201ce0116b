/*
 * Reads image files into memory, picks a decoder by the leading bytes and turns the key colour
 * transparent. The sizes are tested before the bytes, so short or empty data is refused unread.
 */
#include "platform/gfx/image_decode.h"

#include "platform/fs/file_io.h"

#include <cstring>

bool DecodeImage(const unsigned char* data, std::size_t size, DecodedImage& image,
                 std::string* error, std::uint32_t colorKey) {
  static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0)
    return DecodePng(data, size, image, error, colorKey);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (!DecodeBmp(data, size, image, error)) return false;
    ApplyColorKey(image, colorKey);
    return true;
  }
  if (error) *error = "unknown image format";
  return false;
}

void ApplyColorKey(DecodedImage& image, std::uint32_t key) {
  if (key == 0) return;
  for (std::uint32_t& pixel : image.argb)
    if (pixel == key) pixel = 0;
  // Recorded even if no pixel matched, so the texture loader knows not to key again.
  image.keyedColor = key;
}

bool ReadWholeFile(const std::string& programPath, std::vector<unsigned char>& bytes) {
  HANDLE file = FileOpenRead(programPath);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<unsigned char> data(static_cast<std::size_t>(FileRemaining(file)));
  // An empty file counts as read; `bytes` changes only on success.
  bool ok = data.empty() || FileRead(file, data.data(), data.size());
  FileClose(file);
  if (ok) bytes = std::move(data);
  return ok;
}
