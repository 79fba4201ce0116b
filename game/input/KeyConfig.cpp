/*
 * Fills a key configuration with the defaults or from a stored 108-byte block. The block holds
 * twelve entries of 8 bytes, then used, joysticks and mode at offsets 96, 100 and 104. Loading
 * writes the current values into such a block, lays the file's bytes over it and decodes the
 * result.
 */
#include "game/input/KeyConfig.h"

#include "platform/fs/file_io.h"
#include "platform/input/input_state.h"

#include <cstring>

namespace {

std::int32_t Int32At(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift: a byte of 128 or more shifted by 24 would
  // not fit a signed int.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void PutInt32(unsigned char* p, std::int32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

}  // namespace

void SetDefaultKeyConfig(KeyConfig& config) {
  const int keys[KeyConfig::kEntries] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  for (int i = 0; i < KeyConfig::kEntries; ++i) {
    config.entries[i].kind = 8;
    config.entries[i].code = static_cast<std::uint16_t>(keys[i]);
  }
  config.used = 12;
  config.joysticks = 1;
  config.mode = 0;
}

int LoadKeyConfig(const std::string& path, KeyConfig& config) {
  HANDLE file = FileOpenRead(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // Start from the block as it is, so a short file leaves the rest unchanged.
  unsigned char block[KeyConfig::kBytes] = {};
  for (int i = 0; i < KeyConfig::kEntries; ++i) {
    PutInt32(block + i * 8, config.entries[i].kind);
    // The code takes bytes 4 and 5 of its entry, low byte first; bytes 6 and 7 are not decoded.
    block[i * 8 + 4] = static_cast<unsigned char>(config.entries[i].code & 0xFF);
    block[i * 8 + 5] = static_cast<unsigned char>(config.entries[i].code >> 8);
  }
  PutInt32(block + 96, config.used);
  PutInt32(block + 100, config.joysticks);
  PutInt32(block + 104, config.mode);
  std::size_t n = static_cast<std::size_t>(FileRemaining(file));
  // Keeps a longer file from running past the block; its extra bytes are ignored.
  if (n > sizeof block) n = sizeof block;
  FileRead(file, block, n);
  FileClose(file);
  for (int i = 0; i < KeyConfig::kEntries; ++i) {
    config.entries[i].kind = Int32At(block + i * 8);
    config.entries[i].code = static_cast<std::uint16_t>(block[i * 8 + 4] | block[i * 8 + 5] << 8);
  }
  // Taken as stored, without a range check; INPUT_CLASS::Update clamps used and joysticks before
  // it indexes with them.
  config.used = Int32At(block + 96);
  config.joysticks = Int32At(block + 100);
  config.mode = Int32At(block + 104);
  return 1;
}
