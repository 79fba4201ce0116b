#pragma once
// The ten system pages of the database sheet (dialogs 112, 128, 172, 191, 203 .. 208) and the
// attribute-name dialog (119): their control ids and the row tables that both the templates and
// the pages' bindings walk, so a row's ids, caption and limit are written once.

#include "platform/core/win_types.h"

constexpr WORD IDD_DBSYSTEM[10] = {112, 128, 172, 191, 203, 204, 205, 206, 207, 208};
constexpr WORD IDD_ELEM = 119;
constexpr WORD IDC_SYS_PICTURE = 1075;  // the page picture every system page carries

// An edit with its up-down and the label beside it.
struct SystemNumberRow {
  WORD edit;
  WORD spin;
  const char* label;
};

// Page 1.
constexpr WORD IDC_SYS1_GAME_NAME = 1003;
constexpr WORD IDC_SYS1_GROWTH_MIN = 1152, IDC_SYS1_GROWTH_MIN_SPIN = 1154;
constexpr WORD IDC_SYS1_GROWTH_MAX = 1153, IDC_SYS1_GROWTH_MAX_SPIN = 1155;
constexpr WORD IDC_SYS1_GROWTH_SCOUT = 1156, IDC_SYS1_GROWTH_SCOUT_SPIN = 1178;
constexpr WORD IDC_SYS1_GROWTH_CAP = 1035;
constexpr WORD IDC_SYS1_SENSE_MIN = 1158, IDC_SYS1_SENSE_MIN_SPIN = 1159;
constexpr WORD IDC_SYS1_SENSE_MAX = 1160, IDC_SYS1_SENSE_MAX_SPIN = 1161;
constexpr WORD IDC_SYS1_SENSE_SCOUT = 1162, IDC_SYS1_SENSE_SCOUT_SPIN = 1163;
constexpr WORD IDC_SYS1_SENSE_CAP = 1036;
constexpr WORD IDC_SYS1_SCOUT = 1038;
constexpr WORD IDC_SYS1_SCOUT_PTVAL = 1419;
constexpr WORD IDC_SYS1_GROWTH_UNIT = 1168, IDC_SYS1_GROWTH_UNIT_SPIN = 1169;
constexpr WORD IDC_SYS1_SENSE_UNIT = 1174, IDC_SYS1_SENSE_UNIT_SPIN = 1175;
constexpr WORD IDC_SYS1_RAND_CHANGE = 1039;
constexpr WORD IDC_SYS1_CHANGE_VALUE = 1170, IDC_SYS1_CHANGE_VALUE_SPIN = 1171;
constexpr WORD IDC_SYS1_CHANGE_COUNT = 1172, IDC_SYS1_CHANGE_COUNT_SPIN = 1173;
constexpr WORD IDC_SYS1_TIMING_MIN = 1164, IDC_SYS1_TIMING_MIN_SPIN = 1165;
constexpr WORD IDC_SYS1_TIMING_MAX = 1166, IDC_SYS1_TIMING_MAX_SPIN = 1167;
extern const SystemNumberRow kSys1StatRates[9];

// Page 2.
extern const SystemNumberRow kSys2EnemyRates[9];
constexpr WORD IDC_SYS2_MONEY_PTVAL = 1418;
constexpr WORD IDC_SYS2_HIRE_COST = 1170, IDC_SYS2_HIRE_COST_SPIN = 1171;
constexpr WORD IDC_SYS2_HIRE_PER_LV = 1172, IDC_SYS2_HIRE_PER_LV_SPIN = 1173;
constexpr WORD IDC_SYS2_HIRE_PTVAL = 1419;
constexpr WORD IDC_SYS2_REVIVE_AFTER_CLEAR = 1037;
constexpr WORD IDC_SYS2_REVIVE_COST = 1174, IDC_SYS2_REVIVE_COST_SPIN = 1175;
constexpr WORD IDC_SYS2_REVIVE_PER_LV = 1176, IDC_SYS2_REVIVE_PER_LV_SPIN = 1177;
constexpr WORD IDC_SYS2_REVIVE_PTVAL = 1420;
constexpr WORD IDC_SYS2_RELEASE_PRICE = 1179, IDC_SYS2_RELEASE_PRICE_SPIN = 1180;
constexpr WORD IDC_SYS2_RELEASE_PER_LV = 1181, IDC_SYS2_RELEASE_PER_LV_SPIN = 1182;
constexpr WORD IDC_SYS2_RELEASE_PTVAL = 1421;
constexpr WORD IDC_SYS2_SKILL_SELL = 1183, IDC_SYS2_SKILL_SELL_SPIN = 1184;
constexpr WORD IDC_SYS2_EXP_BASE = 1164, IDC_SYS2_EXP_BASE_SPIN = 1165;
constexpr WORD IDC_SYS2_EXP_LV_DIFF = 21185, IDC_SYS2_EXP_LV_DIFF_SPIN = 21186;
constexpr WORD IDC_SYS2_EXP_DIFFICULTY = 21187, IDC_SYS2_EXP_DIFFICULTY_SPIN = 21188;
constexpr WORD IDC_SYS2_EXP_FINISH = 1187, IDC_SYS2_EXP_FINISH_SPIN = 1188;
constexpr WORD IDC_SYS2_EXP_MIN = 1166, IDC_SYS2_EXP_MIN_SPIN = 1167;
constexpr WORD IDC_SYS2_EXP_MAX = 1168, IDC_SYS2_EXP_MAX_SPIN = 1169;
constexpr WORD IDC_SYS2_ACT_AGAIN = 1038;
constexpr WORD IDC_SYS2_AUTO_TURN_END = 1039;

// Page 3.
constexpr WORD IDC_SYS3_BATTLE_MODE = 1382;
constexpr WORD IDC_SYS3_TURN_MODE = 1383;
constexpr WORD IDC_SYS3_SHOW_ORDER = 1039;
constexpr WORD IDC_SYS3_BATTLE_TIME = 1161, IDC_SYS3_BATTLE_TIME_SPIN = 1162;
constexpr WORD IDC_SYS3_INIT_ACT_A = 1271, IDC_SYS3_INIT_ACT_A_SPIN = 1272;
constexpr WORD IDC_SYS3_INIT_ACT_D = 1273, IDC_SYS3_INIT_ACT_D_SPIN = 1274;
constexpr WORD IDC_SYS3_AGI_RATE_A = 1156, IDC_SYS3_AGI_RATE_A_SPIN = 1160;
constexpr WORD IDC_SYS3_AGI_RATE_D = 1158, IDC_SYS3_AGI_RATE_D_SPIN = 1159;
constexpr WORD IDC_SYS3_REF_A = 1163;
constexpr WORD IDC_SYS3_REF_D = 1164;
constexpr WORD IDC_SYS3_DEFENDER_WAITS = 1037;
constexpr WORD IDC_SYS3_AGI_BASE = 1177, IDC_SYS3_AGI_BASE_SPIN = 1178;
constexpr WORD IDC_SYS3_ORDER_TYPE = 1384;
constexpr WORD IDC_SYS3_BASE_ACT_A = 1275, IDC_SYS3_BASE_ACT_A_SPIN = 1276;
constexpr WORD IDC_SYS3_AGI_DIFF_A = 1277, IDC_SYS3_AGI_DIFF_A_SPIN = 1296;
constexpr WORD IDC_SYS3_MAX_ACT_A = 1297, IDC_SYS3_MAX_ACT_A_SPIN = 1298;
constexpr WORD IDC_SYS3_BASE_ACT_D = 1299, IDC_SYS3_BASE_ACT_D_SPIN = 1300;
constexpr WORD IDC_SYS3_AGI_DIFF_D = 1301, IDC_SYS3_AGI_DIFF_D_SPIN = 1302;
constexpr WORD IDC_SYS3_MAX_ACT_D = 1303, IDC_SYS3_MAX_ACT_D_SPIN = 1304;
constexpr WORD IDC_SYS3_HIT = 1179, IDC_SYS3_HIT_SPIN = 1180;
constexpr WORD IDC_SYS3_NO_COST_ON_MISS = 1036;
constexpr WORD IDC_SYS3_GUARD_NO_EVADE = 1038;
constexpr WORD IDC_SYS3_CRIT = 1185, IDC_SYS3_CRIT_SPIN = 1186;
constexpr WORD IDC_SYS3_DAMAGE_ATK = 1181, IDC_SYS3_DAMAGE_ATK_SPIN = 1182;
constexpr WORD IDC_SYS3_DAMAGE_DEF = 1183, IDC_SYS3_DAMAGE_DEF_SPIN = 1184;
constexpr WORD IDC_SYS3_DAMAGE_MIN = 1173, IDC_SYS3_DAMAGE_MIN_SPIN = 1174;
constexpr WORD IDC_SYS3_DAMAGE_MAX = 1175, IDC_SYS3_DAMAGE_MAX_SPIN = 1176;
constexpr WORD IDC_SYS3_HEAL = 1165, IDC_SYS3_HEAL_SPIN = 1166;
constexpr WORD IDC_SYS3_DIFFICULTY_PTVAL = 1420;
constexpr WORD IDC_SYS3_DIFFICULTY_INIT = 1168, IDC_SYS3_DIFFICULTY_INIT_SPIN = 1169;
constexpr WORD IDC_SYS3_DIFFICULTY_PERCENT = 1035;
extern const SystemNumberRow kSys3DifficultyUps[9];

// Page 4.
constexpr WORD IDC_SYS4_ELEM_LIST = 1074;
constexpr WORD IDC_SYS4_ELEM_NEW = 1067;
constexpr WORD IDC_SYS4_ELEM_EDIT = 1077;
constexpr WORD IDC_SYS4_ELEM_CLEAR = 1069;
constexpr WORD IDC_SYS4_ELEM_COUNT = 1070;
extern const SystemNumberRow kSys4TransColours[3];
constexpr WORD IDC_SYS4_FORMATION_BACK = 1595;
constexpr WORD IDC_SYS4_FONT = 1596;
constexpr WORD IDC_SYS4_EVEN_SPACING = 1627;
constexpr WORD IDC_SYS4_FONT_PREVIEW = 1628;
constexpr int kFontPreviewWidth = 380;
constexpr int kFontPreviewHeight = 19;
// A sound-effect row: path edit, "参照" and "再生".
struct SystemSoundRow {
  const char* label;
  WORD edit;
  WORD browse;
  WORD play;
};
extern const SystemSoundRow kSys4Sounds[18];
// A music row: combo, "再生" and "ループ再生".
struct SystemBgmRow {
  const char* label;
  WORD combo;
  WORD play;
  WORD loop;
  bool hidden;
};
extern const SystemBgmRow kSys4Bgms[5];

// Attribute-name dialog.
constexpr WORD IDC_ELEM_NAME = 1044;
constexpr WORD IDC_ELEM_OK = 1006;
constexpr WORD IDC_ELEM_CANCEL = 1007;

// Pages 5 to 9: menus of commands, each a check on the command's show flag and an edit on its
// text. `menu` is the place of the command list in the system record's menu table.
struct SystemMenuRow {
  const char* caption;
  WORD check;  // 0: the command has no check on the page
  WORD edit;
};
struct SystemMenuGroup {
  int page;  // 5 .. 9
  WORD group;
  const char* caption;
  int menu;
  int maxChars;
  const SystemMenuRow* rows;
  int count;
  bool editAlwaysEnabled;  // the config menu's texts stay enabled
};
constexpr int kSystemMenuGroupCount = 16;
extern const SystemMenuGroup kSystemMenuGroups[kSystemMenuGroupCount];
// The edit of the map-character menu's special command, which is hidden.
constexpr WORD IDC_SYS9_SPECIAL_EDIT = 1480;

// The Game's 55 fixed terms: page, edit and length limit of each.
struct SystemTermRow {
  int page;
  WORD edit;
  const char* label;
  int maxChars;
};
constexpr int kSystemTermRowCount = 55;
extern const SystemTermRow kSystemTermRows[kSystemTermRowCount];

// Page 5: status entries and the forecast.
struct SystemStatusRow {
  const char* caption;
  WORD show;
  WORD name;
  WORD max;  // 0: no maximum edit
  WORD spin;
};
extern const SystemStatusRow kSys5Status[12];
constexpr WORD IDC_SYS5_SHOW_FORECAST = 1470;
constexpr WORD kSys5ForecastChecks[4] = {1497, 1499, 1500, 1501};
constexpr WORD kSys5ForecastEdits[4] = {1471, 1498, 1472, 1495};
constexpr WORD IDC_SYS5_UNUSED_CHECK = 1494;
constexpr WORD IDC_SYS5_TWO_SKILL_LISTS = 1496;
constexpr WORD IDC_SYS5_GAME_MODE_IMAGE = 1482;

// Page 6: the config options' initial values.
extern const SystemNumberRow kSys6ConfigInits[3];

// Page 9: the System.ini rows (key edit, default edit and up-down).
struct SystemIniRow {
  const char* label;
  WORD key;
  WORD value;
  WORD spin;
};
extern const SystemIniRow kSys9Ini[6];
constexpr int kIniKeyMaxBytes = 64;

// Registers the eleven templates (a template registered again replaces the earlier one).
void RegisterDatabaseSystemDialogs();
