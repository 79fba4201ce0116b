/*
 * Hashes each byte, xor before multiply, reading it as unsigned so that the signedness of char
 * cannot change the digest.
 */
#include "shared/util/text_digest.h"

#include <cstdint>
#include <cstdio>

std::string TextDigest(const std::string& bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
  return digits;
}
