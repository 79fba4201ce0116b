#pragma once
// Where event windows and pictures stand on the screen: one of nine anchors of the screen, a
// screen cell, or a stage cell, plus offsets; following the map or the screen; kept inside.

class MessageTextSource;

// What the map frame tells its windows and pictures each frame.
struct EVENT_VIEW {
  int nViewX = 0;  // the map cell at the screen's top left
  int nViewY = 0;
  bool bTerrainInfo = false;  // the A key's switch: some windows show only while it is on
  const MessageTextSource* pText = nullptr;  // for windows that expand their text every frame
};

constexpr int kAnchorScreenCell = 9;
constexpr int kAnchorStageCell = 10;
constexpr int kCellPixels = 32;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The placement values of a window or picture and its remembered position.
struct ANCHORED_POSITION {
  int nAnchor = 0;
  int nCellX = 0;
  int nCellY = 0;
  int nOffsetX = 0;
  int nOffsetY = 0;
  int bFollow = 0;  // keeps its screen position while the map scrolls
  int bStored = 0;
  int nStoredX = 0;
  int nStoredY = 0;

  // A fresh position (nothing stored yet) from an action's placement parameters.
  static ANCHORED_POSITION Make(int anchor, int cellX, int cellY, int offsetX, int offsetY,
                                int follow) {
    ANCHORED_POSITION pos;
    pos.nAnchor = anchor;
    pos.nCellX = cellX;
    pos.nCellY = cellY;
    pos.nOffsetX = offsetX;
    pos.nOffsetY = offsetY;
    pos.bFollow = follow;
    return pos;
  }

  // The top-left corner of a w x h box. Anchors 0-8 centre it on their screen point (outside
  // 0-10: the centre); 9 takes screen cells, 10 stage cells. Without the follow flag, anchors
  // 0-9 stay over the stage position they first had; anchor 10 with the flag stays where it first
  // appeared on the screen.
  void Calc(int w, int h, const EVENT_VIEW& view, int& x, int& y);
};

// Moves a w x h box at (x, y) back inside the 640 x 480 screen; a box that fits stays.
void KeepInsideScreen(int& x, int& y, int w, int h);
