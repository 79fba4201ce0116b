/*
 * Lists the dialog and control numbers that the stage action templates and their dialog code have
 * to agree on. An id has meaning only together with its dialog, and the same number may be a
 * different kind of control elsewhere: 1326 is an edit in the message and picture dialogs but a
 * combo in the map chip dialog. A constant with the wrong prefix still compiles and silently
 * addresses another control. New ids must be unique within their dialog, including the shared
 * IDC_EACT_ items and the bare numbers the templates give to some labels.
 */
#pragma once
// Templates of the kind dialogs for actions on the stage scene: message, picture, wait, map
// cursor, warp, enemy groups and copies, friend placement, start positions and map chips. The
// kind dialogs reuse item ids, so each dialog's ids carry its own prefix.

#include "platform/core/win_types.h"

constexpr WORD IDD_EACT_MESSAGE = 171;
constexpr WORD IDD_EACT_PICTURE = 202;
constexpr WORD IDD_EACT_WAIT = 186;
constexpr WORD IDD_EACT_SETMAPCURSOR = 174;
constexpr WORD IDD_EACT_WARP = 214;
// Shares 176 with the menu IDR_ACTION_MENU; the two do not clash because Windows keeps dialogs and
// menus apart by type.
constexpr WORD IDD_EACT_CREASEENEMYGROUP = 176;
constexpr WORD IDD_EACT_COPYENEMY = 215;
constexpr WORD IDD_EACT_PUTFRIEND = 224;
constexpr WORD IDD_EACT_CHANGESTARTPOS = 221;
constexpr WORD IDD_EACT_CHANGEMAPCHIP = 178;

// Message.
constexpr WORD IDC_MSG_ANCHOR = 1574;
constexpr WORD IDC_MSG_CHIP_X = 1318;
constexpr WORD IDC_MSG_CHIP_X_SPIN = 1319;
constexpr WORD IDC_MSG_CHIP_Y = 1320;
constexpr WORD IDC_MSG_CHIP_Y_SPIN = 1321;
constexpr WORD IDC_MSG_DOT_X = 1330;
constexpr WORD IDC_MSG_DOT_X_SPIN = 1331;
constexpr WORD IDC_MSG_DOT_Y = 1332;
// Not the edit's id plus one, unlike most pairs here, so never compute an up-down id from its
// edit; use the constant.
constexpr WORD IDC_MSG_DOT_Y_SPIN = 1504;
// Here 1583 is the keep-inside option, while in the picture dialog it is IDC_PIC_HAS_ID.
constexpr WORD IDC_MSG_KEEP_INSIDE = 1583;
constexpr WORD IDC_MSG_FOLLOW = 1584;
constexpr WORD IDC_MSG_DURATION = 1575;
constexpr WORD IDC_MSG_TIME = 1322;
constexpr WORD IDC_MSG_TIME_SPIN = 1323;
constexpr WORD IDC_MSG_AKEY = 1589;
constexpr WORD IDC_MSG_SHOW_WINDOW = 1576;
constexpr WORD IDC_MSG_WIDTH = 1573;
constexpr WORD IDC_MSG_AUTO_UPDATE = 1572;
constexpr WORD IDC_MSG_HAS_ID = 1578;
// MakeMessage also uses 1088, 1089, 1091, 1096 and 1101 as bare numbers for its help texts; keep
// new message ids off them.
constexpr WORD IDC_MSG_ID = 1324;
constexpr WORD IDC_MSG_ID_SPIN = 1325;
constexpr WORD IDC_MSG_ERASE = 1577;
constexpr WORD IDC_MSG_SHOW_PICTURE = 1580;
constexpr WORD IDC_MSG_PICTURE = 1582;
constexpr WORD IDC_MSG_FACE_POS = 1579;
constexpr WORD IDC_MSG_FACE_X = 1326;
constexpr WORD IDC_MSG_FACE_X_SPIN = 1327;
constexpr WORD IDC_MSG_FACE_Y = 1328;
constexpr WORD IDC_MSG_FACE_Y_SPIN = 1329;
constexpr WORD IDC_MSG_FACE_FLIP_X = 1587;
constexpr WORD IDC_MSG_FACE_FLIP_Y = 1588;
constexpr WORD IDC_MSG_FACE_ALPHA = 1592;
constexpr WORD IDC_MSG_FACE_ALPHA_SPIN = 1593;
constexpr WORD IDC_MSG_FACE_KEEP_INSIDE = 1581;
constexpr WORD IDC_MSG_FACE_ZOOM = 1585;
constexpr WORD IDC_MSG_FACE_ZOOM_SPIN = 1586;
constexpr WORD IDC_MSG_TEXT = 1268;
constexpr WORD IDC_MSG_SYMBOL = 1068;
constexpr WORD IDC_MSG_SYMBOL_PREVIEW = 1069;
constexpr WORD IDC_MSG_GVAL = 1309;
constexpr WORD IDC_MSG_GVAL_RENAME = 1250;

// Picture.
constexpr WORD IDC_PIC_PICTURE = 1576;
constexpr WORD IDC_PIC_HAS_ID = 1583;
constexpr WORD IDC_PIC_ID = 1326;
constexpr WORD IDC_PIC_ID_SPIN = 1327;
constexpr WORD IDC_PIC_ERASE = 1577;
// Anchor, dot offsets, duration, time, follow, A key and erase have the same numbers as in the
// message dialog. The chip coordinates, the ID fields and the keep-inside option do not, so the
// two sets cannot be swapped.
constexpr WORD IDC_PIC_ANCHOR = 1574;
constexpr WORD IDC_PIC_CHIP_X = 1579;
constexpr WORD IDC_PIC_CHIP_X_SPIN = 1580;
constexpr WORD IDC_PIC_CHIP_Y = 1581;
constexpr WORD IDC_PIC_CHIP_Y_SPIN = 1582;
constexpr WORD IDC_PIC_DOT_X = 1330;
constexpr WORD IDC_PIC_DOT_X_SPIN = 1331;
constexpr WORD IDC_PIC_DOT_Y = 1332;
constexpr WORD IDC_PIC_DOT_Y_SPIN = 1504;
constexpr WORD IDC_PIC_FLIP_X = 1590;
constexpr WORD IDC_PIC_FLIP_Y = 1591;
constexpr WORD IDC_PIC_ALPHA = 1170;
constexpr WORD IDC_PIC_ALPHA_SPIN = 1171;
constexpr WORD IDC_PIC_KEEP_INSIDE = 1585;
constexpr WORD IDC_PIC_FOLLOW = 1584;
constexpr WORD IDC_PIC_ZOOM = 1072;
// The other exception to the plus-one pattern: the edit is 1072, its up-down 1510.
constexpr WORD IDC_PIC_ZOOM_SPIN = 1510;
constexpr WORD IDC_PIC_DURATION = 1575;
constexpr WORD IDC_PIC_TIME = 1322;
constexpr WORD IDC_PIC_TIME_SPIN = 1323;
constexpr WORD IDC_PIC_AKEY = 1589;

// Wait.
constexpr WORD IDC_WAIT_TIME = 1315;
constexpr WORD IDC_WAIT_TIME_SPIN = 1316;

// Map cursor and warp.
constexpr WORD IDC_MOVE_TARGET = 1187;
constexpr WORD IDC_MOVE_GROUP = 1317;
// The same four numbers, 1318 to 1321, hold the cell in the message, map cursor, warp and friend
// placement dialogs.
constexpr WORD IDC_MOVE_X = 1318;
constexpr WORD IDC_MOVE_X_SPIN = 1319;
constexpr WORD IDC_MOVE_Y = 1320;
constexpr WORD IDC_MOVE_Y_SPIN = 1321;
constexpr WORD IDC_WARP_FAIL_OCCUPIED = 1541;

// Enemy group and enemy copy.
constexpr WORD IDC_EGRP_GROUP = 1323;
constexpr WORD IDC_EGRP_GROUP_SPIN = 1324;
constexpr WORD IDC_EGRP_SWITCH = 1322;
constexpr WORD IDC_EGRP_NOT_ON_UNIT = 1541;
constexpr WORD IDC_ECPY_GROUP = 1539;
constexpr WORD IDC_ECPY_GROUP_SPIN = 1540;
// 1541 is the "fail or skip" check box in three dialogs: warp, enemy group and enemy copy.
constexpr WORD IDC_ECPY_FAIL = 1541;
constexpr WORD IDC_ECPY_STATE = 1542;

// Friend placement and start positions.
constexpr WORD IDC_PUTF_FRIEND = 1632;
constexpr WORD IDC_PUTF_FROM_PARTY = 1634;
// Also IDC_ECPY_STATE in the enemy copy dialog.
constexpr WORD IDC_PUTF_AT_EVENT = 1542;
constexpr WORD IDC_PUTF_X = 1318;
constexpr WORD IDC_PUTF_X_SPIN = 1319;
constexpr WORD IDC_PUTF_Y = 1320;
constexpr WORD IDC_PUTF_Y_SPIN = 1321;
constexpr WORD IDC_PUTF_JOIN_AFTER = 1633;
constexpr WORD IDC_START_GROUP = 1317;

// Map chips.
constexpr WORD IDC_CHIP_AREA = 1325;
constexpr WORD IDC_CHIP_SCOPE = 1602;
// From and to are neighbours, 1326 and 1327, but both are combos here, not an edit with its
// up-down.
constexpr WORD IDC_CHIP_FROM = 1326;
constexpr WORD IDC_CHIP_TO = 1327;
constexpr WORD IDC_CHIP_GROUP = 1317;

// These templates and the input dialogs that the message dialog opens.
void RegisterEventStageActionDialogs();
