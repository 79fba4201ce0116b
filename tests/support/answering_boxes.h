#pragma once
// Answers every message box the code under test shows with one fixed button and keeps the texts
// (CP932), for as long as it lives.

#include "shared/boxes/message_box.h"

#include <string>
#include <vector>

class AnsweringBoxes : public MessageBoxBackend {
 public:
  explicit AnsweringBoxes(int answer);
  ~AnsweringBoxes() override;
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;

  std::vector<std::string> texts;

 private:
  int m_answer;
  MessageBoxBackend* m_previous;
};
