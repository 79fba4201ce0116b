#pragma once
// Runs a modal dialog of the main window's (a DLG_CLASS with a DLG_INSTANCE) the way the main
// window runs it, with `step` acting on the open dialog inside its modal loop; answers DoModal's
// result. A button is clicked through the window layer.

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <functional>

template <class Dialog>
int RunModalDialog(WND_MANAGER& registry, std::function<void(Dialog&)> step) {
  Later([step] {
    auto* dialog = static_cast<Dialog*>(DLG_INSTANCE<Dialog>::s_pCurrent);
    ASSERT_NE(dialog, nullptr);
    step(*dialog);
    // Wakes the modal loop, which waits for a message after the dialog was ended from here.
    PostMessageA(dialog->m_hWnd, WM_NULL, 0, 0);
  });
  Dialog dialog(nullptr, &registry);
  int result = dialog.DoModal(DLG_DISABLE_OTHERS);
  PumpMessages();
  return result;
}

inline void ClickDialogButton(HWND dialog, WORD id) {
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  PumpMessages();
}
