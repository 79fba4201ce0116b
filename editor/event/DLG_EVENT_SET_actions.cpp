// The event editor's action list: insert and edit through the chooser, the list's own editing
// commands, and the exchange with the action palette.

#include "editor/event/DLG_EVENT_SET.h"

#include "editor/event/DLG_EVENTACT.h"
#include "editor/event/DLG_EVENTACTPLT.h"
#include "editor/event/action_palette.h"
#include "editor/shell/editor_data.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "editor/framework/combo_previews.h"
#include "resources/event_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/sound/BGM_MANAGER.h"

// Palette commands are tested first because their ids are ranges computed from the entry number
// and cannot be switch cases. A false result lets OnCommand go on to the page commands.
bool DLG_EVENT_SET::OnActionCommand(WORD id, WORD code, WPARAM wParam) {
  if (int entry = PalettePasteEntry(id); entry >= 0) {
    PasteFromPalette(entry);
    return true;
  }
  if (int entry = PaletteOverwriteEntry(id); entry >= 0) {
    OverwritePaletteEntry(entry);
    return true;
  }
  switch (id) {
    case IDC_EVS_ACT_INSERT:
    case ID_ACT_MENU_NEW: InsertAction(); return true;
    case IDC_EVS_ACT_EDIT: EditAction(); return true;
    case IDC_EVS_ACT_DELETE:
      m_ActList.Delete(-1, 0);
      StorePage();
      return true;
    case IDC_EVS_ACTIONS:
      // Every notification of the list counts as handled, even one with no action here, so it
      // never reaches the page commands.
      if (code == LBN_SELCHANGE) m_ActList.SyncSelection();
      if (code == LBN_DBLCLK) EditAction();
      return true;
    case ID_ACT_PALETTE_NEW: SaveNewPaletteEntry(); return true;
    case ID_ACT_PALETTE_ARRANGE: ArrangePalette(); return true;
    default: break;
  }
  // The list has changed m_Page.m_Acts itself; what is left is to redraw its lines and write the
  // page back to its row.
  if (m_ActList.OnKeyCommand(wParam) || m_ActList.OnMenuCommand(wParam)) {
    m_ActList.FillList();
    m_ActList.EndUpdate();
    StorePage();
    return true;
  }
  return false;
}

// Opens the chooser on the action at the list's position and returns its result, of which the
// callers accept only 1. A position outside the actions, such as the extra end row, gives 0
// without opening it.
int DLG_EVENT_SET::RunChooser(int newAction) {
  int pos = m_ActList.GetDataPos();
  if (pos < 0 || pos >= m_Page.m_Acts.count()) return 0;
  m_bNewAction = newAction;
  // The chooser gets a pointer into m_Page.m_Acts, so that vector must not be resized by others
  // while the dialog runs.
  m_lpChooser = new DLG_EVENTACT(this, m_pManager, &m_ActList, &m_Page.m_Acts[static_cast<std::size_t>(pos)],
                                 newAction, m_nEditMode == 1);
  int result = m_lpChooser->DoModal(0);
  SafeDeleteWnd(m_lpChooser);
  return result;
}

// The row is inserted before the chooser opens, so that the chooser has a real action to fill.
void DLG_EVENT_SET::InsertAction() {
  if (!m_ActList.Insert()) return;
  int row = m_ActList.GetCurSel();
  if (RunChooser(1) == 1) {
    // Moves to the row after the new one, so repeated inserts keep their order: an action inserted
    // at row 2 leaves row 3 selected.
    m_ActList.SelectSingle(row + 1, 0);
    m_ActList.FillList();
    m_ActList.EndUpdate();
    StorePage();
  } else {
    // The chooser was left without OK, so the row made for it is taken out again. The page's
    // stored row never saw it and needs no update.
    m_ActList.Delete(row, 1);
  }
  // Done on both outcomes, so a preview does not play on after the chooser; there may be no music
  // manager at all.
  if (BGM_MANAGER* music = ComboPreviewMusic()) music->Stop();
}

void DLG_EVENT_SET::EditAction() {
  if (RunChooser(0) == 1) {
    m_ActList.FillList();
    m_ActList.EndUpdate();
    StorePage();
  }
  if (BGM_MANAGER* music = ComboPreviewMusic()) music->Stop();
}

// Copies the selected actions in list order. The loop is bounded by both counts because the flags
// may cover a row that holds no action, such as the end row.
VECTOR_CLASS<cEventAct> DLG_EVENT_SET::SelectedActions() const {
  VECTOR_CLASS<cEventAct> acts;
  for (int row = 0; row < m_ActList.m_SelFlags.count() && row < m_Page.m_Acts.count(); ++row)
    if (m_ActList.m_SelFlags[static_cast<std::size_t>(row)]) acts.push_back(m_Page.m_Acts[static_cast<std::size_t>(row)]);
  return acts;
}

void DLG_EVENT_SET::PasteFromPalette(int entry) {
  const VECTOR_CLASS<cEventActPlt>& palette = ActionPalette();
  if (entry >= palette.count()) return;
  VECTOR_CLASS<cEventAct> acts = ActionsForPaste(palette[static_cast<std::size_t>(entry)], m_nEditMode == 1);
  // The paste is refused as a whole rather than cut short: 990 actions plus 9 fit the limit of
  // 999, 990 plus 10 only beep.
  if (m_Page.m_Acts.count() + acts.count() > kActionPaletteMax) {
    MessageBeep(0);
    return;
  }
  if (m_ActList.Paste(acts)) StorePage();
}

// The dialog works on m_PaletteCopy, which the caller must fill first. The submenus are rebuilt
// whatever the result, since their items carry entry names and positions.
int DLG_EVENT_SET::RunPaletteDialog(int mode) {
  m_lpPalette = new DLG_EVENTACTPLT(this, m_pManager, &m_PaletteCopy, mode);
  int result = m_lpPalette->DoModal(0);
  SafeDeleteWnd(m_lpPalette);
  RebuildPaletteMenu();
  return result;
}

void DLG_EVENT_SET::SaveNewPaletteEntry() {
  if (ActionPalette().count() >= kActionPaletteMax) {
    ErrorBoxF("%d個までしか保存できません！", kActionPaletteMax);
    return;
  }
  VECTOR_CLASS<cEventAct> acts = SelectedActions();
  if (acts.empty()) return;
  // The new entry goes at the end of a copy, so the live palette is not touched by this method
  // itself.
  m_PaletteCopy = ActionPalette();
  cEventActPlt entry;
  entry.m_Acts = acts;
  m_PaletteCopy.push_back(entry);
  RunPaletteDialog(1);
}

// Replaces the actions of an entry in the live palette after a question and saves at once. The
// entry keeps its name and position, so the submenu items still fit and are not rebuilt.
void DLG_EVENT_SET::OverwritePaletteEntry(int entry) {
  VECTOR_CLASS<cEventActPlt>& palette = ActionPalette();
  if (entry >= palette.count()) return;
  VECTOR_CLASS<cEventAct> acts = SelectedActions();
  if (acts.empty()) return;
  cEventActPlt& record = palette[static_cast<std::size_t>(entry)];
  std::string question = "「" + record.m_strName + "」を上書きします。\nよろしいですか？\n";
  if (MesBoxHwnd(m_hWnd, question.c_str(), "アクションパレットの上書き保存", MB_YESNO) == IDNO) return;
  record.m_Acts = acts;
  SaveActionPaletteOrReport(palette);
}

void DLG_EVENT_SET::ArrangePalette() {
  m_PaletteCopy = ActionPalette();
  RunPaletteDialog(0);
}

// If the save submenu is missing, the null handle passes on: its overwrite submenu is null too and
// is reported a second time by RebuildPaletteSubmenus, while the paste submenu is still filled.
void DLG_EVENT_SET::RebuildPaletteMenu() {
  HMENU menu = m_ActList.m_hMenu;
  HMENU paste = GetSubMenu(menu, kActionMenuPastePosition);
  HMENU save = GetSubMenu(menu, kActionMenuSavePosition);
  if (!save) ECMSP("err_Menu_Save_1");
  RebuildPaletteSubmenus(paste, GetSubMenu(save, kActionMenuOverwritePosition), ActionPalette());
}
