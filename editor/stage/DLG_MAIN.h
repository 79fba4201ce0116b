#pragma once
// The Editor's main window: a modeless dialog owned by the frame window that shows the open stage
// (the global stage, ProjectStage()) with its enemies, events and start group, edits it with the
// mouse and the pens, hosts one palette at a time and runs the stage file commands. The frame
// creates and deletes it; the stage editing state it shares with the palettes is StageEdit().

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/view_zoom.h"
#include "editor/shell/recent_files.h"
#include "shared/records/MapPos.h"

#include <string>
#include <vector>

class DLG_CHECKLIST;
class DLG_CHIP;
class DLG_ENEMY;
class DLG_EVENT;
class DLG_WORLDMAP;
class cEvent;
struct FindingPlace;

class DLG_MAIN : public DLG_CLASS {
 public:
  // `eventPalette` is the project's event palette, written with the stage.
  DLG_MAIN(HWND frame, WND_MANAGER* registry, VECTOR_CLASS<cEvent>& eventPalette);
  ~DLG_MAIN() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The title names the open stage, marked "*" while it has unsaved changes; set only when it
  // changes.
  void UpdateTitle();
  // Enabling of the tool-bar buttons and menu items by whether a stage is open, the palette
  // mode's check marks and pressed button, and the undo and redo history.
  void UpdateToolButtons();
  void UpdateMenuItems();
  void UpdateUndoButtons();
  void UpdateUndoMenu();
  // The recent projects and stages at the end of the file menu: the other projects, and the
  // stages of this project.
  void UpdateRecentMenu();

  void SetPaletteMode(int mode);
  void NextPaletteMode();
  void OpenChipPalette();
  void OpenEnemyPalette();
  void OpenEventPalette();
  void EditInitialEvent();
  void DeletePalettes();
  // The project check's list window: opened (or brought to the front) by its menu command, let
  // go when its close box is pressed. A main window made afresh after a stage change opens it
  // again when the old one had it open.
  void OpenCheckList();
  void CloseCheckList();
  // The counts of the latest finished check in the status bar (nothing before the first).
  void ShowCheckStatus();
  // Opens the place of a check finding: a record in the database sheet, a stage (another one
  // than the open one after the save questions, as the open command loads it) with its cell
  // shown, an event in the event editor on its page and action line, the world map on its cell.
  // A place in the project as a whole opens nothing.
  void OpenFindingPlace(const FindingPlace& place);
  // Makes `cell` the cell under the cursor and scrolls the view to it when it is out of sight.
  void ShowCell(MapPos cell);
  // Shows or hides the main window with whichever palettes are open (minimising the window set).
  void ShowAll(bool show);
  // The palettes shown again after a change; `keepPen`: the enemy pen stays as the map set it
  // (a stroke or a range on the map), else the enemy list's row becomes the pen again.
  void RefreshPalette(bool keepPen = false);
  // The step before every edit: the stage's chips, enemies and events onto the undo history.
  void EditWithUndo();
  // Swaps the stage with its newest undo (or redo) snapshot.
  void UndoRedo(bool redo);

  // Stage files. Each answers 1 when it did what it names.
  int OpenStage();
  // Loads the stage at `path` (a program path, chosen by the dialog or from the recent list).
  int OpenStagePath(std::string path);
  // The stage (asking for its path with mode 0 or when it has none) and the event palette,
  // saved as one set; a failure is shown, and both files stay as they were.
  int SaveStageAndPalette(int mode);
  // Every save of the stage, the palette or both goes through one set, so that a kill or a
  // failure never leaves one of the two written by a save and the other not.
  int SaveStageSet(int mode, bool withStage, bool withPalette);
  // The stage's path, or with mode 0 or none yet the one the designer chooses; 0 when cancelled.
  int ChooseStagePath(int mode, std::string& path);
  int NewStage();
  void ChangeDefaultStage();
  // The save questions before the stage or the Editor closes; 0 when the user cancels.
  int SaveConfirmation();
  // Writes the event palette file; a failure is shown and keeps the palette's changed mark.
  int WriteEventPalette();
  // Saves the open stage and the event palette and starts the Game (this build's program).
  void StartTestPlay();
  // The stage settings dialog; after OK the stage's references are checked, the view laid out
  // again, the undo history cleared (it holds the old size) and the stage marked changed.
  void EditStageSettings();
  // The position-group list; after OK the stage's references are checked and the stage marked
  // changed (no undo snapshot is taken for groups).
  void EditGroups();

  // Zooms the view to `percent` (made one of the zoom steps) keeping the cell under view pixel
  // (x, y) where it is; the status bar follows.
  void ZoomAt(int percent, int x, int y);

  // The map view's geometry, zoom and the cell under the mouse.
  int m_nScrollX = 0, m_nScrollY = 0;
  ViewZoom m_Zoom;
  MapPos m_Cursor{0, 0};
  // Whether the pointer was last on a cell of the map; off them m_Cursor is the nearest cell,
  // which a range follows but no pen paints.
  bool m_bOnCell = false;
  DIB_CLASS m_View;
  DLG_CHIP* m_pChip = nullptr;
  DLG_ENEMY* m_pEnemy = nullptr;
  DLG_EVENT* m_pEvent = nullptr;
  DLG_CHECKLIST* m_pCheckList = nullptr;
  DLG_WORLDMAP* m_pWorldMap = nullptr;  // the world-map editor, kept until the next one opens
  HMENU m_hMenu = nullptr;
  int m_bMinimised = 0;

  // Opens the world-map editor; the other editor windows are hidden and disabled meanwhile.
  void OpenWorldMap();
  // Called by the world-map editor when it closes: with `flag` set the other editor windows
  // are shown and enabled again.
  void ReturnFromWorldMap(int flag);

  static DLG_MAIN* Current();

 private:
  void Relayout();
  // The stage view into the picture's back buffer.
  void DrawView();
  void ScrollFromBars();
  void OnWheel(WPARAM wParam, LPARAM lParam);
  // Ctrl with plus, minus or 0: zoom about the view's centre; false for any other key.
  bool OnZoomKey(WPARAM key);
  void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void TrackCursor(int px, int py);
  void OnLeftDown();
  void OnLeftDrag();
  void OnLeftUp();
  void OnRightUp();
  void EditEnemyAtCursor();
  void OnEventPen();
  // The context menu of the event mode on the cell under the mouse, and its commands.
  void OpenContextMenu();
  // `page` and `line`: where the event editor of ID_EVENT_EDIT opens.
  void OnContextCommand(WORD id, int page = 0, int line = 0);
  int RunEventEditor(cEvent* event, int page = 0, int line = 0);
  // The stage part of a finding's place, on the open stage.
  void ShowStagePlace(const FindingPlace& place);
  // A place opened on another stage waits for the main window the frame makes over that stage:
  // the new window posts itself a message at its start and shows the place when it arrives.
  void PostPendingPlace();
  bool OnPlaceMessage(UINT message);
  // Runs one pen step: the stage's undo snapshot is taken before the first step of a stroke that
  // changes a cell, and the stage is marked modified only when something changed.
  template <class Step>
  void PenStep(Step step);
  void AfterStageChange();
  void PlaceOnWorkArea();
  void CreateBars();
  int ConfirmNewStage();
  void ClearAll(int command);
  void SetButtonState(int command, bool enabled, bool pressed);
  void EnableMenuItem(UINT id, bool enabled);
  // The recent entry of menu command `id`: missing, it is taken off the list with a word;
  // else it is opened as the dialog opens one, after the save questions.
  void OpenRecent(UINT id);

  int SaveForTestPlay();

  // Set when a main window is let go for a stage change with the check's list open: the next one
  // opens it again.
  static bool s_bReopenCheckList;

  VECTOR_CLASS<cEvent>& m_EventPalette;
  std::string m_strShownTitle;  // the title last set, so that it is set only when it changes
  DWORD m_dwTestPlayStart = 0;
  std::vector<RecentEntry> m_RecentShown;  // the entries of the recent commands, in order
  MapPos m_MenuCell{0, 0};  // the cell the context menu was opened on
  bool m_bDragging = false;
  bool m_bStrokeSaved = false;
  bool m_bRightHeld = false;
  // Until the picture is first painted, messages only ask for a paint: the view is drawn once,
  // as it then stands, instead of after every message of the window's making.
  bool m_bDrawAtFirstPaint = true;
};
