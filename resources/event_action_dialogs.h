#pragma once
// The templates of the action chooser (one push button per action kind) and the ids that the
// kind dialogs share: OK, cancel and the hidden drawing item.

#include "platform/core/win_types.h"

constexpr WORD IDD_EVENTACT = 170;
constexpr WORD IDC_EVENTACT_FIRST_BUTTON = 1267;  // kind 1; kinds 1 to 25 follow in order
constexpr WORD IDC_EVENTACT_LAST_BUTTON = 1291;
constexpr WORD IDC_EACT_OK = 1006;
constexpr WORD IDC_EACT_CANCEL = 1007;
constexpr WORD IDC_EACT_PICTURE = 1075;

void RegisterEventActionDialogs();
