/*
 * Installs itself as the message box backend and restores the previous one on destruction, so
 * nested recorders must end innermost first.
 */
#include "tests/editor/framework/box_recorder.h"

BoxRecorder::BoxRecorder() : m_previous(SetMessageBoxBackend(this)) {}

BoxRecorder::~BoxRecorder() { SetMessageBoxBackend(m_previous); }

int BoxRecorder::Show(HWND, const std::string& text, const std::string&, UINT type) {
  texts.push_back(text);
  return DefaultBoxAnswer(type);
}
