/*
 * Keeps a composition record per window and uses the window handle itself as the context handle,
 * so releasing a context frees nothing. DeliverComposition stores the text and sends
 * WM_IME_COMPOSITION; a handler that asks for the result during that send marks it as read. If
 * none does, the bytes are posted as WM_CHAR.
 */
#include "platform/ui/ime.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct Context {
  std::string composing;
  std::string result;
  bool resultRead = false;
};

std::map<HWND, Context> gContexts;

Context* Find(HIMC context) {
  HWND window = reinterpret_cast<HWND>(context);
  auto it = gContexts.find(window);
  // The record of a destroyed window is dropped when it is next looked up.
  if (it != gContexts.end() && !IsWindow(window)) {
    gContexts.erase(it);
    return nullptr;
  }
  return it == gContexts.end() ? nullptr : &it->second;
}

}  // namespace

HIMC ImmGetContext(HWND window) {
  if (!IsWindow(window)) return nullptr;
  // An existing record is left as it is, so asking again does not lose text being composed.
  gContexts.emplace(window, Context{});
  return reinterpret_cast<HIMC>(window);
}

BOOL ImmReleaseContext(HWND window, HIMC context) {
  return IsWindow(window) && reinterpret_cast<HWND>(context) == window ? TRUE : FALSE;
}

LONG ImmGetCompositionStringA(HIMC handle, DWORD index, void* buffer, DWORD size) {
  Context* context = Find(handle);
  if (!context || (index != GCS_COMPSTR && index != GCS_RESULTSTR)) return IMM_ERROR_GENERAL;
  const std::string& text = index == GCS_COMPSTR ? context->composing : context->result;
  // Asking for the length alone counts as reading too.
  if (index == GCS_RESULTSTR) context->resultRead = true;
  if (!buffer) return static_cast<LONG>(text.size());
  std::size_t count = std::min<std::size_t>(text.size(), size);
  std::memcpy(buffer, text.data(), count);
  return static_cast<LONG>(count);
}

void DeliverComposition(HWND window, const std::string& composing, const std::string& result) {
  if (!IsWindow(window)) return;
  Context& context = gContexts[window];
  context.composing = composing;
  if (result.empty()) return;
  context.result = result;
  context.resultRead = false;
  SendMessageA(window, WM_IME_COMPOSITION, 0, static_cast<LPARAM>(GCS_RESULTSTR));
  // The handler may have destroyed the window or its record, so the record is looked up anew.
  auto it = gContexts.find(window);
  if (it == gContexts.end() || !IsWindow(window)) return;
  bool read = it->second.resultRead;
  it->second.result.clear();
  if (read) return;
  for (char c : result) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}
