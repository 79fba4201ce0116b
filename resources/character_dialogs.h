#pragma once
// The character pages of the database sheet: the friend page (110) with its learnable-skill
// dialog (126), and the enemy page (127) with the battle-AI entry (132) and condition (133)
// dialogs. Both pages share the parameter panel: the nine initial and final values of the
// class page's ids with two columns of preview labels.

#include "platform/core/win_types.h"

constexpr WORD IDD_DBFRIEND = 110;
constexpr WORD IDD_DBENEMY = 127;
constexpr WORD IDD_LEARNSKILL = 126;
constexpr WORD IDD_BATTLEAI = 132;
constexpr WORD IDD_BATTLEAI_COND = 133;

// Both character pages.
constexpr WORD IDC_CHARA_NAME = 1044;
constexpr WORD IDC_CHARA_RANDOM_NAME = 12076;
constexpr WORD IDC_CHARA_CLASS = 1117;
constexpr WORD IDC_CHARA_LEVEL = 1116;
constexpr WORD IDC_CHARA_LEVEL_SPIN = 1064;
constexpr WORD IDC_CHARA_RANDOM_GROWTH = 1072;
// The preview labels: own values, then what the class alone gives.
extern const WORD kCharaOwnValueIds[9];
extern const WORD kCharaClassValueIds[9];

// Friend page.
constexpr WORD IDC_FRIEND_LIST = 1121;
constexpr WORD IDC_FRIEND_NAME_FILE = 1120;
constexpr WORD IDC_FRIEND_TIMING = 1119;
constexpr WORD IDC_FRIEND_TIMING_SPIN = 1068;
constexpr WORD IDC_FRIEND_SHOP = 1035;
constexpr WORD IDC_FRIEND_HIRE_AGAIN = 1065;
constexpr WORD IDC_FRIEND_NO_RELEASE = 1053;
constexpr WORD IDC_FRIEND_RANDOM_SENSE = 1079;
constexpr WORD IDC_FRIEND_RANDOM_SKILL = 1073;
constexpr WORD IDC_FRIEND_REGENERATE = 1076;
constexpr WORD IDC_FRIEND_LEARN_GROUP = 1057;
constexpr WORD IDC_FRIEND_LEARN_LIST = 1074;
constexpr WORD IDC_FRIEND_LEARN_INSERT = 1069;
constexpr WORD IDC_FRIEND_LEARN_EDIT = 1077;
constexpr WORD IDC_FRIEND_LEARN_DELETE = 1071;
constexpr WORD IDC_FRIEND_TEST = 1026;

// Enemy page.
constexpr WORD IDC_ENEMY_LIST = 1179;
constexpr WORD IDC_ENEMY_NAME_FILE = 1122;
constexpr WORD IDC_ENEMY_EXPLAIN_LABEL = 1032;
constexpr WORD IDC_ENEMY_EXPLAIN = 12057;
constexpr WORD IDC_ENEMY_SYMBOL_LABEL = 1114;
constexpr WORD IDC_ENEMY_SYMBOL = 1071;
constexpr WORD IDC_ENEMY_SYMBOL_PICTURE = 1069;
constexpr WORD IDC_ENEMY_TIMING = 1120;
constexpr WORD IDC_ENEMY_TIMING_SPIN = 1074;
constexpr WORD IDC_ENEMY_FIXED_EXP = 1073;
constexpr WORD IDC_ENEMY_EXP = 1119;
constexpr WORD IDC_ENEMY_EXP_SPIN = 1065;
constexpr WORD IDC_ENEMY_AI_GROUP = 1053;
constexpr WORD IDC_ENEMY_AI_LIST = 1111;
constexpr WORD IDC_ENEMY_AI_INSERT = 1068;
constexpr WORD IDC_ENEMY_AI_EDIT = 1110;
constexpr WORD IDC_ENEMY_AI_DELETE = 1070;
constexpr WORD IDC_ENEMY_GOLD_VARIABLE = 1625;
constexpr WORD IDC_ENEMY_GOLD = 1121;
constexpr WORD IDC_ENEMY_GOLD_SPIN = 1076;
constexpr WORD IDC_ENEMY_TRAINING = 1626;

// The modal entry dialogs.
constexpr WORD IDC_ENTRY_OK = 1006;
constexpr WORD IDC_ENTRY_CANCEL = 1007;
constexpr WORD IDC_LEARN_SKILL_LIST = 1127;
constexpr WORD IDC_LEARN_SKILL = 1125;
constexpr WORD IDC_LEARN_LEVEL = 1116;
constexpr WORD IDC_LEARN_LEVEL_SPIN = 1064;
constexpr WORD IDC_AI_ACTION = 1180;
constexpr WORD IDC_AI_SKILL_LIST = 1127;
constexpr WORD IDC_AI_SKILL = 1181;
constexpr WORD IDC_AI_PRI_LEVEL = 1182;
constexpr WORD IDC_AI_PRI_LEVEL_SPIN = 1184;
constexpr WORD IDC_AI_PRI_VALUE = 1183;
constexpr WORD IDC_AI_PRI_VALUE_SPIN = 1185;
constexpr WORD IDC_AI_COND_LIST = 1186;
constexpr WORD IDC_AI_COND_INSERT = 1192;
constexpr WORD IDC_AI_COND_EDIT = 1193;
constexpr WORD IDC_AI_COND_DELETE = 1194;
constexpr WORD IDC_COND_SUBJECT = 1187;
constexpr WORD IDC_COND_PARAM = 1188;
constexpr WORD IDC_COND_VALUE = 11083;
constexpr WORD IDC_COND_VALUE_SPIN = 11082;
constexpr WORD IDC_COND_COMPARE = 1189;
constexpr WORD IDC_COND_PERCENT = 1035;

void RegisterCharacterDialogs();
