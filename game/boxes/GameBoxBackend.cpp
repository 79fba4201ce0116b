#include "game/boxes/GameBoxBackend.h"

#include "platform/gamewin/game_window.h"
#include "platform/text/cp932.h"
#include "shared/log/report_log.h"

#include <cstdio>

namespace {

// A box nobody saw: its text also goes to standard error (UTF-8), so that a start without a
// display does not fail in silence.
void TellTerminal(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", Cp932ToUtf8(caption).c_str(), Cp932ToUtf8(text).c_str());
}

}  // namespace

int GameBoxBackend::Show(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  if (answer != 0) return answer;
  answer = DefaultBoxAnswer(type);
  WriteReport("[box] %s : %s (not shown, answer %d)", caption.c_str(), text.c_str(), answer);
  TellTerminal(caption, text);
  return answer;
}

int GameBoxBackend::Ask(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  if (answer == 0) {
    WriteReport("[box] %s : %s (not shown, nobody to ask)", caption.c_str(), text.c_str());
    TellTerminal(caption, text);
  }
  return answer;
}
