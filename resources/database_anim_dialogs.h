#pragma once
// The animation pages of the database sheet (character 209, effect 210) and their frame
// editors (character 212, effect 211): template and control ids.

#include "platform/core/win_types.h"

constexpr WORD IDD_DB_CHARAANIM = 209;
constexpr WORD IDD_DB_EFFECTANIM = 210;
constexpr WORD IDD_DB_EFFECTANIM_ANIM = 211;
constexpr WORD IDD_DB_CHARAANIM_ANIM = 212;

// Pages.
constexpr WORD IDC_CHARAANIM_LIST = 1499;
constexpr WORD IDC_EFFECTANIM_LIST = 1505;
constexpr WORD IDC_ANIM_NAME = 1044;
constexpr WORD IDC_ANIM_FRAME_LIST = 1504;
constexpr WORD IDC_ANIM_FRAME_INSERT = 1502;
constexpr WORD IDC_ANIM_FRAME_EDIT = 1503;
constexpr WORD IDC_ANIM_FRAME_DELETE = 1071;
constexpr WORD IDC_ANIM_GRAPHIC = 1036;
constexpr WORD IDC_ANIM_GRAPHIC_SPIN = 1501;
constexpr WORD IDC_ANIM_GRAPHIC_LIST = 1227;
constexpr WORD IDC_ANIM_PREVIEW = 1070;

// Frame editors.
constexpr WORD IDC_FRAME_CELL = 1506;
constexpr WORD IDC_FRAME_CELL_SPIN = 1507;
constexpr WORD IDC_FRAME_MOVE_X = 1547;
constexpr WORD IDC_FRAME_MOVE_X_SPIN = 1548;
constexpr WORD IDC_FRAME_MOVE_Y = 1549;
constexpr WORD IDC_FRAME_MOVE_Y_SPIN = 1550;
constexpr WORD IDC_FRAME_TIME = 1037;
constexpr WORD IDC_FRAME_TIME_SPIN = 1502;
constexpr WORD IDC_FRAME_INSTANT = 1509;
constexpr WORD IDC_FRAME_EFFECT_START = 1508;
constexpr WORD IDC_FRAME_PICTURE = 1070;
constexpr WORD IDC_FRAME_OK = 1006;
constexpr WORD IDC_FRAME_CANCEL = 1007;

// Registers the four templates (a later registration of a page id replaces the placeholder).
void RegisterAnimationDialogs();
