// Test play from the main window: saves what is being edited and starts the Game program that
// the test-play settings lead to, once; a repeated command within three seconds is a repeated
// key press.

#include "editor/stage/DLG_MAIN.h"

#include "editor/check/editor_check.h"
#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/game_program.h"
#include "platform/sys/clock.h"
#include "shared/boxes/message_box.h"
#include "shared/window/WND_MANAGER.h"

namespace {

constexpr DWORD kRepeatMs = 3000;

}  // namespace

int DLG_MAIN::SaveForTestPlay() {
  STAGE_EDIT& edit = StageEdit();
  if (!edit.m_bStageOpen) return 1;
  if (edit.m_strStagePath.empty()) {
    ErrorBox("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
    return 0;
  }
  if (!SaveStageAndPalette(1)) return 0;
  edit.ClearUndo();
  edit.MarkSaved();
  UpdateUndoButtons();
  UpdateUndoMenu();
  return 1;
}

void DLG_MAIN::StartTestPlay() {
  std::string program;
  if (!FindGameProgram(program)) {
    ErrorBox("ゲームプログラムが見つかりません！");
    return;
  }
  if (bTestPlay) {
    if (timeGetTime() - m_dwTestPlayStart < kRepeatMs) return;
    ErrorBox(
        "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムのバージョンが合っていない可能性があります。");
    return;
  }
  if (!SaveForTestPlay()) return;
  const std::string question = ErrorsQuestion(CheckCurrentProject(), "テストプレイ");
  if (!question.empty() && MesBoxHwnd(m_hWnd, question.c_str(), "プロジェクトの検査", MB_YESNO) != IDYES) return;
  m_dwTestPlayStart = timeGetTime();
  std::string error;
  if (!StartTestPlayProcess(program, {}, &error)) {
    if (m_pManager) m_pManager->EnableAll(true);
    MesBoxHwnd(m_hParent, "ゲームプログラムが呼び出せません！", "エラー", MB_OK);
    return;
  }
  bAppActive = 0;
}
