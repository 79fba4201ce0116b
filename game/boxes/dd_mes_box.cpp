#include "game/boxes/dd_mes_box.h"

#include "game/boxes/GameBoxBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "shared/boxes/message_box.h"

#include <mutex>

namespace {

std::mutex gLock;
FullScreenBoxDevice gDevice;

FullScreenBoxDevice Device() {
  std::lock_guard<std::mutex> guard(gLock);
  return gDevice;
}

HRESULT SetDialogBoxMode(const FullScreenBoxDevice& device, BOOL enable) {
  if (device.setDialogBoxMode) return device.setDialogBoxMode(enable);
  return GameWindowSetFullScreen(!enable) ? 0 : -1;
}

// Step 1 of the box: make the screen ready for a dialog. False when that failed.
bool PrepareScreen(const FullScreenBoxDevice& device) {
  if (device.isWindowed && device.isWindowed()) return true;
  if (device.isSceneOpen && device.isSceneOpen() && device.endScene) device.endScene();
  if (SetDialogBoxMode(device, TRUE) != 0) {
    ECSP("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
    return false;
  }
  ShowCursor(TRUE);
  return true;
}

void RestoreScreen(const FullScreenBoxDevice& device) {
  if (device.isWindowed && device.isWindowed()) return;
  while (ShowCursor(FALSE) >= 0) {
  }
  SetDialogBoxMode(device, FALSE);
}

GameBoxBackend gBackend;

}  // namespace

void SetFullScreenBoxDevice(FullScreenBoxDevice device) {
  std::lock_guard<std::mutex> guard(gLock);
  gDevice = std::move(device);
}

int DDMesBox(const char* text, const char* caption, UINT type) {
  FullScreenBoxDevice device = Device();
  if (!PrepareScreen(device)) {
    ECSP("DDMesBox 失敗! %s, %s", text ? text : "", caption ? caption : "");
    return 0;
  }
  PlatformMessageBox(GetMainWindowHandle(), text, caption, type);
  RestoreScreen(device);
  return 1;
}

void InstallGameBoxes() {
  SetMessageBoxBackend(&gBackend);
  SetActiveWindowQuery([] { return GetActiveWindow(); });
  SetPostCloseHook([](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); });
  SetFullScreenBoxHook(
      [] {
        FullScreenBoxDevice device = Device();
        return device.isFullScreenActive && device.isFullScreenActive();
      },
      DDMesBox);
}
