#include "game/app/start_failure_box.h"

#include "platform/gamewin/game_window.h"
#include "shared/app/program_start.h"

void ShowGameStartFailure() {
  const std::string& text = ProgramStartFailure();
  if (text.empty() || !InitGameWindowLayer()) return;
  const std::string howTo = text + "\n\n起動のしかた: dravenfold-game <プロジェクトのフォルダ>\n"
                                   "（エディタのテストプレイ（F5）からも起動できます）";
  MessageBoxA(nullptr, howTo.c_str(), "ドラベンフォルド2", MB_OK | MB_ICONHAND);
  ShutdownGameWindowLayer();
}

void ShowGameStartNotice() {
  const std::string& text = ProgramStartNotice();
  if (!text.empty()) MessageBoxA(nullptr, text.c_str(), "ドラベンフォルド2", MB_OK | MB_ICONEXCLAMATION);
}
