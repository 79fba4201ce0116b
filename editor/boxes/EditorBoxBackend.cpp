/*
 * Shows shared message boxes through MessageBoxA and answers active-window queries with
 * GetActiveWindow; the static back-end stays valid after the installing call returns.
 */
#include "editor/boxes/EditorBoxBackend.h"

#include "platform/core/window_table.h"
#include "platform/ui/message_boxes.h"

int EditorBoxBackend::Show(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

void InstallEditorBoxes() {
  static EditorBoxBackend backend;
  SetMessageBoxBackend(&backend);
  SetActiveWindowQuery([] { return GetActiveWindow(); });
}
