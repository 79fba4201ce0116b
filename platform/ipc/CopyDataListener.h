#pragma once
// The receiving end of WM_COPYDATA notices for one window class: a Unix socket in the user's
// runtime folder, readable only by this user, that accepts notices from processes of the same
// user. The Editor's frame window owns one; tests listen with one.

#include "platform/ipc/copy_data.h"

#include <string>

class CopyDataListener {
 public:
  CopyDataListener() = default;
  ~CopyDataListener() { Close(); }
  CopyDataListener(const CopyDataListener&) = delete;
  CopyDataListener& operator=(const CopyDataListener&) = delete;

  // Creates the socket, replacing a stale one of this user; false when it cannot, or when
  // another process listens on it already.
  bool Open(const std::string& windowClass);
  void Close();
  // The file descriptor to wait on for readiness (-1 when closed).
  int Handle() const { return m_fd; }
  // Waits up to `timeoutMs` for the next notice from a process of this user. Notices from other
  // users and malformed ones are dropped.
  bool Receive(CopyDataNotice& notice, int timeoutMs);

 private:
  int m_fd = -1;
  std::string m_path;
};
