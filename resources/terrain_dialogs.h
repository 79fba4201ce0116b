#pragma once
// The pages of the database sheet for the kinds of map cell: the terrain page (194) with name,
// movement, map chip and its preview, training and battle background, the nine parameter
// corrections, the attribute corrections, the special effect and the description with its
// symbol viewer; and the world-chip page (226) with name, graphic and its preview, and the
// impassable flag.

#include "platform/core/win_types.h"

constexpr WORD IDD_DBLAND = 194;

constexpr WORD IDC_LAND_LIST = 1129;
constexpr WORD IDC_LAND_NAME = 1044;
constexpr WORD IDC_LAND_MOVE_COST = 1085;
constexpr WORD IDC_LAND_MOVE_COST_SPIN = 1086;
constexpr WORD IDC_LAND_NO_ENTRY = 1035;
constexpr WORD IDC_LAND_CHIP = 1511;
constexpr WORD IDC_LAND_CHIP_SPIN = 1512;
constexpr WORD IDC_LAND_CHIP_LIST = 1510;
constexpr WORD IDC_LAND_CHIP_PICTURE = 1070;
constexpr WORD IDC_LAND_TRAINING = 1036;
constexpr WORD IDC_LAND_BACK = 1594;
constexpr WORD IDC_LAND_PERCENT = 1302;
constexpr WORD IDC_LAND_ELEM_LIST = 1074;
constexpr WORD IDC_LAND_ELEM_EDIT = 1077;
constexpr WORD IDC_LAND_SPECIAL = 1079;
constexpr WORD IDC_LAND_SPECIAL_VALUE = 1130;
constexpr WORD IDC_LAND_SPECIAL_VALUE_SPIN = 1087;
constexpr WORD IDC_LAND_EXPLAIN = 12057;
constexpr WORD IDC_LAND_SYMBOL = 1068;
constexpr WORD IDC_LAND_SYMBOL_PICTURE = 1069;
// The nine corrections, HP to 敏捷, and their up-downs.
extern const WORD kLandCorrectIds[9];
extern const WORD kLandCorrectSpinIds[9];

constexpr WORD IDD_DBWORLDCHIP = 226;
constexpr WORD IDC_WORLDCHIP_LIST = 1634;
constexpr WORD IDC_WORLDCHIP_NAME = 1044;
constexpr WORD IDC_WORLDCHIP_GRAPHIC = 1511;
constexpr WORD IDC_WORLDCHIP_GRAPHIC_SPIN = 1512;
constexpr WORD IDC_WORLDCHIP_PICTURE = 1070;
constexpr WORD IDC_WORLDCHIP_NO_ENTRY = 1035;

// Registers both pages' templates (again over the sheet's placeholders) and what it opens.
void RegisterTerrainDialogs();
