#pragma once
// The main window's menu 104 and its accelerator table 132, with the command ids they send. The
// lists' tables (117 and others) are in list_commands.h.

#include "platform/core/win_types.h"

constexpr WORD IDR_MAIN_MENU = 104;
constexpr WORD IDR_MAIN_ACCEL = 132;

// Ctrl+N of table 132, which no window handles. The other commands of the menu and the table
// are the main window's (stage_resources.h) and the lists' (list_commands.h).
constexpr WORD IDM_KEY_NEW = 40033;

// Menu 104, table 132 and the lists' tables.
void RegisterMainMenus();
// Table 132 alone. It is one table: the database pages attach it to their lists as well.
void RegisterMainAccelerators();
