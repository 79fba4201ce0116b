#pragma once
// Menu and accelerator tables. Menus and accelerator tables have their own id spaces, apart from
// dialogs: a menu and a dialog may share a number. The program registers its tables; LoadMenuA
// and LoadAcceleratorsA find them by id.

#include "platform/core/win_types.h"

#include <vector>

// An item: a command (id != 0), a separator (text null, id 0) or a popup (items not empty).
struct MenuItemTemplate {
  const char* text;  // CP932; '&' marks the mnemonic
  UINT id;
  UINT flags;  // MF_GRAYED, MF_CHECKED
  std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
  WORD id;
  std::vector<MenuItemTemplate> items;
};

struct AccelEntry {
  BYTE fVirt;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
  WORD key;    // virtual key (FVIRTKEY) or character
  WORD cmd;
};

struct AccelTemplate {
  WORD id;
  std::vector<AccelEntry> entries;
};

// Adds a table (not owned; it must outlive its use). A later one with the same id wins.
void RegisterMenuTemplate(const MenuTemplate* menu);
const MenuTemplate* FindMenuTemplate(WORD id);
void RegisterAccelTemplate(const AccelTemplate* table);
const AccelTemplate* FindAccelTemplate(WORD id);
