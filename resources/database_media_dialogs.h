#pragma once
// The database sheet's media pages: backgrounds (220), music (195), sound effects (123), party
// variables (197) and compatibility types (227) with the compatibility-entry dialog (228), their
// control ids, and the entry list's key table (130) and context menu (169).

#include "platform/core/win_types.h"

constexpr WORD IDD_DB_BACK = 220;
constexpr WORD IDD_DB_BGM = 195;
constexpr WORD IDD_DB_SOUND = 123;
constexpr WORD IDD_DB_PTVAL = 197;
constexpr WORD IDD_DBSKILLTYPE = 227;
constexpr WORD IDD_INFL = 228;

// Name, "ファイル名と同じ", path and "参照" share their ids on the media pages.
constexpr WORD IDC_MEDIA_NAME = 1044;
constexpr WORD IDC_MEDIA_NAME_IS_FILE = 1035;
constexpr WORD IDC_MEDIA_PATH = 1045;
constexpr WORD IDC_MEDIA_BROWSE = 1379;
constexpr WORD IDC_MEDIA_PLAY = 1133;

// Background page.
constexpr WORD IDC_BACK_LIST = 1601;
constexpr WORD IDC_BACK_TYPE = 1596;
constexpr WORD IDC_BACK_WIDTH = 1602;
constexpr WORD IDC_BACK_WIDTH_SPIN = 1603;
constexpr WORD IDC_BACK_HEIGHT = 1604;
constexpr WORD IDC_BACK_HEIGHT_SPIN = 1605;
constexpr WORD IDC_BACK_RED = 1164;
constexpr WORD IDC_BACK_RED_SPIN = 1165;
constexpr WORD IDC_BACK_GREEN = 1166;
constexpr WORD IDC_BACK_GREEN_SPIN = 1167;
constexpr WORD IDC_BACK_BLUE = 1168;
constexpr WORD IDC_BACK_BLUE_SPIN = 1169;
constexpr WORD IDC_BACK_SWATCH = 1528;
constexpr WORD IDC_BACK_SCROLL_X = 1597;
constexpr WORD IDC_BACK_SCROLL_X_SPIN = 1598;
constexpr WORD IDC_BACK_SCROLL_Y = 1599;
constexpr WORD IDC_BACK_SCROLL_Y_SPIN = 1600;

// Music page.
constexpr WORD IDC_BGM_LIST = 1381;
constexpr WORD IDC_BGM_VOLUME = 1642;
constexpr WORD IDC_BGM_VOLUME_VALUE = 1641;

// Sound-effect page.
constexpr WORD IDC_SOUND_LIST = 1380;

// Party-variable page.
constexpr WORD IDC_PTVAL_LIST = 1387;
constexpr WORD IDC_PTVAL_NAME = 1044;
constexpr WORD IDC_PTVAL_GVAL = 1309;
constexpr WORD IDC_PTVAL_RENAME = 1250;
constexpr WORD IDC_PTVAL_MIN = 1421;
constexpr WORD IDC_PTVAL_MIN_SPIN = 1422;
constexpr WORD IDC_PTVAL_MAX = 1423;
constexpr WORD IDC_PTVAL_MAX_SPIN = 1424;
constexpr WORD IDC_PTVAL_UNIT = 1385;
constexpr WORD IDC_PTVAL_SHOW_READY = 1425;
constexpr WORD IDC_PTVAL_SHOW_SAVE = 1426;

// Compatibility-type page and its entry dialog.
constexpr WORD IDC_COMPATI_LIST = 1640;
constexpr WORD IDC_COMPATI_NAME = 1044;
constexpr WORD IDC_INFL_LIST = 1638;
constexpr WORD IDC_INFL_INSERT = 1635;
constexpr WORD IDC_INFL_EDIT = 1636;
constexpr WORD IDC_INFL_DELETE = 1637;
constexpr WORD IDC_INFL_TARGET = 1309;
constexpr WORD IDC_INFL_EFFECT = 1310;
constexpr WORD IDC_INFL_OPERATOR = 1308;
constexpr WORD IDC_INFL_VALUE = 11083;
constexpr WORD IDC_INFL_VALUE_SPIN = 11082;
constexpr WORD IDC_INFL_OK = 1006;
constexpr WORD IDC_INFL_CANCEL = 1007;

// Registers the five page templates (in place of the sheet's placeholders), the entry dialog and
// the entry list's key table and menu (resources/list_commands.h).
void RegisterDatabaseMediaDialogs();
