/*
 * Carries a notice from sender to listener: SendCopyData checks the block and the socket file,
 * connects, and writes the bytes EncodeCopyData built. DecodeCopyData is the inverse, used on the
 * receiving side. Both lay out the same fixed header before the data, so a change to one needs the
 * same change in the other.
 */
#include "platform/ipc/copy_data.h"

#include "platform/ipc/runtime_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// wParam 8 + dwData 8 + cbData 4.
constexpr std::size_t kHeaderBytes = 20;

// Lowest byte first whatever the host's order: 0x1234 in 4 bytes becomes 34 12 00 00.
void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t GetLe(const unsigned char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t(p[i]) << (8 * i);
  return value;
}

bool WriteAll(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL makes a closed peer a failed send instead of a SIGPIPE that would end the
    // process. send may take only part, hence the loop.
    ssize_t done = send(fd, p, n, MSG_NOSIGNAL);
    if (done <= 0) return false;
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace

std::string CopyDataSocketPath(const std::string& windowClass) { return RuntimeFilePath(windowClass, ".sock"); }

std::vector<unsigned char> EncodeCopyData(std::uint64_t wParam, const COPYDATASTRUCT& block) {
  std::vector<unsigned char> out;
  PutLe(out, wParam, 8);
  PutLe(out, block.dwData, 8);
  PutLe(out, block.cbData, 4);
  if (block.cbData && block.lpData) {
    const auto* p = static_cast<const unsigned char*>(block.lpData);
    out.insert(out.end(), p, p + block.cbData);
  }
  return out;
}

bool DecodeCopyData(const std::vector<unsigned char>& bytes, CopyDataNotice& notice) {
  if (bytes.size() < kHeaderBytes) return false;
  std::uint64_t size = GetLe(&bytes[16], 4);
  // The length must match exactly: a size field of 5 needs 25 bytes in all. The notice is
  // untouched on refusal.
  if (size > kMaxCopyData || bytes.size() != kHeaderBytes + size) return false;
  notice.wParam = GetLe(&bytes[0], 8);
  notice.dwData = GetLe(&bytes[8], 8);
  notice.data.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return true;
}

bool SendCopyData(const std::string& windowClass, HWND sender, const COPYDATASTRUCT& block) {
  // A size without data would encode a header promising bytes that never follow.
  if (block.cbData > kMaxCopyData || (block.cbData && !block.lpData)) return false;
  std::string path = CopyDataSocketPath(windowClass);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  // Only a listener of this user receives the notices.
  if (!IsOwnFile(path, S_IFSOCK)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (ok) {
    std::vector<unsigned char> bytes = EncodeCopyData(reinterpret_cast<std::uintptr_t>(sender), block);
    ok = WriteAll(fd, bytes.data(), bytes.size());
  }
  // The close tells the listener that the notice is complete. True means the bytes were sent, not
  // that they were accepted.
  close(fd);
  return ok;
}
