#include "game/app/start_failure_box.h"

#include "game/app/bundle_start.h"
#include "platform/gamewin/game_window.h"
#include "shared/app/program_start.h"

void ShowGameStartFailure() { ShowGameStartFailure(ProgramStartFailure()); }

void ShowGameStartFailure(const std::string& text) {
  if (text.empty() || !InitGameWindowLayer()) return;
  // A player never started the program by a project folder nor from the Editor.
  const bool player = PlayingFromBundle();
  const std::string shown = player ? text
                                   : text + "\n\n起動のしかた: dravenfold-game <プロジェクトのフォルダ>\n"
                                            "（エディタのテストプレイ（F5）からも起動できます）";
  const std::string caption = player && !BundleGameTitle().empty() ? BundleGameTitle() : "ドラベンフォルド2";
  MessageBoxA(nullptr, shown.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
  ShutdownGameWindowLayer();
}

void ShowGameStartNotice() {
  const std::string& text = ProgramStartNotice();
  if (!text.empty()) MessageBoxA(nullptr, text.c_str(), "ドラベンフォルド2", MB_OK | MB_ICONEXCLAMATION);
}
