#pragma once
// The rules of the action palette (the project's saved sets of actions): its file, the command
// ids of its two context submenus, the texts of their items, the contents line, and which of an
// entry's actions a page may take. The palette itself is the Editor's ActionPalette().

#include "platform/core/win_types.h"
#include "shared/records/cEventActPlt.h"

#include <string>

constexpr int kActionPaletteMax = 999;

// Writes data\EventActionPlt.dat (through a temporary file, so a failure keeps the old file);
// false when the file cannot be written.
bool SaveActionPalette(const VECTOR_CLASS<cEventActPlt>& palette);
// The same, and a failure is shown by the file's name and written to the report.
bool SaveActionPaletteOrReport(const VECTOR_CLASS<cEventActPlt>& palette);

// Command ids of entry i in the paste and overwrite submenus. Entries 0 to 99 use 35500 + i and
// 35000 + i; later entries use ranges of their own (37000 + i and 36000 + i), so no two items
// share an id.
WORD PalettePasteCommand(int entry);
WORD PaletteOverwriteCommand(int entry);
// The entry a paste or overwrite command names, or -1.
int PalettePasteEntry(WORD command);
int PaletteOverwriteEntry(WORD command);

// "%0.2d %s" of the entry's number from 1 and its name.
std::string PaletteMenuText(int entry, const cEventActPlt& record);

// "内容： " and the entry's kind names joined by " → ".
std::string PaletteContentsLine(const cEventActPlt& record);

// The actions a page takes from an entry: all of them, or in the initial event only those whose
// kind the initial event allows, in their order.
VECTOR_CLASS<cEventAct> ActionsForPaste(const cEventActPlt& record, bool initialEvent);

// Whether the initial event may hold an action of `kind`.
bool InitialEventAllows(int kind);

// Replaces the items of the paste submenu and of the overwrite submenu with one item per entry.
// A missing submenu (null) is reported ("err_Menu_Paste", "err_Menu_Save_2") and the other is
// still rebuilt; a failed append reports "err3". False when anything was reported.
bool RebuildPaletteSubmenus(HMENU paste, HMENU overwrite, const VECTOR_CLASS<cEventActPlt>& palette);
