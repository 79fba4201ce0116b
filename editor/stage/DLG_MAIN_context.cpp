// The map's context menu in event mode: edit, cut, copy, paste, make and delete the event of the
// clicked cell. The cell is kept while the menu is open; its commands work on it.

#include "editor/stage/DLG_MAIN.h"

#include "editor/event/DLG_EVENT.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/ui/menus.h"
#include "resources/stage_resources.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

// Handles a right click on the map in event mode. OpenContextMenu keeps the clicked cell in
// m_MenuCell and greys what does not apply; the chosen command arrives through OnCommand at
// OnContextCommand, which finds the event again from that cell. Cut, paste and delete take their
// undo snapshot directly, while edit and new leave it to the editor's callback.
void DLG_MAIN::OpenContextMenu() {
  STAGE_EDIT& edit = StageEdit();
  m_MenuCell = m_Cursor;
  edit.m_pCurrentEvent = ProjectStage().FindEventAt(m_MenuCell.x, m_MenuCell.y);
  HMENU menu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_MAIN_CONTEXT));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  bool onEvent = edit.m_pCurrentEvent != nullptr;
  for (UINT id : {ID_EVENT_EDIT, ID_EVENT_CUT, ID_EVENT_COPY, ID_EVENT_DELETE})
    ::EnableMenuItem(menu, id, MF_BYCOMMAND | (onEvent ? MF_ENABLED : MF_GRAYED));
  ::EnableMenuItem(menu, ID_EVENT_PASTE, MF_BYCOMMAND | (edit.m_bClipboardValid ? MF_ENABLED : MF_GRAYED));
  ShowPopupMenu(popup);
  // The popup is a submenu of this menu and is freed with it.
  DestroyMenu(menu);
}

int DLG_MAIN::RunEventEditor(cEvent* event, int page, int line) {
  if (m_pManager) m_pManager->EnableAll(false);
  DLG_EVENT_SET editor(this, m_pManager, event, kEventEditStage);
  editor.m_nStartPage = page;
  editor.m_nStartLine = line;
  // Passed as a callback, not called here, so that merely opening the editor adds no undo step.
  editor.m_BeforeApply = [this] { EditWithUndo(); };
  int result = editor.DoModal(0);
  if (m_pManager) m_pManager->EnableAll(true);
  return result;
}

void DLG_MAIN::OnContextCommand(WORD id, int page, int line) {
  STAGE_EDIT& edit = StageEdit();
  cStage& stage = ProjectStage();
  if (!edit.m_bStageOpen) return;
  // Null on an empty cell; edit, cut, copy and delete then change nothing.
  cEvent* event = stage.FindEventAt(m_MenuCell.x, m_MenuCell.y);
  bool changed = false;
  edit.m_nEventEditMode = kEventEditStage;
  switch (id) {
    case ID_EVENT_EDIT:
      edit.m_bEditExisting = 1;
      edit.m_pCurrentEvent = event;
      changed = event && RunEventEditor(event, page, line) == 1;
      break;
    case ID_EVENT_CUT:
    case ID_EVENT_COPY:
      if (!event) break;
      // Copied before the removal below, because `event` points to the stage's own event.
      edit.m_Clipboard = *event;
      edit.m_bClipboardValid = 1;
      if (m_pEvent) m_pEvent->m_List.SetClipboard(*event);
      if (id == ID_EVENT_CUT) {
        EditWithUndo();
        stage.RemoveEventsAt(m_MenuCell.x, m_MenuCell.y);
        changed = true;
      }
      break;
    case ID_EVENT_PASTE:
      if (!edit.m_bClipboardValid) break;
      EditWithUndo();
      stage.PutEvent(edit.m_Clipboard, m_MenuCell.x, m_MenuCell.y);
      changed = true;
      break;
    case ID_EVENT_NEW:
      edit.m_bEditExisting = 0;
      // The new event stays outside the stage until the editor answers 1; any other result leaves
      // the cell as it was.
      edit.m_NewEvent = cEvent();
      edit.m_NewEvent.m_nX = m_MenuCell.x;
      edit.m_NewEvent.m_nY = m_MenuCell.y;
      edit.m_pCurrentEvent = &edit.m_NewEvent;
      if (RunEventEditor(&edit.m_NewEvent) == 1) {
        stage.PutEvent(edit.m_NewEvent, m_MenuCell.x, m_MenuCell.y);
        changed = true;
      }
      break;
    case ID_EVENT_DELETE:
      if (!event) break;
      EditWithUndo();
      stage.RemoveEventsAt(m_MenuCell.x, m_MenuCell.y);
      changed = true;
      break;
    default: return;
  }
  // Cleared because it may point to an event just removed or to the scratch m_NewEvent.
  edit.m_pCurrentEvent = nullptr;
  // The mouse may have moved since the click, so the cursor goes back to the cell worked on.
  m_Cursor = m_MenuCell;
  if (changed) edit.MarkChanged();
}
