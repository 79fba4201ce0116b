/*
 * Turns a failed index test into a log line and a request to close the main window. ReportBadIndex
 * writes to both logs first, then runs whichever closer was installed in the mutex-guarded state
 * shared by all threads; MakeProgramCloser builds one from a program's own window functions.
 */
#include "shared/containers/bad_index.h"

#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"

#include <mutex>
#include <string>

namespace {
std::mutex gCloserLock;
std::function<void(CloseStyle)> gCloser;
}  // namespace

void SetMainWindowCloser(std::function<void(CloseStyle)> closer) {
  std::lock_guard<std::mutex> lock(gCloserLock);
  gCloser = std::move(closer);
}

void CloseMainWindow(CloseStyle style) {
  std::function<void(CloseStyle)> closer;
  {
    // The closer is copied under the lock but called after its release, so one that comes back
    // here does not deadlock on the non-recursive mutex.
    std::lock_guard<std::mutex> lock(gCloserLock);
    closer = gCloser;
  }
  if (closer) closer(style);
}

std::function<void(CloseStyle)> MakeProgramCloser(ProgramKind kind, std::function<HWND()> mainWindow,
                                                  std::function<void(HWND)> destroyWindow,
                                                  std::function<void(HWND)> postClose) {
  return [=](CloseStyle style) {
    HWND window = mainWindow ? mainWindow() : nullptr;
    if (kind == ProgramKind::Editor && style == CloseStyle::ProgramDefault) {
      if (destroyWindow) destroyWindow(window);
    } else if (postClose) {
      postClose(window);
    }
  };
}

void ReportBadIndex(const char* format, int index, int count, int elementSize, CloseStyle style) {
  std::string text;
  FormatString(text, format, index, count, elementSize);
  WriteEC(text.c_str());
  WriteReport("%s", text.c_str());
  CloseMainWindow(style);
}
