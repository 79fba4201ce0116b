#pragma once
// The Editor's back-end of the shared message boxes: every box of the shared code (ErrorBox,
// MesBox, the reference and load messages) is shown as the Editor's own modal message box.

#include "shared/boxes/message_box.h"

class EditorBoxBackend : public MessageBoxBackend {
 public:
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
};

// Installs the Editor's back-end for the whole program (once, at start-up).
void InstallEditorBoxes();
