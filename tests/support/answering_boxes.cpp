/*
 * Swaps itself in as the message box backend on construction and puts the previous one back on
 * destruction, so nested instances must end in reverse order.
 */
#include "tests/support/answering_boxes.h"

AnsweringBoxes::AnsweringBoxes(int answer) : m_answer(answer), m_previous(SetMessageBoxBackend(this)) {}

AnsweringBoxes::~AnsweringBoxes() { SetMessageBoxBackend(m_previous); }

int AnsweringBoxes::Show(HWND, const std::string& text, const std::string&, UINT) {
  texts.push_back(text);
  return m_answer;
}
