#pragma once
// Six integers that a palette of the map editors saves per edit mode: drawing tool,
// brush-from-map flag, selected palette entry, selected row, brush width and brush height.

struct PaletteState {
  int nTool = 0;
  int bBrushFromMap = 0;
  int nSelected = 0;
  int nSelectedRow = 0;
  int nBrushWidth = 1;
  int nBrushHeight = 1;
};
