/*
 * Formats a report into one string and passes it to a replaceable hook shared by all threads.
 */
#include "platform/core/platform_report.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

std::mutex gHookLock;
std::function<void(const std::string&)> gHook;

}  // namespace

void SetPlatformReportHook(std::function<void(const std::string& line)> hook) {
  std::lock_guard<std::mutex> guard(gHookLock);
  gHook = std::move(hook);
}

void PlatformReport(const char* format, ...) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard<std::mutex> guard(gHookLock);
    // Copied so that the hook runs unlocked and may itself report or replace the hook.
    hook = gHook;
  }
  if (!hook) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up `copy`, leaving `args` for the real pass. A length of 5 needs 6 bytes for
  // the terminator.
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
  hook(line);
}
