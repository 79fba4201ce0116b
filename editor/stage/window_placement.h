#pragma once
// Placing the stage workbench's windows: at a position with a view size, or where a stored
// placement (outer rectangle) puts them. The size becomes the window's wanted size too, so that
// the first layout after the bars exist keeps it.

#include "platform/core/win_types.h"

class WND_CLASS;
class cWndPosInfo;

void PlaceView(WND_CLASS& owner, int x, int y, int viewWidth, int viewHeight);
void PlaceOuter(WND_CLASS& owner, const cWndPosInfo& placed);
