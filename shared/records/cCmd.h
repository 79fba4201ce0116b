#pragma once
// One menu command: its text and whether it is shown. Skill lists and the system record own
// lists of them; menus count only the shown commands as rows.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/files/cSerial.h"

#include <string>

struct DD_SURFACE;

class cCmd : public cSerial {
 public:
  std::string m_strText;
  int m_bShow;

  cCmd();
  // A shown command with the given text.
  explicit cCmd(const std::string& text);

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

  // Menu rows are the shown commands in list order, from 0.
  static int GetEnableCount(const VECTOR_CLASS<cCmd>& list);
  // The index of the row-th shown command; -1 (and an error-capture box) when there is none,
  // so that a menu whose commands are all hidden runs no command.
  static int GetCmdNum(int row, const VECTOR_CLASS<cCmd>& list);
  // The row of the command at `index`; 0 for a hidden command and (reported) for a bad index.
  static int GetCursorPos(int index, VECTOR_CLASS<cCmd>& list);
  // charWidth x (longest shown text + 1), at least charWidth.
  static int GetMenuWidth(const VECTOR_CLASS<cCmd>& list, int charWidth);
  // The left edge of a 16-pixel menu centred on `centreX`.
  static int GetMenuLeft(int centreX, const VECTOR_CLASS<cCmd>& list);
  // Draws the shown commands with the Game's 16-pixel font, in a window when asked. The Game
  // defines it (its fonts draw the menu).
  static void DrawMenu(DD_SURFACE* target, int x, int y, const VECTOR_CLASS<cCmd>& list,
                       int withWindow);
  // The longest displayed length of a shown command's text; -1 when no shown command has text.
  static int GetLongestShown(const VECTOR_CLASS<cCmd>& list);
};
