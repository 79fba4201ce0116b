#pragma once
// The styles that the database dialog templates give their items, and the one call that
// appends an item. A template file takes them with `using namespace dialog_style;` inside its
// own unnamed namespace.

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace dialog_style {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kNumber = kEdit | ES_RIGHT;
constexpr DWORD kSpin = kChild | UDS_SETBUDDYINT;
constexpr DWORD kCombo = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// A list of entries or records: multi-selection, with notices to the dialog.
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;
// An item with no id of its own.
constexpr WORD kNoId = 0xFFFF;

inline void Add(DlgTemplate& dialog, const char* className, WORD id, const char* text, DWORD style, short x, short y,
                short cx, short cy) {
  dialog.items.push_back({className, id, text, style, x, y, cx, cy});
}

}  // namespace dialog_style
