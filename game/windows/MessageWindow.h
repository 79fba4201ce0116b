#pragma once
// A message window of the stage map: an event's text, its control codes expanded, drawn into a
// surface of its own and shown at an anchor over the map, optionally with a picture beside it.
// Owned by the event windows' list (EVENT_WINDOWS); its surface and the surface's parameter
// entry are elements of that list's parallel surface lists.

#include "game/render/DD_SURFACE.h"
#include "game/windows/window_position.h"
#include "shared/util/message_metrics.h"

#include <string>

class EventPicture;
class Font;

// Durations of a message or picture.
constexpr int kUntilKey = 0;
constexpr int kUntilStageEnds = 1;
constexpr int kForATime = 2;


class MessageWindow {
 public:
  // The surface and its parameter entry come from the list that holds the window.
  MessageWindow(DD_SURFACE* surface, IMAGE_ENTRY* param) : m_pSurface(surface), m_pParam(param) {}

  // Sets the window up (the action's parameters in their order, the frames of a timed window);
  // expands the text with `source`, sizes the window, creates its surface unless `reuse`, and
  // renders it.
  void Setup(const std::string& text, int anchor, int cellX, int cellY, int offsetX, int offsetY,
             int follow, int duration, int frames, int aKey, int autoUpdate, int frame,
             int fixed, int idUse, int id, int reuse, const MessageTextSource& source);
  // Setup again over the window's existing surface.
  void Reset(const std::string& text, int anchor, int cellX, int cellY, int offsetX, int offsetY,
             int follow, int duration, int frames, int aKey, int autoUpdate, int frame,
             int fixed, int idUse, int id, const MessageTextSource& source) {
    Setup(text, anchor, cellX, cellY, offsetX, offsetY, follow, duration, frames, aKey,
          autoUpdate, frame, fixed, idUse, id, 1, source);
  }

  // Fixed: 482 x 66 whatever the text; else the text's size plus 2 each way. A framed window is
  // larger by the window margin on every side (one dot more below).
  static void CalcSize(int fixed, int frame, const std::string& text, int& width, int& height);
  void CalcPosition(const EVENT_VIEW& view, int& x, int& y);
  // Makes the surface of the window's size; on failure the window stays without one (drawn as
  // nothing), a report line is written once and the game window is asked to close.
  bool CreateSurface();
  void Render();
  // One frame: updates an automatic text, places and blits the window. Always 0.
  int Draw(DD_SURFACE* target, const EVENT_VIEW& view);

  bool HasSurface() const { return m_pSurface && m_pSurface->lpDT; }

  DD_SURFACE* m_pSurface = nullptr;
  IMAGE_ENTRY* m_pParam = nullptr;
  std::string m_strText;     // as shown
  std::string m_strRawText;  // as written, for the automatic update
  int m_bAutoUpdate = 0;
  int m_bFrame = 0;
  ANCHORED_POSITION m_Pos;
  int m_bFixed = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_bKeepInside = 1;
  int m_nDuration = kUntilKey;
  int m_nRemaining = 0;  // frames left of a timed window
  int m_bAKey = 0;
  int m_bIdUse = 0;
  int m_nId = 0;
  EventPicture* m_pPicture = nullptr;  // the picture shown beside it, in the picture list

 private:
  bool m_bSurfaceReported = false;
};

// The font of message windows.
Font& MessageFont();
