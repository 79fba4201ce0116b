/*
 * Edits a row of numbers, one for each category of a skill group. The constructor copies the row,
 * EditValue changes the copy, and OK assigns the whole copy back through m_pRow, which must
 * outlive the dialog. The list shows each number beside its category name; SenseText finds the
 * group through s_pOpen, so the pointer has to be set while rows are drawn.
 */
#include "editor/database/DLG_SENSE.h"

#include "editor/database/numbered_list.h"
#include "editor/framework/input_dialogs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/skill_dialogs.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"

DLG_SENSE* DLG_SENSE::s_pOpen = nullptr;

namespace {

// "name value": the name of category `index` of the dialog's group ("?" when it has none).
void SenseText(std::string* out, int index, int* value) {
  // The default stays when the row is longer than the group's category list: with 3 categories, a
  // value of 12 at index 3 reads "? 12".
  std::string name = "?";
  if (DLG_SENSE::s_pOpen) {
    int group = DLG_SENSE::s_pOpen->m_nGroup;
    if (group >= 0 && group < SkillLists().count() && index < SkillLists()[group].m_Categories.count())
      name = SkillLists()[group].m_Categories[index].m_strName;
  }
  *out += name + " " + std::to_string(*value);
}

}  // namespace

DLG_SENSE::DLG_SENSE(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, VECTOR_CLASS<int>* row,
                     int group)
    : DLG_CLASS(IDD_SENSE, parent, 1, registry, anchor, 1), m_pRow(row), m_nGroup(group), m_Work(*row) {
  RegisterSkillDialogs();
  BindClass<DLG_SENSE>();
  s_pOpen = this;
  // The minimum is 0 because a group may have no categories and so an empty row.
  m_List.m_Param = NumberedListParam(IDC_SENSE_LIST, &m_Work, 0, 999, SenseText);
}

DLG_SENSE::~DLG_SENSE() {
  Close(0);
  // A dialog opened later may already have taken the pointer, so it is cleared only by its current
  // holder.
  if (s_pOpen == this) s_pOpen = nullptr;
}

void DLG_SENSE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  // Rows are the group's categories: no key commands add or remove them.
  m_List.SetKeyCommands(0, 0, 0, 0, 0, 0, 0);
  m_List.SetMenuCommands(0, 0, 0, 0, 0, 0, 0);
  m_List.SelectSingle(0, 0);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_SENSE::EditValue() {
  int index = m_List.GetDataPos();
  // The check covers an empty row too: with a count of 0, no position passes.
  if (index < 0 || index >= m_Work.count()) return;
  // The input writes into the working copy, within 0 to 99, and the list is refilled so that its
  // text shows the new number.
  if (InputValue(this, m_pManager, &m_Work[index], 0, 99, "センス", &m_List, 1)) m_List.FillList();
}

void DLG_SENSE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_DLG_OK:
      *m_pRow = m_Work;
      Close(1);
      return;
    case IDC_DLG_CANCEL: Close(0); return;
    case IDC_SENSE_EDIT: EditValue(); break;
    case IDC_SENSE_LIST:
      // The selection is synchronised on a change, because EditValue takes its row from the list's
      // current position.
      if (code == LBN_SELCHANGE) m_List.SyncSelection();
      if (code == LBN_DBLCLK) EditValue();
      break;
    default: break;
  }
  m_List.EndUpdate();
}

LRESULT DLG_SENSE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The close box discards the copy just as the cancel button does.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
