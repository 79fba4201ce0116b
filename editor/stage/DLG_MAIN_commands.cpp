// The main window's commands: stage files, the event palette file, undo and redo, palette modes
// and clearing the stage's layers.

#include "editor/stage/DLG_MAIN.h"

#include "editor/event/DLG_EVENT.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/framework/file_services.h"
#include "editor/framework/palette_window.h"
#include "editor/help/help_key.h"
#include "editor/stage/DLG_CHECKLIST.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/stage/DLG_GAME_EXPORT.h"
#include "editor/stage/DLG_TESTPLAY.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/main_commands.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_files.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_activation.h"
#include "platform/core/window_table.h"
#include "platform/fs/host_path.h"
#include "platform/fs/save_set.h"
#include "resources/check_dialogs.h"
#include "resources/help_menu.h"
#include "resources/stage_resources.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"

#include <new>

namespace {

// Turns menu, tool-bar and key commands into changes of the global stage and of the editing state
// in StageEdit(). Commands that replace the stage first ask about unsaved work, then load or reset
// it, and finish in AfterStageChange, which drops the undo history and posts a message to the
// frame. Stage and palette files are written through SaveStageSet, which clears the palette's
// changed mark itself but leaves the stage's to its callers. The three palette openers share
// DeletePalettes, so opening one removes the others.
const char kStageFilter[] = "StageFile ( *.stg2 )\0*.stg2\0";

// The palette modes whose palettes this window can open.
bool PaletteAvailable(int mode) { return mode >= kPaletteChips && mode < kPaletteModeCount; }

}  // namespace

void DLG_MAIN::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  STAGE_EDIT& edit = StageEdit();
  bool open = edit.m_bStageOpen != 0;
  switch (LOWORD(wParam)) {
    case ID_STAGE_NEW:
      // The questions come before NewStage because it loads straight over the global stage. Either
      // step answering 0 leaves AfterStageChange uncalled.
      if (ConfirmNewStage() && NewStage()) AfterStageChange();
      break;
    case ID_STAGE_OPEN:
    case ID_STAGE_OPEN_KEY:
      if (SaveConfirmation() && OpenStage()) AfterStageChange();
      break;
    case ID_STAGE_CLOSE:
      if (!open || !SaveConfirmation()) break;
      SetWaitCursor();
      // The flag must be down before AfterStageChange, which then deletes the palettes instead of
      // opening one for the current mode.
      edit.m_bStageOpen = 0;
      edit.m_strStagePath.clear();
      ProjectStage().ResetToDefault();
      AfterStageChange();
      SetArrowCursor();
      break;
    case ID_STAGE_SAVE:
    case ID_STAGE_SAVE_KEY:
    case ID_STAGE_SAVE_AS:
      if (!open) break;
      // Save As passes mode 0, which always asks for a path; the two plain saves pass 1 and ask
      // only when the stage has none. A cancelled or failed save answers 0, so the unsaved mark
      // stays.
      if (SaveStageAndPalette(LOWORD(wParam) == ID_STAGE_SAVE_AS ? 0 : 1)) edit.MarkSaved();
      UpdateTitle();
      SetActiveWindow(m_hWnd);
      break;
    case ID_PALETTE_SAVE: WriteEventPalette(); break;
    case ID_DEFAULT_STAGE: ChangeDefaultStage(); break;
    case ID_UNDO:
    case ID_UNDO_KEY: UndoRedo(false); break;
    case ID_REDO:
    case ID_REDO_KEY: UndoRedo(true); break;
    case ID_CHIP_PALETTE_BUTTON:
    case ID_CHIP_PALETTE:
      if (open) SetPaletteMode(kPaletteChips);
      // The focus returns to this window even when no stage is open or a palette was just created,
      // so the keyboard does not stay with the palette or button.
      SetFocus(m_hWnd);
      break;
    case ID_ENEMY_PALETTE_BUTTON:
    case ID_ENEMY_PALETTE:
      if (open) SetPaletteMode(kPaletteEnemies);
      SetFocus(m_hWnd);
      break;
    case ID_DATABASE: RunMainCommand(ID_DATABASE); break;
    case ID_TEST_PLAY_BUTTON:
    case ID_TEST_PLAY:
    case ID_TEST_PLAY_KEY: StartTestPlay(); break;
    case ID_TEST_PLAY_SETTINGS: {
      DLG_TESTPLAY settings(this, m_pManager);
      settings.DoModal(DLG_DISABLE_OTHERS);
      break;
    }
    case ID_GAME_EXPORT: {
      DLG_GAME_EXPORT dialog(this, m_pManager);
      dialog.DoModal(DLG_DISABLE_OTHERS);
      break;
    }
    case ID_EVENT_PALETTE_BUTTON:
    case ID_EVENT_PALETTE:
      if (open) SetPaletteMode(kPaletteEvents);
      SetFocus(m_hWnd);
      break;
    case ID_INITIAL_EVENT: EditInitialEvent(); break;
    case ID_PROJECT_CHECK: OpenCheckList(); break;
    case ID_EVENT_EDIT:
    case ID_EVENT_CUT:
    case ID_EVENT_COPY:
    case ID_EVENT_PASTE:
    case ID_EVENT_NEW:
    case ID_EVENT_DELETE: OnContextCommand(LOWORD(wParam)); break;
    case ID_CLEAR_CHIPS:
    case ID_CLEAR_ENEMIES:
    case ID_CLEAR_EVENTS:
      if (open) ClearAll(LOWORD(wParam));
      break;
    case ID_WORLD_MAP: OpenWorldMap(); break;
    case ID_STAGE_SETTINGS:
      if (open) EditStageSettings();
      break;
    case ID_GROUP_POSITIONS:
      if (open) EditGroups();
      break;
    case ID_HELP_MANUAL:
    case ID_HELP_ABOUT: RunHelpCommand(m_hWnd, LOWORD(wParam)); break;
    default:
      // The recent entries are a run of consecutive ids, tested as a range here instead of having
      // a case each.
      if (LOWORD(wParam) >= ID_RECENT_FIRST && LOWORD(wParam) <= ID_RECENT_LAST) OpenRecent(LOWORD(wParam));
      break;
  }
}

void DLG_MAIN::OpenWorldMap() {
  OpenWorldMapEditor(this, m_pManager, m_pWorldMap, [this] { ReturnFromWorldMap(1); });
}

void DLG_MAIN::ReturnFromWorldMap(int flag) {
  // With flag 0 the other windows stay as they are, hidden or disabled.
  if (!flag || !m_pManager) return;
  m_pManager->ShowAll(true);
  m_pManager->EnableAll(true);
  // The main window has the keyboard again, not the last palette shown.
  ActivateAndFocus(m_hWnd);
}

int DLG_MAIN::ConfirmNewStage() {
  // With no stage open there is nothing to discard, so neither question is asked.
  if (!StageEdit().m_bStageOpen) return 1;
  if (MesBoxHwnd(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認", MB_YESNO) != IDYES) return 0;
  // A changed stage is offered for saving before it is dropped.
  return SaveConfirmation();
}

// Puts the editing state back to its start for whatever stage is now in ProjectStage(), loaded,
// new or closed. The caller must have set m_bStageOpen already, because the last steps branch on
// it.
void DLG_MAIN::AfterStageChange() {
  STAGE_EDIT& edit = StageEdit();
  // The snapshots hold layers of the previous stage; an undo after the change would put them into
  // the new one.
  edit.ClearUndo();
  edit.MarkSaved();
  m_Cursor = MapPos(0, 0);
  m_HScroll.SetPos(0);
  m_VScroll.SetPos(0);
  Relayout();
  UpdateTitle();
  UpdateToolButtons();
  UpdateMenuItems();
  if (edit.m_bStageOpen)
    SetPaletteMode(edit.m_nPaletteMode);
  else
    DeletePalettes();
  // The frame builds a fresh main window over the stage it keeps.
  s_bReopenCheckList = m_pCheckList != nullptr;
  // Posted, not sent: the frame replaces this window in response, and that must wait until this
  // method and the command handler above it have returned.
  if (m_hParent) PostMessageA(m_hParent, WM_USER, 1, 0);
}

// The mode has no effect here, since a path is chosen only when the stage is saved too.
int DLG_MAIN::WriteEventPalette() { return SaveStageSet(1, false, true); }

int DLG_MAIN::OpenStage() {
  char buffer[260] = {};
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "data\\stg", "読み込むファイルの選択", kStageFilter, "stg2", 0,
                      nullptr))
    return 0;
  return OpenStagePath(buffer);
}

int DLG_MAIN::OpenStagePath(std::string path) {
  // Works on the by-value copy in place, so everything below sees the project's form of the path.
  // A file outside the project is refused before anything is loaded.
  if (!MakeProjectPath(path)) {
    ErrorBox(kOutsideProjectMessage);
    return 0;
  }
  if (!LoadStageFile(ProjectStage(), path)) {
    ErrorBoxF("%s を開けませんでした！\n%s", path.c_str(), LoadFailureReason(path).c_str());
    return 0;
  }
  STAGE_EDIT& edit = StageEdit();
  // The open flag, path and recent list change only after a successful load, so a failed one never
  // records the new path.
  edit.m_bStageOpen = 1;
  edit.m_strStagePath = path;
  AddRecent(RecentKind::Stage, ToHostPath(path));
  return 1;
}

int DLG_MAIN::ChooseStagePath(int mode, std::string& path) {
  path = StageEdit().m_strStagePath;
  // Mode 1 with a known path needs no dialog. A new stage has an empty path, so even mode 1 goes
  // on to ask, and mode 0 asks in either case.
  if (mode == 1 && !path.empty()) return 1;
  char buffer[260] = {};
  if (!SaveFileDialog(m_hWnd, buffer, "data\\stg\\", "保存先のファイルの選択", kStageFilter, "stg2", 0)) return 0;
  path = buffer;
  if (!MakeProjectPath(path)) {
    ErrorBox(kOutsideProjectMessage);
    return 0;
  }
  return 1;
}

int DLG_MAIN::SaveStageAndPalette(int mode) { return SaveStageSet(mode, true, true); }

int DLG_MAIN::SaveStageSet(int mode, bool withStage, bool withPalette) {
  // Starts as the current path so that a palette-only save has a value too; ChooseStagePath
  // replaces it when the stage is included. Cancelling that choice returns 0 without the failure
  // message below.
  std::string path = StageEdit().m_strStagePath;
  if (withStage && !ChooseStagePath(mode, path)) return 0;
  {
    // The stage's events are copies of the palette's: the two files land together or not at all.
    SaveSet set;
    // A part that was not asked for counts as done, and the palette is not tried after the stage
    // failed. With withStage false and withPalette true, `stage` is true at once and only the
    // palette file goes into the set.
    const bool stage = !withStage || SaveStageFile(ProjectStage(), path);
    const bool palette = stage && (!withPalette || SaveEventPalette(m_EventPalette));
    // The new path and the cleared palette mark are taken over only after the commit, so a failed
    // Save As leaves the stage with its old path.
    if (stage && palette && set.Commit()) {
      if (withStage) StageEdit().m_strStagePath = path;
      if (withPalette) StageEdit().m_bPaletteModified = 0;
      return 1;
    }
  }
  if (withStage && withPalette)
    ErrorBoxF("%s と %s の保存に失敗しました！\nどちらのファイルも保存前のままです。", path.c_str(), kEventPaletteFile);
  else
    ErrorBoxF("%s の保存に失敗しました！", withStage ? path.c_str() : kEventPaletteFile);
  return 0;
}

int DLG_MAIN::NewStage() {
  const std::string& defaultPath = EditorConfig().m_strDefaultStage;
  // A default that cannot be loaded is reported but does not stop the command: the stage still
  // counts as open and the result is 1.
  if (!LoadDefaultStage(ProjectStage(), defaultPath))
    ErrorBoxF("デフォルトステージ %s の読み込みに失敗しました！", defaultPath.c_str());
  STAGE_EDIT& edit = StageEdit();
  edit.m_bStageOpen = 1;
  // The empty path makes the first save ask for a file, so the default stage's own file is not
  // overwritten unless chosen.
  edit.m_strStagePath.clear();
  return 1;
}

void DLG_MAIN::ChangeDefaultStage() {
  char buffer[260] = {};
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "data\\stg", "デフォルトステージの選択", kStageFilter, "stg2", 0,
                      nullptr))
    return;
  std::string path = buffer;
  if (!MakeProjectPath(path)) {
    ErrorBox(kOutsideProjectMessage);
    return;
  }
  // Takes effect in memory at once, even if writing the configuration fails below. The open stage
  // is not touched; the next NewStage reads the new path.
  EditorConfig().m_strDefaultStage = path;
  if (!EditorConfig().SaveFile(ProjectPaths[kPathEditConfig]))
    ErrorBoxF("%s の保存に失敗しました！", ProjectPaths[kPathEditConfig]);
}

int DLG_MAIN::SaveConfirmation() {
  STAGE_EDIT& edit = StageEdit();
  bool saveStage = false, savePalette = false;
  // The stage is asked about only while open, the palette whether or not a stage is open.
  // Answering No leaves the matching flag false and goes on; Cancel at either question ends with
  // nothing written. Yes for the stage and No for the palette, for example, gives SaveStageSet(1,
  // true, false).
  if (edit.m_bStageOpen && edit.m_bStageModified) {
    int answer = MesBoxHwnd(m_hWnd, "ステージが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
    if (answer == IDCANCEL) return 0;
    saveStage = answer == IDYES;
  }
  if (edit.m_bPaletteModified) {
    int answer =
        MesBoxHwnd(m_hWnd, "イベントパレットが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
    if (answer == IDCANCEL) return 0;
    savePalette = answer == IDYES;
  }
  if (!saveStage && !savePalette) return 1;
  // Both answers first, then one set: a kill or a failure between the two files leaves neither
  // written. Not saved (dialog cancelled, write failed): the window stays open.
  if (!SaveStageSet(1, saveStage, savePalette)) return 0;
  // Only the stage needs marking here; SaveStageSet has already cleared the palette's mark.
  if (saveStage) {
    edit.MarkSaved();
    UpdateTitle();
  }
  return 1;
}

// Call this before changing the stage: it hands over the layers as they are now, and a later call
// would record the changed state. Chips, placed enemies and events are covered, nothing else of
// the stage.
void DLG_MAIN::EditWithUndo() {
  cStage& stage = ProjectStage();
  StageEdit().PushEdit(stage.m_Chips, stage.m_PutEnemy, stage.m_Events);
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void DLG_MAIN::UndoRedo(bool redo) {
  STAGE_EDIT& edit = StageEdit();
  if (!edit.m_bStageOpen) return;
  cStage& stage = ProjectStage();
  int changed = redo ? edit.Redo(stage.m_Chips, stage.m_PutEnemy, stage.m_Events)
                     : edit.Undo(stage.m_Chips, stage.m_PutEnemy, stage.m_Events);
  // The event list may have been exchanged as a whole, so the stage is told, as it is after
  // ClearAll empties the list.
  stage.EventsChanged();
  UpdateUndoButtons();
  UpdateUndoMenu();
  RefreshPalette();
  // Back at the saved state the unsaved mark goes; past it, it comes again.
  if (changed) edit.m_bStageModified = edit.AtSavedStep() ? 0 : 1;
}

void DLG_MAIN::ClearAll(int command) {
  const char* question = command == ID_CLEAR_CHIPS     ? "全てのマップチップをクリアしますか？"
                         : command == ID_CLEAR_ENEMIES ? "全ての敵をクリアしますか？"
                                                       : "全てのイベントをクリアしますか？";
  if (MesBoxHwnd(m_hWnd, question, "データクリアの確認", MB_YESNO) != IDYES) return;
  // Taken after the answer, so that No adds no undo step, and before the clearing, so that the old
  // layer can come back.
  EditWithUndo();
  cStage& stage = ProjectStage();
  if (command == ID_CLEAR_CHIPS) {
    stage.ClearChips();
  } else if (command == ID_CLEAR_ENEMIES) {
    stage.m_PutEnemy.clear();
    RefreshPalette();
  } else {
    stage.m_Events.clear();
    stage.EventsChanged();
  }
  StageEdit().MarkChanged();
}

void DLG_MAIN::SetPaletteMode(int mode) {
  STAGE_EDIT& edit = StageEdit();
  if (mode < 0 || mode >= kPaletteModeCount) return;
  if (mode != edit.m_nPaletteMode) {
    // The old mode's view has to be saved before m_nPaletteMode is overwritten. Choosing the
    // current mode again skips both calls and only reopens its palette, which AfterStageChange
    // relies on.
    edit.SavePaletteView(edit.m_nPaletteMode);
    edit.RestorePaletteView(mode);
  }
  edit.m_nPaletteMode = mode;
  UpdateMenuItems();
  UpdateToolButtons();
  if (mode == kPaletteChips) OpenChipPalette();
  if (mode == kPaletteEnemies) OpenEnemyPalette();
  if (mode == kPaletteEvents) OpenEventPalette();
}

void DLG_MAIN::NextPaletteMode() {
  STAGE_EDIT& edit = StageEdit();
  if (!edit.m_bStageOpen) return;
  int mode = edit.m_nPaletteMode;
  // Steps forward with wrap-around until a mode has a palette: were the count 4 and the mode 3, (3
  // + 1) % 4 gives 0, and if that is below kPaletteChips the next step tries 1. The bound on the
  // steps ends the loop in any case.
  for (int step = 0; step < kPaletteModeCount; ++step) {
    mode = (mode + 1) % kPaletteModeCount;
    if (PaletteAvailable(mode)) break;
  }
  SetPaletteMode(mode);
}

void DLG_MAIN::OpenChipPalette() {
  if (!StageEdit().m_bStageOpen) return;
  if (m_pChip) {
    ShowPaletteAgain(m_pChip);  // closed by its close box
    return;
  }
  // Reached only when this palette does not exist yet; removing the others keeps one palette at a
  // time.
  DeletePalettes();
  m_pChip = new (std::nothrow) DLG_CHIP(this, m_pManager);
  if (!m_pChip) {
    NoMemoryClose();
    return;
  }
  m_pChip->CreateModeless(0, true);
}

// The project's initial event in the event editor; its OK writes data\database\StartEvent.dat.
void DLG_MAIN::EditInitialEvent() {
  STAGE_EDIT& edit = StageEdit();
  edit.m_nEventEditMode = kEventEditInitial;
  edit.m_pCurrentEvent = &InitialEvent();
  // DoModal(0) is called without DLG_DISABLE_OTHERS, so the windows are disabled and enabled by
  // hand around the editor. No m_BeforeApply is set, because the initial event is not among the
  // layers the undo history receives.
  if (m_pManager) m_pManager->EnableAll(false);
  DLG_EVENT_SET editor(this, m_pManager, &InitialEvent(), kEventEditInitial);
  editor.DoModal(0);
  if (m_pManager) m_pManager->EnableAll(true);
  edit.m_pCurrentEvent = nullptr;
  edit.m_nEventEditMode = kEventEditStage;
}

void DLG_MAIN::OpenEnemyPalette() {
  if (!StageEdit().m_bStageOpen) return;
  if (m_pEnemy) {
    ShowPaletteAgain(m_pEnemy);  // closed by its close box
    return;
  }
  DeletePalettes();
  m_pEnemy = new (std::nothrow) DLG_ENEMY(this, m_pManager);
  if (!m_pEnemy) {
    NoMemoryClose();
    return;
  }
  m_pEnemy->CreateModeless(0, true);
}

void DLG_MAIN::OpenEventPalette() {
  if (!StageEdit().m_bStageOpen) return;
  if (m_pEvent) {
    ShowPaletteAgain(m_pEvent);  // closed by its close box
    return;
  }
  DeletePalettes();
  // The palette window works on the project's own list through this pointer, not on a copy.
  m_pEvent = new (std::nothrow) DLG_EVENT(this, m_pManager, &m_EventPalette);
  if (!m_pEvent) {
    NoMemoryClose();
    return;
  }
  m_pEvent->CreateModeless(0, true);
}

void DLG_MAIN::OpenCheckList() {
  // An open list is brought forward and checked afresh. An object left without a window is deleted
  // below and built anew.
  if (m_pCheckList && m_pCheckList->m_hWnd) {
    SetActiveWindow(m_pCheckList->m_hWnd);
    m_pCheckList->Recheck();
    return;
  }
  SafeDeleteWnd(m_pCheckList);
  m_pCheckList = new (std::nothrow) DLG_CHECKLIST(this, m_pManager);
  if (!m_pCheckList) {
    NoMemoryClose();
    return;
  }
  if (!m_pCheckList->CreateModeless(0, true)) SafeDeleteWnd(m_pCheckList);
}

void DLG_MAIN::CloseCheckList() { SafeDeleteWnd(m_pCheckList); }

void DLG_MAIN::ShowAll(bool show) {
  Show(show);
  // Each handle is tested besides its pointer, because an object can exist without a window.
  if (m_pCheckList && m_pCheckList->m_hWnd) m_pCheckList->Show(show);
  if (m_pChip && m_pChip->m_hWnd) m_pChip->Show(show);
  if (m_pEnemy && m_pEnemy->m_hWnd) m_pEnemy->Show(show);
  if (m_pEvent && m_pEvent->m_hWnd) m_pEvent->Show(show);
}

void DLG_MAIN::DeletePalettes() {
  // A palette may be the one whose key asked for this: SafeDeleteWnd waits for its procedure.
  SafeDeleteWnd(m_pChip);
  SafeDeleteWnd(m_pEnemy);
  SafeDeleteWnd(m_pEvent);
}

void DLG_MAIN::RefreshPalette(bool keepPen) {
  if (StageEdit().m_nPaletteMode == kPaletteChips && m_pChip && m_pChip->m_hWnd) m_pChip->OnPaint();
  // The enemy list is refreshed whenever its window exists, whatever the palette mode.
  if (!m_pEnemy || !m_pEnemy->m_hWnd) return;
  if (keepPen) {
    m_pEnemy->RefreshList();
    return;
  }
  m_pEnemy->m_List.FillList();
  m_pEnemy->m_List.EndUpdate();
  m_pEnemy->UpdateSelection();
}
