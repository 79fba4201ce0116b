#pragma once
// The project check's list window (a tool window beside the main window) and the menu command
// that opens it.

#include "platform/core/win_types.h"

constexpr WORD IDD_CHECK_LIST = 250;
constexpr WORD IDC_CHK_SUMMARY = 1801;
constexpr WORD IDC_CHK_LIST = 1802;

// プロジェクト > プロジェクトの検査.
constexpr WORD ID_PROJECT_CHECK = 40160;

void RegisterCheckDialogs();
