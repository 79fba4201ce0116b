#pragma once
// A tab of the database sheet whose page is not built yet: a plain page that says so. It edits
// nothing, so the save-all writes its list as loaded. One class per tab index, since each page
// class has one live object.

#include "editor/database/DLG_DBPAGE.h"

template <int Index>
class DLG_DB_PENDING : public DLG_DBPAGE {
 public:
  DLG_DB_PENDING(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
      : DLG_DBPAGE(resourceId, parent, registry) {
    BindClass<DLG_DB_PENDING<Index>>();
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_bInit = 1;
  }
};
