/*
 * Gives the window layer and its callers a common vocabulary: fixed-width scalars, opaque handles,
 * plain structs and named constants, with no state of its own. A message travels as an MSG whose
 * two parameters are pointer-wide, so each can hold a pointer or two packed 16-bit halves. The
 * MAKE helpers pack such halves, and the word and GET helpers take them apart again, the latter
 * restoring the sign of coordinates and wheel steps.
 */
#pragma once
// The basic Windows-shaped types and the constants whose numeric values the programs rely on.
// Our own definitions: the values are what files, messages and callers depend on.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using SHORT = std::int16_t;
using ATOM = std::uint16_t;
using HRESULT = std::int32_t;

#ifndef TRUE
// The guard keeps a definition that an earlier header has already made.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A kernel object (open file, thread, ...). Files use INVALID_HANDLE_VALUE for "none".
using HANDLE = void*;
// This is not null, so a null test does not catch a failed file open. It is a macro because a
// reinterpret_cast cannot initialize a constexpr constant.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// A window. The window layer hands these out; null is "no window".
struct HWND__;
using HWND = HWND__*;

// Module instance, menu and other opaque handles of the window layer.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
// A distinct incomplete type for each handle makes the compiler reject a menu passed where a
// window is expected.
struct HMENU__;
using HMENU = HMENU__*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
  LONG x;
  LONG y;
};

// By the Windows convention right and bottom lie just outside the area: left 10 and right 110 make
// a width of 100.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

// MakeMessage in the message queue fills this by position, so the order of the fields must stay.
struct MSG {
  // Null for a message posted to a thread rather than to a window; DispatchMessageA answers 0 for
  // it without calling a procedure.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Milliseconds from timeGetTime when the message was made; 32 bits wrap after about 49.7 days,
  // so compare times by unsigned difference.
  DWORD time;
  // Where the cursor was when the message was made, not when it is taken from the queue.
  POINT pt;
};

// WM_GETMINMAXINFO passes a pointer to this in lParam, and the window procedure changes the limits
// in place.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Extra bytes kept for each window of the class, reached by the non-negative window long
  // indices.
  int cbWndExtra;
  HINSTANCE hInstance;
  HANDLE hIcon;
  HANDLE hCursor;
  HANDLE hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HANDLE hIconSm;
};

// Height comes before width and y before x, the reverse of CreateWindowExA's arguments, so a
// positional initializer must follow this order.
struct CREATESTRUCTA {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  // Signed, unlike the WS_ constants: WS_POPUP sets bit 31 and makes the value negative. Masking
  // with a DWORD flag still works, since the operand converts to unsigned.
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

inline WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
// For example, 0x00050003 gives 5 here and 3 from LOWORD. Both results are unsigned, so a packed
// -5 would read as 65531.
inline WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
// The masks keep a negative low half from spilling into the high one. Going through LONG extends
// the sign on 64-bit builds: (0, -1) packs to 0xFFFF0000 and becomes -65536. Halves outside 16
// bits lose their upper bits.
inline LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(static_cast<LONG>((static_cast<DWORD>(high & 0xFFFF) << 16) |
                                               static_cast<DWORD>(low & 0xFFFF)));
}
// Unlike MAKELPARAM this extends with zeros: (0, -120) gives 0xFF880000 with nothing set above bit
// 31, and GET_WHEEL_DELTA_WPARAM reads -120 back.
inline WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) | static_cast<DWORD>(low & 0xFFFF));
}
// Signed coordinates packed in a mouse message's lParam.
inline int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(value & 0xFFFF); }
// The cast to SHORT restores the sign, which matters for points above or left of the origin: a
// high half of 0xFFFB gives -5.
inline int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>((value >> 16) & 0xFFFF); }
// WM_MOUSEWHEEL's wParam: the MK_* flags in the low word, the signed delta (WHEEL_DELTA a notch,
// positive away from the user) in the high word.
inline int GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<SHORT>(HIWORD(value)); }
inline WORD GET_KEYSTATE_WPARAM(WPARAM value) { return LOWORD(value); }

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// PostQuitMessage sets a flag instead of queuing this. PeekMessageA makes the message only when no
// posted message matches and the filter admits it, so matching posted work is served first.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// TranslateMessage posts one for each byte a WM_KEYDOWN types; WM_SYSKEYDOWN yields WM_SYSCHAR
// instead.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// MouseInputRefused tests the range from here to WM_MOUSEWHEEL, so a message numbered within it
// counts as mouse input.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// Arrives in place of the second WM_LBUTTONDOWN, so key tracking must treat it as a press, as
// TransitionKey does.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_PRINTCLIENT = 0x0318;
constexpr UINT WM_HANDHELDFIRST = 0x0358;
constexpr UINT WM_AFXLAST = 0x037F;
constexpr UINT WM_PENWINLAST = 0x038F;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
// 0x0400 + 118 = 0x0476. Numbers from WM_USER up belong to the window class, so another class may
// give this one a different meaning.
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND codes (compare wParam & 0xFFF0).
constexpr WPARAM SC_SIZE = 0xF000;
// The low four bits are masked off because Windows uses them internally: 0xF012 & 0xFFF0 = 0xF010,
// a move.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Mouse-message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// Two notches towards the user make -240; finer wheels may send fractions of a notch, so add
// deltas up before dividing.
constexpr int WHEEL_DELTA = 120;

// PeekMessage removal flags.
constexpr UINT PM_NOREMOVE = 0x0000;
// Taking an input message with this flag also makes its saved key state the thread's own; a mere
// look leaves both queue and keys as they were.
constexpr UINT PM_REMOVE = 0x0001;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
// MouseInputRefused climbs to the parent only while this bit is set, so a top-level window is not
// refused for a disabled owner.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Equals WS_BORDER | WS_DLGFRAME, so a caption test must compare the masked value with WS_CAPTION;
// a plain border alone already gives a nonzero result.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The sum is 0x00CF0000. WS_OVERLAPPED is 0 and adds nothing, so no mask can test for it.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// Window long indices. Non-negative indices address the class's extra window bytes.
constexpr int GWLP_WNDPROC = -4;
// CallProcedure reads this index through the pointer-wide GetWindowLongPtrA; a 32-bit read would
// cut a 64-bit procedure address.
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// Same value as SW_SHOWNORMAL, so the two cannot both be case labels in one switch; SW_MAXIMIZE
// and SW_SHOWMAXIMIZED clash likewise.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags and insert-after values.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
// Identical to a null window, so a null insert-after means the top of the order, not "leave
// unchanged"; SWP_NOZORDER says that.
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<std::intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<std::intptr_t>(1)))
// The same -1 passed as PeekMessageA's window filter selects messages without a window.
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2)))

// System metrics and parameters.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr UINT SPI_GETWORKAREA = 0x0030;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// The Alt key.
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// The ten keypad digits are consecutive, which KeyCharacters relies on: 0x65 - 0x60 + '0' gives
// '5'. Letters and the main digits need no constants, as their codes are their ASCII capitals and
// digits.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
// The sided codes are separate from VK_SHIFT, VK_CONTROL and VK_MENU; KeyCharacters asks only for
// the unsided ones.
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

// Waits.
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
// Shares its value with INFINITE: one is a wait's result, the other a timeout argument.
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// The block a WM_COPYDATA message carries.
struct COPYDATASTRUCT {
  std::uintptr_t dwData;
  // Size in bytes of the data at lpData. The sender waits inside SendMessageA, so a receiver must
  // copy whatever it needs after answering.
  DWORD cbData;
  void* lpData;
};

// Message-box types and answers.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
// Icons are numbers, not separate bits: 0x30 contains both 0x10 and 0x20, so compare the whole
// icon digit.
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
// Isolates the button set: 0x24 & 0x0F = 4, which is MB_YESNO with the question icon removed.
constexpr UINT MB_TYPEMASK = 0x0000000F;
// Isolates the default button, counted in steps of 0x100: 0x200 selects the third.
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_TOPMOST = 0x00040000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
// Nonzero like IDYES, so an answer must be compared by name, not tested as true or false.
constexpr int IDNO = 7;
