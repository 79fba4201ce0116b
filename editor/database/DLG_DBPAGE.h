#pragma once
// What the database sheet needs of each of its pages: a store step for the save-all, the reload
// flag (DLG_CLASS::m_bReload, set by the save-all and acted on at the next activation) and the
// change notice that enables the sheet's Apply button. The sheet owns its pages; a page's window
// exists only from the first time the sheet shows it.

#include "editor/framework/DLG_CLASS.h"

class DLG_DBPAGE : public DLG_CLASS {
 public:
  DLG_DBPAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_DBPAGE() override;

  // Writes what the page edits into the project; a page whose window was never made keeps the
  // project's data as loaded.
  virtual void StoreToDatabase() {}
  // Run on every activation of the page's tab.
  virtual void OnSetActive() {}
  // The sheet's idle tick while this is the current page: a repaint of what the page previews.
  virtual void OnIdleTick(int) { OnPaint(); }
  // Shows record `index` of the page's record list, chosen alone as a click on its row chooses it
  // and scrolled into view; pages without a record list ignore it.
  virtual void ShowRecord(int) {}

  // PSN_SETACTIVE runs OnSetActive; every notification and WM_DESTROY answer TRUE.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // PSM_CHANGED to the sheet, with the page window.
  LRESULT SendChanged();
};
