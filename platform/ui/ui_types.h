/*
 * Supplies the shared vocabulary that window procedures, dialog code and callers use to talk
 * through SendMessageA: styles chosen at creation, messages sent to a control, and codes the
 * control sends back to its parent. Message numbers built on WM_USER have a meaning only together
 * with the window class, since different classes reuse the same number. Notifications that need
 * more than a code pass a structure by pointer in lParam, and such structures begin with NMHDR.
 * The class name strings at the end tie a created window to the control that understands these
 * values.
 */
#pragma once
// Names and values of the Editor's dialogs and controls: styles, control messages, notification
// codes and the structures they carry. Our own definitions; the values are what callers compare.

#include "platform/core/win_types.h"

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Declared but not defined here, so a cursor handle is a distinct pointer type that cannot be
// mixed up with other handles by accident.
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// Common head of the WM_NOTIFY structures. A receiver reads code through this type first and only
// then casts the same pointer to the larger structure.
struct NMHDR {
  HWND hwndFrom;
  // The sender's control id, pointer-sized because it is also passed as the WPARAM of WM_NOTIFY.
  UINT_PTR idFrom;
  UINT code;
};

// Sent with UDN_DELTAPOS before the position changes. hdr has to stay the first member, or a
// receiver casting from NMHDR would read the wrong fields.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  // The parent may change this while handling the notice; the up-down control adds whatever is
  // left here after the call.
  int iDelta;
};

// fMask, built from the SIF_ bits, tells which of the other fields a call sets or asks for; cbSize
// holds the size of the structure in bytes.
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

// Packs a 16-bit id into a pointer value that must never be dereferenced. The WORD cast drops
// higher bits, so 65537 would become 1.
inline const char* MAKEINTRESOURCEA(int id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
// True for values up to 65535, the range MAKEINTRESOURCEA produces. Null also passes as id 0, so
// test this before treating a name as a string.
inline bool IS_INTRESOURCE(const char* name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
inline LRESULT MAKELRESULT(int low, int high) { return MAKELPARAM(low, high); }

constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NEXTDLGCTL = 0x0028;

// Dialog styles and the dialog's extra window bytes.
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x800;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr int DWLP_MSGRESULT = 0;
// Byte offsets of three consecutive pointer-sized slots: with an 8-byte LONG_PTR they are 0, 8 and
// 16, and DLGWINDOWEXTRA is 24. Adding a slot means raising that total as well.
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LONG_PTR));
constexpr int DWLP_USER = static_cast<int>(2 * sizeof(LONG_PTR));
constexpr int DLGWINDOWEXTRA = static_cast<int>(3 * sizeof(LONG_PTR));

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_GROUPBOX = 0x7;
// The button kind is a number in the low four bits, not a set of flags: BS_GROUPBOX (7) contains
// the bits of BS_CHECKBOX (2). Mask first, then compare for equality.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WORD BN_CLICKED = 0;

// Statics. SS_OWNERDRAW marks the picture item: a drawing area with a back buffer.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_OWNERDRAW = 0xD;
// As with buttons, mask before comparing: SS_OWNERDRAW (0xD) includes the bit of SS_CENTER (0x1).
constexpr DWORD SS_TYPEMASK = 0x1F;
// A static without it lets the mouse through to the window below.
constexpr DWORD SS_NOTIFY = 0x0100;

// Edits.
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// A second name for the same message, so a switch can hold a case for only one of the two.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// List boxes.
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_EXTENDEDSEL = 0x800;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_SETANCHORINDEX = 0x019C;
constexpr UINT LB_GETANCHORINDEX = 0x019D;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
constexpr LRESULT LB_OKAY = 0;
// Negative, so it cannot be confused with a row index or a count; LB_OKAY, by contrast, equals
// index 0.
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;
// Rows of a list box are this many pixels high, below a frame of kListFrame pixels.
constexpr int kListRowHeight = 12;
// With these two values, row n below the top row starts at y = 2 + 12 * n; row 3 starts at 38.
constexpr int kListFrame = 2;

// Combo boxes.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELCHANGE = 1;

// Up-down.
constexpr DWORD UDS_SETBUDDYINT = 0x2;
constexpr DWORD UDS_HORZ = 0x40;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
// Notification codes are negative numbers held in an unsigned field: -722 wraps to 4294966574.
// Compare with this constant, not with a plain -722 of another width.
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// Trackbar.
constexpr DWORD TBS_VERT = 0x2;
// TBM_GETPOS is WM_USER itself, so zero offset is a real message here.
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
// The TB_ codes have the same values as the SB_ codes below, so one WM_HSCROLL handler can serve
// trackbars and scroll bars alike.
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// Scroll bars.
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;
// These name which bar of a window is meant, while SBS_HORZ and SBS_VERT are creation styles; the
// numbers coincide but the uses differ.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// Vertical and horizontal names share one value, because the message, WM_VSCROLL or WM_HSCROLL,
// already gives the direction.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;
constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
// Comes to 0x17. SIF_DISABLENOSCROLL is left out since it asks for a behaviour and selects no
// field, so it must be added explicitly.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// Standard class names of the controls.
constexpr const char* kDialogClass = "#32770";
constexpr const char* kEditClass = "EDIT";
constexpr const char* kButtonClass = "BUTTON";
constexpr const char* kStaticClass = "STATIC";
constexpr const char* kListBoxClass = "LISTBOX";
constexpr const char* kComboBoxClass = "COMBOBOX";
constexpr const char* kScrollBarClass = "SCROLLBAR";
constexpr const char* kUpDownClass = "msctls_updown32";
constexpr const char* kTrackbarClass = "msctls_trackbar32";
