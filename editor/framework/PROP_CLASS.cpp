/*
 * Builds a modeless property sheet from dialog objects and manages its window. Create links the
 * pages to the sheet, makes a system page from each dialog's template and procedure, and opens the
 * sheet with them. The registry reaches a sheet through the function table that each constructor
 * installs. Destruct frees what is left, destroys an open window and leaves the registry; the
 * destructor runs it too.
 */
#include "editor/framework/PROP_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/sheet_services.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/tab_control.h"
#include "shared/boxes/message_box.h"
#include "shared/window/WND_MANAGER.h"

namespace {

// What the registry's filter needs of a sheet; installed by every sheet, so that services
// another caller installed in between never keep the registry from the sheets.
void InstallServices() {
  SHEET_SERVICES services;
  services.window = [](PROP_CLASS* sheet) { return sheet->m_hSheet; };
  services.destroyWindow = [](PROP_CLASS* sheet) { sheet->DestroySheetWindow(); };
  services.style = [](PROP_CLASS* sheet, DWORD bits, bool set) {
    if (set)
      sheet->AddStyle(bits);
    else
      sheet->RemoveStyle(bits);
  };
  services.deleteSheet = [](PROP_CLASS* sheet) { delete sheet; };
  SetSheetServices(services);
}

}  // namespace

PROP_CLASS::PROP_CLASS(int mode, DLG_CLASS* parent, WND_MANAGER* registry)
    : m_nMode(mode), m_hParent(parent ? parent->m_hWnd : nullptr), m_lpParentDlg(parent), m_pManager(registry) {
  InstallServices();
}

PROP_CLASS::~PROP_CLASS() { Destruct(); }

bool PROP_CLASS::Create() {
  m_nMode = 1;
  // The pages learn their sheet and parent before any window exists, so their procedures can rely
  // on both from the first message.
  for (DLG_CLASS* page : m_Pages) {
    page->m_bModeless = m_nMode;
    page->m_lpSheet = this;
    page->m_lpParentDlg = m_lpParentDlg;
  }
  HINSTANCE instance =
      m_hParent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hParent, GWLP_HINSTANCE)) : nullptr;
  // Drops handles and templates left from an earlier Create before the lists are sized again.
  FreePages();
  m_hPages.assign(m_Pages.size(), nullptr);
  // Sized once before the loop, because each page description points at its element here; growing
  // the vector later would move the templates.
  m_Templates.assign(m_Pages.size(), DlgTemplate{});
  PROPSHEETPAGEA description{};
  description.dwSize = sizeof(PROPSHEETPAGEA);
  description.dwFlags = PSP_DLGINDIRECT;
  description.hInstance = instance;
  // A sheet without pages counts as a failure and takes the error path below, as does a page whose
  // template is not found.
  bool pagesMade = !m_Pages.empty();
  for (std::size_t i = 0; i < m_Pages.size() && pagesMade; ++i) {
    const DlgTemplate* found = FindDialogTemplate(m_Pages[i]->m_wResId);
    if (!found) {
      pagesMade = false;
      break;
    }
    m_Templates[i] = *found;
    description.pResource = &m_Templates[i];
    description.pfnDlgProc = m_Pages[i]->m_pfnDlgProc;
    m_hPages[i] = CreatePropertySheetPageA(&description);
    pagesMade = m_hPages[i] != nullptr;
  }
  INT_PTR made = -1;
  if (pagesMade) {
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof(PROPSHEETHEADERA);
    header.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
    header.hwndParent = m_hParent;
    header.hInstance = instance;
    header.nPages = static_cast<UINT>(m_hPages.size());
    header.phpage = m_hPages.data();
    header.pfnCallback = PropSheetCallback;
    made = PropertySheetA(&header);
  }
  // PropertySheetA answers -1 on failure, which is also the starting value when the pages could
  // not be made. 0 is treated likewise, since it gives no window handle.
  if (made == -1 || made == 0) {
    // The Editor stays open: the sheet is reported and its owner keeps working.
    FreePages();
    ErrorBox("ウインドウの生成に失敗！");
    return false;
  }
  m_hSheet = reinterpret_cast<HWND>(made);
  for (DLG_CLASS* page : m_Pages) page->m_hSheet = m_hSheet;
  return true;
}

// Gives the zero-based tab index, or -1 while there is no sheet window or tab control.
int PROP_CLASS::GetActivePage() const {
  if (!m_hSheet) return -1;
  auto tab = reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETTABCONTROL, 0, 0));
  return tab ? static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

// Ends the window but keeps the object and its page list. Clearing the handle makes a second call
// do nothing, and the style methods then skip their work as well.
void PROP_CLASS::DestroySheetWindow() {
  if (!m_nMode || !m_hSheet) return;
  DestroyWindow(m_hSheet);
  m_hSheet = nullptr;
}

void PROP_CLASS::AddStyle(DWORD bits) {
  if (m_hSheet) SetWindowLongA(m_hSheet, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hSheet, GWL_STYLE) | bits));
}

void PROP_CLASS::RemoveStyle(DWORD bits) {
  if (m_hSheet) SetWindowLongA(m_hSheet, GWL_STYLE, static_cast<LONG>(GetWindowLongA(m_hSheet, GWL_STYLE) & ~bits));
}

void PROP_CLASS::FreePages() {
  // Pages given to a sheet belong to it; the others are freed here.
  for (HPROPSHEETPAGE page : m_hPages)
    if (page) DestroyPropertySheetPage(page);
  m_hPages.clear();
  m_Templates.clear();
}

void PROP_CLASS::Destruct() {
  // Lets Destruct be called directly and again from the destructor without leaving the registry
  // twice.
  if (m_bDestructed) return;
  m_bDestructed = true;
  FreePages();
  // A sheet deleted while open (the Editor closing) takes its window along, so that no page
  // window outlives the page objects.
  if (m_hSheet && IsWindow(m_hSheet)) DestroyWindow(m_hSheet);
  m_hSheet = nullptr;
  if (m_pManager && !m_pManager->RemoveSheet(m_lpKey)) ErrorBoxF("ウインドウの破棄に失敗！");
}

int PropSheetCallback(HWND sheet, UINT event, LPARAM) {
  // Once the sheet window exists, the context help button is taken out of its title bar.
  if (event == PSCB_INITIALIZED)
    SetWindowLongA(sheet, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongA(sheet, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP));
  return 0;
}
