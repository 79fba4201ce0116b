/*
 * Gives one shared number to each dialog, control, menu and key command of the skill-group
 * windows, so that the templates that create them and the handlers that look them up agree.
 * Control ids need to differ only inside one dialog, and separate dialogs here do reuse numbers.
 * The resources have to be registered through RegisterSkillDialogs before a window can be built
 * from these ids.
 */
#pragma once
// The skill-group page (196) with its category (118) and slot (198) dialogs, the class page's
// sense (216) and own-slot (223) dialogs, and the list keys and menus of the category and slot
// lists (tables 133 and 134, menus 171 and 177).

#include "platform/core/win_types.h"

constexpr WORD IDD_DBSKILLLIST = 196;
constexpr WORD IDD_CATEG = 118;
constexpr WORD IDD_SLOT = 198;
constexpr WORD IDD_SENSE = 216;
constexpr WORD IDD_ORGSLOT = 223;

constexpr WORD IDC_DLG_OK = 1006;
constexpr WORD IDC_DLG_CANCEL = 1007;

// Skill-group page.
constexpr WORD IDC_SKL_LIST = 1383;
// 1044 is also IDC_CATEG_NAME. A control id is looked up within one dialog window, so the window
// handle decides which of the two name boxes is found.
constexpr WORD IDC_SKL_NAME = 1044;
constexpr WORD IDC_SKL_SLOT_TYPE = 1388;
constexpr WORD IDC_SKL_RESERVE = 1389;
constexpr WORD IDC_SKL_RESERVE_NUM = 1416;
constexpr WORD IDC_SKL_RESERVE_SPIN = 1417;
constexpr WORD IDC_SKL_CATEG_LIST = 1073;
constexpr WORD IDC_SKL_CATEG_NEW = 6066;
constexpr WORD IDC_SKL_CATEG_EDIT = 1076;
constexpr WORD IDC_SKL_CATEG_CLEAR = 1068;
constexpr WORD IDC_SKL_CATEG_COUNT = 1069;
constexpr WORD IDC_SKL_SLOT_LIST = 1074;
constexpr WORD IDC_SKL_SLOT_NEW = 1070;
constexpr WORD IDC_SKL_SLOT_EDIT = 1077;
constexpr WORD IDC_SKL_SLOT_CLEAR = 1071;
constexpr WORD IDC_SKL_SLOT_COUNT = 1072;
constexpr WORD IDC_SKL_SENSE_SYMBOL = 1395;
constexpr WORD IDC_SKL_SENSE_STATUS = 1418;
constexpr WORD IDC_SKL_STATUS_LABEL = 1419;
constexpr WORD IDC_SKL_SHOW_SP = 1391;
constexpr WORD IDC_SKL_MULTI_LEARN = 1430;
constexpr WORD IDC_SKL_RECOVER = 1429;
constexpr WORD IDC_SKL_STOCK_COND = 1438;
constexpr WORD IDC_SKL_TRADE = 1390;
constexpr WORD IDC_SKL_FORGET_DEATH = 1431;
constexpr WORD IDC_SKL_FORGET_RELEASE = 1432;
constexpr WORD IDC_SKL_TEST_LEARN = 1433;
constexpr WORD IDC_SKL_TEST_GET = 1434;
constexpr WORD IDC_SKL_CONFIRM_LEARN = 1392;
constexpr WORD IDC_SKL_CONFIRM_FORGET = 1393;
constexpr WORD IDC_SKL_FORGET_STOCK = 1394;
constexpr WORD IDC_SKL_OPEN_SKILLS = 1384;
constexpr int kSkillMenuCmds = 7;
constexpr int kSkillSceneFlags = 11;
// 1403 lies unused between these checks and the edits, so go through the two arrays by command
// index instead of counting on from one run into the other.
extern const WORD kSkillMenuChecks[kSkillMenuCmds];  // 1396..1402
extern const WORD kSkillMenuEdits[kSkillMenuCmds];   // 1404..1410
extern const WORD kSkillLearnEdits[2];               // 1412, 1413
extern const WORD kSkillForgetEdits[2];              // 1414, 1415
// This pair does not follow the forget edits: counting on from 1414 by two would give 1416, which
// is IDC_SKL_RESERVE_NUM.
extern const WORD kSkillSellEdits[2];                // 1435, 1436
// The check box of each scene flag; 0 for flag 3, which no control edits.
extern const WORD kSkillSceneChecks[kSkillSceneFlags];

// Category and slot lists' keys and context menus.
constexpr WORD IDR_CATEG_ACCEL = 133;
constexpr WORD IDR_SLOT_ACCEL = 134;
constexpr WORD IDR_CATEG_MENU = 171;
constexpr WORD IDR_SLOT_MENU = 177;
// Cut, copy and paste have the same values as ID_EVENT_CUT, ID_EVENT_COPY and ID_EVENT_PASTE of
// the stage window, so one handler receiving both menus could not tell them apart.
constexpr WORD ID_GROUP_MENU_CUT = 40027, ID_GROUP_MENU_COPY = 40024, ID_GROUP_MENU_PASTE = 40025,
               ID_GROUP_MENU_CLEAR = 40081;
// Keys and menu items send different ids for the same action, so a handler has to accept both. In
// all three sets, New has a key id but no menu id.
constexpr WORD ID_GROUP_KEY_CUT = 40030, ID_GROUP_KEY_COPY = 40031, ID_GROUP_KEY_PASTE = 40032,
               ID_GROUP_KEY_NEW = 40082, ID_GROUP_KEY_CLEAR = 40083;
constexpr WORD ID_CATEG_KEY_CUT = 40040, ID_CATEG_KEY_COPY = 40035, ID_CATEG_KEY_PASTE = 40038,
               ID_CATEG_KEY_NEW = 40084, ID_CATEG_KEY_CLEAR = 40085;
constexpr WORD ID_CATEG_MENU_CUT = 40075, ID_CATEG_MENU_COPY = 40076, ID_CATEG_MENU_PASTE = 40077,
               ID_CATEG_MENU_CLEAR = 40086;
constexpr WORD ID_SLOT_KEY_CUT = 40101, ID_SLOT_KEY_COPY = 40093, ID_SLOT_KEY_PASTE = 40098,
               ID_SLOT_KEY_NEW = 40104, ID_SLOT_KEY_CLEAR = 40100;
constexpr WORD ID_SLOT_MENU_CUT = 40088, ID_SLOT_MENU_COPY = 40089, ID_SLOT_MENU_PASTE = 40090,
               ID_SLOT_MENU_CLEAR = 40133;

// Category dialog.
constexpr WORD IDC_CATEG_NAME = 1044;
constexpr WORD IDC_CATEG_SYMBOL = 1068;
constexpr WORD IDC_CATEG_PICTURE = 1069;
constexpr WORD IDC_CATEG_RATE = 1649;
constexpr WORD IDC_CATEG_RATE_SPIN = 1650;

// Slot dialog.
constexpr WORD IDC_SLOT_ALL = 1391;
constexpr WORD IDC_SLOT_CONDS = 1392;
constexpr WORD IDC_SLOT_INSERT = 1393;
constexpr WORD IDC_SLOT_DELETE = 1394;
constexpr WORD IDC_SLOT_CHOICE = 1395;
constexpr WORD IDC_SLOT_SHOW_ALL = 1396;
constexpr WORD IDC_SLOT_SYMBOL = 1068;
constexpr WORD IDC_SLOT_PICTURE = 1069;

// Sense dialog.
constexpr WORD IDC_SENSE_LIST = 1543;
constexpr WORD IDC_SENSE_EDIT = 1226;

// Own-slot dialog.
constexpr WORD IDC_ORGSLOT_USE = 1622;
// The list, its buttons and the count carry the same numbers as the IDC_SKL_SLOT_ controls of the
// page. Code that is given the dialog handle can address either set with one group of ids, as long
// as both sides stay equal.
constexpr WORD IDC_ORGSLOT_LIST = 1074;
constexpr WORD IDC_ORGSLOT_NEW = 1070;
constexpr WORD IDC_ORGSLOT_EDIT = 1077;
constexpr WORD IDC_ORGSLOT_CLEAR = 1071;
constexpr WORD IDC_ORGSLOT_COUNT = 1072;

// Registers every template, table and menu above, and those they open (list keys, number input).
void RegisterSkillDialogs();
