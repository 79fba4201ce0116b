#pragma once
// Records every message box the code under test shows (texts in CP932) and answers its default
// button, for as long as it lives.

#include "shared/boxes/message_box.h"

#include <string>
#include <vector>

class BoxRecorder : public MessageBoxBackend {
 public:
  BoxRecorder();
  ~BoxRecorder() override;
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;

  std::vector<std::string> texts;

 private:
  MessageBoxBackend* m_previous;
};
