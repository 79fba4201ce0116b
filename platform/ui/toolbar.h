#pragma once
// Tool bars and status bars. A tool bar lies across the top of its parent's client area and a
// status bar across the bottom; both follow the parent's width when sent WM_SIZE (TB_AUTOSIZE for
// a tool bar). Button images come from bitmap strips of 16 x 15 pixel images (a DIB section,
// or the standard small images). A click sends WM_COMMAND (id, 0, tool bar) to the parent; a
// button's tool tip text is asked of the parent with WM_NOTIFY TTN_GETDISPINFOA.

#include "platform/core/win_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ui/ui_types.h"

using DWORD_PTR = ULONG_PTR;

constexpr const char* kToolbarClass = "ToolbarWindow32";
constexpr const char* kStatusBarClass = "msctls_statusbar32";
constexpr int kToolImageWidth = 16;
constexpr int kToolImageHeight = 15;
// Height of a tool bar of 16 x 15 images, and of a status bar.
constexpr int kToolbarHeight = 28;
constexpr int kStatusBarHeight = 20;

// The button description; callers may append their own data after it and give the record size
// with TB_BUTTONSTRUCTSIZE.
struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[2];
  DWORD_PTR dwData;
  INT_PTR iString;
};

struct TBADDBITMAP {
  HINSTANCE hInst;  // HINST_COMMCTRL for the standard images; null: nID is an HBITMAP
  UINT_PTR nID;
};

struct NMTTDISPINFOA {
  NMHDR hdr;  // idFrom: the button's command id
  const char* lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

inline HINSTANCE const HINST_COMMCTRL = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(-1));
constexpr UINT_PTR IDB_STD_SMALL_COLOR = 0;
constexpr int STD_CUT = 0, STD_COPY = 1, STD_PASTE = 2, STD_UNDO = 3, STD_REDOW = 4, STD_DELETE = 5,
              STD_FILENEW = 6, STD_FILEOPEN = 7, STD_FILESAVE = 8, STD_PRINTPRE = 9, STD_PROPERTIES = 10,
              STD_HELP = 11, STD_FIND = 12, STD_REPLACE = 13, STD_PRINT = 14;

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;

constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_SETSTATE = WM_USER + 17;
constexpr UINT TB_GETSTATE = WM_USER + 18;
constexpr UINT TB_ADDBITMAP = WM_USER + 19;
constexpr UINT TB_ADDBUTTONSA = WM_USER + 20;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
constexpr UINT TTN_GETDISPINFOA = static_cast<UINT>(-520);

constexpr UINT SB_SETTEXTA = WM_USER + 1;
constexpr UINT SB_GETTEXTA = WM_USER + 2;
constexpr UINT SB_GETTEXTLENGTHA = WM_USER + 3;
constexpr UINT SB_SETPARTS = WM_USER + 4;

// Registers both classes with the Qt back-end (once).
void RegisterBarClasses();
// A tool bar child of `parent` with `bitmaps` images from `bitmap` (an HBITMAP strip when
// `instance` is null) and the buttons (records of `structSize` bytes). Null on failure.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE instance, UINT_PTR bitmap,
                     const TBBUTTON* buttons, int count, int buttonWidth, int buttonHeight, int imageWidth,
                     int imageHeight, UINT structSize);
HWND CreateStatusWindowA(LONG style, const char* text, HWND parent, UINT id);
// Draws the style's standard button images now; otherwise each is drawn when a button first
// shows it. For a window that is about to wait anyway (for the fonts of its first text).
void DrawStandardToolImages();
// Reads the files the standard images are drawn from (once); safe on any thread, so that a
// thread working ahead spares the first window the reading.
void ReadStandardToolFiles();
