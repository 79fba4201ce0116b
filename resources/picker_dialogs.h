#pragma once
// The graphic picker's dialog template: one picture item that the picker sizes to the sheet.

#include "platform/core/win_types.h"

constexpr WORD IDD_SELECTGRAPHIC = 213;
constexpr int IDC_PICTURE = 1075;

void RegisterPickerDialogs();
