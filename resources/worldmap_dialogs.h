#pragma once
// The world-map editor's resources: the templates of the editor window (152), the chip palette
// (154), the world-event editor (161), the world-map settings (153) and the world-event palette
// (158) with their control ids; the editor's menu (155), its context menu (163) and its keys.

#include "platform/core/win_types.h"

constexpr WORD IDD_WORLDEVENT_SET = 161;
constexpr WORD IDD_WORLDMAP_SET = 153;
constexpr WORD IDD_WORLDEVENT = 158;
constexpr WORD IDD_WORLDMAP = 152;
constexpr WORD IDD_WORLDCHIP = 154;
constexpr WORD IDR_WORLDMAP_MENU = 155;
constexpr WORD IDR_WORLDMAP_CONTEXT = 163;
// The keys of the Editor's main key table that the world-map editor uses (save, undo, redo),
// under a number of their own: table 132 holds the database pages' list keys here.
constexpr WORD IDR_WORLDMAP_ACCEL = 1132;

// Editor window and chip palette.
constexpr WORD IDC_WM_HSCROLL = 1201;
constexpr WORD IDC_WM_VSCROLL = 1202;
constexpr WORD ID_WM_SAVE = 40015;
constexpr WORD ID_WM_SAVE_CLOSE = 40054;
constexpr WORD ID_WM_CLOSE = 40055;
constexpr WORD ID_WM_UNDO = 40060;
constexpr WORD ID_WM_REDO = 40061;
constexpr WORD ID_WM_PALETTE_CHIPS = 40052;
constexpr WORD ID_WM_PALETTE_EVENTS = 40050;
constexpr WORD ID_WM_CLEAR_CHIPS = 40066;
constexpr WORD ID_WM_CLEAR_EVENTS = 40068;
constexpr WORD ID_WM_SETTINGS = 40056;
constexpr WORD ID_WM_KEY_SAVE = 40026;
constexpr WORD ID_WM_KEY_UNDO = 40063;
constexpr WORD ID_WM_KEY_REDO = 40064;
constexpr WORD ID_WM_TOOL_CHIPS = 40109;
constexpr WORD ID_WM_TOOL_EVENTS = 40110;
constexpr WORD ID_WM_EVENT_EDIT = 40059;
constexpr WORD ID_WM_EVENT_CUT = 40027;
constexpr WORD ID_WM_EVENT_COPY = 40024;
constexpr WORD ID_WM_EVENT_PASTE = 40025;
constexpr WORD ID_WM_EVENT_NEW = 40028;
constexpr WORD ID_WM_EVENT_DELETE = 40029;

// Shared by the three dialogs.
constexpr WORD IDC_WM_OK = 1006;
constexpr WORD IDC_WM_CANCEL = 1007;
constexpr WORD IDC_WM_PICTURE = 1075;

// World-event editor.
constexpr WORD IDC_WE_NAME = 1044;
constexpr WORD IDC_WE_PAGES = 1254;
constexpr WORD IDC_WE_INSERT = 1066;
constexpr WORD IDC_WE_DELETE = 1067;
constexpr WORD IDC_WE_KIND = 1033;
constexpr WORD IDC_WE_GRAPHIC = 1032;
constexpr WORD IDC_WE_PREVIEW = 1070;
constexpr WORD IDC_WE_STAGE = 1245;
constexpr WORD IDC_WE_STAGE_SPIN = 1246;
constexpr WORD IDC_WE_PASSABLE = 1036;
constexpr WORD IDC_WE_REPLAY = 1037;
constexpr WORD IDC_WE_AFTER_CLEAR = 1244;
constexpr WORD IDC_WE_NEED_STAGE = 1242;
constexpr WORD IDC_WE_NEED_STAGE_SPIN = 1243;
constexpr WORD IDC_WE_COND_VAR = 1249;
constexpr WORD IDC_WE_COND_RENAME = 1250;
constexpr WORD IDC_WE_COND_VALUE = 1251;
constexpr WORD IDC_WE_COND_VALUE_SPIN = 1252;
constexpr WORD IDC_WE_COND_COMPARE = 1253;
constexpr WORD IDC_WE_VARIATION = 1038;
constexpr WORD IDC_WE_VAR_VAR = 1568;
constexpr WORD IDC_WE_VAR_RENAME = 1257;
constexpr WORD IDC_WE_VAR_VALUE = 1258;
constexpr WORD IDC_WE_VAR_VALUE_SPIN = 1259;
constexpr WORD IDC_WE_STAGE_NAME = 1255;
constexpr WORD IDC_WE_STAGE_FILE = 1247;
constexpr WORD IDC_WE_STAGE_BROWSE = 1248;

// World-map settings.
constexpr WORD IDC_WS_WIDTH = 1210;
constexpr WORD IDC_WS_WIDTH_SPIN = 1212;
constexpr WORD IDC_WS_HEIGHT = 1211;
constexpr WORD IDC_WS_HEIGHT_SPIN = 1166;
constexpr WORD IDC_WS_START_X = 1213;
constexpr WORD IDC_WS_START_X_SPIN = 1214;
constexpr WORD IDC_WS_START_Y = 1215;
constexpr WORD IDC_WS_START_Y_SPIN = 1216;
constexpr WORD IDC_WS_BACK = 1594;
constexpr WORD IDC_WS_USE_IMAGE = 1035;
constexpr WORD IDC_WS_IMAGE = 1255;
constexpr WORD IDC_WS_BROWSE = 1256;
constexpr WORD IDC_WS_PICTURE2 = 1259;

// World-event palette.
constexpr WORD IDC_WP_LIST = 1241;
constexpr WORD IDC_WP_INSERT = 1066;
constexpr WORD IDC_WP_EDIT = 1226;
constexpr WORD IDC_WP_DELETE = 1067;
constexpr WORD IDC_WP_COUNT = 11071;
constexpr WORD IDC_WP_EDIT_PLACED = 1037;
constexpr WORD IDC_WP_EDIT_BEFORE = 1035;
constexpr WORD IDC_WP_AUTO_NUMBER = 1036;
constexpr WORD IDC_WP_GROUP = 1053;

// Registers the templates, menus and the key table.
void RegisterWorldMapDialogs();
