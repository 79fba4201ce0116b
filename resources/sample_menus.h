#pragma once
// A sample menu and accelerator table for the window layer's tests. Menu 100 shares its number
// with the sample dialog.

#include "platform/core/win_types.h"

constexpr WORD IDR_SAMPLE_MENU = 100;
constexpr WORD IDR_SAMPLE_ACCEL = 100;
constexpr UINT IDM_SAMPLE_CUT = 40001;
constexpr UINT IDM_SAMPLE_COPY = 40002;
constexpr UINT IDM_SAMPLE_PASTE = 40003;
constexpr UINT IDM_SAMPLE_GRID = 40010;
constexpr UINT IDM_SAMPLE_ZOOM2 = 40021;

void RegisterSampleMenus();
