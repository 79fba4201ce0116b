/*
 * Builds a modeless property sheet as a dialog whose template is computed from its pages. Page
 * descriptions wait in gPages until PropertySheetA moves them into a Sheet, which passes through
 * gBuilding to gSheets when the frame gets WM_INITDIALOG. From then on SheetProc finds the sheet
 * by its window and drives the tabs, the buttons and the PSM_ messages. Closing only hides the
 * sheet; its state, pages included, lives until WM_DESTROY.
 */
#include "platform/ui/property_sheet.h"

#include "platform/core/message_queue.h"
#include "platform/core/platform_report.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tab_control.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PageInfo {
  PROPSHEETPAGEA info;
  DlgTemplate child;  // the page's template as a child window
  std::string title;
};

struct Page {
  PageInfo source;
  HWND window = nullptr;
};

// The frame template points at the text of `caption`, and page dialogs receive pointers into
// `pages`. A Sheet is therefore held by unique_ptr, which keeps its address while ownership moves,
// and neither member may change once the frame is built.
struct Sheet {
  DlgTemplate frame;
  std::string caption;
  std::vector<Page> pages;
  int current = -1;
  bool closed = false;
  HWND window = nullptr;
};

// Pages made and not yet given to a sheet, by handle value.
std::map<std::uintptr_t, std::unique_ptr<PageInfo>> gPages;
// Handles are running numbers, not addresses, so an old or unknown one is simply not found.
// Counting starts at 1 to keep the first from being null.
std::uintptr_t gNextPage = 1;
std::map<HWND, std::unique_ptr<Sheet>> gSheets;
// The sheet whose frame is being created; SheetProc takes it over at WM_INITDIALOG, before the
// window's handle is known to PropertySheetA.
std::unique_ptr<Sheet> gBuilding;

// Layout in dialog units.
constexpr short kMargin = 4;
constexpr short kTabHeight = 14;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;

Sheet* SheetOf(HWND window) {
  auto it = gSheets.find(window);
  return it == gSheets.end() ? nullptr : it->second.get();
}

// A dialog procedure returns only whether it handled a message; the result for the sender goes
// through DWLP_MSGRESULT.
BOOL Answer(HWND sheet, LONG_PTR value) {
  SetWindowLongPtrA(sheet, DWLP_MSGRESULT, value);
  return TRUE;
}

LRESULT Notify(HWND sheet, HWND page, UINT code) {
  // The notification lives on the stack, so a page may use it only while it handles the message.
  PSHNOTIFY notify{{sheet, 0, code}, 0};
  return SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool MakePage(Sheet& sheet, Page& page) {
  // The page procedure gets a pointer to the sheet's own copy of the description, not to the
  // caller's structure.
  page.window = CreateDialogIndirectParamA(page.source.info.hInstance, &page.source.child, sheet.window,
                                           page.source.info.pfnDlgProc,
                                           reinterpret_cast<LPARAM>(&page.source.info));
  if (!page.window) {
    PlatformReport("property page %d: no window", static_cast<int>(&page - sheet.pages.data()));
    return false;
  }
  // In the sheet's dialog units: a sheet laid out smaller to fit the screen places its pages so.
  RECT place{kMargin * 2, kMargin + kTabHeight + kMargin, page.source.child.cx, page.source.child.cy};
  // The rectangle holds x, y, width and height rather than edges, as MoveWindow takes them. In
  // dialog units the page starts at 8, 4 + 14 + 4 = 22, just below the tabs.
  MapDialogRect(sheet.window, &place);
  MoveWindow(page.window, place.left, place.top, place.right, place.bottom, TRUE);
  return true;
}

bool Activate(Sheet& sheet, int index) {
  if (index < 0 || index >= static_cast<int>(sheet.pages.size())) return false;
  Page& page = sheet.pages[index];
  // The new page is made before the old one is hidden, so a failure leaves the current page shown
  // and `current` unchanged.
  if (!page.window && !MakePage(sheet, page)) return false;
  if (sheet.current >= 0 && sheet.current != index) ShowWindow(sheet.pages[sheet.current].window, SW_HIDE);
  sheet.current = index;
  // Activation can also come from Apply or from the start page, so the tab control is told which
  // tab is selected.
  SendMessageA(GetDlgItem(sheet.window, kSheetTabId), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowWindow(page.window, SW_SHOW);
  Notify(sheet.window, page.window, PSN_SETACTIVE);
  return true;
}

// PSN_APPLY to the pages made so far; false when one refuses (that page is shown).
bool Apply(Sheet& sheet) {
  for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
    HWND page = sheet.pages[i].window;
    if (!page || !IsWindow(page)) continue;
    // Pages before the refusing one have already applied and are not undone. With three pages of
    // which the second refuses, the first has applied, the third is not asked and the Apply button
    // keeps its state.
    if (Notify(sheet.window, page, PSN_APPLY) != PSNRET_NOERROR) {
      Activate(sheet, static_cast<int>(i));
      return false;
    }
  }
  // Disabled after the loop, so that a PSM_CHANGED sent by a page during its own PSN_APPLY does
  // not leave the button enabled.
  EnableWindow(GetDlgItem(sheet.window, kSheetApplyId), FALSE);
  return true;
}

void Close(Sheet& sheet) {
  sheet.closed = true;
  ShowWindow(sheet.window, SW_HIDE);
  // The owner's loop notices the closed sheet at its next message: one comes at once, so that
  // the windows the sheet hid, and the keyboard, are back before the person's next key.
  PostMessageA(sheet.window, WM_NULL, 0, 0);
}

bool Contains(HWND ancestor, HWND window) { return window == ancestor || IsChild(ancestor, window); }

BOOL IsSheetMessage(Sheet& sheet, MSG* message) {
  // A closed sheet claims no messages, so the owner's loop handles them in its ordinary way, the
  // WM_NULL from Close among them.
  if (sheet.closed || !message) return FALSE;
  if (sheet.current >= 0) {
    HWND page = sheet.pages[sheet.current].window;
    // Messages for the page or its controls go to the page's own dialog handling, so keyboard
    // navigation works among its controls; the rest goes to the frame.
    if (Contains(page, message->hwnd)) return IsDialogMessageA(page, message);
  }
  return IsDialogMessageA(sheet.window, message);
}

INT_PTR SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG && gBuilding) {
    gBuilding->window = window;
    // Moving the pointer empties gBuilding, so the sheet is claimed just once. Until this point
    // SheetOf finds nothing and messages are left to the default handling.
    gSheets[window] = std::move(gBuilding);
    return FALSE;
  }
  Sheet* sheet = SheetOf(window);
  if (!sheet) return FALSE;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // When a page refuses, the sheet stays open with that page shown.
        if (Apply(*sheet)) Close(*sheet);
      } else if (LOWORD(wParam) == IDCANCEL) {
        Close(*sheet);
      } else if (LOWORD(wParam) == kSheetApplyId) {
        Apply(*sheet);
      }
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == TCN_SELCHANGE) {
        int chosen = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        // The tab control has already switched by itself; if the page cannot be made, the
        // selection goes back to the tab of the page still shown.
        if (!Activate(*sheet, chosen))
          SendMessageA(header->hwndFrom, TCM_SETCURSEL, static_cast<WPARAM>(sheet->current), 0);
      }
      return TRUE;
    }
    case WM_CLOSE:
      // The close box is Cancel, closed here rather than by the IDCANCEL the dialog's default
      // handling would post, so that the close is done before the message Qt's close event queues
      // after it (which lets the owner's loop notice the closed sheet).
      Close(*sheet);
      return TRUE;
    case PSM_CHANGED: EnableWindow(GetDlgItem(window, kSheetApplyId), TRUE); return Answer(window, 0);
    case PSM_GETTABCONTROL: return Answer(window, reinterpret_cast<LONG_PTR>(GetDlgItem(window, kSheetTabId)));
    case PSM_GETCURRENTPAGEHWND: {
      HWND page = sheet->closed || sheet->current < 0 ? nullptr : sheet->pages[sheet->current].window;
      return Answer(window, reinterpret_cast<LONG_PTR>(page));
    }
    case PSM_ISDIALOGMESSAGE: return Answer(window, IsSheetMessage(*sheet, reinterpret_cast<MSG*>(lParam)));
    // The sheet's state goes with its window (no dialog procedure hears WM_NCDESTROY); a page
    // that asks the sheet while it goes is answered as by a window that is not a sheet.
    case WM_DESTROY: gSheets.erase(window); return FALSE;
    default: return FALSE;
  }
}

// The page template as a child window without a frame.
bool CopyTemplate(const PROPSHEETPAGEA& page, PageInfo* out) {
  const DlgTemplate* source = nullptr;
  if (page.dwFlags & PSP_DLGINDIRECT)
    source = page.pResource;
  else if (IS_INTRESOURCE(page.pszTemplate))
    source = FindDialogTemplate(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(page.pszTemplate)));
  // Reached without a source when the template is named by a string instead of a number, when the
  // number is unknown, or when pResource is null.
  if (!source) return false;
  out->child = *source;
  // WS_VISIBLE is removed with the frame styles, so the page stays hidden until MakePage has
  // placed it and Activate shows it.
  out->child.style = (source->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE)) | WS_CHILD;
  out->title = (page.dwFlags & PSP_USETITLE) && page.pszTitle ? page.pszTitle : (source->caption ? source->caption : "");
  out->info = page;
  return true;
}

// The frame is sized for the widest and the tallest page. For a largest page of 200 by 100, cx is
// 216, tabBottom 126, buttonY 130 and cy 148. The buttons start at 54, 108 and 162, and the last
// ends at 212, one margin from the right edge.
void BuildFrame(Sheet& sheet) {
  short width = 0, height = 0;
  for (const Page& page : sheet.pages) {
    width = std::max(width, page.source.child.cx);
    height = std::max(height, page.source.child.cy);
  }
  short cx = static_cast<short>(width + kMargin * 4);
  short tabBottom = static_cast<short>(kMargin + kTabHeight + kMargin + height + kMargin);
  short cy = static_cast<short>(tabBottom + kMargin + kButtonHeight + kMargin);
  short buttonY = static_cast<short>(tabBottom + kMargin);
  auto buttonX = [cx](int slot) { return static_cast<short>(cx - (3 - slot) * (kButtonWidth + kMargin)); };
  sheet.frame = DlgTemplate{0, sheet.caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, cx, cy, {}};
  // Apply starts disabled until a page sends PSM_CHANGED.
  sheet.frame.items = {
      {kTabControlClass, static_cast<WORD>(kSheetTabId), "", WS_VISIBLE | WS_TABSTOP, kMargin, kMargin,
       static_cast<short>(cx - 2 * kMargin), static_cast<short>(tabBottom - kMargin)},
      {kButtonClass, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, buttonX(0), buttonY, kButtonWidth, kButtonHeight},
      {kButtonClass, IDCANCEL, "キャンセル", WS_VISIBLE | WS_TABSTOP, buttonX(1), buttonY, kButtonWidth, kButtonHeight},
      {kButtonClass, static_cast<WORD>(kSheetApplyId), "適用(&A)", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, buttonX(2), buttonY,
       kButtonWidth, kButtonHeight},
  };
}

}  // namespace

HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page) {
  if (!page) return nullptr;
  auto info = std::make_unique<PageInfo>();
  if (!CopyTemplate(*page, info.get())) return nullptr;
  std::uintptr_t handle = gNextPage++;
  gPages[handle] = std::move(info);
  return reinterpret_cast<HPROPSHEETPAGE>(handle);
}

// FALSE for a page that a sheet has already taken, as it is no longer in gPages.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  return gPages.erase(reinterpret_cast<std::uintptr_t>(page)) ? TRUE : FALSE;
}

INT_PTR PropertySheetA(const PROPSHEETHEADERA* header) {
  if (!header || !(header->dwFlags & PSH_MODELESS) || header->nPages == 0 || !header->phpage) return -1;
  auto sheet = std::make_unique<Sheet>();
  sheet->caption = header->pszCaption ? header->pszCaption : "";
  // The handles are looked up before any page is taken, so an unknown one leaves the pages with
  // the caller.
  for (UINT i = 0; i < header->nPages; ++i) {
    auto it = gPages.find(reinterpret_cast<std::uintptr_t>(header->phpage[i]));
    if (it == gPages.end()) return -1;
  }
  sheet->pages.resize(header->nPages);
  for (UINT i = 0; i < header->nPages; ++i) {
    auto it = gPages.find(reinterpret_cast<std::uintptr_t>(header->phpage[i]));
    sheet->pages[i].source = std::move(*it->second);
    gPages.erase(it);
  }
  BuildFrame(*sheet);
  // The frame template contains a tab control, so its class must exist before the dialog is
  // created.
  RegisterTabControlClass();
  gBuilding = std::move(sheet);
  HWND window = CreateDialogIndirectParamA(header->hInstance, &gBuilding->frame, header->hwndParent, SheetProc, 0);
  // Frees the sheet if creation failed before WM_INITDIALOG; otherwise gBuilding is already empty.
  gBuilding.reset();
  Sheet* made = SheetOf(window);
  if (!made) {
    if (window) DestroyWindow(window);
    return -1;
  }
  HWND tab = GetDlgItem(window, kSheetTabId);
  // The tabs must exist before Activate selects one of them.
  for (std::size_t i = 0; i < made->pages.size(); ++i) {
    TCITEMA item{TCIF_TEXT, 0, 0, const_cast<char*>(made->pages[i].source.title.c_str()), 0, -1, 0};
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  UINT start = header->nStartPage < header->nPages ? header->nStartPage : 0;
  if (!Activate(*made, static_cast<int>(start))) {
    // WM_DESTROY removes the sheet from gSheets and frees its pages, so `made` is invalid
    // afterwards.
    DestroyWindow(window);
    return -1;
  }
  // The callback runs with the start page active but the frame not yet shown, so it can still
  // adjust the sheet unseen.
  if ((header->dwFlags & PSH_USECALLBACK) && header->pfnCallback) header->pfnCallback(window, PSCB_INITIALIZED, 0);
  ShowWindow(window, SW_SHOW);
  return reinterpret_cast<INT_PTR>(window);
}

// Stays true for a closed sheet until its window is destroyed.
bool IsPropertySheetWindow(HWND window) { return window && SheetOf(window) != nullptr; }
