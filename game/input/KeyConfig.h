#pragma once
// The key configuration of one player: which keys and joystick inputs are the four directions
// and the buttons. Stored raw in "user_data\KeyConfig.dat" (108 bytes, little-endian), which
// neither program writes.

#include <cstdint>
#include <string>

struct KeyConfigEntry {
  std::int32_t kind = 8;   // 8 keyboard key; 0 .. joysticks - 1 that joystick; else never pressed
  std::uint16_t code = 0;  // virtual-key code, or a stick direction (256 left, 512 right,
                           // 1024 up, 2048 down), or a mask of joystick buttons
};

struct KeyConfig {
  static constexpr int kEntries = 12;  // left, right, up, down, then buttons 1 ..
  static constexpr int kBytes = 108;
  KeyConfigEntry entries[kEntries];
  std::int32_t used = 12;
  std::int32_t joysticks = 1;
  std::int32_t mode = 0;  // 0 the fixed default inputs, else the entries
};

constexpr std::uint16_t kStickLeft = 256;
constexpr std::uint16_t kStickRight = 512;
constexpr std::uint16_t kStickUp = 1024;
constexpr std::uint16_t kStickDown = 2048;

// Arrows, then Z, X, C, V, A, S, D, F; 12 entries, 1 joystick, mode 0.
void SetDefaultKeyConfig(KeyConfig& config);

// Reads up to 108 bytes over the block (a shorter file leaves the rest as it was); 0 when the
// file cannot be opened.
int LoadKeyConfig(const std::string& path, KeyConfig& config);
