#pragma once
// The templates of the two input dialogs: one number with an up-down, one line of text.

#include "platform/core/win_types.h"

constexpr WORD IDD_INPUT = 122;
constexpr WORD IDD_INPUT_STR = 164;
constexpr WORD IDC_INPUT_OK = 1006;
constexpr WORD IDC_INPUT_CANCEL = 1007;
constexpr WORD IDC_INPUT_PICTURE = 1075;
constexpr WORD IDC_INPUT_EDIT = 1077;
constexpr WORD IDC_INPUT_SPIN = 1078;

// Registers both templates with the dialog manager.
void RegisterInputDialogs();
