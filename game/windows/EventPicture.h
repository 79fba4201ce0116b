#pragma once
// A picture of the media database shown over the stage map by an event, or beside a message
// window: placed at an anchor, scaled, mirrored and faded, for a time, until the advance key or
// until the stage ends. Owned by the event windows' picture list; its image and the image's
// parameter entry (the file path) are elements of that list's parallel lists.

#include "game/render/DD_SURFACE.h"
#include "game/windows/window_position.h"

class MessageWindow;

// Where a picture stands beside its message window.
enum FacePosition {
  kFaceAbove = 0,
  kFaceAboveLeft,
  kFaceAboveRight,
  kFaceBelow,
  kFaceBelowLeft,
  kFaceBelowRight,
  kFaceLeft,
  kFaceRight,
  kFaceByCoordinates,
};

class EventPicture {
 public:
  EventPicture(DD_SURFACE* surface, IMAGE_ENTRY* param) : m_pSurface(surface), m_pParam(param) {}

  // Stores the values and loads picture `number` of the database's picture list. A number
  // outside the list, a path the record cannot hold or one that leaves the project folder is
  // refused with a report line; a file that cannot be loaded shows "<path> 読み込み失敗！", is
  // reported and asks the game window to close. Either way the picture stays without image and
  // draws nothing. With an owner window the picture is placed beside it at `facePosition` and
  // stays at that screen position.
  void Setup(int number, int anchor, int cellX, int cellY, int offsetX, int offsetY,
             int keepInside, int follow, int scale, int mirrorX, int mirrorY, int opacity,
             int duration, int time, int aKey, int idUse, int id, MessageWindow* owner,
             int facePosition, const EVENT_VIEW& view);

  // One frame; always 0.
  int Draw(DD_SURFACE* target, const EVENT_VIEW& view);
  void CalcPosition(const EVENT_VIEW& view, int& x, int& y);

  bool HasImage() const { return m_pSurface && m_pSurface->lpDT; }

  DD_SURFACE* m_pSurface = nullptr;
  IMAGE_ENTRY* m_pParam = nullptr;
  int m_nPicture = 0;
  ANCHORED_POSITION m_Pos;
  int m_bKeepInside = 0;
  int m_nScale = 100;
  int m_bMirrorX = 0;
  int m_bMirrorY = 0;
  int m_nOpacity = 255;
  int m_bTransform = 0;  // scaled or mirrored: drawn by the stretching blit
  int m_nDuration = 0;
  int m_nRemaining = 0;
  int m_bAKey = 0;
  int m_bIdUse = 0;
  int m_nId = 0;
  int m_bBesideMessage = 0;  // placed beside a message window at set-up
  int m_nWidth = 0;          // scaled size
  int m_nHeight = 0;

 private:
  bool Load();
  void PlaceBeside(MessageWindow& owner, int facePosition, const EVENT_VIEW& view);
};
