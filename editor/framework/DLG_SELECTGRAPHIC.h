#pragma once
// The graphic picker: a modal dialog that shows one of the four overview sheets (characters,
// effects, map chips, events) at full size, frames the cell under the mouse and writes the
// number of the clicked cell into the caller's int. Opened by the four Select*Graphic
// functions, which create, run and delete it.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

// Sheet kinds.
constexpr int GRAPHIC_CHARA = 0;
constexpr int GRAPHIC_EFFECT = 1;
constexpr int GRAPHIC_MAPCHIP = 2;
constexpr int GRAPHIC_EVENT = 3;

class DLG_SELECTGRAPHIC : public DLG_CLASS {
 public:
  DLG_SELECTGRAPHIC(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, int* value, int kind);
  ~DLG_SELECTGRAPHIC() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The cell number of the view position (x, y) on a sheet of `kind`.
  static int CellAt(int kind, int x, int y);
  // The sheet's client size and cell size.
  static void SheetSize(int kind, int& width, int& height, int& cell);

  int m_nCell = 0;           // as last computed from the mouse
  int* m_pValue = nullptr;   // receives the chosen cell
  int m_nKind = 0;
  PICTURE_PARAM m_PictureParam;
  // The picture is composed here (sheet, cell frame) and then copied to the picture item.
  DIB_CLASS m_Back;

 private:
  void DrawCellFrame();
};

// Each answers 1 when a cell was clicked (its number is in *value) and 0 when the picker was
// closed (*value unchanged).
int SelectCharaGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectEffectGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectMapChipGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor);
int SelectEventGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor);
