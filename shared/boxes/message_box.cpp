/*
 * Decides where a box goes and what answers it. MesBox asks for the active window as owner,
 * MesBoxHwnd picks the full-screen hook or PlatformMessageBox, and that one calls the back-end or
 * logs the box and answers with its default button. The hooks and the back-end pointer are shared
 * under gLock; each caller copies what it needs under the lock and calls it after letting go, so a
 * hook or an open box can call back into these functions without a deadlock.
 */
#include "shared/boxes/message_box.h"

#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"

#include <atomic>
#include <cstdarg>
#include <mutex>

namespace {

std::mutex gLock;
MessageBoxBackend* gBackend = nullptr;
std::function<bool()> gFullScreenActive;
std::function<int(const char*, const char*, UINT)> gFullScreenBox;
std::function<HWND()> gActiveWindow;
std::function<void(HWND)> gPostClose;
// Atomic because it is read and written without gLock.
std::atomic<HWND> gMainWindow{nullptr};

const char* const kErrorCaption = "エラー";

}  // namespace

MessageBoxBackend* SetMessageBoxBackend(MessageBoxBackend* backend) {
  std::lock_guard<std::mutex> lock(gLock);
  MessageBoxBackend* previous = gBackend;
  gBackend = backend;
  return previous;
}

int DefaultBoxAnswer(UINT type) {
  UINT buttons = type & MB_TYPEMASK;
  // The default button's number sits in bits 8 to 11: MB_DEFBUTTON2 is 0x100, which gives 1, so
  // with MB_YESNO the answer is IDNO. A number the button set has no case for falls back to its
  // first button.
  int button = static_cast<int>((type & MB_DEFMASK) >> 8);  // 0, 1 or 2
  switch (buttons) {
    case MB_OKCANCEL: return button == 1 ? IDCANCEL : IDOK;
    case MB_YESNOCANCEL: return button == 1 ? IDNO : button == 2 ? IDCANCEL : IDYES;
    case MB_YESNO: return button == 1 ? IDNO : IDYES;
    case MB_RETRYCANCEL: return button == 1 ? IDCANCEL : IDRETRY;
    default: return IDOK;
  }
}

void SetFullScreenBoxHook(std::function<bool()> fullScreenActive,
                          std::function<int(const char*, const char*, UINT)> fullScreenBox) {
  std::lock_guard<std::mutex> lock(gLock);
  gFullScreenActive = std::move(fullScreenActive);
  gFullScreenBox = std::move(fullScreenBox);
}

void SetMainWindowHandle(HWND window) { gMainWindow = window; }
HWND GetMainWindowHandle() { return gMainWindow; }

void SetActiveWindowQuery(std::function<HWND()> query) {
  std::lock_guard<std::mutex> lock(gLock);
  gActiveWindow = std::move(query);
}

void SetPostCloseHook(std::function<void(HWND)> postClose) {
  std::lock_guard<std::mutex> lock(gLock);
  gPostClose = std::move(postClose);
}

int PlatformMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxBackend* backend;
  {
    // Only the pointer is copied under the lock. Installing another back-end does not wait for a
    // box already open, so the old one must outlive its running Show and Ask calls.
    std::lock_guard<std::mutex> lock(gLock);
    backend = gBackend;
  }
  if (backend) return backend->Show(owner, text ? text : "", caption ? caption : "", type);
  int answer = DefaultBoxAnswer(type);
  WriteReport("[box] %s : %s (answer %d)", caption ? caption : "", text ? text : "", answer);
  return answer;
}

int AskPerson(const char* text, const char* caption, UINT type) {
  MessageBoxBackend* backend;
  std::function<HWND()> query;
  {
    std::lock_guard<std::mutex> lock(gLock);
    backend = gBackend;
    query = gActiveWindow;
  }
  text = text ? text : "";
  caption = caption ? caption : "";
  // The full-screen hook is not consulted on this path, and the active window is only looked up
  // when there is a back-end to own the box.
  if (backend) return backend->Ask(query ? query() : nullptr, text, caption, type);
  WriteReport("[box] %s : %s (nobody to ask)", caption, text);
  // 0 is no button's value, so callers can tell it from a real answer.
  return 0;
}

int MesBoxHwnd(HWND owner, const char* text, const char* caption, UINT type) {
  std::function<bool()> active;
  std::function<int(const char*, const char*, UINT)> box;
  {
    std::lock_guard<std::mutex> lock(gLock);
    active = gFullScreenActive;
    box = gFullScreenBox;
  }
  // Both hooks must be set before either is called, since calling an empty std::function throws.
  // The full-screen box gets text and caption as they came, null included; PlatformMessageBox
  // replaces null with an empty string.
  if (active && box && active()) return box(text, caption, type);
  return PlatformMessageBox(owner, text, caption, type);
}

int MesBox(const char* text, const char* caption, UINT type) {
  std::function<HWND()> query;
  {
    std::lock_guard<std::mutex> lock(gLock);
    query = gActiveWindow;
  }
  return MesBoxHwnd(query ? query() : nullptr, text, caption, type);
}

int ErrorBox(const char* text) { return MesBox(text, kErrorCaption, MB_OK); }

int ErrorBoxF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  FormatStringV(text, format, args);
  va_end(args);
  return ErrorBox(text.c_str());
}

void PostCloseWindow(HWND window) {
  std::function<void(HWND)> post;
  {
    std::lock_guard<std::mutex> lock(gLock);
    post = gPostClose;
  }
  if (post) post(window);
}

// The close is posted only after the box has returned, so the message is answered before the main
// window is told to close.
void NoMemoryClose() {
  ErrorBox("メモリが不足しています！");
  PostCloseWindow(GetMainWindowHandle());
}

void ECSP(const char* format, ...) {
  if (!IsECEnabled()) return;
  va_list args;
  va_start(args, format);
  std::string text;
  FormatStringV(text, format, args);
  va_end(args);
  WriteEC(text.c_str());
  // The notice goes through ECSP itself, so its fixed text must stay shorter than kFormatLimit, or
  // the call would repeat without end. ECMSP relies on the same.
  if (static_cast<int>(text.size()) >= kFormatLimit) ECSP("バッファ不足で表示失敗 ECSP()");
}

void ECMSP(const char* format, ...) {
  if (!IsECEnabled()) return;
  va_list args;
  va_start(args, format);
  std::string text;
  FormatStringV(text, format, args);
  va_end(args);
  MesBox(text.c_str(), kErrorCaption, MB_OK);
  if (static_cast<int>(text.size()) >= kFormatLimit) ECMSP("バッファ不足で表示失敗 ECMSP()");
}

// Anything but IDYES keeps the program running. Without a back-end the default button of MB_YESNO
// is Yes, so the quit is then confirmed unasked.
bool ConfirmQuit(HWND owner, bool english) {
  int answer = english ? PlatformMessageBox(owner, "Would you like to quit?\n", "End confirmation", MB_YESNO)
                       : PlatformMessageBox(owner, "終了しますか？\n", "終了確認", MB_YESNO);
  return answer == IDYES;
}
