#pragma once
// The Game's own screen for a start without a project, drawn on the renderer's canvas in the
// game window: the last game played, the folders of a folder (those holding a project marked)
// and 終了. Each frame reads the keys (arrows, Page Up/Down, Return, Escape or Backspace up a
// level) from the input source and the clicks and wheel turns the window passed on, then draws
// when something changed. Owns its two fonts; the renderer must be started.

#include "game/app/ProjectChooser.h"
#include "game/text/Font.h"
#include "platform/core/win_types.h"

#include <map>
#include <vector>

class ProjectChoiceScreen {
 public:
  // Folder rows in view at once.
  static constexpr int kVisibleRows = 15;

  explicit ProjectChoiceScreen(ProjectChooser& chooser);
  ~ProjectChoiceScreen();
  ProjectChoiceScreen(const ProjectChoiceScreen&) = delete;
  ProjectChoiceScreen& operator=(const ProjectChoiceScreen&) = delete;

  // Opens the fonts; false when neither face opens (the screen then draws without texts).
  bool Open();

  // From the window, in canvas pixels: taken at the next frame.
  void Click(int x, int y) { m_Clicks.push_back(POINT{x, y}); }
  void Wheel(int notches) { m_nWheel += notches; }

  // One frame: input, then the drawing when something changed or `always`. Answers whether it drew.
  bool Frame(bool always = false);
  void Draw();

  // The row under a canvas point; -1 when none.
  int RowAt(int x, int y) const;
  // A row's rectangle on the canvas; false when it is not in view.
  bool RowRect(int row, RECT& rect) const;

 private:
  void ReadKeys();
  // A key pressed this frame, or held long enough to repeat.
  bool Pressed(int virtualKey, bool repeats);
  void DrawRow(int row);
  // Draws a CP932 line at (x, y) in `color`, its start left out behind "…" when it is wider
  // than `width` pixels; answers the width drawn.
  int DrawLine(int x, int y, const std::string& text, int width, D3DCOLOR color);

  ProjectChooser& m_Chooser;
  Font m_Half;  // single-byte characters, half a cell wide
  Font m_Full;  // double-byte characters
  std::map<int, int> m_HeldFrames;
  std::vector<POINT> m_Clicks;
  int m_nWheel = 0;
  bool m_bDirty = true;
};
