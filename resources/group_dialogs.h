#pragma once
// The position-group list (146) and the group editor over the stage map (147). The list uses
// the database pages' keys (table 132) and context menu (170).

#include "platform/core/win_types.h"

constexpr WORD IDD_GROUPPOS = 146;
constexpr WORD IDD_GROUPPOS_SET = 147;

// Group list.
constexpr WORD IDC_GP_LIST = 1233;
constexpr WORD IDC_GP_NEW = 1066;
constexpr WORD IDC_GP_CLEAR = 1067;
constexpr WORD IDC_GP_EDIT = 1226;
constexpr WORD IDC_GP_COUNT = 11071;

// Group editor.
constexpr WORD IDC_GPS_NAME_LABEL = 1030;
constexpr WORD IDC_GPS_NAME = 1044;
constexpr WORD IDC_GPS_X_LABEL = 1232;
constexpr WORD IDC_GPS_X = 1227;
constexpr WORD IDC_GPS_X_SPIN = 1228;
constexpr WORD IDC_GPS_Y_LABEL = 1231;
constexpr WORD IDC_GPS_Y = 1229;
constexpr WORD IDC_GPS_Y_SPIN = 1230;
constexpr WORD IDC_GPS_VIEW = 1075;
constexpr WORD IDC_GPS_HBAR = 1196;
constexpr WORD IDC_GPS_VBAR = 1197;

constexpr WORD IDC_GP_OK = 1006;
constexpr WORD IDC_GP_CANCEL = 1007;

void RegisterGroupDialogs();
