#pragma once
// Modeless property sheets: a tab control, the pages and OK, Cancel and Apply buttons. A page
// window is made from its dialog template when its tab is first chosen and gets WM_NOTIFY
// PSN_SETACTIVE on every activation. OK and Apply send PSN_APPLY to the pages made so far, in
// page order; a page answering other than PSNRET_NOERROR (through DWLP_MSGRESULT) stops it and
// is shown. OK then, and Cancel or the close box, hide the sheet; from then on
// PSM_GETCURRENTPAGEHWND answers null until the owner destroys the sheet window.

#include "platform/core/win_types.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

struct HPROPSHEETPAGE__;
using HPROPSHEETPAGE = HPROPSHEETPAGE__*;
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT message, LPARAM lParam);

constexpr DWORD PSP_DLGINDIRECT = 0x1;
constexpr DWORD PSP_USETITLE = 0x8;
constexpr DWORD PSH_USECALLBACK = 0x100;
constexpr DWORD PSH_MODELESS = 0x400;
constexpr UINT PSCB_INITIALIZED = 1;

struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  const char* pszTemplate;      // MAKEINTRESOURCEA(dialog id), without PSP_DLGINDIRECT
  const DlgTemplate* pResource;  // with PSP_DLGINDIRECT; copied
  const char* pszTitle;          // with PSP_USETITLE; otherwise the template's caption
  DLGPROC pfnDlgProc;
  LPARAM lParam;
};

struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  const char* pszCaption;
  UINT nPages;
  UINT nStartPage;
  HPROPSHEETPAGE* phpage;
  PFNPROPSHEETCALLBACK pfnCallback;
};

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};

constexpr UINT PSN_SETACTIVE = static_cast<UINT>(-200);
constexpr UINT PSN_APPLY = static_cast<UINT>(-202);
constexpr LONG_PTR PSNRET_NOERROR = 0;
constexpr LONG_PTR PSNRET_INVALID = 1;
constexpr LONG_PTR PSNRET_INVALID_NOCHANGEPAGE = 2;

constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr UINT PSM_ISDIALOGMESSAGE = WM_USER + 117;
constexpr int kSheetTabId = 0x3020;
constexpr int kSheetApplyId = 0x3021;

// Copies the page description (and its template). Null when the template cannot be found.
HPROPSHEETPAGE CreatePropertySheetPageA(const PROPSHEETPAGEA* page);
// A page not given to a sheet; the sheet frees its own.
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Only modeless sheets (PSH_MODELESS): answers the sheet window, shown, with the start page
// active; -1 for other sheets or when no window can be made. The pages are taken by the sheet.
INT_PTR PropertySheetA(const PROPSHEETHEADERA* header);
// Whether the window is a property sheet's frame made by PropertySheetA.
bool IsPropertySheetWindow(HWND window);

inline HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGEA* page) { return CreatePropertySheetPageA(page); }
inline INT_PTR PropertySheet(const PROPSHEETHEADERA* header) { return PropertySheetA(header); }
