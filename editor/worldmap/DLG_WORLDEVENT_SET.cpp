/*
 * Edits one world-map event and its pages on copies, which reach the caller's event only through
 * OnOk. The event is copied to m_Work, the page list works on m_Pages, and the selected page is
 * held in m_PageWork, to which the page controls are bound. A changed control is read into
 * m_PageWork, adjusted by the kind rule and stored back into its list row. OnOk carries the pages
 * back to m_Work and m_Work to the caller. Renaming a common variable is the exception: it acts on
 * the shared variable list and is saved at once.
 */
#include "editor/worldmap/DLG_WORLDEVENT_SET.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/file_services.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/name_lists.h"
#include "editor/worldmap/world_event_page_rules.h"
#include "editor/worldmap/dialog_params.h"
#include "editor/framework/project_relative_path.h"
#include "editor/worldmap/world_map_file.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/files/cSerial_templates.h"
#include "shared/project/project_paths.h"
#include "shared/vocabulary/choice_lists.h"

#include <cstdio>

namespace {

constexpr int kMaxPages = 99;
constexpr int kValueLimit = 999999;

// For a one-line edit the limit for the whole text and for a line are the same.
EDITSTR_PARAM Text(WORD id, std::string* value, int maxLen, int countChars) {
  EDITSTR_PARAM p;
  p.nID = id;
  p.lpValue = value;
  p.nMaxLen = maxLen;
  p.nMaxLineLen = maxLen;
  p.nMaxLines = 1;
  p.bCountChars = countChars;
  return p;
}

// Callers pass either a fixed name array or a vector, with null for the other. The vector is kept
// by address, so it may be filled later but must outlive the combo.
COMBO_PARAM<int> Items(WORD id, int* value, const char* const* array, const std::vector<std::string>* vector,
                       int base) {
  COMBO_PARAM<int> p;
  p.nID = id;
  p.lpValue = value;
  p.lpItemArray = array;
  p.lpItemVector = vector;
  p.nBase = base;
  return p;
}

}  // namespace

// A missing page is shown with stage number 0.
void WorldEventPageText(std::string* out, int, cWorldEventPage* page) {
  char text[32];
  std::snprintf(text, sizeof text, "ステージ番号 %d", page ? page->m_nStageNum : 0);
  *out = text;
}

DLG_WORLDEVENT_SET::DLG_WORLDEVENT_SET(DLG_CLASS* parent, WND_MANAGER* registry, const WORLDEVENT_SET_PARAM& param)
    : DLG_CLASS(IDD_WORLDEVENT_SET, parent, 1, registry), m_Param(param) {
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  BindClass<DLG_WORLDEVENT_SET>();
  // Working on a copy is what lets Cancel leave the caller's event untouched. Without an event the
  // dialog starts from an empty one, and OnOk stores nothing.
  if (m_Param.lpEvent) m_Work = *m_Param.lpEvent;
  BindControls();
}

DLG_WORLDEVENT_SET::~DLG_WORLDEVENT_SET() { Close(0); }

// The parameters hold addresses of this object's members, so the dialog must stay where it was
// constructed while the controls exist.
void DLG_WORLDEVENT_SET::BindControls() {
  LIST_PARAM<cWorldEventPage>& list = m_PageList.m_Param;
  list.nID = IDC_WE_PAGES;
  // Source, working list and edited record are three separate copies: m_Work.m_Pages is written
  // again only by the list's UpdateVar in OnOk, while StorePage puts m_PageWork into m_Pages.
  list.lpSrcVector = &m_Work.m_Pages;
  list.lpVector = &m_Pages;
  list.lpEdit = &m_PageWork;
  list.bNumbering = 1;
  list.nMin = 0;
  list.nMax = kMaxPages;
  list.bEndRow = 1;
  list.lpfnText = WorldEventPageText;

  // The controls are bound to the single work page, not to list elements, so choosing another page
  // needs no new binding, just a refill.
  cWorldEventPage& p = m_PageWork;
  m_Vals.emplace_back(IntValueParam(IDC_WE_STAGE, &p.m_nStageNum, 0, 999, IDC_WE_STAGE_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_WE_NEED_STAGE, &p.m_nNeedStage, 0, 999, IDC_WE_NEED_STAGE_SPIN));
  m_Vals.emplace_back(
      IntValueParam(IDC_WE_COND_VALUE, &p.m_nGValValue, -kValueLimit, kValueLimit, IDC_WE_COND_VALUE_SPIN));
  m_Vals.emplace_back(
      IntValueParam(IDC_WE_VAR_VALUE, &p.m_nVariationValue, -kValueLimit, kValueLimit, IDC_WE_VAR_VALUE_SPIN));
  // The name belongs to the event, not to a page, so it is bound to m_Work and stays the same when
  // the page changes.
  m_Strs.emplace_back(Text(IDC_WE_NAME, &m_Work.m_strName, 20, 1));
  m_Strs.emplace_back(Text(IDC_WE_STAGE_NAME, &p.m_strStageName, 30, 1));
  m_Strs.emplace_back(Text(IDC_WE_STAGE_FILE, &p.m_strStageFile, 260, 0));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WE_PASSABLE, &p.m_bPassable});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WE_REPLAY, &p.m_bReplay});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WE_VARIATION, &p.m_bVariation});
  m_Combos.emplace_back(Items(IDC_WE_KIND, &p.m_nType, WorldEventKindNames, nullptr, 0));
  m_Combos.emplace_back(Items(IDC_WE_GRAPHIC, &p.m_nGraphic, nullptr, &m_GraphicItems, 0));
  m_Combos.emplace_back(Items(IDC_WE_AFTER_CLEAR, &p.m_nGameClear, AfterClearNames, nullptr, 0));
  m_Combos.emplace_back(Items(IDC_WE_COND_VAR, &p.m_nGVal, nullptr, &m_CondVarItems, 0));
  m_Combos.emplace_back(Items(IDC_WE_COND_COMPARE, &p.m_nGValCompare, ComparisonNames, nullptr, 0));
  // The base differs from the condition combo because that list has an extra first item for no
  // condition. Both then use the same variable numbers: variable 3 is item 3 there and item 2
  // here, counted from 0.
  m_Combos.emplace_back(Items(IDC_WE_VAR_VAR, &p.m_nVariationVar, nullptr, &m_VarItems, 1));
  for (WORD id : {IDC_WE_INSERT, IDC_WE_DELETE, IDC_WE_STAGE_BROWSE, IDC_WE_COND_RENAME, IDC_WE_VAR_RENAME, IDC_WM_OK,
                  IDC_WM_CANCEL})
    m_Buttons.emplace_back(id);
  m_Preview.m_Param.nID = IDC_WE_PREVIEW;
  m_Preview.m_Param.nWidth = 32;
  m_Preview.m_Param.nHeight = 32;
}

// Called at start and again after a rename. The combos refer to these vectors, so after a later
// call they must be given their items anew, as RenameVariable does.
void DLG_WORLDEVENT_SET::BuildItemLists() {
  m_GraphicItems.clear();
  // The number of graphics follows from the sheet's height, so a taller sheet offers more. Labels
  // count from 1 while the stored graphic counts from 0.
  int graphics = WorldEventGraphicCount(EditorPicture(IMG_WORLD_EVENT).m_nHeight);
  for (int i = 0; i < graphics; ++i) m_GraphicItems.push_back(std::to_string(i + 1));
  m_VarItems.clear();
  if (m_Param.lpGVals) MakeGValNameList(m_VarItems, *m_Param.lpGVals);
  m_CondVarItems.assign(1, "コモン変数条件なし");
  m_CondVarItems.insert(m_CondVarItems.end(), m_VarItems.begin(), m_VarItems.end());
}

void DLG_WORLDEVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_bRightMenu = 1;
  // The lists must be filled before the combos are set up and show their values.
  BuildItemLists();
  m_PageList.Create(this);
  m_Ctrls.push_back(&m_PageList);
  AddCtrls(m_Vals);
  AddCtrls(m_Strs);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  AddCtrls(m_Buttons);
  m_Preview.Create(this);
  m_Ctrls.push_back(&m_Preview);
  m_PageList.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, ID_LIST_KEY_INSERT, 0,
                            ID_LIST_KEY_DELETE);
  m_PageList.SetMenuCommands(IDR_LIST_MENU, ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0,
                             ID_LIST_MENU_INSERT, 0, ID_LIST_MENU_DELETE);
  AddAccelerator(m_PageList.m_hWnd, IDR_LIST_ACCEL);
  UpdateCtrls();
  // Choosing row 0 makes the first page the current one, so the other controls are filled again
  // after it, and the enabled states are worked out from that page last.
  m_PageList.SetCurSel(0, 1);
  UpdateCtrlsExcept(&m_PageList);
  ApplyEnables();
  // Until now OnCommand ignored notifications, so filling the controls could not write half-loaded
  // values back into a page.
  m_bInit = 1;
}

// The kind rule may change the page, so it runs before the enabled states are derived from it.
void DLG_WORLDEVENT_SET::ApplyEnables() {
  ApplyWorldEventKindRule(m_PageWork);
  WorldEventPageEnables e = WorldEventPageEnablesFor(m_PageWork);
  // The stage number shown must follow the rule even while it is disabled.
  for (CTRL_EDITVAL_CLASS<int>& v : m_Vals)
    if (v.m_nID == IDC_WE_STAGE && v.ReadValue() != m_PageWork.m_nStageNum) v.UpdateCtrl();
  EnableCtrl(m_Vals, IDC_WE_COND_VALUE, e.bCondValue);
  EnableCtrl(m_Combos, IDC_WE_COND_COMPARE, e.bCondValue);
  EnableCtrl(m_Vals, IDC_WE_STAGE, e.bStageFields);
  EnableCtrl(m_Strs, IDC_WE_STAGE_NAME, e.bStageFields);
  EnableCtrl(m_Strs, IDC_WE_STAGE_FILE, e.bStageFields);
  EnableCtrl(m_Buttons, IDC_WE_STAGE_BROWSE, e.bStageFields);
  EnableCtrl(m_Checks, IDC_WE_VARIATION, e.bStageFields);
  EnableCtrl(m_Combos, IDC_WE_VAR_VAR, e.bVariation);
  EnableCtrl(m_Buttons, IDC_WE_VAR_RENAME, e.bVariation);
  EnableCtrl(m_Vals, IDC_WE_VAR_VALUE, e.bVariation);
  EnableCtrl(m_Checks, IDC_WE_PASSABLE, e.bStageOptions);
  EnableCtrl(m_Checks, IDC_WE_REPLAY, e.bStageOptions);
  EnableCtrl(m_Combos, IDC_WE_AFTER_CLEAR, e.bStageOptions);
}

// Handles the command first and then updates the page in a fixed order: read, apply rules, store,
// repaint. Commands before the end of OnInitDialog reach only the base class.
void DLG_WORLDEVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  bool clicked = code == BN_CLICKED;
  switch (id) {
    case IDC_WM_OK:
      if (clicked) OnOk();
      // OK and Cancel leave at once, since the page steps below must not run on a dialog that is
      // closing.
      return;
    case IDC_WM_CANCEL:
      if (clicked) Close(0);
      return;
    case IDC_WE_INSERT:
      // Inserting or deleting can make another page current, so the page controls are refilled;
      // otherwise the old values would be read back into the new page.
      if (clicked && m_PageList.Insert()) UpdateCtrlsExcept(&m_PageList);
      break;
    case IDC_WE_DELETE:
      if (clicked && m_PageList.Delete(-1, 1)) UpdateCtrlsExcept(&m_PageList);
      break;
    case IDC_WE_PAGES:
      if (code == LBN_SELCHANGE) {
        m_PageList.SyncSelection();
        UpdateCtrlsExcept(&m_PageList);
      }
      break;
    case IDC_WE_STAGE_BROWSE:
      if (clicked) BrowseStageFile();
      break;
    case IDC_WE_COND_RENAME:
    case IDC_WE_VAR_RENAME:
      if (clicked) RenameVariable(id == IDC_WE_COND_RENAME ? IDC_WE_COND_VAR : IDC_WE_VAR_VAR);
      break;
    default:
      // Cut, copy, paste and the other list commands come through here, by key or by menu.
      if (RunListCommand(wParam)) UpdateCtrlsExcept(&m_PageList);
      break;
  }
  // A changed value is read first, so that the rules see it; a road or wall then forces stage
  // number 0 before the page goes back into the list.
  bool changed = GetChangedCtrl(wParam) != 0 && id != IDC_WE_PAGES;
  if (changed) ReadPageControls();
  // Skipped while the stage number is typed, because ApplyEnables can rewrite that box under the
  // user's hands. OnOk applies the rule again to cover this case.
  if (id != IDC_WE_STAGE) ApplyEnables();
  if (changed) StorePage();
  if (id == IDC_WE_GRAPHIC || id == IDC_WE_STAGE) OnPaint();
  RedrawList();
}

int DLG_WORLDEVENT_SET::RunListCommand(WPARAM wParam) {
  return m_PageList.OnKeyCommand(wParam) || m_PageList.OnMenuCommand(wParam);
}

// Leaves out the page list, whose UpdateVar hands the pages back to m_Work and has to wait for
// OnOk.
void DLG_WORLDEVENT_SET::ReadPageControls() {
  for (CTRL_CLASS* ctrl : m_Ctrls)
    if (ctrl != &m_PageList) ctrl->UpdateVar();
}

// Without a valid data row, such as in an empty list, nothing is stored and the work page stays on
// its own.
void DLG_WORLDEVENT_SET::StorePage() {
  int row = m_PageList.GetDataPos();
  if (row >= 0 && row < m_Pages.count()) m_Pages[static_cast<std::size_t>(row)] = m_PageWork;
}

// The order matters: the controls go into the work page, the page into the list, the list into
// m_Work, and m_Work into the caller's event. beforeStore runs just ahead of the last step, while
// the caller's event still has its old contents. Closing with 1 is what tells the caller that the
// event was stored.
void DLG_WORLDEVENT_SET::OnOk() {
  ReadPageControls();
  ApplyWorldEventKindRule(m_PageWork);
  StorePage();
  m_PageList.UpdateVar();
  if (m_Param.beforeStore) m_Param.beforeStore();
  if (m_Param.lpEvent) *m_Param.lpEvent = m_Work;
  Close(1);
}

void DLG_WORLDEVENT_SET::BrowseStageFile() {
  char buffer[260] = {};
  // Description and pattern are each ended by a null, and the literal's own terminator adds the
  // second null that closes the filter list.
  static const char kFilter[] = "StageFile ( *.stg2 )\0*.stg2\0";
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "data\\stg", "ステージファイルの選択", kFilter, "stg2", 0,
                      nullptr))
    return;
  std::string path = buffer;
  // A path that cannot be made relative to the project leaves the page as it was.
  if (!MakeProjectRelativePath(path)) return;
  for (CTRL_EDITSTR_CLASS& s : m_Strs)
    if (s.m_nID == IDC_WE_STAGE_FILE) s.SetText(path);
  // The path was only put into the edit control; reading the controls takes it into the work page,
  // and StorePage into the list.
  ReadPageControls();
  StorePage();
}

void DLG_WORLDEVENT_SET::RenameVariable(WORD comboId) {
  int variable = comboId == IDC_WE_COND_VAR ? m_PageWork.m_nGVal : m_PageWork.m_nVariationVar;
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, comboId);
  // Variable 0 is the choice for no condition and has no name to change, so it beeps, as do a
  // missing variable list and a number past its end.
  if (!m_Param.lpGVals || variable <= 0 || variable >= m_Param.lpGVals->count() || !combo) {
    MessageBeep(0);
    return;
  }
  std::string name = m_Param.lpGVals->at(variable).m_strName;
  if (!InputText(this, m_pManager, &name, 12, 0, "変数名の入力", combo, 0)) return;
  m_Param.lpGVals->at(variable).m_strName = name;
  BuildItemLists();
  // Both combos show the same names, so both are refreshed whichever rename button was used.
  for (CTRL_COMBO_CLASS<int>& c : m_Combos)
    if (c.m_nID == IDC_WE_COND_VAR || c.m_nID == IDC_WE_VAR_VAR) c.SetItems(c.m_lpItemVector, nullptr);
  // The rename is written to its own file right away, so a later Cancel in this dialog does not
  // undo it. If saving fails, the new name remains in memory and the user is told.
  if (!SaveVectorFile(*m_Param.lpGVals, ProjectPaths[kPathGValInfo]))
    ErrorBoxF("「%s」の保存に失敗しました。", ProjectPaths[kPathGValInfo]);
}

LRESULT DLG_WORLDEVENT_SET::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // A right click released over a page row selects it and opens the page list's menu.
  ListMenuOnRightClick(m_PageList);
  // Closing by the title bar counts as Cancel.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  OnPaint();
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}

void DLG_WORLDEVENT_SET::OnPaint() {
  HDC target = m_Preview.GetBackDC();
  if (!target) return;
  // Clear, then the page's icon: the cleared look while the typed stage number is 0.
  BitBlt(target, 0, 0, m_Preview.GetBackWidth(), m_Preview.GetBackHeight(), nullptr, 0, 0, BLACKNESS);
  const DIB_CLASS& sheet = EditorPicture(IMG_WORLD_EVENT);
  int stage = m_PageWork.m_nStageNum;
  // Reads the box itself, so the icon follows the number on screen even if the work page differs.
  for (CTRL_EDITVAL_CLASS<int>& v : m_Vals)
    if (v.m_nID == IDC_WE_STAGE && v.m_hWnd) stage = v.ReadValue();
  if (sheet.m_hDC)
    BitBlt(target, 0, 0, 32, 32, sheet.m_hDC, WorldEventPreviewColumn(stage), m_PageWork.m_nGraphic * 32,
           SRCCOPY);
  m_Preview.Present();
}
