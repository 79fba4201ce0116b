/*
 * Moves a window and records its wanted client size; a stored outer rectangle is first reduced to
 * a view size by its frame and inner parts.
 */
#include "editor/stage/window_placement.h"

#include "shared/records/cWndPosInfo.h"
#include "shared/window/WND_CLASS.h"

#include <algorithm>

void PlaceView(WND_CLASS& owner, int x, int y, int viewWidth, int viewHeight) {
  owner.m_DesiredClient.SetValues(0, 0, viewWidth, viewHeight);
  owner.m_nPosX = x;
  owner.m_nPosY = y;
  owner.MoveAndSize(x, y, viewWidth, viewHeight);
}

void PlaceOuter(WND_CLASS& owner, const cWndPosInfo& placed) {
  owner.RefreshLayout();
  // The minimum is applied here and the maximum afterwards, so the maximum wins.
  int width = std::max(placed.m_nWidth - owner.m_nFrameW - owner.m_nInnerW, owner.m_MinSize.right);
  int height = std::max(placed.m_nHeight - owner.m_nFrameH - owner.m_nInnerH, owner.m_MinSize.bottom);
  PlaceView(owner, placed.m_nX, placed.m_nY, std::min(width, owner.m_MaxSize.right),
            std::min(height, owner.m_MaxSize.bottom));
}
