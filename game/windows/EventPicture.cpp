/*
 * Loads a database picture into a surface held by a list, works out where it stands and blits it
 * each frame. Setup loads the image, derives the scaled size and only then places the picture
 * beside an owner window, since that placement needs the size. Draw takes the corner from
 * CalcPosition and picks a plain or a stretching blit.
 */
#include "game/windows/EventPicture.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_effects.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/windows/MessageWindow.h"
#include "game/windows/picture_path.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/project_objects.h"
#include "shared/rules/unit_math.h"

#include <algorithm>

void EventPicture::Setup(int number, int anchor, int cellX, int cellY, int offsetX, int offsetY,
                         int keepInside, int follow, int scale, int mirrorX, int mirrorY,
                         int opacity, int duration, int time, int aKey, int idUse, int id,
                         MessageWindow* owner, int facePosition, const EVENT_VIEW& view) {
  m_nPicture = number;
  m_Pos = ANCHORED_POSITION::Make(anchor, cellX, cellY, offsetX, offsetY, follow);
  m_bKeepInside = keepInside;
  m_nScale = scale;
  m_bMirrorX = mirrorX;
  m_bMirrorY = mirrorY;
  m_nOpacity = opacity;
  m_nDuration = duration;
  m_nRemaining = time * 6;  // tenths of a second at 60 frames a second, whatever the frame rate
  // The key condition counts only for a picture that lasts until the stage ends (duration 1); Draw
  // then hides it while view.bTerrainInfo is off.
  m_bAKey = duration == 1 ? aKey : 0;
  m_bIdUse = idUse;
  m_nId = id;
  m_bTransform = scale != 100 || mirrorX || mirrorY;
  m_bBesideMessage = owner != nullptr;
  m_nWidth = m_nHeight = 0;
  if (Load()) {
    m_nWidth = ApplyPercent(m_pSurface->nWidth, scale);
    m_nHeight = ApplyPercent(m_pSurface->nHeight, scale);
    // Opacity is worked into the loaded surface once; Draw never reads m_nOpacity, so changing it
    // later has no effect without a new load.
    DDColorShift(m_pSurface, 0, 0, m_pSurface->nWidth, m_pSurface->nHeight, 0, 0, 0, opacity);
  }
  if (owner) PlaceBeside(*owner, facePosition, view);
}

bool EventPicture::Load() {
  if (!m_pSurface) return false;
  // The old image goes before anything can be refused, so a bad number or path on a second Setup
  // does not leave the previous picture showing.
  DDReleaseSurface(m_pSurface);
  *m_pSurface = DD_SURFACE();
  VECTOR_CLASS<cEdPicture>& pictures = ProjectDatabase().m_Pictures;
  if (m_nPicture < 0 || m_nPicture >= pictures.count()) {
    WriteReport("picture %d is not in the picture list; nothing is shown", m_nPicture);
    return false;
  }
  const std::string& path = pictures[static_cast<std::size_t>(m_nPicture)].m_strPath;
  if (!CheckPicturePath(path)) return false;
  if (m_pParam) m_pParam->szFileName = path;
  int result = DDCreateSurfaceFromFile(m_pSurface, path, 1, g_DD.nColorBits, 0,
                                       DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0);
  if (DDSurfaceResult(result) && m_pSurface->lpDT) return true;
  DDReleaseSurface(m_pSurface);
  ErrorBoxF("%s 読み込み失敗！", path.c_str());
  WriteReport("%s 読み込み失敗！", path.c_str());
  PostCloseWindow(GetMainWindowHandle());
  return false;
}

void EventPicture::PlaceBeside(MessageWindow& owner, int facePosition, const EVENT_VIEW& view) {
  int mx = 0, my = 0;
  owner.CalcPosition(view, mx, my);
  int mw = owner.m_nWidth, mh = owner.m_nHeight;
  int pw = m_nWidth, ph = m_nHeight;
  int cx = mx + (mw >> 1);
  int centred = cx - (pw >> 1);
  int x = 0, y = 0;
  // The below positions fold onto the above ones: kFaceBelowRight, 5, becomes 2, the value of
  // kFaceAboveRight.
  int column = facePosition >= kFaceBelow && facePosition <= kFaceBelowRight
                   ? facePosition - kFaceBelow
                   : facePosition;
  switch (facePosition) {
    case kFaceAbove: case kFaceAboveLeft: case kFaceAboveRight:
    case kFaceBelow: case kFaceBelowLeft: case kFaceBelowRight:
      // Left and right aim the picture's centre at a quarter and three quarters of the window,
      // stay within its edges, and fall back to centred when the picture is wider. With mx 100 and
      // mw 400, a picture 100 wide goes to 150 on the left; one 500 wide goes to 50, the centred
      // x.
      if (column == kFaceAboveLeft)
        x = std::min(std::max(mx + (mw >> 2) - (pw >> 1), mx), centred);
      else if (column == kFaceAboveRight)
        x = std::max(std::min(mx + (mw >> 2) * 3 - (pw >> 1), mx + mw - pw), centred);
      else
        x = centred;
      y = facePosition < kFaceBelow ? my - ph : my + mh;
      break;
    case kFaceLeft:
    case kFaceRight:
      x = facePosition == kFaceLeft ? mx - pw : mx + mw;
      y = my + (mh >> 1) - (ph >> 1);
      break;
    default:  // by coordinates: the offsets alone
      break;
  }
  // The place is stored as a screen offset, so the picture does not follow later moves or resizes
  // of its window.
  m_Pos.nAnchor = kAnchorScreenCell;
  m_Pos.nCellX = m_Pos.nCellY = 0;
  m_Pos.nOffsetX = x + m_Pos.nOffsetX;
  m_Pos.nOffsetY = y + m_Pos.nOffsetY;
}

void EventPicture::CalcPosition(const EVENT_VIEW& view, int& x, int& y) {
  m_Pos.Calc(m_nWidth, m_nHeight, view, x, y);
  if (m_bKeepInside) KeepInsideScreen(x, y, m_nWidth, m_nHeight);
}

int EventPicture::Draw(DD_SURFACE* target, const EVENT_VIEW& view) {
  if (m_bAKey && !view.bTerrainInfo) return 0;
  int x = 0, y = 0;
  CalcPosition(view, x, y);
  if (!HasImage() || m_nWidth <= 0 || m_nHeight <= 0) return 0;
  int w = m_pSurface->nWidth, h = m_pSurface->nHeight;
  if (!m_bTransform) {
    DDBltFast(target, x, y, w, h, m_pSurface, 0, 0, 1);
    return 0;
  }
  // A mirrored axis starts at the far edge and runs backwards: with w 64, sx is 64 and sw is -64.
  int sx = m_bMirrorX ? w : 0, sw = m_bMirrorX ? -w : w;
  int sy = m_bMirrorY ? h : 0, sh = m_bMirrorY ? -h : h;
  DDBlt(target, x, y, m_nWidth, m_nHeight, m_pSurface, sx, sy, sw, sh, 1);
  return 0;
}
