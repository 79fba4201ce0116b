/*
 * Walks an Ogg file from its first byte and measures how much of it is made of acceptable pages.
 * CheckedOggLength takes one page at a time: PageSize checks the page by itself, with its
 * checksum, and FitsTheStream then checks it against the StreamState left by the pages before. The
 * walk stops at the first page that fails either test.
 */
#include "platform/audio/ogg_pages.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr unsigned kContinued = 0x01, kBeginsStream = 0x02, kEndsStream = 0x04;

const std::array<std::uint32_t, 256>& ChecksumTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      // The polynomial is applied from the top bit down. For i = 1 the set bit reaches the top
      // after seven shifts and the eighth leaves 0x04C11DB7.
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

std::uint32_t Le32At(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Where the stream stands after the pages checked so far.
struct StreamState {
  bool inLink = false;      // a link has begun and not ended
  bool ended = false;       // the last link ended with its end page
  bool packetOpen = false;  // the last page's last segment was 255: a packet continues
  // Kept after the link ends, so that the next link's serial can be compared with it.
  std::uint32_t serial = 0;
  std::uint32_t sequence = 0;
};

// The size of the page at `p` (of `left` bytes) when it stands whole with its checksum, else
// 0 with the reason.
std::size_t PageSize(const unsigned char* p, std::size_t left, std::string& why) {
  // Each length is checked before the bytes it covers are read; the comma expressions set the
  // reason and return 0.
  if (left < kHeaderSize) return why = "a page header is cut off", 0;
  if (std::memcmp(p, "OggS", 4) != 0) return why = "no page capture pattern", 0;
  if (p[4] != 0) return why = "an unknown page version", 0;
  if (p[5] & ~7u) return why = "unknown page flags", 0;
  std::size_t segments = p[26];
  if (left < kHeaderSize + segments) return why = "a segment table is cut off", 0;
  std::size_t body = 0;
  // The body is the sum of the segment sizes: segments of 255 and 10 give 265 bytes, and a page of
  // 27 + 2 + 265 = 294.
  for (std::size_t i = 0; i < segments; ++i) body += p[kHeaderSize + i];
  std::size_t size = kHeaderSize + segments + body;
  if (left < size) return why = "a page body is cut off", 0;
  unsigned char header[kHeaderSize + 255];
  std::memcpy(header, p, kHeaderSize + segments);
  // The checksum was taken with its own field zeroed, so the header is summed from a copy; the
  // body carries the sum on in place.
  std::memset(header + 22, 0, 4);
  std::uint32_t sum = OggChecksum(header, kHeaderSize + segments);
  const auto& table = ChecksumTable();
  for (std::size_t i = kHeaderSize + segments; i < size; ++i) sum = (sum << 8) ^ table[((sum >> 24) ^ p[i]) & 0xFF];
  if (sum != Le32At(p + 22)) return why = "a page checksum does not match", 0;
  return size;
}

// Whether the page at `p` fits where the stream stands; moves the state on when it does.
bool FitsTheStream(const unsigned char* p, StreamState& state, std::string& why) {
  // The state changes only after the tests have passed, so a refused page leaves it untouched.
  unsigned flags = p[5];
  std::uint32_t serial = Le32At(p + 14), sequence = Le32At(p + 18);
  std::size_t segments = p[26];
  if (!state.inLink) {
    if (!(flags & kBeginsStream)) return why = "a link does not begin with its first page", false;
    if (flags & kContinued) return why = "a link's first page continues a packet", false;
    if (state.ended && serial == state.serial) return why = "a new link keeps the ended link's serial", false;
    state.inLink = true;
    // The first page may carry any sequence number; counting starts from it.
    state.serial = serial;
  } else {
    if (flags & kBeginsStream) return why = "a second first page inside a link", false;
    if (serial != state.serial) return why = "a page of another stream", false;
    if (sequence != state.sequence + 1) return why = "a page out of sequence", false;
    if (((flags & kContinued) != 0) != state.packetOpen) return why = "a page's continuation does not fit", false;
  }
  state.sequence = sequence;
  // A page without segments leaves an open packet open. A last segment of 255 means the packet
  // goes on in the next page.
  if (segments > 0) state.packetOpen = p[kHeaderSize + segments - 1] == 255;
  if (flags & kEndsStream) {
    state.inLink = false;
    state.ended = true;
    state.packetOpen = false;
  }
  return true;
}

}  // namespace

unsigned OggChecksum(const unsigned char* data, std::size_t size) {
  const auto& table = ChecksumTable();
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum = (sum << 8) ^ table[((sum >> 24) ^ data[i]) & 0xFF];
  return sum;
}

std::size_t CheckedOggLength(const std::string& bytes, std::string* why) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  StreamState state;
  std::size_t at = 0;
  std::string reason;
  while (at < bytes.size()) {
    std::size_t size = PageSize(data + at, bytes.size() - at, reason);
    if (size == 0 || !FitsTheStream(data + at, state, reason)) {
      if (why) *why = reason + " at byte " + std::to_string(at);
      return at;
    }
    // Moves only past accepted pages, so the result always falls on a page boundary.
    at += size;
  }
  // Empty input, or a file that stops before its end page, also gets here without a reason.
  if (why) why->clear();
  return at;
}
