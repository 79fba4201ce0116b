#pragma once
// The pattern every record page of the database sheet follows: a working copy of one project
// list, an edit record that the field controls are bound to, a record list with "新規", "ｸﾘｱ",
// "ﾃﾞｰﾀ数", the list keys (table 132) and context menu (170), and a store step that the
// save-all calls. Every command goes edit record -> working copy at once; only the save-all
// copies the working copy into the project list. A page whose records are large may let its
// working records share their bulk with the project list until it changes them (m_List's
// m_Sharing, set in its constructor); the working copy is then read whole through the list.
//
// How a page follows it: derive `class DLG_DB_X : public DB_RECORD_PAGE<cX, DLG_DB_X>`, pass
// the template id, the project list, the list box id, the first shown index (1 when element 0
// is reserved) and the row-text function to the constructor, then fill the control vectors
// with parameter records bound to fields of m_Edit. Override the hooks below only for what the
// page adds (its own commands, derived state, own-index renumbering).

#include "editor/database/DLG_DBPAGE.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/CTRL_SLIDER_CLASS.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/list_rows.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "resources/database_dialogs.h"
#include "resources/list_commands.h"

#include <vector>

template <class T, class D>
class DB_RECORD_PAGE : public DLG_DBPAGE {
 public:
  // Pads the project list (2 records with a reserved element 0, else 1). The working copy is
  // taken when the page's window is made: a page never shown neither needs nor stores one.
  DB_RECORD_PAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<T>& source, WORD listId,
                 int firstShown, LIST_TEXT_PROC<T> rowText)
      : DLG_DBPAGE(resourceId, parent, registry), m_Source(source) {
    BindClass<D>();
    int least = firstShown + 1;
    if (m_Source.count() < least) m_Source.resize(static_cast<std::size_t>(least));
    m_ListParam.nID = listId;
    m_ListParam.nMode = 1;
    m_ListParam.bMultiSel = 1;
    m_ListParam.lpSrcVector = &m_Source;
    m_ListParam.lpVector = &m_Work;
    m_ListParam.lpEdit = &m_Edit;
    m_ListParam.bNumbering = 1;
    m_ListParam.nMin = 1;
    m_ListParam.nMax = 999;
    m_ListParam.nStart = firstShown;
    m_ListParam.bEndRow = 1;
    m_ListParam.lpfnText = rowText;
    m_Buttons.emplace_back(IDC_DB_COUNT);
  }
  ~DB_RECORD_PAGE() override {
    if (m_hMenu) DestroyMenu(m_hMenu);
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    if (HWND icon = GetDlgItem(m_hWnd, IDC_DB_ICON)) ShowWindow(icon, SW_HIDE);
    // The list takes the working copy here, once (record by record, or without what the records
    // share); the refresh below shows it without its source, which would copy the project list
    // in again. The source is given back after it, for the store and the reload.
    m_List.Create(this, &m_ListParam);
    m_Ctrls.push_back(&m_List);
    AttachOwnLists();
    AddCtrls(m_EditVals);
    AddCtrls(m_EditStrs);
    AddCtrls(m_Checks);
    AddCtrls(m_Combos);
    AddCtrls(m_Sliders);
    AddCtrls(m_Pictures);
    AddCtrls(m_Buttons);
    AddAccelerator(m_List.m_hWnd, IDR_LIST_ACCEL_DB);
    m_List.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_APPEND, 0,
                          ID_LIST_KEY_CLEAR, 0);
    m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_LIST_MENU_DB));
    m_hContext = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
    m_List.SetMenuCommands(ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0, ID_LIST_MENU_CLEAR, 0);
    m_bRightMenu = 1;  // a right click on a row opens its list's menu
    OnSetActive();
    m_List.SetCurSel(0, 1);
    SelectOwnLists();
    m_List.m_lpSrcVector = nullptr;
    UpdateCtrls();
    m_List.m_lpSrcVector = &m_Source;
    UpdateDerived();
    m_bInit = 1;
    OnPaint();
  }

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
    if (m_hContext && CheckRightClick() && m_List.SelectAtPoint(LastMousePoint())) ShowPopupMenu(m_hContext);
    return result;
  }

  void OnSetActive() override {
    int index = m_List.m_hWnd ? m_List.GetDataPos() : -1;
    if (index < 0) index = m_ListParam.nStart;
    if (index < m_Work.count()) m_List.ReadRecord(index, m_Edit);
    if (m_bReload) {
      RefreshCtrls(0);
      m_bReload = 0;
      OnReload();
    }
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(LOWORD(wParam));
    DLG_CLASS::OnCommand(wParam, lParam);
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    RunListCommand(wParam, id, code);
    if (!OnPageCommand(id, code)) {
      // The command was dropped: lists redraw, nothing is stored and no change is told.
      RedrawList();
      return;
    }
    if (m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam)) RefreshCtrlsExcept(static_cast<int>(wParam), &m_List);
    if (m_bInit) {
      UpdateDerived();
      if (GetChangedCtrl(wParam)) {
        for (CTRL_CLASS* ctrl : m_Ctrls)
          if (ctrl->m_nType != CTRL_TYPE_LIST) ctrl->UpdateVar();
        m_List.StoreEdit();
      }
    }
    RedrawList();
    AfterCommand();
    SendChanged();
  }

  void ShowRecord(int index) override {
    if (m_List.m_hWnd) ChooseListRow(m_hWnd, m_ListParam.nID, index - m_ListParam.nStart);
  }

  // Renumbers the own-index fields, then, when the page was shown, the working copy becomes the
  // project list.
  void StoreToDatabase() override {
    RenumberOwnIndex();
    if (m_hWnd && IsWindow(m_hWnd)) m_List.UpdateVar();
  }

  // A one-line text edit of at most `chars` characters, a double-byte character counting one:
  // the record names of the pages. The maximum length counts the closing NUL, so it is one more
  // than the characters (12 double-byte characters take 24 bytes).
  static EDITSTR_PARAM LineParam(WORD id, std::string* value, int chars) {
    EDITSTR_PARAM param;
    param.nID = id;
    param.lpValue = value;
    param.nMaxLen = chars + 1;
    param.nMaxLineLen = chars;
    param.nMaxLines = 1;
    param.bCountChars = 1;
    return param;
  }

  VECTOR_CLASS<T>& m_Source;
  VECTOR_CLASS<T> m_Work;
  T m_Edit;
  CTRL_LIST_CLASS<T> m_List;
  LIST_PARAM<T> m_ListParam;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_EditVals;
  std::vector<CTRL_EDITSTR_CLASS> m_EditStrs;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_SLIDER_CLASS<short>> m_Sliders;
  std::vector<CTRL_PICTURE_CLASS> m_Pictures;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;  // entry 0 is "ﾃﾞｰﾀ数", the anchor of its input
  HMENU m_hMenu = nullptr;
  HMENU m_hContext = nullptr;

 protected:
  // A page's further lists, attached after the record list.
  virtual void AttachOwnLists() {}
  // Gives a further list the keys and context menu of a list that inserts and deletes: the record
  // lists' tables (117, menu 116) or, with `entryTables`, the entry lists' (130, menu 169).
  // `menu` receives the loaded menu, which the page destroys; `context` its first submenu.
  template <class L>
  void AttachInsertDeleteList(L& list, bool entryTables, HMENU& menu, HMENU& context) {
    if (entryTables) {
      AddAccelerator(list.m_hWnd, IDR_ENTRY_ACCEL);
      list.SetKeyCommands(ID_ENTRY_KEY_CUT, ID_ENTRY_KEY_COPY, ID_ENTRY_KEY_PASTE, 0, ID_ENTRY_KEY_INSERT, 0,
                          ID_ENTRY_KEY_DELETE);
      list.SetMenuCommands(ID_ENTRY_MENU_CUT, ID_ENTRY_MENU_COPY, ID_ENTRY_MENU_PASTE, 0, ID_ENTRY_MENU_INSERT, 0,
                           ID_ENTRY_MENU_DELETE);
    } else {
      AddAccelerator(list.m_hWnd, IDR_LIST_ACCEL);
      list.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, ID_LIST_KEY_INSERT, 0,
                          ID_LIST_KEY_DELETE);
      list.SetMenuCommands(ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, ID_LIST_MENU_INSERT, 0,
                           ID_LIST_MENU_DELETE);
    }
    menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(entryTables ? IDR_ENTRY_MENU : IDR_LIST_MENU));
    context = menu ? GetSubMenu(menu, 0) : nullptr;
  }
  // Selects the first row of those lists.
  virtual void SelectOwnLists() {}
  // Enable rules and values that follow other controls; runs once the page is initialised.
  virtual void UpdateDerived() {}
  // The page's own commands; false drops the command (no store, no change notice).
  virtual bool OnPageCommand(WORD, WORD) { return true; }
  virtual void RenumberOwnIndex() {}
  // After the save-all's reload reached the controls.
  virtual void OnReload() {}
  virtual void AfterCommand() {}

 private:
  POINT LastMousePoint() const { return POINT{m_nMouseScreenX, m_nMouseScreenY}; }

  // "新規", "ｸﾘｱ", the record list's selection and "ﾃﾞｰﾀ数"; the other controls show their
  // variables again after a list command that changed something.
  void RunListCommand(WPARAM wParam, WORD id, WORD code) {
    int changed = 0;
    if (id == IDC_DB_NEW && code == BN_CLICKED) {
      changed = m_List.Append();
    } else if (id == IDC_DB_CLEAR && code == BN_CLICKED) {
      changed = m_List.ClearSelected();
    } else if (id == m_ListParam.nID && code == LBN_SELCHANGE) {
      m_List.SyncSelection();
      changed = 1;
    } else if (id == IDC_DB_COUNT && code == BN_CLICKED) {
      int count = m_Work.count() - m_ListParam.nStart;
      if (InputValue(this, m_pManager, &count, 1, m_ListParam.nMax, "データ数", &m_Buttons[0], 1)) changed = m_List.Resize(count);
    }
    if (changed) RefreshCtrlsExcept(static_cast<int>(wParam), &m_List);
  }
};
