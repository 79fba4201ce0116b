#include "editor/stage/DLG_CHECKLIST.h"

#include "editor/check/ProjectCheckRunner.h"
#include "editor/stage/DLG_MAIN.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/file_io.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/check_dialogs.h"
#include "resources/stage_resources.h"
#include "shared/check/project_check.h"

#include <algorithm>

namespace {

// Posted by the runner's thread when a check has finished.
constexpr UINT WM_CHECK_DONE = WM_APP + 85;
constexpr int kMargin = 6;
constexpr int kSummaryHeight = 18;

}  // namespace

std::string FindingRowText(const CheckFinding& finding) {
  // The two levels padded to one width, so that the places start in one column.
  const char* level = finding.level == FindingLevel::Error ? "エラー　" : "警告　　";
  return level + FindingPlaceText(finding.place) + "　" + finding.text;
}

std::string CheckCountsText(const std::vector<CheckFinding>& findings) {
  if (findings.empty()) return "検査：問題なし";
  return FindingText("検査：エラー %d 件、警告 %d 件", CountFindings(findings, FindingLevel::Error),
                     CountFindings(findings, FindingLevel::Warning));
}

DLG_CHECKLIST::DLG_CHECKLIST(DLG_CLASS* main, WND_MANAGER* registry) : DLG_CLASS(IDD_CHECK_LIST, main, 1, registry) {
  RegisterCheckDialogs();
  BindClass<DLG_CHECKLIST>();
  SetLayout(0, 0, 240, 120, 4096, 4096, 0, 0, 0, 0, 0, 0);
}

DLG_CHECKLIST::~DLG_CHECKLIST() { Close(0); }

void DLG_CHECKLIST::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  // Beside the main window's right edge, below its top.
  RECT main{};
  if (m_hParent && GetWindowRect(m_hParent, &main)) SetWindowPos(m_hWnd, nullptr, main.right, main.top + 40, 0, 0,
                                                                  SWP_NOSIZE | SWP_NOZORDER);
  Relayout();
  m_bInit = 1;
  // The last check's rows at once (a main window made afresh), then a check of the files now.
  ShowLatest();
  Recheck();
}

void DLG_CHECKLIST::Recheck() {
  m_nSavesSeen = FilesCommitted();
  HWND window = m_hWnd;
  EditorCheckRunner().Start([window] { PostMessageA(window, WM_CHECK_DONE, 0, 0); });
  ShowSummary();
}

void DLG_CHECKLIST::OnIdle() {
  if (m_bInit && FilesCommitted() != m_nSavesSeen) Recheck();
}

void DLG_CHECKLIST::ShowLatest() {
  std::vector<CheckFinding> findings;
  std::uint64_t serial = 0;
  if (!EditorCheckRunner().Latest(findings, serial) || serial == m_nShownSerial) {
    ShowSummary();
    return;
  }
  m_nShownSerial = serial;
  m_Findings = std::move(findings);
  // Errors first, each level in the check's order.
  std::stable_partition(m_Findings.begin(), m_Findings.end(),
                        [](const CheckFinding& finding) { return finding.level == FindingLevel::Error; });
  HWND list = GetDlgItem(m_hWnd, IDC_CHK_LIST);
  const int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const CheckFinding& finding : m_Findings)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FindingRowText(finding).c_str()));
  const int count = static_cast<int>(m_Findings.size());
  if (count > 0) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(selected, 0, count - 1)), 0);
  ShowSummary();
  if (DLG_MAIN* main = DLG_MAIN::Current()) main->ShowCheckStatus();
}

void DLG_CHECKLIST::OpenSelectedPlace() {
  const int row = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_CHK_LIST), LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= static_cast<int>(m_Findings.size())) return;
  // A copy: a check that finishes while the place is open replaces the rows.
  const FindingPlace place = m_Findings[static_cast<std::size_t>(row)].place;
  if (DLG_MAIN* main = DLG_MAIN::Current()) main->OpenFindingPlace(place);
}

void DLG_CHECKLIST::ShowSummary() {
  std::string text = m_nShownSerial == 0 ? std::string("検査中…") : CheckCountsText(m_Findings);
  if (m_nShownSerial != 0 && EditorCheckRunner().Running()) text += "（検査中…）";
  SetDlgItemTextA(m_hWnd, IDC_CHK_SUMMARY, text.c_str());
}

void DLG_CHECKLIST::Relayout() {
  RECT client{};
  if (!m_hWnd || !GetClientRect(m_hWnd, &client)) return;
  const int width = std::max<int>(client.right - 2 * kMargin, 1);
  MoveWindow(GetDlgItem(m_hWnd, IDC_CHK_SUMMARY), kMargin, 4, width, kSummaryHeight - 4, TRUE);
  MoveWindow(GetDlgItem(m_hWnd, IDC_CHK_LIST), kMargin, kSummaryHeight + 2, width,
             std::max<int>(client.bottom - kSummaryHeight - 2 - kMargin, 1), TRUE);
}

LRESULT DLG_CHECKLIST::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = OnMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_CHECK_DONE: ShowLatest(); return 1;
    case WM_SIZE: Relayout(); break;
    case WM_COMMAND:
      // A double-click on a row, or Return (the dialog's OK) on the selected row.
      if ((LOWORD(wParam) == IDC_CHK_LIST && HIWORD(wParam) == LBN_DBLCLK) || LOWORD(wParam) == IDOK)
        OpenSelectedPlace();
      break;
    case WM_CLOSE:
      // Closed by its close box: the main window lets it go after this message.
      if (DLG_MAIN* main = DLG_MAIN::Current()) main->CloseCheckList();
      return 1;
    case WM_KEYDOWN:
      // F5 still starts the test play from here, as from the palettes.
      if (wParam == VK_F5 && m_hParent) SendMessageA(m_hParent, WM_COMMAND, MAKEWPARAM(ID_TEST_PLAY_KEY, 0), 0);
      break;
    default: break;
  }
  return handled;
}
