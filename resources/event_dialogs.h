/*
 * Gives the numbers that tie the event editor, the action palette dialog and the event palette to
 * their controls, menu commands and menu positions. Control ids are unique within one dialog, not
 * across the three: 1067 is IDC_EVS_PAGE_DELETE, IDC_EAP_DELETE and IDC_EVP_DELETE. Code that
 * handles an id must therefore already know which dialog sent it. When adding a control, compare
 * its number with the ids of the same dialog, not with the whole list.
 */
#pragma once
// The event editor's template (dialog 167), its action-list menu (176) and keys (130).

#include "platform/core/win_types.h"

constexpr WORD IDD_EVENT_SET = 167;
// Windows looks resources up by type and number together, so this menu can have the same 176 as
// the dialog IDD_EACT_CREASEENEMYGROUP.
constexpr WORD IDR_ACTION_MENU = 176;
constexpr WORD IDR_ACTION_ACCEL = 130;

// Event.
constexpr WORD IDC_EVS_NAME = 1044;
constexpr WORD IDC_EVS_HELD = 1037;
// Pages.
constexpr WORD IDC_EVS_PAGES = 1254;
constexpr WORD IDC_EVS_PAGE_INSERT = 1066;
constexpr WORD IDC_EVS_PAGE_DELETE = 1067;
constexpr WORD IDC_EVS_GRAPHIC = 1511;
constexpr WORD IDC_EVS_GRAPHIC_SPIN = 1512;
constexpr WORD IDC_EVS_GRAPHIC_LIST = 1510;
constexpr WORD IDC_EVS_PREVIEW = 1070;
constexpr WORD IDC_EVS_TURN_A = 1038;
constexpr WORD IDC_EVS_TURN_A_BASE = 1260;
constexpr WORD IDC_EVS_TURN_A_STEP = 1269;
constexpr WORD IDC_EVS_TURN_B = 1039;
constexpr WORD IDC_EVS_TURN_B_FROM = 1271;
constexpr WORD IDC_EVS_TURN_B_TO = 1273;
constexpr WORD IDC_EVS_EVENTVAR = 1036;
constexpr WORD IDC_EVS_EVENTVAR_VALUE = 1255;
constexpr WORD IDC_EVS_EVENTVAR_COMPARE = 1257;
constexpr WORD IDC_EVS_GVAL = 1249;
constexpr WORD IDC_EVS_GVAL_RENAME = 1250;
constexpr WORD IDC_EVS_GVAL_VALUE = 1251;
constexpr WORD IDC_EVS_GVAL_COMPARE = 1253;
constexpr WORD IDC_EVS_FIRST_ONLY = 1035;
constexpr WORD IDC_EVS_TIMING = 1262;
constexpr WORD IDC_EVS_COMMAND = 1045;
constexpr WORD IDC_EVS_CONTINUE = 1040;
constexpr WORD IDC_EVS_AREA = 1263;
constexpr WORD IDC_EVS_WHO = 1264;
constexpr WORD IDC_EVS_PRESENCE = 1268;
constexpr WORD IDC_EVS_GROUP = 1267;
constexpr WORD IDC_EVS_ALLY = 1275;
constexpr WORD IDC_EVS_ENEMY_GROUP = 1041;
constexpr WORD IDC_EVS_ENEMY_GROUP_NO = 1046;
constexpr WORD IDC_EVS_ENEMY_ID = 1042;
constexpr WORD IDC_EVS_ENEMY_ID_NO = 1647;
// Labels that follow the controls they explain.
constexpr WORD IDC_EVS_LABEL_PLUS = 1700;
constexpr WORD IDC_EVS_LABEL_MULTIPLE = 1701;
constexpr WORD IDC_EVS_LABEL_RANGE = 1702;
// Actions.
constexpr WORD IDC_EVS_ACTIONS = 1266;
// 1068 and 1069 return below as IDC_EAP_UP and IDC_EAP_DOWN, so a handler shared by both dialogs
// could not tell them apart by number.
constexpr WORD IDC_EVS_ACT_INSERT = 1068;
constexpr WORD IDC_EVS_ACT_EDIT = 1265;
constexpr WORD IDC_EVS_ACT_DELETE = 1069;
constexpr WORD IDC_EVS_OK = 1006;
constexpr WORD IDC_EVS_CANCEL = 1007;

// Commands of the action list.
constexpr WORD ID_ACT_KEY_CUT = 40040;
// Keyboard and menu use different numbers for one action: copy is 40035 here and 40076 in the
// menu, so a handler has to accept both.
constexpr WORD ID_ACT_KEY_COPY = 40035;
constexpr WORD ID_ACT_KEY_PASTE = 40038;
constexpr WORD ID_ACT_KEY_DELETE = 40039;
constexpr WORD ID_ACT_MENU_CUT = 40075;
constexpr WORD ID_ACT_MENU_COPY = 40076;
constexpr WORD ID_ACT_MENU_PASTE = 40077;
constexpr WORD ID_ACT_MENU_NEW = 40078;
constexpr WORD ID_ACT_MENU_DELETE = 40079;
// The command numbers lie above 32767 and need the unsigned WORD: 40127 read as a signed short
// becomes -25409.
constexpr WORD ID_ACT_PALETTE_NEW = 40127;
constexpr WORD ID_ACT_PALETTE_ARRANGE = 40126;
// Positions in the menu's first submenu.
constexpr int kActionMenuPastePosition = 8;
// Windows counts separators as positions too, so an entry inserted above paste moves both this
// number and the paste position.
constexpr int kActionMenuSavePosition = 9;
constexpr int kActionMenuOverwritePosition = 1;  // inside the save submenu

void RegisterEventDialogs();

// The action palette dialog.
constexpr WORD IDD_EVENTACTPLT = 218;
constexpr WORD IDC_EAP_LIST = 1587;
constexpr WORD IDC_EAP_UP = 1068;
constexpr WORD IDC_EAP_DOWN = 1069;
constexpr WORD IDC_EAP_DELETE = 1067;
constexpr WORD IDC_EAP_NAME = 1044;
constexpr WORD IDC_EAP_EXPLAIN = 12057;
constexpr WORD IDC_EAP_CONTENTS = 1588;

// The event palette.
constexpr WORD IDD_EVENT_PALETTE = 166;
constexpr WORD IDC_EVP_EDIT_PLACED = 1037;
constexpr WORD IDC_EVP_EDIT_BEFORE = 1035;
constexpr WORD IDC_EVP_LIST = 1241;
constexpr WORD IDC_EVP_INSERT = 1066;
constexpr WORD IDC_EVP_EDIT = 1226;
constexpr WORD IDC_EVP_DELETE = 1067;
constexpr WORD IDC_EVP_COUNT = 11071;
constexpr WORD ID_MAIN_TEST_PLAY = 40108;
