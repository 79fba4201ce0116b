#pragma once
// The templates of the kind dialogs that edit numbers, sounds, skills, friends and the event's
// graphic: variables, status, money, stock, shop goods, random skills, the friend shop and the
// party, sound effects, music, skill acquisition and the event graphic. OK, cancel and the
// hidden drawing item use the ids of event_action_dialogs.h.

#include "platform/core/win_types.h"

constexpr WORD IDD_EACT_EVENTVAL = 185;
constexpr WORD IDD_EACT_GVAL = 177;
constexpr WORD IDD_EACT_EVENTPIC = 189;
constexpr WORD IDD_EACT_PLAYSOUND = 201;
constexpr WORD IDD_EACT_CHANGEBGM = 179;
constexpr WORD IDD_EACT_STATUS = 222;
constexpr WORD IDD_EACT_MONEY = 175;
constexpr WORD IDD_EACT_ACQUIRESKILL = 199;
constexpr WORD IDD_EACT_STOCK = 200;
constexpr WORD IDD_EACT_SHOPSKILL = 187;
constexpr WORD IDD_EACT_RANDOMSKILL = 229;
constexpr WORD IDD_EACT_FRIENDSHOP = 183;
constexpr WORD IDD_EACT_PARTY = 184;

// Variables, stock and friend counts.
constexpr WORD IDC_EACT_OPERAND_SPIN = 1305;
constexpr WORD IDC_EACT_OPERAND = 1307;
constexpr WORD IDC_EACT_OPERATOR = 1308;
constexpr WORD IDC_EACT_GVAL = 1309;
constexpr WORD IDC_EACT_GVAL_RENAME = 1250;
constexpr WORD IDC_EACT_FRIEND = 1310;
// Sound and music.
constexpr WORD IDC_EACT_SOUND = 1096;
constexpr WORD IDC_EACT_SCENE = 1311;
constexpr WORD IDC_EACT_BGM = 1235;
constexpr WORD IDC_EACT_BGM_PLAY = 1313;
// Skills, money and shop goods.
constexpr WORD IDC_EACT_SKILL_LIST = 1127;
constexpr WORD IDC_EACT_SKILL = 1423;
constexpr WORD IDC_EACT_MONEY = 1299;
constexpr WORD IDC_EACT_MONEY_SPIN = 1300;
constexpr WORD IDC_EACT_UNLIMITED = 1569;
constexpr WORD IDC_EACT_STOCK = 1570;
constexpr WORD IDC_EACT_STOCK_SPIN = 1571;
// Random skills.
constexpr WORD IDC_EACT_RANK_LOW = 1167;
constexpr WORD IDC_EACT_RANK_LOW_SPIN = 1168;
constexpr WORD IDC_EACT_RANK_HIGH = 1169;
constexpr WORD IDC_EACT_RANK_HIGH_SPIN = 1172;
constexpr WORD IDC_EACT_RANDOM_MODE = 1645;
constexpr WORD IDC_EACT_DRAWS = 1643;
constexpr WORD IDC_EACT_DRAWS_SPIN = 1644;
// The event graphic.
constexpr WORD IDC_EACT_GRAPHIC = 1511;
constexpr WORD IDC_EACT_GRAPHIC_SPIN = 1512;
constexpr WORD IDC_EACT_GRAPHIC_LIST = 1510;
constexpr WORD IDC_EACT_GRAPHIC_PREVIEW = 1070;
// The status operation: left-hand side, operator (1308), right-hand side.
constexpr WORD IDC_ST_LEFT_KIND = 1602;
constexpr WORD IDC_ST_LEFT_OWNER = 1603;
constexpr WORD IDC_ST_LEFT_STATUS = 1607;
constexpr WORD IDC_ST_LEFT_VARKIND = 1604;
constexpr WORD IDC_ST_LEFT_GVAL = 1608;
constexpr WORD IDC_ST_LEFT_RENAME = 1619;
constexpr WORD IDC_ST_RIGHT_KIND = 1610;
constexpr WORD IDC_ST_CONST = 1605;
constexpr WORD IDC_ST_CONST_SPIN = 1606;
constexpr WORD IDC_ST_RAND_LOW = 1611;
constexpr WORD IDC_ST_RAND_LOW_SPIN = 1612;
constexpr WORD IDC_ST_RAND_HIGH = 1613;
constexpr WORD IDC_ST_RAND_HIGH_SPIN = 1614;
constexpr WORD IDC_ST_RIGHT_OWNER = 1615;
constexpr WORD IDC_ST_RIGHT_STATUS = 1617;
constexpr WORD IDC_ST_RIGHT_VARKIND = 1616;
constexpr WORD IDC_ST_RIGHT_GVAL = 1618;
constexpr WORD IDC_ST_RIGHT_RENAME = 1251;
constexpr WORD IDC_ST_PERCENT = 1035;
constexpr WORD IDC_ST_INITIAL_NOTE = 1039;

void RegisterEventValueDialogs();
