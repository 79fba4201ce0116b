#pragma once
// The game export dialog of the File menu: where to write the game, its version, the sound font
// a MIDI project carries (with its size) and the icon; the export's step and progress bar below.

#include "platform/core/win_types.h"

constexpr WORD IDD_GAME_EXPORT = 900;
constexpr WORD IDC_GE_FOLDER = 1900;
constexpr WORD IDC_GE_VERSION = 1901;
constexpr WORD IDC_GE_SOUNDFONT = 1902;
constexpr WORD IDC_GE_ICON = 1903;
constexpr WORD IDC_GE_PROGRESS = 1904;
constexpr WORD IDC_GE_OK = 1905;
constexpr WORD IDC_GE_CANCEL = 1906;
constexpr WORD IDC_GE_FOLDER_BROWSE = 1907;
constexpr WORD IDC_GE_PROGRESS_BAR = 1908;

void RegisterGameExportDialog();
