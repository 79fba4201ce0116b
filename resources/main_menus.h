#pragma once
// The main window's menu 104 and its accelerator table 132, with the command ids they send. The
// lists' tables (117 and others) are in list_commands.h.

#include "platform/core/win_types.h"

constexpr WORD IDR_MAIN_MENU = 104;
constexpr WORD IDR_MAIN_ACCEL = 132;

// Stage files.
constexpr UINT IDM_NEW_STAGE = 40017;
constexpr UINT IDM_OPEN_STAGE = 40018;
constexpr UINT IDM_OPEN_STAGE_KEY = 40062;
constexpr UINT IDM_CLOSE_STAGE = 40055;
constexpr UINT IDM_SAVE_STAGE = 40015;
constexpr UINT IDM_SAVE_STAGE_KEY = 40026;
constexpr UINT IDM_SAVE_STAGE_AS = 40016;
constexpr UINT IDM_SAVE_EVENT_PALETTE = 40134;
constexpr UINT IDM_DEFAULT_STAGE = 40087;
// Editing.
constexpr UINT IDM_UNDO = 40060;
constexpr UINT IDM_UNDO_KEY = 40063;
constexpr UINT IDM_REDO = 40061;
constexpr UINT IDM_REDO_KEY = 40064;
constexpr UINT IDM_CLEAR_CHIPS = 40066;
constexpr UINT IDM_CLEAR_ENEMIES = 40067;
constexpr UINT IDM_CLEAR_EVENTS = 40068;
// Palettes (tool-bar buttons and menu items).
constexpr UINT IDM_CHIP_PALETTE_BUTTON = 40003;
constexpr UINT IDM_ENEMY_PALETTE_BUTTON = 40004;
constexpr UINT IDM_EVENT_PALETTE_BUTTON = 40005;
constexpr UINT IDM_CHIP_PALETTE = 40052;
constexpr UINT IDM_ENEMY_PALETTE = 40051;
constexpr UINT IDM_EVENT_PALETTE = 40050;
// Stage settings, the database, the world map and the initial event.
constexpr UINT IDM_STAGE_SETTINGS = 40115;
constexpr UINT IDM_POSITION_GROUPS = 40116;
constexpr UINT IDM_DATABASE = 40118;
constexpr UINT IDM_WORLD_MAP = 40119;
constexpr UINT IDM_INITIAL_EVENT = 40120;
// Test play.
constexpr UINT IDM_TEST_PLAY_BUTTON = 40006;
constexpr UINT IDM_TEST_PLAY = 40049;
constexpr UINT IDM_TEST_PLAY_KEY = 40108;
constexpr UINT IDM_TEST_PLAY_SETTINGS = 40136;
// Keys of table 132 that the main window leaves alone (the lists use them).
constexpr UINT IDM_KEY_CUT = 40030;
constexpr UINT IDM_KEY_COPY = 40031;
constexpr UINT IDM_KEY_PASTE = 40032;
constexpr UINT IDM_KEY_NEW = 40033;
constexpr UINT IDM_KEY_INSERT = 40082;
constexpr UINT IDM_KEY_DELETE = 40083;
// Keys of table 117.
constexpr UINT IDM_LIST_INSERT = 40069;
constexpr UINT IDM_LIST_DELETE = 40034;

// Menu 104, table 132 and the lists' tables.
void RegisterMainMenus();
// Table 132 alone. It is one table: the database pages attach it to their lists as well.
void RegisterMainAccelerators();
