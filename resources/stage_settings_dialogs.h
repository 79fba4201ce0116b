#pragma once
// The stage settings dialog (144) with its three description lists, the description entry
// dialog (145), and the keys (table 131) and context menu (174) of the third list; the first
// list uses the record lists' table 117 and menu 116, the second the entry lists' table 130 and
// menu 169.

#include "platform/core/win_types.h"

constexpr WORD IDD_STAGE = 144;
constexpr WORD IDD_ENDCOND = 145;

// Stage settings.
constexpr WORD IDC_STG_NAME = 1044;
constexpr WORD IDC_STG_WIDTH = 1210;
constexpr WORD IDC_STG_WIDTH_SPIN = 1212;
constexpr WORD IDC_STG_HEIGHT = 1211;
constexpr WORD IDC_STG_HEIGHT_SPIN = 1166;
constexpr WORD IDC_STG_START_GROUP = 1234;
constexpr WORD IDC_STG_BACK = 1594;
constexpr WORD IDC_STG_BGM = 1235;
constexpr WORD IDC_STG_PLAY = 1217;
constexpr WORD IDC_STG_ALL_GROUPS = 1567;
constexpr WORD IDC_STG_REWARD_TYPE = 1626;
constexpr WORD IDC_STG_REWARD = 1218;
constexpr WORD IDC_STG_REWARD_SPIN = 1169;
constexpr WORD IDC_STG_TURN_CUT = 1315;
constexpr WORD IDC_STG_TURN_CUT_SPIN = 1176;
constexpr WORD IDC_STG_TURN_CUT_PERCENT = 1570;
constexpr WORD IDC_STG_REPEAT = 1314;
constexpr WORD IDC_STG_REPEAT_SPIN = 1174;
constexpr WORD IDC_STG_EXP = 1232;
constexpr WORD IDC_STG_EXP_SPIN = 1171;
constexpr WORD IDC_STG_EXP_CLEARED = 1233;
constexpr WORD IDC_STG_EXP_CLEARED_SPIN = 1172;
constexpr WORD IDC_STG_MONEY = 1236;
constexpr WORD IDC_STG_MONEY_SPIN = 1173;
constexpr WORD IDC_STG_MONEY_CLEARED = 1237;
constexpr WORD IDC_STG_MONEY_CLEARED_SPIN = 1175;
constexpr WORD IDC_STG_SHOW_CLEAR = 1568;
constexpr WORD IDC_STG_SHOW_GAMEOVER = 1569;
constexpr WORD IDC_STG_WIN_LIST = 1222;
constexpr WORD IDC_STG_LOSE_LIST = 1226;
constexpr WORD IDC_STG_OTHER_LIST = 1230;
constexpr WORD IDC_STG_WIN_INSERT = 1219;
constexpr WORD IDC_STG_WIN_EDIT = 1220;
constexpr WORD IDC_STG_WIN_DELETE = 1221;
constexpr WORD IDC_STG_LOSE_INSERT = 1223;
constexpr WORD IDC_STG_LOSE_EDIT = 1224;
constexpr WORD IDC_STG_LOSE_DELETE = 1225;
constexpr WORD IDC_STG_OTHER_INSERT = 1227;
constexpr WORD IDC_STG_OTHER_EDIT = 1228;
constexpr WORD IDC_STG_OTHER_DELETE = 1229;

// The defeat list uses the entry list's keys and menu (resources/list_commands.h).

// Keys and menus of the other-rules list.
constexpr WORD IDR_OTHER_LIST_ACCEL = 131;
constexpr WORD IDR_OTHER_LIST_MENU = 174;
constexpr WORD ID_OTHER_KEY_CUT = 40101;
constexpr WORD ID_OTHER_KEY_COPY = 40093;
constexpr WORD ID_OTHER_KEY_PASTE = 40098;
constexpr WORD ID_OTHER_KEY_INSERT = 40094;
constexpr WORD ID_OTHER_KEY_DELETE = 40099;
constexpr WORD ID_OTHER_MENU_CUT = 40088;
constexpr WORD ID_OTHER_MENU_COPY = 40089;
constexpr WORD ID_OTHER_MENU_PASTE = 40090;
constexpr WORD ID_OTHER_MENU_INSERT = 40091;
constexpr WORD ID_OTHER_MENU_DELETE = 40092;

// Description entry.
constexpr WORD IDC_EC_TEXT = 1223;
constexpr WORD IDC_EC_TARGET = 1226;
constexpr WORD IDC_EC_CHARA = 1299;
constexpr WORD IDC_EC_CHARA_SPIN = 1300;
constexpr WORD IDC_EC_GROUP = 1227;
constexpr WORD IDC_EC_X = 1297;
constexpr WORD IDC_EC_X_SPIN = 1298;
constexpr WORD IDC_EC_Y = 1201;
constexpr WORD IDC_EC_Y_SPIN = 1202;
constexpr WORD IDC_EC_SHOW_GROUP = 1225;

constexpr WORD IDC_STG_OK = 1006;
constexpr WORD IDC_STG_CANCEL = 1007;

void RegisterStageSettingsDialogs();
