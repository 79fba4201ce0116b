#pragma once
// Input-method contexts over Qt's input-method events. A window's context holds the text being
// composed; a finished composition is sent to the window as WM_IME_COMPOSITION with
// GCS_RESULTSTR, while ImmGetCompositionStringA answers the result. A window that does not read
// the result gets it typed as WM_CHAR instead (a double-byte character as two).

#include "platform/core/win_types.h"

#include <string>

struct HIMC__;
using HIMC = HIMC__*;

constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD GCS_RESULTSTR = 0x0800;
constexpr LONG IMM_ERROR_GENERAL = -2;

// Null for a handle that is not a window.
HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
// Bytes of the composition (GCS_COMPSTR) or the result (GCS_RESULTSTR) in CP932, without a
// terminator; copied when `buffer` is given (cut to `size`), else the length needed.
LONG ImmGetCompositionStringA(HIMC context, DWORD index, void* buffer, DWORD size);

// From the window back-end: the composition text of `window` changed to `composing`, and
// `result` (possibly empty) was finished.
void DeliverComposition(HWND window, const std::string& composing, const std::string& result);
