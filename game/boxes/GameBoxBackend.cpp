#include "game/boxes/GameBoxBackend.h"

#include "platform/gamewin/game_window.h"
#include "shared/log/report_log.h"

int GameBoxBackend::Show(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  if (answer != 0) return answer;
  answer = DefaultBoxAnswer(type);
  WriteReport("[box] %s : %s (not shown, answer %d)", caption.c_str(), text.c_str(), answer);
  return answer;
}

int GameBoxBackend::Ask(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  if (answer == 0) WriteReport("[box] %s : %s (not shown, nobody to ask)", caption.c_str(), text.c_str());
  return answer;
}
