/*
 * Edits a stage's settings in m_Settings, a copy taken by the constructor; the stage is not
 * changed until Accept applies that copy. Single values are tied to their controls by address and
 * read back by UpdateVars. The three lists of condition texts, for victory, defeat and other,
 * share one set of handlers: kTextLists gives each its ids, and m_nListIndex keeps which list the
 * last insert, edit or delete was for. OnCommand tries the buttons and lists first, then the
 * lists' keys and menus.
 */
#include "editor/stage/DLG_STAGE.h"

#include "editor/framework/combo_previews.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/record_choice_lists.h"
#include "editor/stage/DLG_ENDCOND.h"
#include "editor/stage/stage_dialog_params.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_dialogs.h"
#include "resources/list_commands.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"

namespace {

// The controls, keys and context menu of one description list.
struct TextListIds {
  // The rows of kTextLists are filled by position, so the order of these fields must match theirs;
  // a swap would compile, as all are WORD.
  WORD list, insert, edit, remove;
  WORD accel, menu;
  WORD keyCut, keyCopy, keyPaste, keyInsert, keyDelete;
  WORD menuCut, menuCopy, menuPaste, menuInsert, menuDelete;
};

// Row i belongs to m_Lists[i] and to the vector at i in the constructor. Each row has its own key
// and menu ids, because OnCommand gives such a command to the first list that takes it.
const TextListIds kTextLists[DLG_STAGE::kLists] = {
    {IDC_STG_WIN_LIST, IDC_STG_WIN_INSERT, IDC_STG_WIN_EDIT, IDC_STG_WIN_DELETE, IDR_LIST_ACCEL, IDR_LIST_MENU,
     ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_INSERT, ID_LIST_KEY_DELETE, ID_LIST_MENU_CUT,
     ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, ID_LIST_MENU_INSERT, ID_LIST_MENU_DELETE},
    {IDC_STG_LOSE_LIST, IDC_STG_LOSE_INSERT, IDC_STG_LOSE_EDIT, IDC_STG_LOSE_DELETE, IDR_ENTRY_ACCEL,
     IDR_ENTRY_MENU, ID_ENTRY_KEY_CUT, ID_ENTRY_KEY_COPY, ID_ENTRY_KEY_PASTE, ID_ENTRY_KEY_INSERT, ID_ENTRY_KEY_DELETE,
     ID_ENTRY_MENU_CUT, ID_ENTRY_MENU_COPY, ID_ENTRY_MENU_PASTE, ID_ENTRY_MENU_INSERT, ID_ENTRY_MENU_DELETE},
    {IDC_STG_OTHER_LIST, IDC_STG_OTHER_INSERT, IDC_STG_OTHER_EDIT, IDC_STG_OTHER_DELETE, IDR_OTHER_LIST_ACCEL,
     IDR_OTHER_LIST_MENU, ID_OTHER_KEY_CUT, ID_OTHER_KEY_COPY, ID_OTHER_KEY_PASTE, ID_OTHER_KEY_INSERT,
     ID_OTHER_KEY_DELETE, ID_OTHER_MENU_CUT, ID_OTHER_MENU_COPY, ID_OTHER_MENU_PASTE, ID_OTHER_MENU_INSERT,
     ID_OTHER_MENU_DELETE},
};

void ConditionText(std::string* out, int, cEndCond* record) { *out = record->m_strText; }

}  // namespace

DLG_STAGE::DLG_STAGE(DLG_CLASS* parent, WND_MANAGER* registry, cStage& stage)
    : DLG_CLASS(IDD_STAGE, parent, 1, registry), m_Settings(StageSettings::From(stage)), m_Stage(stage) {
  RegisterStageSettingsDialogs();
  RegisterListCommandResources();
  RegisterEventDialogs();  // the defeat list's keys are the action list's table
  BindClass<DLG_STAGE>();
  // The parameters below keep addresses inside m_Settings, so it has to stay in place for as long
  // as the controls exist.
  StageSettings& s = m_Settings;
  m_Texts.emplace_back(TextLineParam(IDC_STG_NAME, &s.strName, StageSettings::kMaxNameLength));
  m_Values.emplace_back(IntValueParam(IDC_STG_WIDTH, &s.nWidth, 1, kMaxStageSide, IDC_STG_WIDTH_SPIN));
  m_Values.emplace_back(IntValueParam(IDC_STG_HEIGHT, &s.nHeight, 1, kMaxStageSide, IDC_STG_HEIGHT_SPIN));
  m_Values.emplace_back(
      IntValueParam(IDC_STG_REWARD, &s.nReward, 0, StageSettings::kMaxReward, IDC_STG_REWARD_SPIN));
  m_Values.emplace_back(
      IntValueParam(IDC_STG_TURN_CUT, &s.nRewardTurnCut, 0, StageSettings::kMaxTurnCut, IDC_STG_TURN_CUT_SPIN));
  // These five percentages share one range, 0 to kMaxPercent, so one loop makes their fields.
  const struct {
    WORD id;
    int* value;
    WORD spin;
  } percents[] = {{IDC_STG_REPEAT, &s.nRepeatRewardPercent, IDC_STG_REPEAT_SPIN},
                  {IDC_STG_EXP, &s.nExpPercent, IDC_STG_EXP_SPIN},
                  {IDC_STG_EXP_CLEARED, &s.nExpClearedPercent, IDC_STG_EXP_CLEARED_SPIN},
                  {IDC_STG_MONEY, &s.nMoneyPercent, IDC_STG_MONEY_SPIN},
                  {IDC_STG_MONEY_CLEARED, &s.nMoneyClearedPercent, IDC_STG_MONEY_CLEARED_SPIN}};
  for (const auto& p : percents)
    m_Values.emplace_back(IntValueParam(p.id, p.value, 0, StageSettings::kMaxPercent, p.spin));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_STG_ALL_GROUPS, &s.bAllGroupsAppear});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_STG_TURN_CUT_PERCENT, &s.bRewardTurnCutPercent});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_STG_SHOW_CLEAR, &s.bShowClear});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_STG_SHOW_GAMEOVER, &s.bShowGameOver});
  const cDatabase& database = ProjectDatabase();
  MakeNameList(m_GroupTexts, stage.m_GroupPos, nullptr, 1, true, 2, 0);
  MakeNameList(m_BackTexts, database.m_Backs, nullptr, 1, true, 3, 0);
  // The music list has a row for none and is numbered from 0, and its combo below is given 0 too;
  // groups and backgrounds use 1 in both places. The two numbers must agree, or the row shown
  // would not be the record stored.
  MakeNameList(m_BgmTexts, database.m_Bgms, "なし", 0, true, 3, 0);
  MakePartyValNameList(m_RewardTexts, database.m_PartyVals);
  m_Combos.emplace_back(ItemComboParam(IDC_STG_START_GROUP, &s.nStartGroup, &m_GroupTexts, 1));
  m_Combos.emplace_back(ItemComboParam(IDC_STG_BACK, &s.nBack, &m_BackTexts, 1));
  m_Combos.emplace_back(ItemComboParam(IDC_STG_BGM, &s.nBgm, &m_BgmTexts, 0));
  m_Combos.emplace_back(ItemComboParam(IDC_STG_REWARD_TYPE, &s.nRewardType, &m_RewardTexts, 1));
  // In the order of kTextLists, since the loop takes both by the same index.
  VECTOR_CLASS<cEndCond>* vectors[kLists] = {&s.WinTexts, &s.LoseTexts, &s.OtherTexts};
  for (int i = 0; i < kLists; ++i) {
    LIST_PARAM<cEndCond> list;
    list.nID = kTextLists[i].list;
    list.bMultiSel = 1;
    list.lpVector = vectors[i];
    list.bNumbering = 1;
    list.nMin = 0;
    list.nMax = StageSettings::kMaxTexts;
    list.bEndRow = 1;
    list.lpfnText = ConditionText;
    m_Lists[i].m_Param = list;
  }
}

// The condition dialog is opened from this window's lists, so it is deleted before the window is
// closed.
DLG_STAGE::~DLG_STAGE() {
  SafeDeleteWnd(m_pEndCond);
  Close(0);
}

void DLG_STAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_bRightMenu = 1;
  for (int i = 0; i < kLists; ++i) {
    const TextListIds& ids = kTextLists[i];
    CTRL_LIST_CLASS<cEndCond>& list = m_Lists[i];
    list.Create(this);
    m_Ctrls.push_back(&list);
    // The accelerator table is tied to the window of its own list, so that the same keys can serve
    // three lists with different command ids.
    AddAccelerator(list.m_hWnd, ids.accel);
    list.SetKeyCommands(ids.keyCut, ids.keyCopy, ids.keyPaste, 0, ids.keyInsert, 0, ids.keyDelete);
    list.SetMenuCommands(ids.menu, ids.menuCut, ids.menuCopy, ids.menuPaste, 0, ids.menuInsert, 0, ids.menuDelete);
    list.SelectSingle(0, 0);
  }
  AddCtrls(m_Values);
  AddCtrls(m_Texts);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  UpdateCtrls();
  // Set after the lists and controls are ready: until then OnCommand stops after the base class,
  // so early notifications do not reach the list handlers.
  m_bInit = 1;
  RedrawList();
}

// Finds the record by the list last worked on and that list's selected row; null when either is
// out of range, as in an empty list. The pointer leads into m_Settings, so a write through it
// changes the working copy, not the stage.
cEndCond* DLG_STAGE::SelectedCondition() {
  if (m_nListIndex < 0 || m_nListIndex >= kLists) return nullptr;
  CTRL_LIST_CLASS<cEndCond>& list = m_Lists[m_nListIndex];
  VECTOR_CLASS<cEndCond>* records = list.m_Param.lpVector;
  int index = list.GetDataPos();
  if (!records || index < 0 || index >= records->count()) return nullptr;
  return &(*records)[static_cast<std::size_t>(index)];
}

// Turns a control id into its list and an action: 0 insert, 1 edit, 2 delete, 3 the list box
// itself. IDC_STG_LOSE_EDIT, for example, returns 1 with action 1. For a foreign id the result is
// -1 and action is left as it was.
int DLG_STAGE::ListOfControl(WORD id, int* action) {
  for (int i = 0; i < kLists; ++i) {
    const TextListIds& ids = kTextLists[i];
    const WORD controls[4] = {ids.insert, ids.edit, ids.remove, ids.list};
    for (int a = 0; a < 4; ++a)
      if (controls[a] == id) {
        *action = a;
        return i;
      }
  }
  return -1;
}

void DLG_STAGE::OnListCommand(int index, int action, WORD code) {
  CTRL_LIST_CLASS<cEndCond>& list = m_Lists[index];
  // A double click in the list box means edit, so action 3 becomes 1. A selection change brings
  // the selection up to date and ends here, as do the list's other notifications.
  if (action == 3) {
    if (code == LBN_SELCHANGE) list.SyncSelection();
    if (code != LBN_DBLCLK) return;
    action = 1;
  }
  // Set before the condition dialog is opened, so that SelectedCondition looks in the list this
  // command is for.
  m_nListIndex = index;
  switch (action) {
    case 0: list.InsertAndEdit<DLG_ENDCOND>(0, &m_pEndCond, IDD_ENDCOND, m_pManager, 0, 1); break;
    case 1: list.EditSelected<DLG_ENDCOND>(&m_pEndCond, IDD_ENDCOND, m_pManager, 0, 1); break;
    default: list.Delete(-1, 0); break;
  }
}

// UpdateVars has to come first, as it brings the controls' values into m_Settings, the source of
// what is applied. The result 1 tells the caller to refresh what depends on the stage.
void DLG_STAGE::Accept() {
  UpdateVars();
  ApplyStageSettings(m_Stage, m_Settings);
  Close(1);
}

void DLG_STAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  int action = 0;
  // Looked up for each command, but used only after OK, cancel and the play button have been ruled
  // out.
  int index = ListOfControl(id, &action);
  if (id == IDC_STG_OK) {
    Accept();
    return;
  }
  if (id == IDC_STG_CANCEL) {
    Close(0);
    return;
  }
  if (id == IDC_STG_PLAY && code == BN_CLICKED) {
    PlayBgmOfCombo(m_Combos, IDC_STG_BGM);
  } else if (index >= 0) {
    OnListCommand(index, action, code);
  } else {
    // The id is no button or list box handled above, so it may be a key or menu command. The lists
    // are asked in turn and the first to take it ends the search.
    for (CTRL_LIST_CLASS<cEndCond>& list : m_Lists)
      if (list.OnKeyCommand(wParam) || list.OnMenuCommand(wParam)) break;
  }
  RedrawList();
}

LRESULT DLG_STAGE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The call below names each list by hand, so a change of kLists has to stop the build here, or a
  // new list would go without its context menu.
  static_assert(kLists == 3, "one list per argument");
  ListMenuOnRightClick(m_Lists[0], m_Lists[1], m_Lists[2]);
  // Music started by the play button would otherwise go on after the window. Stopping it at
  // WM_DESTROY serves OK, cancel and close alike; the player may be null.
  if (message == WM_DESTROY && ComboPreviewMusic()) ComboPreviewMusic()->Stop();
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
