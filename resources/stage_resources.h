#pragma once
// The stage workbench's resources: the main window and map-chip palette dialogs, and the
// command and control ids of the main window (its menu and accelerator table, main_menus.h,
// send them).

#include "platform/core/win_types.h"

// Dialogs.
constexpr WORD IDD_MAIN = 134;
constexpr WORD IDD_CHIP = 103;

// The map's context menu in event mode.
constexpr WORD IDR_MAIN_CONTEXT = 165;

// Controls.
constexpr WORD IDC_MAP_VIEW = 1075;
constexpr WORD IDC_MAIN_TOOLBAR = 107;
constexpr WORD IDC_CHIP_TOOLBAR = 137;
constexpr WORD IDC_CHIP_STATUS = 1;

// Stage files.
constexpr WORD ID_STAGE_NEW = 40017;
constexpr WORD ID_STAGE_OPEN = 40018;
constexpr WORD ID_STAGE_OPEN_KEY = 40062;
constexpr WORD ID_STAGE_CLOSE = 40055;
constexpr WORD ID_STAGE_SAVE = 40015;
constexpr WORD ID_STAGE_SAVE_KEY = 40026;
constexpr WORD ID_STAGE_SAVE_AS = 40016;
constexpr WORD ID_PALETTE_SAVE = 40134;
constexpr WORD ID_DEFAULT_STAGE = 40087;
// Editing.
constexpr WORD ID_UNDO = 40060;
constexpr WORD ID_UNDO_KEY = 40063;
constexpr WORD ID_REDO = 40061;
constexpr WORD ID_REDO_KEY = 40064;
constexpr WORD ID_CLEAR_CHIPS = 40066;
constexpr WORD ID_CLEAR_ENEMIES = 40067;
constexpr WORD ID_CLEAR_EVENTS = 40068;
// Palettes: tool-bar buttons and menu items.
constexpr WORD ID_CHIP_PALETTE_BUTTON = 40003;
constexpr WORD ID_ENEMY_PALETTE_BUTTON = 40004;
constexpr WORD ID_EVENT_PALETTE_BUTTON = 40005;
constexpr WORD ID_CHIP_PALETTE = 40052;
constexpr WORD ID_ENEMY_PALETTE = 40051;
constexpr WORD ID_EVENT_PALETTE = 40050;
// Settings and other editors.
constexpr WORD ID_STAGE_SETTINGS = 40115;
constexpr WORD ID_GROUP_POSITIONS = 40116;
constexpr WORD ID_DATABASE = 40118;
constexpr WORD ID_WORLD_MAP = 40119;
constexpr WORD ID_INITIAL_EVENT = 40120;
// Test play.
constexpr WORD ID_TEST_PLAY_BUTTON = 40006;
constexpr WORD ID_TEST_PLAY = 40049;
constexpr WORD ID_TEST_PLAY_KEY = 40108;
constexpr WORD ID_TEST_PLAY_SETTINGS = 40136;
// File > ゲームの書き出し...: the export of the project as a game for players.
constexpr WORD ID_GAME_EXPORT = 40137;
// File > the recent projects and stages, one command each (at most eight).
constexpr WORD ID_RECENT_FIRST = 40200;
constexpr WORD ID_RECENT_LAST = 40207;
// The context menu's commands on the clicked cell.
constexpr WORD ID_EVENT_EDIT = 40059;
constexpr WORD ID_EVENT_CUT = 40027;
constexpr WORD ID_EVENT_COPY = 40024;
constexpr WORD ID_EVENT_PASTE = 40025;
constexpr WORD ID_EVENT_NEW = 40028;
constexpr WORD ID_EVENT_DELETE = 40029;
// Pen tools of the map-chip palette.
constexpr WORD ID_PEN_NORMAL = 40041;
constexpr WORD ID_PEN_LINE = 40047;
constexpr WORD ID_PEN_RECT = 40042;
constexpr WORD ID_PEN_FILL = 40043;

void RegisterStageResources();
