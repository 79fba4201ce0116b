/*
 * Edits a copy of one placement and gives access to the project's move-AI templates. The controls
 * and the move-AI list are bound to m_Work, and Accept copies it to the placement on OK. Templates
 * do not wait for that OK: overwriting one changes the project's list and writes it out at once,
 * so cancelling this dialog does not bring it back. Saving a new template or reordering goes
 * through m_Templates, the working copy that the template dialog edits.
 */
#include "editor/stage/DLG_ENEMY_SET.h"

#include "editor/framework/list_edit_keys.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_MOVEAI.h"
#include "editor/stage/DLG_MOVEAITEMPLATE.h"
#include "editor/stage/enemy_texts.h"
#include "editor/stage/moveai_template_file.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/enemy_dialogs.h"
#include "resources/list_commands.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"

namespace {

void EntryText(std::string* out, int, cMoveAI* entry) { *out = MoveAIText(*entry, SkillLists()); }

}  // namespace

DLG_ENEMY_SET::DLG_ENEMY_SET(DLG_CLASS* parent, WND_MANAGER* registry, cPutEnemy* placed)
    : DLG_CLASS(IDD_ENEMY_SET, parent, 1, registry), m_pPlaced(placed), m_Work(*placed) {
  RegisterEnemyDialogs();
  RegisterListCommandResources();
  BindClass<DLG_ENEMY_SET>();
  // UpdateEnabling pairs checks and values by position: the group tick with the group number, the
  // id tick with the id. Both pairs must be added in the same order.
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_ENS_GROUP, &m_Work.m_bGroup});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_ENS_HAS_ID, &m_Work.m_bHasID});
  m_Values.emplace_back(IntValueParam(IDC_ENS_GROUP_NUMBER, &m_Work.m_nGroup, 1, 100, IDC_ENS_GROUP_SPIN));
  m_Values.emplace_back(IntValueParam(IDC_ENS_ID, &m_Work.m_nID, 1, 999, IDC_ENS_ID_SPIN));
  MakeNameList(m_EnemyNames, EnemyList(), "未設定", 0, true, 3, 0);
  RebuildTemplateNames();
  COMBO_PARAM<int> enemy;
  enemy.nID = IDC_ENS_ENEMY;
  enemy.lpValue = &m_Work.m_nEnemy;
  enemy.lpItemVector = &m_EnemyNames;
  m_Combos.emplace_back(enemy);
  COMBO_PARAM<int> choice;
  choice.nID = IDC_ENS_TEMPLATE;
  choice.lpValue = &m_nTemplate;
  choice.lpItemVector = &m_TemplateNames;
  m_Combos.emplace_back(choice);
  LIST_PARAM<cMoveAI> list;
  list.nID = IDC_ENS_MOVEAI;
  list.bMultiSel = 1;
  // Points into m_Work, so LoadTemplate can replace the entries by assignment and the list needs
  // only a refill.
  list.lpVector = &m_Work.m_MoveAI;
  list.nMin = 0;
  list.nMax = kMaxMoveAI;
  list.bEndRow = 1;
  list.lpfnText = EntryText;
  m_List.m_Param = list;
}

DLG_ENEMY_SET::~DLG_ENEMY_SET() {
  SafeDeleteWnd(m_pMoveAI);
  Close(0);
}

void DLG_ENEMY_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddRecordList(m_List);
  AddCtrls(m_Checks);
  AddCtrls(m_Values);
  AddCtrls(m_Combos);
  AttachListEditKeys(*this, m_List);
  m_List.SelectSingle(0, 0);
  UpdateCtrls();
  UpdateEnabling();
  m_bInit = 1;
  RedrawList();
}

cMoveAI* DLG_ENEMY_SET::SelectedEntry() {
  // The returned pointer leads into m_Work's vector and holds only until entries are inserted,
  // deleted or loaded.
  int index = m_List.GetDataPos();
  if (index < 0 || index >= m_Work.m_MoveAI.count()) return nullptr;
  return &m_Work.m_MoveAI[static_cast<std::size_t>(index)];
}

void DLG_ENEMY_SET::UpdateEnabling() {
  for (int i = 0; i < 2; ++i) {
    // Reads the tick from the window, because m_Work may not have it before UpdateVars runs in
    // Accept.
    bool ticked = SendMessageA(GetDlgItem(m_hWnd, m_Checks[static_cast<std::size_t>(i)].m_nID), BM_GETCHECK, 0, 0) ==
                  BST_CHECKED;
    m_Values[static_cast<std::size_t>(i)].Enable(ticked ? TRUE : FALSE);
  }
}

void DLG_ENEMY_SET::RebuildTemplateNames() {
  m_TemplateNames.clear();
  for (const cMoveAITemplate& entry : MoveAITemplates()) m_TemplateNames.push_back(entry.m_strName);
  // The constructor calls this before any combo exists, and then only the names are built; later
  // calls must also hand the new names to the combo.
  if (!m_Combos.empty()) FindCtrl(m_Combos, IDC_ENS_TEMPLATE)->SetItems(&m_TemplateNames, nullptr);
}

int DLG_ENEMY_SET::ChosenTemplate() {
  // The combo's index serves directly as the template's index, which holds because
  // RebuildTemplateNames adds one name per template in the same order. No selection gives -1 and
  // ends in the error box.
  int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_ENS_TEMPLATE), CB_GETCURSEL, 0, 0));
  if (chosen < 0 || chosen >= MoveAITemplates().count()) {
    ErrorBox("テンプレートが選択されていません！");
    return -1;
  }
  return chosen;
}

void DLG_ENEMY_SET::LoadTemplate() {
  int chosen = ChosenTemplate();
  if (chosen < 0) return;
  // Asks only when there are entries to lose; an empty list is filled without a question.
  if (!m_Work.m_MoveAI.empty() &&
      MesBoxHwnd(m_hWnd, "現在の設定は破棄されます。\nよろしいですか？\n", "移動AIテンプレートの読込", MB_YESNO) ==
          IDNO)
    return;
  m_Work.m_MoveAI = MoveAITemplates()[static_cast<std::size_t>(chosen)].m_MoveAI;
  // The old selection may lie past the end of the loaded entries, so the list is refilled first
  // and then set to its first row.
  m_List.FillList();
  m_List.SelectSingle(0, 0);
}

void DLG_ENEMY_SET::OverwriteTemplate() {
  int chosen = ChosenTemplate();
  if (chosen < 0) return;
  cMoveAITemplate& target = MoveAITemplates()[static_cast<std::size_t>(chosen)];
  std::string question;
  FormatString(question, "「%s」を上書きします。\nよろしいですか？\n", target.m_strName.c_str());
  if (MesBoxHwnd(m_hWnd, question.c_str(), "移動AIテンプレートの上書き保存", MB_YESNO) == IDNO) return;
  target.m_MoveAI = m_Work.m_MoveAI;
  WriteMoveAITemplates();
}

void DLG_ENEMY_SET::SaveAsNewTemplate() {
  // With 998 templates one more is allowed and makes 999; with 999 the request is refused.
  if (MoveAITemplates().count() > kMaxMoveAITemplates - 1) {
    ErrorBoxF("%d個までしか保存できません！", kMaxMoveAITemplates);
    return;
  }
  // The new template goes at the end of the working copy, still unnamed, and the project's list
  // stays untouched here.
  m_Templates = MoveAITemplates();
  cMoveAITemplate created;
  created.m_MoveAI = m_Work.m_MoveAI;
  m_Templates.push_back(created);
  EditTemplates(1);
}

void DLG_ENEMY_SET::EditTemplates(int newTemplate) {
  // With a new template pending, m_Templates already holds it, and copying the project's list
  // again would throw it away.
  if (!newTemplate) m_Templates = MoveAITemplates();
  {
    // The inner block destroys the template dialog before the names are rebuilt. They are rebuilt
    // whatever the dialog's result, so the combo follows the project's list as it then stands.
    DLG_MOVEAITEMPLATE list(this, m_pManager, newTemplate);
    list.DoModal(0);
  }
  RebuildTemplateNames();
}

void DLG_ENEMY_SET::Accept() {
  // Has to come first: m_Work gets the controls' last values here, and the placement is
  // overwritten from it.
  UpdateVars();
  *m_pPlaced = m_Work;
  Close(IDOK);
}

void DLG_ENEMY_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (id) {
    case IDC_ENEMY_OK: Accept(); return;
    case IDC_ENEMY_CANCEL: Close(0); return;
    case IDC_ENS_INSERT:
    case ID_LIST_KEY_INSERT:
    case ID_LIST_MENU_INSERT: m_List.InsertAndEdit<DLG_MOVEAI>(0, &m_pMoveAI, IDD_MOVEAI, m_pManager, 0, 1); break;
    case IDC_ENS_MOVEAI:
      if (code == LBN_SELCHANGE) {
        m_List.SyncSelection();
        break;
      }
      if (code != LBN_DBLCLK) break;
      [[fallthrough]];
    case IDC_ENS_EDIT: m_List.EditSelected<DLG_MOVEAI>(&m_pMoveAI, IDD_MOVEAI, m_pManager, 0, 1); break;
    case IDC_ENS_DELETE: m_List.Delete(-1, 0); break;
    case IDC_ENS_LOAD: LoadTemplate(); break;
    case IDC_ENS_OVERWRITE: OverwriteTemplate(); break;
    case IDC_ENS_SAVE_NEW: SaveAsNewTemplate(); break;
    case IDC_ENS_REORDER: EditTemplates(0); break;
    default:
      // Commands not named above go to the list as a keyboard command first, and as a menu command
      // only if that did not handle them.
      if (!m_List.OnKeyCommand(wParam)) m_List.OnMenuCommand(wParam);
      break;
  }
  // Runs after every command that keeps the dialog open, so a changed tick takes effect on its
  // number field at once; OK and cancel return earlier because the dialog is closing.
  UpdateEnabling();
  RedrawList();
}

LRESULT DLG_ENEMY_SET::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListDialogMessage(window, message, wParam, lParam, m_List);
}
