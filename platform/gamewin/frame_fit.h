#pragma once
// Where the game's picture goes in a window's client area of any size: as large as fits with
// its proportions kept, centred, the rest left as bars.

struct FrameFit {
  int x = 0, y = 0, width = 0, height = 0;  // in the client area
  // The picture is a whole multiple of its own size: each pixel becomes an even square block,
  // so it is scaled without smoothing.
  bool wholeMultiple = false;
};

// An empty fit (width 0) for an empty client area or picture.
FrameFit FitFrame(int clientWidth, int clientHeight, int frameWidth, int frameHeight);
