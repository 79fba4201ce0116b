#pragma once
// The base of the Editor's property sheets (the database editor, the skill editor): a modeless
// sheet with one tab per page, each page a DLG_CLASS dialog of kind 2. A derived sheet makes
// and owns the page objects, appends them to m_Pages, registers itself in the registry's sheet
// list (key = the sheet itself) and calls Create. The registry destroys the window of a sheet
// the user closed and deletes the object through the owner's pointer; the destructor then takes
// the sheet out of the registry. Page objects are never deleted here.

#include "editor/framework/cHook.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/property_sheet.h"

#include <vector>

class DLG_CLASS;
class WND_MANAGER;

class PROP_CLASS {
 public:
  PROP_CLASS(int mode, DLG_CLASS* parent, WND_MANAGER* registry);
  virtual ~PROP_CLASS();
  PROP_CLASS(const PROP_CLASS&) = delete;
  PROP_CLASS& operator=(const PROP_CLASS&) = delete;

  // Builds and shows the sheet from the pages' templates. A sheet that cannot be made is
  // reported and answers false; nothing else is closed.
  bool Create();
  // The index of the selected tab; -1 without a sheet window.
  int GetActivePage() const;
  void DestroySheetWindow();
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  void Destruct();

  // Members, in this order.
  int m_nMode = 0;  // 1: modeless (Create sets it)
  HWND m_hParent = nullptr;
  DLG_CLASS* m_lpParentDlg = nullptr;
  PROP_CLASS* m_lpKey = nullptr;  // the registry's key of this sheet; derived sheets set it to this
  WND_MANAGER* m_pManager = nullptr;
  std::vector<DLG_CLASS*> m_Pages;  // tab order; owned by the derived sheet
  std::vector<HPROPSHEETPAGE> m_hPages;
  std::vector<DlgTemplate> m_Templates;  // one copy per page
  HWND m_hSheet = nullptr;
  cHook m_Hook;  // never attached to a window

 private:
  void FreePages();
  bool m_bDestructed = false;
};

// Removes the context-help button from the sheet's caption once the sheet is made.
int PropSheetCallback(HWND sheet, UINT event, LPARAM data);
