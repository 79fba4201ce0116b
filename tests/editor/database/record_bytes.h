#pragma once
// Record-file bytes written by hand from the field tables: 32-bit little-endian integers,
// strings as their length with the closing NUL and then the bytes, 8-byte doubles, and a hex
// form that shows where two byte strings differ.

#include <cstdint>
#include <cstring>
#include <string>

inline std::string Le32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// An empty text is the length 1 alone.
inline std::string Str(const std::string& text) {
  std::string bytes = Le32(static_cast<std::uint32_t>(text.size() + 1));
  return text.empty() ? bytes : bytes + text + '\0';
}

inline std::string Dbl(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Le32(static_cast<std::uint32_t>(bits)) + Le32(static_cast<std::uint32_t>(bits >> 32));
}

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) text += std::string{digits[byte >> 4], digits[byte & 15], ' '};
  return text;
}
