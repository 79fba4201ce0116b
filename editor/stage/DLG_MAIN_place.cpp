// The main window's way to the place of a check finding. Each kind opens the window the
// designer's own command opens: the database sheet, the stage (after the save questions), the
// event editor of the event's cell, the world-map editor.

#include "editor/stage/DLG_MAIN.h"

#include "editor/shell/editor_data.h"
#include "editor/shell/main_commands.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_activation.h"
#include "resources/stage_resources.h"
#include "shared/check/CheckFinding.h"
#include "shared/check/check_rules.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

#include <algorithm>
#include <utility>

namespace {

// Posted by a main window made afresh over the stage a finding's place opened.
constexpr UINT WM_SHOW_PENDING_PLACE = WM_APP + 86;

// The place to show once the frame has made the main window over its stage.
bool gPlacePending = false;
FindingPlace gPendingPlace;

}  // namespace

void DLG_MAIN::OpenFindingPlace(const FindingPlace& place) {
  switch (place.kind) {
    case FindingPlaceKind::Project: return;
    case FindingPlaceKind::Record: OpenRecordPlace(place); return;
    case FindingPlaceKind::WorldMap:
      OpenWorldMap();
      if (m_pWorldMap && m_pWorldMap->m_hWnd && place.x >= 0) m_pWorldMap->ShowCell(MapPos(place.x, place.y));
      return;
    case FindingPlaceKind::Stage:
    case FindingPlaceKind::Event: break;
  }
  const STAGE_EDIT& edit = StageEdit();
  if (!edit.m_bStageOpen || !SameProgramPath(edit.m_strStagePath, place.stagePath)) {
    if (!SaveConfirmation() || !OpenStagePath(place.stagePath)) return;
    // The frame makes a fresh main window over the stage it loaded: that one shows the place.
    if (m_hParent) {
      gPendingPlace = place;
      gPlacePending = true;
    }
    AfterStageChange();
    if (m_hParent) return;
  }
  ShowStagePlace(place);
}

void DLG_MAIN::ShowStagePlace(const FindingPlace& place) {
  if (place.x < 0) return;
  const cStage& stage = ProjectStage();
  // A cell past the map (what the finding is about) is shown at the map's edge.
  const MapPos cell(std::clamp(place.x, 0, std::max(stage.m_nWidth - 1, 0)),
                    std::clamp(place.y, 0, std::max(stage.m_nHeight - 1, 0)));
  ShowCell(cell);
  if (place.kind != FindingPlaceKind::Event || !ProjectStage().FindEventAt(place.x, place.y)) return;
  // The context menu's edit command on the event's cell, opened on the page and line.
  m_MenuCell = MapPos(place.x, place.y);
  OnContextCommand(ID_EVENT_EDIT, std::max(place.page, 0), std::max(place.line, 0));
}

void DLG_MAIN::ShowCell(MapPos cell) {
  const cStage& stage = ProjectStage();
  m_Cursor = cell;
  m_HScroll.SetPos(ScrollShowingCell(cell.x, m_nScrollX, m_Zoom, stage.m_nWidth, m_nViewW));
  m_VScroll.SetPos(ScrollShowingCell(cell.y, m_nScrollY, m_Zoom, stage.m_nHeight, m_nViewH));
  ScrollFromBars();
  OnPaint();
}

void DLG_MAIN::PostPendingPlace() {
  if (gPlacePending && m_hWnd) PostMessageA(m_hWnd, WM_SHOW_PENDING_PLACE, 0, 0);
}

bool DLG_MAIN::OnPlaceMessage(UINT message) {
  if (message != WM_SHOW_PENDING_PLACE) return false;
  if (std::exchange(gPlacePending, false) && StageEdit().m_bStageOpen &&
      SameProgramPath(StageEdit().m_strStagePath, gPendingPlace.stagePath)) {
    // The window made over the place has the keyboard, not its palette shown after it.
    ActivateAndFocus(m_hWnd);
    ShowStagePlace(gPendingPlace);
  }
  return true;
}
