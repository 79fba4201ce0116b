#pragma once
// A sample dialog with one control of every kind, for the window layer's tests and screenshots.
// The Editor's own dialogs come as tables of the same form.

#include "platform/core/win_types.h"

constexpr WORD IDD_SAMPLE = 100;
constexpr int IDC_SAMPLE_LABEL = 1001;
constexpr int IDC_SAMPLE_OK = 1006;
constexpr int IDC_SAMPLE_CANCEL = 1007;
constexpr int IDC_SAMPLE_CHECK = 1010;
constexpr int IDC_SAMPLE_LIST = 1020;
constexpr int IDC_SAMPLE_COMBO = 1030;
constexpr int IDC_SAMPLE_SLIDER = 1040;
constexpr int IDC_SAMPLE_NOTE = 1050;
constexpr int IDC_SAMPLE_PICTURE = 1075;
constexpr int IDC_SAMPLE_EDIT = 1077;
constexpr int IDC_SAMPLE_SPIN = 1078;
constexpr int IDC_SAMPLE_SCROLL = 1196;

// Registers the sample dialog's template with the dialog manager.
void RegisterSampleDialogs();
