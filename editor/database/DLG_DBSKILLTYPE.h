#pragma once
// The compatibility-type page of the database sheet: the media database's compatibility types,
// each a name and an ordered list of entries (against which type, what changes, how, by how
// much). Follows the record-page pattern for the types; the entry list works on the edit
// record's entries and each change reaches the working copy at once. "挿入", "編集" and a
// double click open the entry dialog.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cCompatiType.h"

class DLG_INFL;

class DLG_DBSKILLTYPE : public DB_RECORD_PAGE<cCompatiType, DLG_DBSKILLTYPE> {
 public:
  DLG_DBSKILLTYPE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_DBSKILLTYPE() override;

  // Right clicks over the entry list open its own menu.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The entry at the entry list's current row, or null on the terminator row.
  cInfl* CurrentEntry();

  CTRL_LIST_CLASS<cInfl> m_InflList;
  LIST_PARAM<cInfl> m_InflParam;
  DLG_INFL* m_pInfl = nullptr;  // the entry dialog while it runs
  HMENU m_hInflMenu = nullptr;
  HMENU m_hInflContext = nullptr;

 protected:
  void AttachOwnLists() override;
  void SelectOwnLists() override { m_InflList.SetCurSel(0, 0); }
  bool OnPageCommand(WORD id, WORD code) override;

 private:
  // Runs an entry command; true when it changed the entries.
  bool RunEntryCommand(WORD id, WORD code);
};
