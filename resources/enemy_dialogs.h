/*
 * Gives the numbers that tie the enemy dialog templates to the code that handles them. An item id
 * is unique only inside its own dialog: 1201 is the list in the palette but the template combo in
 * the placed-enemy dialog, and 1566 is the group check there but a condition in the move-AI
 * dialog. A handler must therefore know which dialog it serves before it reads an id.
 */
#pragma once
// The enemy palette (141), the placed-enemy dialog (169), the move-AI entry dialog (142) and the
// move-AI template list (219).

#include "platform/core/win_types.h"

constexpr WORD IDD_ENEMY_PALETTE = 141;
constexpr WORD IDD_ENEMY_SET = 169;
constexpr WORD IDD_MOVEAI = 142;
constexpr WORD IDD_MOVEAITEMPLATE = 219;

// Enemy palette.
constexpr WORD IDC_ENP_LIST = 1201;
constexpr WORD IDC_ENP_INSERT = 1066;
constexpr WORD IDC_ENP_EDIT = 1226;
constexpr WORD IDC_ENP_DELETE = 1067;
constexpr WORD IDC_ENP_COUNT = 11071;

// Placed-enemy dialog.
constexpr WORD IDC_ENS_GROUP = 1566;
constexpr WORD IDC_ENS_GROUP_NUMBER = 1199;
constexpr WORD IDC_ENS_GROUP_SPIN = 1200;
constexpr WORD IDC_ENS_HAS_ID = 1567;
constexpr WORD IDC_ENS_ID = 1202;
constexpr WORD IDC_ENS_ID_SPIN = 1203;
constexpr WORD IDC_ENS_ENEMY = 1198;
constexpr WORD IDC_ENS_TEMPLATE = 1201;
constexpr WORD IDC_ENS_MOVEAI = 1112;
constexpr WORD IDC_ENS_INSERT = 1068;
constexpr WORD IDC_ENS_EDIT = 1069;
constexpr WORD IDC_ENS_DELETE = 11072;
constexpr WORD IDC_ENS_LOAD = 1070;
constexpr WORD IDC_ENS_OVERWRITE = 1074;
constexpr WORD IDC_ENS_SAVE_NEW = 1072;
constexpr WORD IDC_ENS_REORDER = 1073;

// Move-AI entry dialog.
constexpr WORD IDC_MAI_RANGE = 1202;
constexpr WORD IDC_MAI_TARGET = 1203;
constexpr WORD IDC_MAI_ACTION = 1180;
constexpr WORD IDC_MAI_SKILL_GROUP = 1127;
constexpr WORD IDC_MAI_SKILL = 1181;
constexpr WORD IDC_MAI_DEST = 1182;
constexpr WORD IDC_MAI_HAS_CONDS = 1568;
constexpr WORD IDC_MAI_MOVED = 1566;
constexpr WORD IDC_MAI_GROUP_RANGE = 1564;
constexpr WORD IDC_MAI_STATUS = 1561;
constexpr WORD IDC_MAI_STATUS_KIND = 1554;
constexpr WORD IDC_MAI_STATUS_VALUE = 1555;
constexpr WORD IDC_MAI_STATUS_SPIN = 1565;
constexpr WORD IDC_MAI_STATUS_COMPARE = 1556;
constexpr WORD IDC_MAI_STATUS_PERCENT = 1557;
constexpr WORD IDC_MAI_VARIABLE = 1562;
constexpr WORD IDC_MAI_VARIABLE_NUMBER = 1558;
constexpr WORD IDC_MAI_VARIABLE_RENAME = 1250;
constexpr WORD IDC_MAI_VARIABLE_VALUE = 1559;
constexpr WORD IDC_MAI_VARIABLE_SPIN = 1306;
constexpr WORD IDC_MAI_VARIABLE_COMPARE = 1560;
constexpr WORD IDC_MAI_JUDGE = 1567;
constexpr WORD IDC_MAI_LATCH = 1563;

// Move-AI template list.
constexpr WORD IDC_MAT_LIST = 1112;
constexpr WORD IDC_MAT_NAME = 1044;
constexpr WORD IDC_MAT_DESCRIPTION = 12057;
constexpr WORD IDC_MAT_UP = 1068;
constexpr WORD IDC_MAT_DOWN = 1069;
constexpr WORD IDC_MAT_DELETE = 1067;
constexpr WORD IDC_MAT_UNUSED = 1589;

// Shared by the placed-enemy, move-AI entry and template list dialogs. They differ from the Win32
// IDOK and IDCANCEL (1 and 2), and Escape sends IDCANCEL, so handling 1007 alone does not cover
// that key.
constexpr WORD IDC_ENEMY_OK = 1006;
constexpr WORD IDC_ENEMY_CANCEL = 1007;

void RegisterEnemyDialogs();
