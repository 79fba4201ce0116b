#pragma once
// WM_COPYDATA between the programs: a notice to the window of a class in another process goes
// to the Unix socket named after that class in the user's runtime folder. Each notice is one
// connection carrying the sender's window handle value, the data code and the data.

#include "platform/core/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

struct CopyDataNotice {
  std::uint64_t wParam = 0;  // the sender's window handle value
  std::uint64_t dwData = 0;
  std::vector<unsigned char> data;
};

// Notices larger than this are refused by both sides.
constexpr std::uint32_t kMaxCopyData = 64 * 1024;

// The socket of the windows of class `windowClass`.
std::string CopyDataSocketPath(const std::string& windowClass);

// Sends the block to the window class's socket. False when no such window listens (the socket
// is missing, not this user's, or refuses), as a message to a window that does not exist.
bool SendCopyData(const std::string& windowClass, HWND sender, const COPYDATASTRUCT& block);

// The wire form: wParam (8 bytes), dwData (8), cbData (4), the data; little-endian.
std::vector<unsigned char> EncodeCopyData(std::uint64_t wParam, const COPYDATASTRUCT& block);
// False when the bytes are not one whole notice.
bool DecodeCopyData(const std::vector<unsigned char>& bytes, CopyDataNotice& notice);
