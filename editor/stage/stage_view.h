#pragma once
// Draws the main window's view of a stage into a surface: map chips, placed enemies, event marks,
// the party's start group, the grid and the cursor with the line and rectangle previews. A
// chip, enemy or class number outside the database's lists is drawn as a placeholder cell.

#include "editor/stage/STAGE_EDIT.h"
#include "platform/gdi/gdi_types.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/MapPos.h"

class DIB_CLASS;
class cClass;
class cEnemy;
class cLand;
class cStage;

// A cell's pixels in the pictures and at 100 %.
constexpr int kStageCellPixels = 32;

// The pictures the view draws from.
struct StageViewPictures {
  const DIB_CLASS* mapChips = nullptr;   // 32 x 32 cells, 8 to a row
  const DIB_CLASS* mapCharas = nullptr;  // map graphics of classes
  const DIB_CLASS* accessory = nullptr;  // the start-group mark at (0, 64)
};

struct StageViewInput {
  const cStage* stage = nullptr;
  const VECTOR_CLASS<cLand>* lands = nullptr;
  const VECTOR_CLASS<cEnemy>* enemies = nullptr;
  const VECTOR_CLASS<cClass>* classes = nullptr;
  StageViewPictures pictures;
  const STAGE_EDIT* edit = nullptr;
  int scrollColumn = 0, scrollRow = 0;  // first visible cell
  MapPos cursor;                        // the cell under the mouse
  bool dragging = false;                // the left button is held (line and rectangle previews)
  int cellPixels = kStageCellPixels;    // a cell's size on the view (the zoom)
};

// Colours of the view.
constexpr COLORREF kGridColour = RGB(255, 255, 255);
constexpr COLORREF kEventFrameColour = RGB(255, 255, 0);
constexpr COLORREF kCursorColour = RGB(128, 0, 255);
constexpr COLORREF kRangeCursorColour = RGB(255, 0, 128);
constexpr COLORREF kPlaceholderColour = RGB(96, 0, 96);

// Draws the stage over the whole surface (black where there is no map). Without a stage the
// surface is only cleared to black.
void DrawStageView(DIB_CLASS& surface, const StageViewInput& input);
