/*
 * Sends the Editor a start notice and a single closing notice during a test play. InitTestPlayMode
 * comes first: it sets the mode and re-arms the closing notice.
 */
#include "game/core/editor_notice.h"

#include "platform/ipc/copy_data.h"

#include <atomic>
#include <cstdint>

int bTestPlayMode = 0;

namespace {

std::atomic<HWND> gWindow{nullptr};
std::atomic<bool> gClosedSent{false};

void Notify(std::uintptr_t code, int value) {
  std::int32_t payload = value;
  COPYDATASTRUCT block{code, sizeof payload, &payload};
  SendCopyData(kEditorWindowClass, gWindow.load(), block);
}

}  // namespace

void InitTestPlayMode(int showCommand) {
  bTestPlayMode = showCommand == SW_SHOW ? 1 : 0;
  gClosedSent = false;
}

void SetNoticeWindow(HWND window) { gWindow = window; }

void NotifyEditorStarted(int value) {
  if (bTestPlayMode == 1) Notify(1, value);
}

void NotifyEditorClosed(int value) {
  // The exchange lets one caller through even when two threads arrive together.
  if (bTestPlayMode != 1 || gClosedSent.exchange(true)) return;
  Notify(0, value);
}
