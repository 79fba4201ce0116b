#pragma once
// The progress bar control's class and messages.

#include "platform/core/win_types.h"

constexpr const char* kProgressClass = "msctls_progress32";
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;
