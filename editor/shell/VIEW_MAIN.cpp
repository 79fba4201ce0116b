/*
 * Runs the Editor's frame window: it creates and deletes the main dialog, and routes closing,
 * minimising, restoring and the Game's notices to it. Messages reach the single MainFrame object
 * through MainWndProc and DialogProc. The frame knows the stage windows only through the factory
 * and the WindowSetHooks of an edit mode, and these may be empty, so they are tested before use.
 * Without a factory the frame serves as an ordinary window showing a project summary, and a set
 * m_hSummary marks that state.
 */
#include "editor/shell/VIEW_MAIN.h"

#include "editor/framework/palette_placement.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/main_commands.h"
#include "editor/shell/quit_questions.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/host_path.h"
#include "platform/sys/clock.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/main_menus.h"
#include "shared/boxes/message_box.h"
#include "editor/stage/STAGE_EDIT.h"
#include "shared/log/report_log.h"
#include "shared/records/cClass.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"

#include <filesystem>
#include <string>

namespace {

constexpr int kSummaryMargin = 12;

int CountStageFiles() {
  // With `error` passed, a missing folder gives an empty range and the count 0 instead of an
  // exception.
  std::error_code error;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ToHostPath("data\\stg"), error))
    if (entry.path().extension() == ".stg2") ++count;
  return count;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

std::vector<std::string> ProjectSummaryLines() {
  int skills = 0;
  // One entry of each list is left out of the count, and an empty list adds 0: lists of 1, 4 and 0
  // entries give 0 + 3 + 0 = 3.
  for (const cSkillList& list : SkillLists()) skills += list.m_Skills.count() > 0 ? list.m_Skills.count() - 1 : 0;
  const STAGE_EDIT& edit = StageEdit();
  return {
      "ゲーム名：" + CurrentSystem().m_strGameName,
      "クラス " + std::to_string(ClassList().count()) + "　味方キャラ " + std::to_string(FriendList().count()) +
          "　敵キャラ " + std::to_string(EnemyList().count()),
      "スキルリスト " + std::to_string(SkillLists().count()) + "（スキル " + std::to_string(skills) + "）　地形 " +
          std::to_string(LandList().count()),
      "ステージ " + std::to_string(CountStageFiles()) + "（data\\stg）",
      std::string("開いているステージ：") + (edit.m_bStageOpen ? edit.m_strStagePath : "なし"),
      "ステージの編集ウィンドウはまだありません。",
  };
}

VIEW_MAIN& MainFrame() {
  static VIEW_MAIN frame;
  return frame;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MainFrame().DialogProc(window, message, wParam, lParam);
}

VIEW_MAIN::~VIEW_MAIN() { DeleteMainDialog(); }

void VIEW_MAIN::Setup(WND_MANAGER* registry) {
  VIEW_CLASS::Setup(0, nullptr, registry);
  m_pfnDlgProc = MainWndProc;
}

void VIEW_MAIN::DeleteMainDialog() { SafeDeleteWnd(m_pMainDlg); }

void VIEW_MAIN::CreateMainDialog() {
  DeleteMainDialog();
  const MainDialogFactory& factory = GetMainDialogFactory();
  if (!factory) {
    ShowProjectSummary();
    return;
  }
  m_pMainDlg = factory(m_hWnd, m_pManager);
}

void VIEW_MAIN::ShowProjectSummary() {
  if (!m_hWnd) return;
  // Style, menu, place and label are set up once; later calls only refresh the menu and the text.
  if (!m_hSummary) {
    SetLayout(640, 480, 320, 200, 4096, 4096, WS_OVERLAPPEDWINDOW, 1, 0, 0, 0, 0);
    // Setting GWL_STYLE replaces the whole style, so the current WS_VISIBLE bit is carried over; a
    // shown frame would otherwise lose it.
    const DWORD visible = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(WS_OVERLAPPEDWINDOW | visible));
    m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAIN_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    const cWndPosInfo& place = EditorConfig().m_WndPos[cEditConfig::kMainWindow];
    // The place used when none is stored: 690 - 50 by 530 - 50 is the 640 x 480 of the layout
    // above.
    RECT wanted{50, 50, 690, 530};
    if (place.IsUsable())
      wanted = RECT{place.m_nX, place.m_nY, place.m_nX + place.m_nWidth, place.m_nY + place.m_nHeight};
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT fitted = KeptOnWorkArea(wanted, work, SIZE{320, 200});
    MoveWindow(m_hWnd, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top, TRUE);
    RECT client{};
    // Read after the move, so the label fits the final size: a client width of 640 leaves 640 - 2
    // * 12 = 616.
    GetClientRect(m_hWnd, &client);
    m_hSummary = CreateWindowExA(0, kStaticClass, "", WS_CHILD | WS_VISIBLE | SS_LEFT, kSummaryMargin, kSummaryMargin,
                                 client.right - 2 * kSummaryMargin, client.bottom - 2 * kSummaryMargin, m_hWnd,
                                 nullptr, nullptr, nullptr);
  }
  if (m_hMenu) UpdateMainMenu(m_hMenu);
  SetWindowTextA(m_hSummary, Joined(ProjectSummaryLines()).c_str());
}

LRESULT VIEW_MAIN::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Set on every message, so the handlers below can use m_hWnd even for messages that arrive while
  // the window is still being created.
  m_hWnd = window;
  // Runs before the switch for every message; its answer counts only for WM_SIZE and the default
  // case, where an unhandled message goes on to DefWindowProcA.
  const int handled = OnMessage(window, message, wParam, lParam);
  m_bEntered = 1;
  switch (message) {
    case WM_DESTROY: OnDestroy(window); return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return 0;
    case WM_CLOSE: OnClose(window); return 0;
    case WM_ACTIVATEAPP: OnActivateApp(wParam, lParam); return 0;
    // The lParam of 0 makes OnActivateApp set bAppActive and return before it restores any window.
    case WM_WINDOWPOSCHANGING: SendMessageA(window, WM_ACTIVATEAPP, 1, 0); return 0;
    case WM_COPYDATA:
      OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return 0;
    case WM_KEYDOWN:
      // Posted, not sent, so this key message is finished before the close questions start.
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam itself, so they are masked off: 0xF122 still
      // compares equal to SC_RESTORE, 0xF120.
      if (m_pMainDlg && m_pMainDlg->m_hWnd && (wParam & 0xFFF0) == SC_RESTORE) RestoreAll();
      // A window manager minimises the frame with the windows it owns, and a click on the main
      // window's minimise box can reach the frame first: the main window of the set decides.
      if (m_pMainDlg && m_pMainDlg->m_hWnd && (wParam & 0xFFF0) == SC_MINIMIZE) {
        const WindowSetHooks& set = GetWindowSetHooks(nEditMode);
        if (HWND main = set.ready && set.ready() && set.focus ? set.focus() : nullptr)
          SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
      }
      // The stand-in frame is an ordinary window: its own minimise, maximise and restore work.
      if (m_hSummary) return DefWindowProcA(window, message, wParam, lParam);
      return 0;
    case WM_USER: RebuildMainDialog(wParam); return 0;
    case WM_SIZE:
      if (m_hSummary)
        MoveWindow(m_hSummary, kSummaryMargin, kSummaryMargin, LOWORD(lParam) - 2 * kSummaryMargin,
                   HIWORD(lParam) - 2 * kSummaryMargin, TRUE);
      return handled ? 0 : DefWindowProcA(window, message, wParam, lParam);
    default: return handled ? 0 : DefWindowProcA(window, message, wParam, lParam);
  }
}

void VIEW_MAIN::OnCommand(WPARAM wParam, LPARAM) { RunMainCommand(LOWORD(wParam)); }

void VIEW_MAIN::OnClose(HWND window) {
  // The editors open beside the main window (the database sheet, the world map) ask first.
  if (!AskQuitQuestions()) return;
  // While a main window stands, the frame closes as it does: its save questions, then the end.
  if (m_pMainDlg && m_pMainDlg->m_hWnd) {
    SendMessageA(m_pMainDlg->m_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  // Reached only without a main window. A refusal leaves the frame standing, since WM_CLOSE is
  // answered without DefWindowProcA.
  if (ConfirmQuit(window, false)) DestroyWindow(window);
}

void VIEW_MAIN::OnDestroy(HWND window) {
  // Must come before m_hSummary is cleared, as only the summary frame stores its place here. A
  // minimised window is skipped because its rectangle is not the one to reopen at.
  if (m_hSummary && !IsIconic(window)) StorePlacement(window);
  m_hSummary = nullptr;
  m_hMenu = nullptr;
  PostQuitMessage(0);
}

void VIEW_MAIN::StorePlacement(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  // Stored as position and size, which ShowProjectSummary adds up again: edges 50 and 690 are kept
  // as 50 and 640.
  EditorConfig().m_WndPos[cEditConfig::kMainWindow].Set(outer.left, outer.top, outer.right - outer.left,
                                                         outer.bottom - outer.top);
}

void VIEW_MAIN::OnActivateApp(WPARAM active, LPARAM otherThread) {
  bAppActive = active ? 1 : 0;
  // The flag above is updated in any case; windows are touched only with a main window standing
  // and a nonzero thread value.
  if (!m_pMainDlg || !m_pMainDlg->m_hWnd || otherThread == 0) return;
  if (active) {
    RestoreAll();
    return;
  }
  MinimiseSet(nEditMode);
}

void VIEW_MAIN::MinimiseSet(int editMode) {
  const WindowSetHooks& set = GetWindowSetHooks(editMode);
  // Losing activation alone does not minimise anything: the set must be ready and report itself
  // minimised. Its windows are then hidden before the frame is minimised.
  if (!set.ready || !set.ready() || !set.minimised || !set.minimised()) return;
  if (set.show) set.show(false);
  ShowWindow(m_hWnd, SW_MINIMIZE);
}

void VIEW_MAIN::RestoreAll() {
  ShowWindow(m_hWnd, SW_RESTORE);
  bFocusRestore = 1;
  const WindowSetHooks& set = GetWindowSetHooks(nEditMode);
  // The stage's show hook clears its minimised flag, so a further call does not show the set
  // again.
  if (set.ready && set.ready() && set.minimised && set.minimised() && set.show) set.show(true);
}

void VIEW_MAIN::OnCopyData(HWND, const COPYDATASTRUCT* data) {
  // Only a block with dwData 0 ends the test play; the block's data is not read.
  if (!data || data->dwData != 0) return;
  const WindowSetHooks& stage = GetWindowSetHooks(kEditModeStage);
  if (stage.focus)
    if (HWND main = stage.focus()) SetActiveWindow(main);
  ECSP("bTestPlay = FALSE;");
  // The Game's process may still be running here. When it ends, CheckEnded finds the flag cleared
  // and leaves it alone.
  bTestPlay = 0;
}

// Deletes the main dialog and, when `how` is 1, builds a new one that keeps the open stage's path
// and state. Other values stop after the deletion.
void VIEW_MAIN::RebuildMainDialog(WPARAM how) {
  Sleep(100);
  DeleteMainDialog();
  if (how != 1) return;
  STAGE_EDIT& edit = StageEdit();
  // Copied by value because Reset comes before the values are put back. Path and open flag return
  // before CreateMainDialog, so the new dialog can find them.
  const std::string path = edit.m_strStagePath;
  const int open = edit.m_bStageOpen;
  const int mode = edit.m_nPaletteMode;
  edit.Reset();
  edit.m_strStagePath = path;
  edit.m_bStageOpen = open;
  CreateMainDialog();
  const WindowSetHooks& stage = GetWindowSetHooks(kEditModeStage);
  // The palette mode goes through the hook instead of back into `edit`, because the hook needs the
  // new main window to exist. With no stage open it is dropped.
  if (open && stage.reopenPalette) stage.reopenPalette(mode);
  if (m_pMainDlg && m_pMainDlg->m_hWnd) SetFocus(m_pMainDlg->m_hWnd);
}
