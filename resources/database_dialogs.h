#pragma once
// The database sheet's page templates: the class page (111), the picture page (217) and the
// pages still to come, each a plain page that says so. Ids of the pages and their controls.

#include "platform/core/win_types.h"

// Page templates, in tab order.
constexpr int kDatabasePageCount = 25;
extern const WORD kDatabasePageIds[kDatabasePageCount];

constexpr WORD IDD_DBCLASS = 111;
constexpr WORD IDD_DB_PICTURE = 217;

// Controls every record page has.
constexpr WORD IDC_DB_NEW = 1066;
constexpr WORD IDC_DB_CLEAR = 1067;
constexpr WORD IDC_DB_COUNT = 11071;
constexpr WORD IDC_DB_ICON = 1075;  // the dialog's own picture item, hidden
constexpr WORD IDC_DB_PENDING_NOTE = 1000;

// Class page.
constexpr WORD IDC_CLASS_LIST = 1029;
constexpr WORD IDC_CLASS_NAME = 1044;
constexpr WORD IDC_CLASS_GRAPHIC = 1071;
constexpr WORD IDC_CLASS_GRAPHIC_SPIN = 1509;
constexpr WORD IDC_CLASS_GRAPHIC_LIST = 1227;
constexpr WORD IDC_CLASS_PREVIEW = 1070;
constexpr WORD IDC_CLASS_SCALE = 1072;
constexpr WORD IDC_CLASS_SCALE_SPIN = 1510;
constexpr WORD IDC_CLASS_HUE = 1552;
constexpr WORD IDC_CLASS_SATURATION = 1553;
constexpr WORD IDC_CLASS_BRIGHTNESS = 1554;
constexpr WORD IDC_CLASS_HUE_VALUE = 1514;
constexpr WORD IDC_CLASS_SATURATION_VALUE = 1515;
constexpr WORD IDC_CLASS_BRIGHTNESS_VALUE = 1516;
constexpr WORD IDC_CLASS_MOVE = 1033;
constexpr WORD IDC_CLASS_MOVE_SPIN = 1057;
constexpr WORD IDC_CLASS_FLY = 1035;
constexpr WORD IDC_CLASS_EXRATE = 1034;
constexpr WORD IDC_CLASS_EXRATE_SPIN = 1064;
constexpr WORD IDC_CLASS_LIMIT = 1053;
constexpr WORD IDC_CLASS_LIMIT_SPIN = 1065;
extern const WORD kClassInitIds[9];
extern const WORD kClassInitSpinIds[9];
extern const WORD kClassFinalIds[9];
extern const WORD kClassFinalSpinIds[9];
constexpr WORD IDC_CLASS_SENSE_LIST = 1076;
constexpr WORD IDC_CLASS_SENSE_EDIT = 1542;
constexpr WORD IDC_CLASS_RESIST_LIST = 1074;
constexpr WORD IDC_CLASS_RESIST_EDIT = 1077;
constexpr WORD IDC_CLASS_SLOT_LIST = 1094;
constexpr WORD IDC_CLASS_SLOT_EDIT = 1543;
constexpr WORD IDC_CLASS_ATTACK_LIST = 1517;
constexpr WORD IDC_CLASS_ATTACK_SKILL = 1518;
constexpr WORD IDC_CLASS_NO_ATTACK = 1073;

// Picture page.
constexpr WORD IDC_PICTURE_LIST = 1575;
constexpr WORD IDC_PICTURE_NAME = 1044;
constexpr WORD IDC_PICTURE_NAME_IS_FILE = 1035;
constexpr WORD IDC_PICTURE_PATH = 1045;
constexpr WORD IDC_PICTURE_BROWSE = 1379;

struct DlgTemplate;
// The record list column every record page shares: list `listId` with "新規", "ｸﾘｱ", "ﾃﾞｰﾀ数"
// below it and the hidden picture item.
void AddRecordColumn(DlgTemplate& page, WORD listId);
// The nine parameter rows (name, initial and final value with their up-downs) from `top` down,
// 12 + 9 x 15 dialog units, at x 148..328.
void AddParameterTable(DlgTemplate& page, short top);

// The page templates and the resources the pages use.
void RegisterDatabaseDialogs();
