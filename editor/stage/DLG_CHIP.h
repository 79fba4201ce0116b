#pragma once
// The map-chip palette: a floating window showing every terrain of the database as a 32 x 32
// cell, eight to a row, from which the designer picks the chip and the pen tool to draw with.
// The main window creates and deletes it; a click writes StageEdit()'s selection.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

class DLG_MAIN;

class DLG_CHIP : public DLG_CLASS {
 public:
  DLG_CHIP(DLG_MAIN* main, WND_MANAGER* registry);
  ~DLG_CHIP() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Recomputes the height limit, the window position and the scroll range from the terrain count.
  void UpdateLayout();
  // Rows of eight chips the terrain list needs.
  static int ChipRows(int terrainCount);
  // The chip number of view position (x, y) with `topRow` the first row shown.
  static int ChipAt(int x, int y, int topRow) { return x / 32 + (y / 32 + topRow) * 8; }
  // "%d : %s" of the selected terrain, or empty when the number names none.
  static std::string StatusText(int selected);

  int m_nTopRow = 0;
  DIB_CLASS m_Back;

 private:
  void CreateBars();
  void UpdatePenButtons();
  void Select(int x, int y);
  void OnWheel(WPARAM wParam);
  void SavePlacement(HWND window);

  DLG_MAIN* m_pMain;
};
