#pragma once
// The record lists' accelerator tables and context menus: table 117 (cut, copy, paste, insert,
// delete), table 132 (the database pages: append and clear in place of insert and delete),
// menu 116 and menu 170.

#include "platform/core/win_types.h"

constexpr WORD IDR_LIST_ACCEL = 117;
constexpr WORD IDR_LIST_ACCEL_DB = 132;
constexpr WORD IDR_LIST_MENU = 116;
constexpr WORD IDR_LIST_MENU_DB = 170;

constexpr WORD ID_LIST_KEY_CUT = 40030;
constexpr WORD ID_LIST_KEY_COPY = 40031;
constexpr WORD ID_LIST_KEY_PASTE = 40032;
constexpr WORD ID_LIST_KEY_APPEND = 40082;
constexpr WORD ID_LIST_KEY_INSERT = 40069;
constexpr WORD ID_LIST_KEY_CLEAR = 40083;
constexpr WORD ID_LIST_KEY_DELETE = 40034;
constexpr WORD ID_LIST_MENU_CUT = 40027;
constexpr WORD ID_LIST_MENU_COPY = 40024;
constexpr WORD ID_LIST_MENU_PASTE = 40025;
constexpr WORD ID_LIST_MENU_INSERT = 40070;
constexpr WORD ID_LIST_MENU_CLEAR = 40081;
constexpr WORD ID_LIST_MENU_DELETE = 40029;

void RegisterListCommandResources();
