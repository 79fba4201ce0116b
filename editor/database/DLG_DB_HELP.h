#pragma once
// The help page of the database sheet: help pages from index 0, each a parent heading, a
// heading and its body texts. A body text is edited in DLG_HELPTEXT; the body list keeps at
// least one text.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cEdHelp.h"

class DLG_HELPTEXT;

class DLG_DB_HELP : public DB_RECORD_PAGE<cEdHelp, DLG_DB_HELP> {
 public:
  DLG_DB_HELP(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_DB_HELP() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The body text of the current row of the body list; null on the end row.
  cEdHelpText* CurrentBody();

  CTRL_LIST_CLASS<cEdHelpText> m_Bodies;
  LIST_PARAM<cEdHelpText> m_BodyParam;
  DLG_HELPTEXT* m_pTextDlg = nullptr;  // the open text dialog
  HMENU m_hBodyMenu = nullptr;
  HMENU m_hBodyContext = nullptr;

 protected:
  void AttachOwnLists() override;
  void SelectOwnLists() override { m_Bodies.SetCurSel(0, 0); }
  bool OnPageCommand(WORD id, WORD code) override;
};
