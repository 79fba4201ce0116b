#pragma once
// The commands of the main menu (104) and its accelerators (132): one table from command id to
// the handler that the window owning the command installs (the database sheet, the world-map
// editor, the stage commands, test play). A command without a handler does nothing and its menu
// item is greyed.

#include "platform/core/win_types.h"
#include "shared/check/CheckFinding.h"

#include <functional>

void SetMainCommand(UINT id, std::function<void()> handler);
// Removes a handler (the window it opens has gone).
void ClearMainCommand(UINT id);
bool HasMainCommand(UINT id);
// Runs the handler; false when there is none.
bool RunMainCommand(UINT id);
// Enables the items of `menu` (and its submenus) that have a handler and greys the others.
void UpdateMainMenu(HMENU menu);

// The database sheet's way to a record of a check finding, installed with its command: the sheet
// opened as the command opens it, on the record's page with the record chosen.
void SetRecordPlaceOpener(std::function<void(const FindingPlace&)> opener);
// false when no opener is installed.
bool OpenRecordPlace(const FindingPlace& place);
