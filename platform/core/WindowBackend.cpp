/*
 * Keeps the one installed back-end and its thread id in atomics, so that other threads can read
 * them without locking.
 */
#include "platform/core/WindowBackend.h"

#include "platform/sys/thread.h"

#include <atomic>

namespace {

std::atomic<WindowBackend*> gBackend{nullptr};
std::atomic<DWORD> gBackendThread{0};

}  // namespace

void InstallWindowBackend(WindowBackend* backend) {
  gBackend = backend;
  gBackendThread = backend ? GetCurrentThreadId() : 0;
}

WindowBackend* GetWindowBackend() { return gBackend; }

DWORD GetBackendThreadId() { return gBackendThread; }
