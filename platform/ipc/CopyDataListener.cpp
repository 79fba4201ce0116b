/*
 * Takes in notices over a Unix stream socket, one per connection, where the sender's close marks
 * the end of the data. Open binds the socket, and Receive then accepts connections, checks the
 * peer's user and passes what it read to DecodeCopyData. One deadline covers the waiting and the
 * reading. The descriptor and path are set together once Open has succeeded, so Close unlinks only
 * a socket bound here.
 */
#include "platform/ipc/CopyDataListener.h"

#include "platform/ipc/runtime_folder.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as a wait without end.
int MillisLeft(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Probes by connecting: a socket file whose process is gone refuses. A live listener sees an empty
// connection, which DecodeCopyData rejects as shorter than a header.
bool SomeoneListens(const sockaddr_un& address) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool listening = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return listening;
}

// Reads one whole notice from an accepted connection.
bool ReadNotice(int fd, Clock::time_point end, CopyDataNotice& notice) {
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, MillisLeft(end)) <= 0) return false;
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n < 0) return false;
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    // The spare 64 bytes leave room for the 20-byte header; DecodeCopyData checks the exact size.
    if (bytes.size() > kMaxCopyData + 64) return false;
  }
  return DecodeCopyData(bytes, notice);
}

}  // namespace

bool CopyDataListener::Open(const std::string& windowClass) {
  // Must come before the probe, or this object's own socket would count as a live listener.
  Close();
  std::string path = CopyDataSocketPath(windowClass);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    // Only our own stale socket is replaced; a live one belongs to another window.
    if (!IsOwnFile(path, S_IFSOCK) || SomeoneListens(address)) return false;
    unlink(path.c_str());
  }
  // Non-blocking, so that accept cannot hang past the deadline when a connection poll reported is
  // already gone.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // bind creates the socket file under the umask, so 077 keeps group and others out from the
  // start.
  mode_t old = umask(077);
  bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  umask(old);
  if (!ok || listen(fd, 16) != 0) {
    close(fd);
    return false;
  }
  m_fd = fd;
  m_path = path;
  return true;
}

void CopyDataListener::Close() {
  if (m_fd < 0) return;
  close(m_fd);
  unlink(m_path.c_str());
  m_fd = -1;
  m_path.clear();
}

bool CopyDataListener::Receive(CopyDataNotice& notice, int timeoutMs) {
  if (m_fd < 0) return false;
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd p{m_fd, POLLIN, 0};
    if (poll(&p, 1, MillisLeft(end)) <= 0) return false;
    int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ucred peer{};
    socklen_t length = sizeof peer;
    bool ownUser = getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
    bool ok = ownUser && ReadNotice(client, end, notice);
    close(client);
    if (ok) return true;
  }
}

