// The registry's message filter (accelerators, closed sheets, dialog navigation) and the
// switches that hide or disable every registered window while a modal editor is open.

#include "shared/window/WND_MANAGER.h"

#include "editor/framework/sheet_services.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "shared/window/WND_CLASS.h"

namespace {

HWND SheetWindow(PROP_CLASS* sheet) {
  const SHEET_SERVICES& services = SheetServices();
  return sheet && services.window ? services.window(sheet) : nullptr;
}

// The window whose accelerators may fire for registered window `window`: its own window, or
// for a sheet page its sheet's current page while the sheet is active.
bool AcceleratorWindowMatches(const WND_CLASS* window, HWND active) {
  HWND compared = active;
  if (window->m_nKind == 2) {
    if (!window->m_hSheet || active != window->m_hSheet) return false;
    compared = reinterpret_cast<HWND>(SendMessageA(window->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  return compared && compared == window->m_hWnd;
}

// Whether `active` is another window of the set that registered window `window` heads: a window
// it owns (a palette, a tool window, the check list), directly or through another. A head that is
// disabled (a modal box over it) or hidden (an editor shown in its place) answers no key.
bool OwnedBySetHead(const WND_CLASS* window, HWND active) {
  if (window->m_nKind == 2 || !window->m_hWnd || !active || active == window->m_hWnd) return false;
  if (!IsWindowEnabled(window->m_hWnd) || !IsWindowVisible(window->m_hWnd)) return false;
  HWND owner = active;
  for (int depth = 0; depth < 16 && owner; ++depth) {
    if (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) return false;
    owner = GetParent(owner);
    if (owner == window->m_hWnd) return true;
  }
  return false;
}

bool TranslateWindowAccelerators(WND_CLASS* window, MSG* message) {
  for (const auto& [table, target] : window->m_Accelerators) {
    if (!table) continue;
    if (target != window->m_hWnd && GetFocus() != target) continue;
    if (TranslateAcceleratorA(window->m_hWnd, static_cast<HACCEL>(table), message)) return true;
  }
  return false;
}

}  // namespace

bool WND_MANAGER::PreTranslate(MSG* message) {
  if (!message) return false;
  HWND active = GetActiveWindow();
  for (WND_CLASS* window : m_Windows)
    if (AcceleratorWindowMatches(window, active) && TranslateWindowAccelerators(window, message)) return true;
  // The shortcuts of a set work from each of its windows; the active window's own keys (a
  // palette's list keys) come first, and a field keeps its editing keys.
  if (!IsClass(GetFocus(), kEditClass))
    for (WND_CLASS* window : m_Windows)
      if (OwnedBySetHead(window, active) && TranslateWindowAccelerators(window, message)) return true;
  // A sheet the user closed goes; the message that noticed it goes on, as any other (it may be
  // the input the person typed or clicked next).
  for (int i = 0; i < m_Sheets.count(); ++i) {
    WND_SHEET_ENTRY entry = m_Sheets[static_cast<std::size_t>(i)];
    HWND sheetWindow = SheetWindow(entry.lpSheet);
    if (!sheetWindow || SendMessageA(sheetWindow, PSM_GETCURRENTPAGEHWND, 0, 0)) continue;
    const SHEET_SERVICES& services = SheetServices();
    if (services.destroyWindow) services.destroyWindow(entry.lpSheet);
    if (services.deleteSheet) services.deleteSheet(entry.lpSheet);
    // The sheet's destructor leaves the list; an entry still there is dropped here.
    if (i < m_Sheets.count() && m_Sheets[static_cast<std::size_t>(i)].lpSheet == entry.lpSheet) m_Sheets.EraseAt(i);
    if (entry.lplpOwner) *entry.lplpOwner = nullptr;
    --i;
  }
  for (WND_CLASS* window : m_Windows)
    if (window->m_hWnd && IsWindow(window->m_hWnd) && IsDialogMessageA(window->m_hWnd, message)) return true;
  for (const WND_SHEET_ENTRY& entry : m_Sheets) {
    HWND sheetWindow = SheetWindow(entry.lpSheet);
    if (sheetWindow && SendMessageA(sheetWindow, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message)))
      return true;
  }
  return false;
}

// Shown again, the windows take no activation: the window system would hand the keyboard to
// whichever was mapped last (a palette), late and at random. The caller that ends the hiding
// activates the window that is to have the keyboard.
void WND_MANAGER::ShowAll(bool show) {
  const int command = show ? SW_SHOWNA : SW_HIDE;
  for (WND_CLASS* window : m_Windows)
    if (window->m_hWnd) ShowWindow(window->m_hWnd, command);
  for (const WND_SHEET_ENTRY& entry : m_Sheets) {
    HWND sheetWindow = SheetWindow(entry.lpSheet);
    if (sheetWindow) ShowWindow(sheetWindow, command);
  }
}

void WND_MANAGER::EnableAll(bool enable) {
  const SHEET_SERVICES& services = SheetServices();
  if (!enable) {
    std::vector<HWND> disabled;
    for (WND_CLASS* window : m_Windows) {
      if (!window->m_hWnd || !IsWindow(window->m_hWnd)) continue;
      if (GetWindowLongA(window->m_hWnd, GWL_STYLE) & WS_DISABLED) continue;
      window->AddStyle(WS_DISABLED);
      disabled.push_back(window->m_hWnd);
    }
    for (const WND_SHEET_ENTRY& entry : m_Sheets) {
      HWND sheetWindow = SheetWindow(entry.lpSheet);
      if (!sheetWindow || (GetWindowLongA(sheetWindow, GWL_STYLE) & WS_DISABLED) || !services.style) continue;
      services.style(entry.lpSheet, WS_DISABLED, true);
      disabled.push_back(sheetWindow);
    }
    m_DisabledBatches.push_back(std::move(disabled));
    return;
  }
  if (m_DisabledBatches.empty()) return;
  std::vector<HWND> batch = std::move(m_DisabledBatches.back());
  m_DisabledBatches.pop_back();
  // Only windows still registered are touched; a window that went in between is skipped.
  for (HWND handle : batch) {
    for (WND_CLASS* window : m_Windows)
      if (window->m_hWnd == handle) window->RemoveStyle(WS_DISABLED);
    for (const WND_SHEET_ENTRY& entry : m_Sheets)
      if (SheetWindow(entry.lpSheet) == handle && services.style) services.style(entry.lpSheet, WS_DISABLED, false);
  }
}

bool WND_MANAGER::RemoveSheet(PROP_CLASS* sheet) {
  for (int i = 0; i < m_Sheets.count(); ++i)
    if (m_Sheets[static_cast<std::size_t>(i)].lpSheet == sheet) return m_Sheets.EraseAt(i) != 0;
  return false;
}
