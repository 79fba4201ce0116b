#pragma once
// The record lists' accelerator tables and context menus: table 117 (cut, copy, paste, insert,
// delete), menu 116 and menu 170; table 130 and menu 169 of the entry lists inside a record (the
// event editor's actions, a character's learnable skills and battle-AI entries). The database
// pages attach the main window's table 132 (main_menus.cpp), whose Ctrl+I and Delete append and
// clear; it is registered with these, never defined twice.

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

// Entry lists: their key and menu commands.
constexpr WORD IDR_ENTRY_ACCEL = 130;
constexpr WORD IDR_ENTRY_MENU = 169;
constexpr WORD ID_ENTRY_KEY_CUT = 40040;
constexpr WORD ID_ENTRY_KEY_COPY = 40035;
constexpr WORD ID_ENTRY_KEY_PASTE = 40038;
constexpr WORD ID_ENTRY_KEY_INSERT = 40071;
constexpr WORD ID_ENTRY_KEY_DELETE = 40039;
constexpr WORD ID_ENTRY_MENU_CUT = 40075;
constexpr WORD ID_ENTRY_MENU_COPY = 40076;
constexpr WORD ID_ENTRY_MENU_PASTE = 40077;
constexpr WORD ID_ENTRY_MENU_INSERT = 40078;
constexpr WORD ID_ENTRY_MENU_DELETE = 40079;

void RegisterListCommandResources();
