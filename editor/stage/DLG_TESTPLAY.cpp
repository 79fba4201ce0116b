/*
 * Binds the dialog's check boxes, path field and combo boxes to a work copy of the project's
 * test-play settings. The constructor lists the bindings, OnInitDialog attaches the controls, and
 * OnCommand leads button presses to Browse, Accept or Close. Only Accept carries the copy back to
 * the project's settings and to disk, so Cancel and the close box end the dialog with 0 and
 * nothing stored.
 */
#include "editor/stage/DLG_TESTPLAY.h"

#include "editor/framework/combo_previews.h"
#include "editor/framework/file_services.h"
#include "platform/core/message_queue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/testplay_dialog.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "shared/records/project_objects.h"
#include "shared/util/path_util.h"

DLG_TESTPLAY::DLG_TESTPLAY(DLG_CLASS* parent, WND_MANAGER* registry)
    : DLG_CLASS(IDD_TESTPLAY, parent, 1, registry), m_Work(ProjectTestPlay()) {
  RegisterTestPlayDialog();
  BindClass<DLG_TESTPLAY>();
  // Each binding holds the address of a field inside m_Work, so m_Work must stay in place as long
  // as the controls exist.
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_TP_AUTO, &m_Work.m_bAutoFindGame});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_TP_NO_GROWTH, &m_Work.m_bNoRandomGrowth});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_TP_NO_SENSE, &m_Work.m_bNoRandomSense});
  EDITSTR_PARAM path;
  path.nID = IDC_TP_PATH;
  path.lpValue = &m_Work.m_strGamePath;
  path.nMaxLen = 261;
  m_Paths.emplace_back(path);
  m_Combos.emplace_back(COMBO_PARAM<int>{IDC_TP_SKILL_MODE, &m_Work.m_nRandomSkillMode, kTestPlaySkillModes});
  m_Combos.emplace_back(COMBO_PARAM<int>{IDC_TP_SKILL_LEVEL, &m_Work.m_nRandomSkillLevel, kTestPlaySkillLevels});
  m_Combos.emplace_back(COMBO_PARAM<int>{IDC_TP_TRAINING, &m_Work.m_nTraining, kTestPlayTrainings});
}

void DLG_TESTPLAY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_Checks);
  AddCtrls(m_Paths);
  AddCtrls(m_Combos);
  UpdateCtrls();
  UpdateEnabling();
  // Set last: until then OnCommand stops after the base class, so notifications sent while the
  // controls are being filled trigger nothing here.
  m_bInit = 1;
}

void DLG_TESTPLAY::UpdateEnabling() {
  // Asks the button itself, because m_Work is only sure to match the controls after UpdateVars in
  // Accept.
  bool automatic = SendMessageA(GetDlgItem(m_hWnd, IDC_TP_AUTO), BM_GETCHECK, 0, 0) == BST_CHECKED;
  EnableCtrl(m_Paths, IDC_TP_PATH, automatic ? FALSE : TRUE);
}

void DLG_TESTPLAY::Browse() {
  char buffer[260] = {};
  // Programs here carry no extension: the filter shows every file.
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, ".\\", "ゲームプログラムの選択", "ExeFile ( * )\0*\0", "", 0,
                      nullptr))
    return;
  std::string path = buffer;
  // No relative path, or one that leaves the project folder: the choice is dropped.
  if (!MakeRelativePath(path) || !IsProjectMediaPath(path)) return;
  m_Paths[0].SetText(path);
}

void DLG_TESTPLAY::Accept() {
  // Must come before the copy, or the project would receive the values from before the user's
  // changes.
  UpdateVars();
  ProjectTestPlay() = m_Work;
  if (!ProjectTestPlay().SaveFile(ProjectPaths[kPathTestPlay]))
    ErrorBoxF("%s の保存に失敗しました！", ProjectPaths[kPathTestPlay]);
  Close(1);
}

void DLG_TESTPLAY::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (LOWORD(wParam)) {
    case IDC_TP_BROWSE: Browse(); break;
    // Returns at once, since the fields need no enabling after Close.
    case IDC_TP_OK: Accept(); return;
    case IDC_TP_CANCEL: Close(0); return;
    default: break;
  }
  UpdateEnabling();
}

LRESULT DLG_TESTPLAY::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
