#pragma once
// The Game's message-box back-end: the SDL box of the window layer, shown by the UI thread.
// A box that cannot be shown is written to the report log and to standard error and answered
// with its default button; a question (Ask) that cannot be shown is answered 0.

#include "shared/boxes/message_box.h"

class GameBoxBackend : public MessageBoxBackend {
 public:
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  int Ask(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
};
