/*
 * Splits a PNG into type and body pairs and joins them again. Lengths and check sums are not kept
 * but recomputed on joining, so a test can alter a body freely.
 */
#include "tests/editor/shell/png_chunks.h"

#include <zlib.h>

#include <cstdint>

namespace {

const std::string kSignature("\x89PNG\r\n\x1A\n", 8);

std::uint32_t Be32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

void PutBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::vector<PngChunk> SplitPng(const std::string& bytes) {
  std::vector<PngChunk> chunks;
  if (bytes.compare(0, 8, kSignature) != 0) return {};
  for (std::size_t at = 8; at < bytes.size();) {
    // A chunk has 12 bytes besides its body: length, type and check sum, 4 each. A 13-byte body
    // thus advances `at` by 25.
    if (bytes.size() - at < 12) return {};
    const std::uint32_t length = Be32(bytes, at);
    // Comparing with the bytes left avoids a sum that could overflow.
    if (length > bytes.size() - at - 12) return {};
    chunks.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

std::string JoinPng(const std::vector<PngChunk>& chunks) {
  std::string out = kSignature;
  for (const PngChunk& chunk : chunks) {
    PutBe32(out, static_cast<std::uint32_t>(chunk.body.size()));
    // The check sum covers type and body but not the length.
    const std::string typed = chunk.type + chunk.body;
    out += typed;
    PutBe32(out, static_cast<std::uint32_t>(
                     crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
  }
  return out;
}
