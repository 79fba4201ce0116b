#pragma once
// The version box of the ヘルプ menu: the version, the licence and the libraries used. Modal,
// owned by the window whose menu opened it; it changes nothing.

#include "platform/core/win_types.h"

void ShowAboutBox(HWND owner);
