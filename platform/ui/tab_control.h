#pragma once
// The tab control: a QTabBar. A user's choice of tab sends WM_NOTIFY TCN_SELCHANGE to the
// parent; TCM_SETCURSEL notifies nobody. A click on a tab gives the control the focus, and
// then Left and Right choose the tab beside.

#include "platform/core/win_types.h"

constexpr const char* kTabControlClass = "SysTabControl32";

struct TCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  char* pszText;  // CP932
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

constexpr UINT TCIF_TEXT = 0x1;
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_INSERTITEMA = 0x1307;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);

// Registers the class with the Qt back-end (once).
void RegisterTabControlClass();

// Selects tab `index` as a person's choice does: the parent hears TCN_SELCHANGE.
void SelectTabAsUser(HWND tab, int index);
