/*
 * Construction files the sheet with the window registry, Build makes the skill page and then the
 * window, and the destructor takes them down in the reverse order.
 */
#include "editor/database/PROP_DBSKILL.h"

#include "editor/database/DLG_DBSKILL.h"
#include "editor/database/DLG_DBSKILLLIST.h"
#include "platform/core/window_table.h"
#include "resources/skill_sheet_dialog.h"
#include "shared/boxes/message_box.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"

#include <new>

PROP_DBSKILL::PROP_DBSKILL(int mode, DLG_DBSKILLLIST* groupPage, WND_MANAGER* registry)
    : PROP_CLASS(mode, groupPage, registry), m_pGroupPage(groupPage) {
  m_lpKey = this;
  // The entry holds the address of the group page's pointer, so groupPage must not be null when a
  // registry is given.
  if (registry)
    registry->m_Sheets.push_back(
        WND_SHEET_ENTRY{this, reinterpret_cast<PROP_CLASS**>(&groupPage->m_pSkillSheet)});
}

PROP_DBSKILL::~PROP_DBSKILL() {
  if (m_hSheet && IsWindow(m_hSheet)) DestroySheetWindow();
  SafeDeleteWnd(m_pPage);
}

bool PROP_DBSKILL::Build() {
  RegisterSkillSheetDialog();
  m_pPage = new (std::nothrow) DLG_DBSKILL(IDD_DBSKILL, m_lpParentDlg, m_pManager, m_pGroupPage);
  if (!m_pPage) {
    NoMemoryClose();
    return false;
  }
  m_Pages.push_back(m_pPage);
  // On failure the page stays in m_pPage, and the destructor disposes of it.
  if (!Create()) return false;
  SetWindowTextA(m_hSheet, "スキルの設定");
  return true;
}

void PROP_DBSKILL::OnIdleTick(int advance) {
  if (m_pPage) m_pPage->DrawPreviews(advance);
}
