/*
 * Edits named records that each own a list of entries, with both levels held in the edit record
 * m_Edit. Commands for the entry list go from OnPageCommand to RunEntryCommand, and a true answer
 * makes the page store m_Edit into the main list. The entry dialog is opened by the list control
 * itself, which also reports whether anything changed.
 */
#include "editor/database/DLG_DBSKILLTYPE.h"

#include "editor/database/DLG_INFL.h"
#include "editor/database/database_rules.h"
#include "editor/database/numbered_list.h"
#include "resources/database_media_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void TypeRowText(std::string* out, int, cCompatiType* record) { *out += record->m_strName; }

// Entries name their target by its number in the project's list, not in the working copy.
void EntryRowText(std::string* out, int, cInfl* entry) {
  *out += InflEntryText(*entry, ProjectDatabase().m_CompatiTypes);
}

}  // namespace

DLG_DBSKILLTYPE::DLG_DBSKILLTYPE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_CompatiTypes, IDC_COMPATI_LIST, 1, TypeRowText) {
  RegisterDatabaseMediaDialogs();
  m_InflParam = TableListParam(IDC_INFL_LIST, &m_Edit.m_vInfl, 0, 999, EntryRowText);
  m_EditStrs.emplace_back(LineParam(IDC_COMPATI_NAME, &m_Edit.m_strName, 6));
}

DLG_DBSKILLTYPE::~DLG_DBSKILLTYPE() {
  if (m_hInflMenu) DestroyMenu(m_hInflMenu);
}

void DLG_DBSKILLTYPE::AttachOwnLists() {
  m_InflList.Create(this, &m_InflParam);
  m_Ctrls.push_back(&m_InflList);
  AttachInsertDeleteList(m_InflList, true, m_hInflMenu, m_hInflContext);
}

cInfl* DLG_DBSKILLTYPE::CurrentEntry() {
  int index = m_InflList.GetDataPos();
  // The sign is tested before the cast, since a negative position would become a huge unsigned
  // index.
  return index >= 0 && index < m_Edit.m_vInfl.count() ? &m_Edit.m_vInfl[static_cast<std::size_t>(index)] : nullptr;
}

bool DLG_DBSKILLTYPE::OnPageCommand(WORD id, WORD code) {
  if (RunEntryCommand(id, code)) m_List.StoreEdit();
  return true;
}

// Selection changes only synchronise the list and return false, so moving through the rows never
// stores the record. Double click and the edit button share one path. Whatever no branch claims is
// offered to the key handler and then the menu handler, with a refill only if one accepts it.
bool DLG_DBSKILLTYPE::RunEntryCommand(WORD id, WORD code) {
  if (id == IDC_INFL_LIST && code == LBN_SELCHANGE) {
    m_InflList.SyncSelection();
    return false;
  }
  bool edit = (id == IDC_INFL_LIST && code == LBN_DBLCLK) || (id == IDC_INFL_EDIT && code == BN_CLICKED);
  if (edit) return m_InflList.EditSelected<DLG_INFL>(&m_pInfl, IDD_INFL, m_pManager, 0, 1) != 0;
  if (id == IDC_INFL_INSERT && code == BN_CLICKED)
    return m_InflList.InsertAndEdit<DLG_INFL>(0, &m_pInfl, IDD_INFL, m_pManager, 0, 1) != 0;
  if (id == IDC_INFL_DELETE && code == BN_CLICKED) return m_InflList.Delete(-1, 0) != 0;
  WPARAM wParam = MAKEWPARAM(id, code);
  if (!m_InflList.OnKeyCommand(wParam) && !m_InflList.OnMenuCommand(wParam)) return false;
  m_InflList.FillList();
  return true;
}

LRESULT DLG_DBSKILLTYPE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
  if (!CheckRightClick()) return result;
  POINT point{m_nMouseScreenX, m_nMouseScreenY};
  // Each menu handle is tested before SelectAtPoint, so a list without a menu keeps its selection
  // on a right click.
  if (m_hContext && m_List.SelectAtPoint(point))
    ShowPopupMenu(m_hContext);
  else if (m_hInflContext && m_InflList.SelectAtPoint(point))
    ShowPopupMenu(m_hInflContext);
  return result;
}
