#include "editor/shell/project_switch.h"

#include "editor/shell/VIEW_MAIN.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string gNextProject;

}  // namespace

bool CloseForProject(const std::string& folder) {
  HWND frame = MainFrame().m_hWnd;
  if (!frame || !IsWindow(frame)) return false;
  gNextProject = folder;
  // The close box's own path; a cancelled question leaves the frame standing.
  SendMessageA(frame, WM_CLOSE, 0, 0);
  if (IsWindow(frame)) {
    gNextProject.clear();
    return false;
  }
  return true;
}

const std::string& ProjectToOpenNext() { return gNextProject; }

void StartAgainOn(const std::string& folder, const char* programName) {
  // The folder is absolute: it cannot be taken for an option.
  char* const arguments[] = {const_cast<char*>(programName), const_cast<char*>(folder.c_str()), nullptr};
  ::execv("/proc/self/exe", arguments);
  std::fprintf(stderr, "the Editor cannot be started again on %s: %s\n", folder.c_str(), std::strerror(errno));
}
