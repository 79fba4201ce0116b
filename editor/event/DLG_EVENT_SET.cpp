/*
 * Edits one event on copies. The constructor copies the target into m_Event; the page list keeps
 * its working rows in m_Pages and the page being edited in m_Page, to which the action list and
 * most controls are bound. A control change travels through OnCommand: UpdateVar moves control
 * values into the bound fields, StorePage writes m_Page back to its row, then the enabling rules
 * and the drawing are refreshed. OnOk gathers the rows and assigns the target. Binding happens in
 * the constructor, before OnInitDialog creates the controls.
 */
#include "editor/event/DLG_EVENT_SET.h"

#include "editor/event/DLG_EVENTACT.h"
#include "editor/event/event_page_rules.h"
#include "editor/event/kind_dialogs.h"
#include "editor/shell/cell_drawing.h"
#include "editor/shell/editor_data.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/list_rows.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui_types.h"
#include "resources/event_dialogs.h"
#include "resources/list_commands.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

#include <algorithm>


namespace {

// The line callbacks are plain functions with no argument for the editor, so they reach it through
// this pointer. OnInitDialog sets it and the destructor clears it.
DLG_EVENT_SET* gLineOwner = nullptr;  // the editor whose lists the line callbacks read

void PageText(std::string* out, int, cEventPage* page) { *out = PageLine(*page); }

// A row that cannot be resolved is reported once per opening of the editor, however often the
// list draws it.
void ActionText(std::string* out, int row, cEventAct* act) {
  // With no editor open there is no name source and no report set to use, so the line is built
  // from default sources and outside a report scope.
  if (!gLineOwner) {
    *out = ActionLine(*act, ActionSummarySources());
    return;
  }
  // Until the page list has its selection the editor shows the first page.
  const int page = std::max(0, gLineOwner->m_PageList.GetCurSel());
  // The key is page and row, for example "0 3" for the fourth action of the first page, so equal
  // row numbers on two pages are reported separately.
  SummaryReportScope scope(&gLineOwner->m_Reports, std::to_string(page) + " " + std::to_string(row));
  *out = ActionLine(*act, gLineOwner->m_Sources);
}

// The param keeps the address of the value, so the field must outlive the control. The same holds
// for the three helpers below; their callers pass members of the editor.
EDITVAL_PARAM<int> Number(WORD id, int* value, int low, int high, WORD spin) {
  EDITVAL_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.Min = low;
  param.Max = high;
  param.nSpinID = spin;
  param.Step = 1;
  return param;
}

// Fixed vocabulary lists come in through `items`, lists built at run time through `texts`; each
// caller passes nullptr for the other.
COMBO_PARAM<int> Choice(WORD id, int* value, const char* const* items, const std::vector<std::string>* texts,
                        int base) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemArray = items;
  param.lpItemVector = texts;
  param.nBase = base;
  return param;
}

// One line of at most `length` displayed characters.
EDITSTR_PARAM OneLine(WORD id, std::string* value, int length) {
  EDITSTR_PARAM param;
  param.nID = id;
  param.lpValue = value;
  param.nMaxLen = length;
  param.nMaxLines = 1;
  param.bCountChars = 1;
  return param;
}

CHECK_PARAM<int> Check(WORD id, int* value) {
  CHECK_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  return param;
}

}  // namespace

DLG_EVENT_SET::DLG_EVENT_SET(DLG_CLASS* parent, WND_MANAGER* registry, cEvent* target, int editMode)
    : DLG_CLASS(IDD_EVENT_SET, parent, 1, registry), m_lpTarget(target), m_nEditMode(editMode) {
  RegisterEventDialogs();
  RegisterListCommandResources();
  RegisterKindDialogs();
  BindClass<DLG_EVENT_SET>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 3);
  if (target) m_Event = *target;
  // The page list is configured with a minimum of one row, so an event without pages, or a null
  // target, starts with one default page.
  if (m_Event.m_Pages.empty()) m_Event.m_Pages.resize(1);
  // The sources refer to the project's lists by address, so a variable renamed later shows in the
  // action lines without rebuilding them.
  m_Sources = ProjectSummarySources(&CommonVariableList());
  m_GValTexts = ConditionVariableTexts(CommonVariableList());
  m_GroupTexts = PositionGroupTexts(ProjectStage().m_GroupPos);
  m_AllyTexts = AllyTexts(FriendList());
  ConfigureLists();
  BindEventControls();
  BindConditionControls();
  BindTriggerControls();
}

// The chooser goes first, since it was created with this editor as its parent.
DLG_EVENT_SET::~DLG_EVENT_SET() {
  SafeDeleteWnd(m_lpChooser);
  Close(0);
  // The pointer is cleared only if it still names this editor; another one opened since then keeps
  // its own registration.
  if (gLineOwner == this) gLineOwner = nullptr;
}

// Wires the lists to the working copies. The params hold addresses of members, so the editor must
// stay at one place in memory once this has run.
void DLG_EVENT_SET::ConfigureLists() {
  LIST_PARAM<cEventPage> pages;
  pages.nID = IDC_EVS_PAGES;
  pages.bMultiSel = 1;
  // The source is the event's copy and the working rows are separate, so m_Event.m_Pages keeps its
  // old content until OnOk assigns m_Pages to it.
  pages.lpSrcVector = &m_Event.m_Pages;
  pages.lpVector = &m_Pages;
  pages.lpEdit = &m_Page;
  pages.bNumbering = 1;
  pages.nMin = 1;
  pages.nMax = 999;
  pages.bEndRow = 1;
  pages.lpfnText = PageText;
  m_PageList.m_Param = pages;
  LIST_PARAM<cEventAct> acts;
  acts.nID = IDC_EVS_ACTIONS;
  acts.bMultiSel = 1;
  // The action list works directly on the page being edited. Its changes reach the page's row in
  // m_Pages only when StorePage runs, which is why the action commands call it.
  acts.lpVector = &m_Page.m_Acts;
  acts.nMin = 0;
  acts.nMax = 999;
  acts.bEndRow = 1;
  acts.lpfnText = ActionText;
  m_ActList.m_Param = acts;
}

void DLG_EVENT_SET::BindEventControls() {
  // The name and the holder flag are bound straight to m_Event, unlike the page fields, so OnOk
  // has only the pages to copy back.
  m_EditStrs.emplace_back(OneLine(IDC_EVS_NAME, &m_Event.m_strName, 40));
  m_EditStrs.emplace_back(OneLine(IDC_EVS_COMMAND, &m_Page.m_strCommand, 4));
  m_Checks.emplace_back(Check(IDC_EVS_HELD, &m_Event.m_bHeld));
  m_EditVals.emplace_back(Number(IDC_EVS_GRAPHIC, &m_Page.m_nGraphic, 0, 511, IDC_EVS_GRAPHIC_SPIN));
  m_Buttons.emplace_back(IDC_EVS_GRAPHIC_LIST);
  m_Buttons.emplace_back(IDC_EVS_GVAL_RENAME);
  m_Preview.m_Param.nID = IDC_EVS_PREVIEW;
  m_Preview.m_Param.nWidth = 32;
  m_Preview.m_Param.nHeight = 32;
}

// Turn numbers run from 0 to 999 and variable values from -999999 to 999999. The plain numbers at
// the end of the calls are the ids of the spin controls.
void DLG_EVENT_SET::BindConditionControls() {
  m_Checks.emplace_back(Check(IDC_EVS_TURN_A, &m_Page.m_bTurnA));
  m_EditVals.emplace_back(Number(IDC_EVS_TURN_A_BASE, &m_Page.m_nTurnABase, 0, 999, 1261));
  m_EditVals.emplace_back(Number(IDC_EVS_TURN_A_STEP, &m_Page.m_nTurnAStep, 0, 999, 1270));
  m_Checks.emplace_back(Check(IDC_EVS_TURN_B, &m_Page.m_bTurnB));
  m_EditVals.emplace_back(Number(IDC_EVS_TURN_B_FROM, &m_Page.m_nTurnBFrom, 0, 999, 1272));
  m_EditVals.emplace_back(Number(IDC_EVS_TURN_B_TO, &m_Page.m_nTurnBTo, 0, 999, 1274));
  m_Checks.emplace_back(Check(IDC_EVS_EVENTVAR, &m_Page.m_bEventVarCond));
  m_EditVals.emplace_back(Number(IDC_EVS_EVENTVAR_VALUE, &m_Page.m_nEventVarValue, -999999, 999999, 1256));
  m_Combos.emplace_back(Choice(IDC_EVS_EVENTVAR_COMPARE, &m_Page.m_nEventVarCompare, ComparisonNames, nullptr, 0));
  m_Combos.emplace_back(Choice(IDC_EVS_GVAL, &m_Page.m_nGVal, nullptr, &m_GValTexts, 0));
  m_EditVals.emplace_back(Number(IDC_EVS_GVAL_VALUE, &m_Page.m_nGValValue, -999999, 999999, 1252));
  m_Combos.emplace_back(Choice(IDC_EVS_GVAL_COMPARE, &m_Page.m_nGValCompare, ComparisonNames, nullptr, 0));
  m_Checks.emplace_back(Check(IDC_EVS_FIRST_ONLY, &m_Page.m_bFirstOnly));
  // Labels are kept as controls too, so that DisableForInitialEvent can grey them with the rest.
  for (WORD id : {IDC_EVS_LABEL_PLUS, IDC_EVS_LABEL_MULTIPLE, IDC_EVS_LABEL_RANGE}) m_Labels.emplace_back(id);
}

void DLG_EVENT_SET::BindTriggerControls() {
  m_Combos.emplace_back(Choice(IDC_EVS_TIMING, &m_Page.m_nTiming, TriggerTimingNames, nullptr, 0));
  m_Checks.emplace_back(Check(IDC_EVS_CONTINUE, &m_Page.m_bContinue));
  m_Combos.emplace_back(Choice(IDC_EVS_AREA, &m_Page.m_nArea, EventAreaNames, nullptr, 0));
  m_Combos.emplace_back(Choice(IDC_EVS_WHO, &m_Page.m_nTarget, EventTargetNames, nullptr, 0));
  m_Combos.emplace_back(Choice(IDC_EVS_PRESENCE, &m_Page.m_nPresence, PresenceCondNames, nullptr, 0));
  // This is the one combo with base 1; the others start at 0. The enemy group and enemy id below
  // likewise have a minimum of 1.
  m_Combos.emplace_back(Choice(IDC_EVS_GROUP, &m_Page.m_nGroupPos, nullptr, &m_GroupTexts, 1));
  m_Combos.emplace_back(Choice(IDC_EVS_ALLY, &m_Page.m_nFriend, nullptr, &m_AllyTexts, 0));
  m_Checks.emplace_back(Check(IDC_EVS_ENEMY_GROUP, &m_Page.m_bEnemyGroup));
  m_EditVals.emplace_back(Number(IDC_EVS_ENEMY_GROUP_NO, &m_Page.m_nEnemyGroup, 1, 100, 1276));
  m_Checks.emplace_back(Check(IDC_EVS_ENEMY_ID, &m_Page.m_bEnemyID));
  m_EditVals.emplace_back(Number(IDC_EVS_ENEMY_ID_NO, &m_Page.m_nEnemyID, 1, 999, 1648));
}

void DLG_EVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // Set before the lists are created and filled, because ActionText needs the owner to find names
  // and to limit its reports.
  gLineOwner = this;
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_bRightMenu = 1;
  m_PageList.Create(this);
  // Controls must be in m_Ctrls to be reached by UpdateEnables and by the value update in
  // OnCommand. The list holds pointers, so the control vectors must not grow after this point.
  m_Ctrls.push_back(&m_PageList);
  m_ActList.Create(this);
  m_Ctrls.push_back(&m_ActList);
  AddCtrls(m_EditVals);
  AddCtrls(m_EditStrs);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  m_Preview.Create(this);
  AddCtrls(m_Buttons);
  AddCtrls(m_Labels);
  if (m_nEditMode == 1) DisableForInitialEvent();
  AddAccelerator(m_PageList.m_hWnd, IDR_LIST_ACCEL);
  // A 0 marks a list command that has no id here. The page list has its own insert command.
  m_PageList.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, ID_LIST_KEY_INSERT, 0,
                            ID_LIST_KEY_DELETE);
  m_PageList.SetMenuCommands(IDR_LIST_MENU, ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0,
                             ID_LIST_MENU_INSERT, 0, ID_LIST_MENU_DELETE);
  AddAccelerator(m_ActList.m_hWnd, IDR_ACTION_ACCEL);
  // The insert position is 0 as well, because a new action must pass through the chooser;
  // InsertAction handles that instead of the list.
  m_ActList.SetKeyCommands(ID_ACT_KEY_CUT, ID_ACT_KEY_COPY, ID_ACT_KEY_PASTE, 0, 0, 0, ID_ACT_KEY_DELETE);
  m_ActList.SetMenuCommands(IDR_ACTION_MENU, ID_ACT_MENU_CUT, ID_ACT_MENU_COPY, ID_ACT_MENU_PASTE, 0, 0, 0,
                            ID_ACT_MENU_DELETE);
  m_PageList.SelectSingle(0, 1);
  m_ActList.SelectSingle(0, 0);
  UpdateCtrls();
  // Skipped for the initial event: the page rules could enable again what DisableForInitialEvent
  // has just switched off.
  if (m_nEditMode != 1) UpdateEnables();
  // Fills the submenus of m_ActList.m_hMenu, so it stays after SetMenuCommands.
  RebuildPaletteMenu();
  // Set before the start rows are chosen, since OnCommand stops short of its refresh steps while
  // this is 0. The page comes before the line because choosing a page replaces the action rows.
  // Row 0 needs no step; it is already selected above.
  m_bInit = 1;
  // Opened on a page and action line: each chosen as a click on its row chooses it.
  if (m_nStartPage > 0) ChooseListRow(m_hWnd, IDC_EVS_PAGES, m_nStartPage);
  if (m_nStartLine > 0) ChooseListRow(m_hWnd, IDC_EVS_ACTIONS, m_nStartLine);
}

// Leaves m_ActList alone, which keeps the actions of the first page editable.
void DLG_EVENT_SET::DisableForInitialEvent() {
  m_PageList.Enable(FALSE);
  for (auto& ctrl : m_EditVals) ctrl.Enable(FALSE);
  for (auto& ctrl : m_EditStrs) ctrl.Enable(FALSE);
  for (auto& ctrl : m_Checks) ctrl.Enable(FALSE);
  for (auto& ctrl : m_Combos) ctrl.Enable(FALSE);
  for (auto& ctrl : m_Buttons) ctrl.Enable(FALSE);
  for (auto& ctrl : m_Labels) ctrl.Enable(FALSE);
  // These two buttons are not in m_Buttons, so they are reached through their dialog item handles.
  for (WORD id : {IDC_EVS_PAGE_INSERT, IDC_EVS_PAGE_DELETE}) EnableWindow(GetDlgItem(m_hWnd, id), FALSE);
}

// Applies each rule to the controls with its id. The rules are computed from m_Page, so control
// values must have been moved there first. Both callers skip this in edit mode 1.
void DLG_EVENT_SET::UpdateEnables() {
  for (const ControlEnable& rule : PageControlEnables(m_Page)) {
    for (CTRL_CLASS* ctrl : m_Ctrls)
      if (ctrl->m_nID == rule.id) ctrl->Enable(rule.enabled ? TRUE : FALSE);
  }
}

// Stores first and refills second, so the page line is built from the new content.
void DLG_EVENT_SET::StorePage() {
  m_PageList.StoreEdit();
  m_PageList.FillList();
  m_PageList.EndUpdate();
}

// A null target skips the writing and the dialog still closes with 1.
void DLG_EVENT_SET::OnOk() {
  // Every page of the working list, whichever rows are selected.
  m_Event.m_Pages = m_Pages;
  if (m_lpTarget) {
    // Runs while the target still holds its old content, which is what an undo step has to record.
    // Mode 1 does not call it.
    if (m_nEditMode == 0 && m_BeforeApply) m_BeforeApply();
    *m_lpTarget = m_Event;
    // The target is already assigned when the file is written. A failed save is shown to the user,
    // and the dialog then closes with 1 all the same.
    if (m_nEditMode == 1 && !m_lpTarget->SaveFile(ProjectPaths[kPathStartEvent]))
      ErrorBoxF("%s を保存できませんでした！", ProjectPaths[kPathStartEvent]);
  }
  Close(1);
}

// Renames the variable chosen in the page's condition. The name is edited in the project's own
// list rather than in a copy, so Cancel in this editor does not take it back.
void DLG_EVENT_SET::RenameVariable() {
  int number = m_Page.m_nGVal;
  VECTOR_CLASS<cGValInfo>& variables = CommonVariableList();
  // Number 0 is refused along with numbers outside the list: with 100 records, 1 to 99 can be
  // renamed.
  if (number <= 0 || number >= variables.count()) {
    MessageBeep(0);
    return;
  }
  CTRL_CLASS* anchor = FindCtrl(m_Buttons, IDC_EVS_GVAL_RENAME);
  std::string& name = variables[static_cast<std::size_t>(number)].m_strName;
  if (!InputText(this, m_pManager, &name, 12, 0, "変数名の入力", anchor, 1)) return;
  // The combo texts are built strings and have to be made again; the action lines are refilled
  // below because they can quote the variable's name.
  m_GValTexts = ConditionVariableTexts(variables);
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_EVS_GVAL)) combo->SetItems(&m_GValTexts, nullptr);
  m_ActList.FillList();
  m_ActList.EndUpdate();
}

// The selection works on a local number, so leaving it without a choice changes nothing.
void DLG_EVENT_SET::ChooseGraphic() {
  int number = m_Page.m_nGraphic;
  if (!SelectEventGraphic(&number, this, FindCtrl(m_Buttons, IDC_EVS_GRAPHIC_LIST))) return;
  // Control and field are both set here, so StorePage sees the new number without waiting for a
  // change message from the edit.
  if (CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_EditVals, IDC_EVS_GRAPHIC)) edit->SetValue(number);
  m_Page.m_nGraphic = number;
  StorePage();
}

// After a page command m_Page may hold another page, so the other controls are refreshed; the page
// list is left out because it has just handled the command itself.
void DLG_EVENT_SET::AfterPageCommand() { RefreshCtrlsExcept(0, &m_PageList); }

// Order matters here: OK and Cancel leave at once, action commands are tried next, and the page
// commands only see what those did not handle.
void DLG_EVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (id == IDC_EVS_OK) return OnOk();
  if (id == IDC_EVS_CANCEL) return Close(0);
  if (!OnActionCommand(id, code, wParam)) {
    if (id == IDC_EVS_PAGE_INSERT) {
      if (m_PageList.Insert()) AfterPageCommand();
    } else if (id == IDC_EVS_PAGE_DELETE) {
      m_PageList.Delete(-1, 0);
      AfterPageCommand();
    } else if (id == IDC_EVS_PAGES && code == LBN_SELCHANGE) {
      m_PageList.SyncSelection();
      AfterPageCommand();
    } else if (id == IDC_EVS_GVAL_RENAME) {
      RenameVariable();
    } else if (id == IDC_EVS_GRAPHIC_LIST) {
      ChooseGraphic();
    } else if (m_PageList.OnKeyCommand(wParam) || m_PageList.OnMenuCommand(wParam)) {
      AfterPageCommand();
    }
  }
  // Stops commands that arrive while the dialog is still being set up, and those whose handling
  // has left no window.
  if (!m_bInit || !m_hWnd) return;
  // The two lists are excluded because a selection change is not an edit. For other controls all
  // values are moved into their variables before the page is stored, so no pending edit is lost.
  if (GetChangedCtrl(wParam) && id != IDC_EVS_PAGES && id != IDC_EVS_ACTIONS) {
    for (CTRL_CLASS* ctrl : m_Ctrls)
      if (ctrl != &m_PageList && ctrl != &m_ActList) ctrl->UpdateVar();
    StorePage();
  }
  if (m_nEditMode != 1) UpdateEnables();
  RedrawList();
}

LRESULT DLG_EVENT_SET::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (m_bInit && CheckRightClick()) {
    POINT point{m_nMouseScreenX, m_nMouseScreenY};
    // In edit mode 1 the page list offers no menu, while the action list keeps its own.
    if (m_PageList.HitTest(point) && m_nEditMode != 1) {
      // The row under the pointer is selected first, so the menu command acts on the row that was
      // clicked.
      m_PageList.SelectAtPoint(point);
      ShowPopupMenu(m_PageList.m_hMenu);
    } else if (m_ActList.HitTest(point)) {
      m_ActList.SelectAtPoint(point);
      ShowPopupMenu(m_ActList.m_hMenu);
    }
  }
  if (message == WM_CLOSE) {
    Close(0);
  } else if (!handled) {
    // Answering 0 leaves the message to the default dialog handling.
    return 0;
  }
  if (m_bInit) OnPaint();
  return 1;
}

void DLG_EVENT_SET::OnPaint() {
  BlitBack();
  DrawGraphic();
}

// The page graphic's cell on black, 32 x 32.
void DLG_EVENT_SET::DrawGraphic() {
  HDC target = m_Preview.GetBackDC();
  if (!target) return;
  // The cell is created at the first drawing and reused afterwards; if that fails, this drawing is
  // skipped and the next one tries again.
  if (!m_PreviewCell.m_hDC && !m_PreviewCell.Create(32, 32, 32, 0)) return;
  // Without clearing, the previous graphic would show through where the new one does not cover the
  // cell.
  m_PreviewCell.Clear(RGB(0, 0, 0));
  DrawEventCell(&m_PreviewCell, 0, 0, m_Page.m_nGraphic, 0);
  BitBlt(target, 0, 0, 32, 32, m_PreviewCell.m_hDC, 0, 0, SRCCOPY);
  m_Preview.Present();
}
