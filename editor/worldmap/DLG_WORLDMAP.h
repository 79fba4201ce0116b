#pragma once
// The modeless world-map editor: the grid of world chips and the world events standing on single
// cells, shown at 32 pixels a cell; stamping and picking chip blocks, placing and editing world
// events, undo and redo, clearing, the settings and saving "data\database\WorldMap.dat". It
// owns its open palette (chips or world events) and the dialogs it runs; all edits act on the
// world map given to it. The main window creates it (OpenWorldMapEditor) and it deletes
// itself through the close steps of its window.

#include "editor/framework/CTRL_SCROLL_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/view_zoom.h"
#include "editor/worldmap/world_brush.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cWorldEvent.h"
#include "shared/records/MapPos.h"

#include <functional>
#include <memory>
#include <string>

class cWorldMap;
class DLG_WORLDCHIP;
class DLG_WORLDEVENT;

class DLG_WORLDMAP : public DLG_CLASS {
 public:
  static constexpr int kDefaultViewWidth = 640;
  static constexpr int kDefaultViewHeight = 480;

  DLG_WORLDMAP(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world, VECTOR_CLASS<cGValInfo>* gvals);
  ~DLG_WORLDMAP() override;

  void OnIdle() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void ShowChipPalette();
  void ShowEventPalette();
  // Palette mode 0 (chips) or 1 (events): the editing state's saved palette states swap, the
  // check marks follow and the palette window changes.
  void SetPaletteMode(int mode);
  void RefreshPalette();
  // Snapshot before an undoable change (ends the redo history).
  void PushUndo();
  void RefreshHistoryStates();
  // A mouse message at client pixel (x, y).
  void OnMouse(UINT message, int x, int y);
  // The status bar's text: "座標 (%d,%d)".
  std::string StatusText() const;
  // Zooms the view to `percent` (made one of the zoom steps) keeping the cell under view pixel
  // (x, y) where it is.
  void ZoomAt(int percent, int x, int y);

  // Called once the window is destroyed (the main window shows its other windows again).
  std::function<void()> m_OnClosed;
  // Makes `cell` (held on the map) the cell under the cursor and scrolls the view to it when it
  // is out of sight.
  void ShowCell(MapPos cell);
  // Hides or shows this window with its open palette.
  void ShowWithPalette(bool show);
  int m_bMinimised = 0;

  DLG_WORLDCHIP* m_pChipPalette = nullptr;
  DLG_WORLDEVENT* m_pEventPalette = nullptr;
  MapPos m_Scroll{0, 0};
  MapPos m_Cursor{0, 0};
  // Whether the pointer was last on a cell of the map, and whether the left button went down on
  // one: off the cells nothing is painted or placed.
  bool m_bOnCell = false;
  bool m_bBrushDown = false;
  ViewZoom m_Zoom;
  MapPos m_MenuCell{0, 0};
  DIB_CLASS m_Back;

 private:
  void Layout();
  // The base class recomputes the view from its own bar flags whenever the window's style
  // changes (the other windows are disabled around every modal dialog) or the window moves;
  // this window lays its bars out itself, so the view Layout placed is put back before a message
  // or an idle step reads it.
  void KeepView();
  void SizeForView(int width, int height);
  void UpdateBars();
  // Ctrl with the wheel, plus, minus or 0; false when the message is no zoom.
  bool OnZoomInput(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildToolBar();
  void RunBrush(UINT message);
  void PlaceEvent(MapPos target);
  int RunEventEditor(cWorldEvent* event, bool snapshotOnOk);
  void RunBlockPick(UINT message);
  void OpenContextMenu();
  void Save();
  void Undo(bool redo);
  void ClearAll(bool chips);
  void RunSettings();
  void RunContextCommand(WORD id);
  void DrawEvents();
  void DrawBrushFrame();
  void DestroyPalettes();

  cWorldMap& m_World;
  VECTOR_CLASS<cGValInfo>* m_lpGVals;
  cWorldEvent m_WorkEvent;
  CTRL_SCROLL_CLASS m_HBar;
  CTRL_SCROLL_CLASS m_VBar;
  HMENU m_hMenu = nullptr;
  HMENU m_hContext = nullptr;
  WorldEdgeScroll m_Edge;
  RECT m_ViewRect{};  // the view as Layout placed it, in client pixels
};

// The main window's command that opens the world-map editor: the editing state reset, any
// previous editor deleted, the new one created modeless (the other editor windows hidden and
// disabled meanwhile) and shown. `holder` keeps the editor; `onClosed` runs when it closes.
DLG_WORLDMAP* OpenWorldMapEditor(DLG_CLASS* mainWindow, WND_MANAGER* registry, DLG_WORLDMAP*& holder,
                                 std::function<void()> onClosed);
