#pragma once
// Checks an Ogg file page by page before a decoder sees it, so that a damaged file (cut,
// flipped bytes, pages whose checksum was made to fit again) never reaches the Ogg library's
// stream code with lengths or a page order it cannot handle.

#include <cstddef>
#include <string>

// The length of the longest prefix of `bytes` made of sound pages: each with the capture
// pattern, version 0, known flags, a segment table and body inside the bytes, a matching
// checksum; the first page of each link begins its stream and later pages keep its serial
// number, count their sequence numbers up by one and continue a packet exactly when the page
// before left one open; a new link follows only the end of the one before. 0 when the first
// page already fails; `why` then and otherwise at the first failing page says what and where.
std::size_t CheckedOggLength(const std::string& bytes, std::string* why);

// The Ogg page checksum (polynomial 0x04C11DB7, no reflection, initial value 0) of `size`
// bytes, as the page holds it with its own checksum field zeroed.
unsigned OggChecksum(const unsigned char* data, std::size_t size);
