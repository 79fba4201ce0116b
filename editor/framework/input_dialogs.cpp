/*
 * Runs each one-value dialog as a modal window held in a file-level pointer, and reduces DoModal's
 * answer to 1 for OK or 0 for anything else. Both functions clear their pointer, register the
 * templates, build the dialog, run it and delete it.
 */
#include "editor/framework/input_dialogs.h"

#include "editor/framework/DLG_INPUT.h"
#include "editor/framework/DLG_INPUT_STR.h"
#include "resources/input_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/util/color_util.h"

#include <new>

namespace {

DLG_INPUT* gInputValue = nullptr;
DLG_INPUT_STR* gInputText = nullptr;

}  // namespace

// A dialog that could not open (DoModal's -1) counts as cancelled.
int InputValue(DLG_CLASS* parent, WND_MANAGER* registry, int* value, int min, int max, const char* title,
               CTRL_CLASS* anchor, int anchorFlag) {
  // The calls share this pointer, so InputValue must not be entered again while its own dialog is
  // open.
  SafeDeleteWnd(gInputValue);
  RegisterInputDialogs();  // whichever window asks first, the template is there
  gInputValue = new (std::nothrow) DLG_INPUT(parent, registry, value, min, max, title, anchor, anchorFlag);
  if (!gInputValue) {
    NoMemoryClose();
    return 0;
  }
  int result = gInputValue->DoModal(0);
  SafeDeleteWnd(gInputValue);
  return result == 1 ? 1 : 0;
}

int InputText(DLG_CLASS* parent, WND_MANAGER* registry, std::string* text, int limit, int countChars,
              const char* title, CTRL_CLASS* anchor, int anchorFlag) {
  SafeDeleteWnd(gInputText);
  RegisterInputDialogs();
  gInputText = new (std::nothrow) DLG_INPUT_STR(parent, registry, text, limit, countChars, title, anchor, anchorFlag);
  if (!gInputText) {
    NoMemoryClose();
    return 0;
  }
  // DoModal returns once the dialog has ended, so the object can be deleted right after it.
  int result = gInputText->DoModal(0);
  SafeDeleteWnd(gInputText);
  return result == 1 ? 1 : 0;
}
