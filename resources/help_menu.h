#pragma once
// The ヘルプ menu of the main window's and the world map's menu bars, and the version box (960).
// F1 is no accelerator: the Editor's help key hook serves it in every window.

#include "platform/core/win_types.h"
#include "platform/ui/menu_template.h"

constexpr WORD ID_HELP_MANUAL = 40180;
constexpr WORD ID_HELP_ABOUT = 40181;

constexpr WORD IDD_ABOUT = 960;
constexpr WORD IDC_ABOUT_VERSION = 1961;
constexpr WORD IDC_ABOUT_LICENCE = 1962;
constexpr WORD IDC_ABOUT_LIBRARIES = 1963;
constexpr WORD IDC_ABOUT_OK = 1;

// The ヘルプ menu, last on a menu bar.
MenuItemTemplate HelpMenuTemplate();
// The version box's template.
void RegisterAboutDialog();
