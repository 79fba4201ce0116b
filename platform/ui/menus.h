#pragma once
// Menus: loaded from registered tables, kept in a handle table (a stale handle fails harmlessly),
// greyed and checked by command id or position. A popup menu is modal; the thread's queue keeps
// being served while it shows, and the chosen command arrives afterwards as WM_COMMAND (id, 0).

#include "platform/core/win_types.h"
#include "platform/ui/menu_template.h"

#include <string>

constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_SEPARATOR = 0x800;
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT TPM_LEFTALIGN = 0x0;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_RETURNCMD = 0x100;
constexpr UINT kMenuItemMissing = 0xFFFFFFFF;

// `name` is MAKEINTRESOURCEA(id). Null when no menu table has the id.
HMENU LoadMenuA(HINSTANCE instance, const char* name);
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
// The item's flags (MF_GRAYED, MF_CHECKED, ...) or kMenuItemMissing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Both answer the item's previous state (MF_GRAYED / MF_CHECKED bits) or kMenuItemMissing.
// By command, sub-menus are searched too.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The menu text in CP932 ("" for a missing item).
std::string MenuItemText(HMENU menu, UINT item, UINT flags);

// An empty menu for popup use; null when the handle table is full.
HMENU CreatePopupMenu();
// Adds an item at the end (AppendMenuA) or before item `position` (InsertMenuA; by position, or
// before the item with that command; a position past the end appends). `idOrSub` is the command
// id, or with MF_POPUP the handle of a menu that the new item then owns (destroyed with it). A
// separator (MF_SEPARATOR) has no text. FALSE for a stale menu or sub-menu, a sub-menu that would
// hold its own parent, or an insert before a command that is not there.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSub, const char* text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSub, const char* text);
// Removes the item (by command, searched in sub-menus too, or by position) and destroys its
// sub-menu. FALSE when there is no such item.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);

// Attaches a menu to a top-level window (null removes it), for GetMenu and the item calls. The
// window shows it as a menu bar above its client area: the client area keeps its size and the
// outer rectangle grows by the bar. Greying and check marks show at once; a choice arrives
// afterwards as WM_COMMAND (id, 0). The window's previous menu is not destroyed; destroying the
// menu removes the bar.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// The bar's sub-menus get their items when first about to show; this makes all of them now (for
// code that reads the bar's items without opening it).
void BuildBarMenus(HWND window);
BOOL DrawMenuBar(HWND window);

// Shows the menu at screen position (x, y) until the user chooses or dismisses it. Answers TRUE
// and posts WM_COMMAND (id, 0) to `owner` for a choice; with TPM_RETURNCMD answers the id (0
// when none was chosen) and posts nothing.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

inline HMENU LoadMenu(HINSTANCE instance, const char* name) { return LoadMenuA(instance, name); }
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSub, const char* text) {
  return AppendMenuA(menu, flags, idOrSub, text);
}
inline BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSub, const char* text) {
  return InsertMenuA(menu, position, flags, idOrSub, text);
}
