#pragma once
// A combo bound like CTRL_COMBO_CLASS<int> that stores nothing while it shows no choice: a value
// its choices do not offer (a random-name file that is gone, the class 0 of old data) stays in
// the record when another field of the page is stored.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/ui/ui_types.h"

class CTRL_COMBO_KEEP_CLASS : public CTRL_COMBO_CLASS<int> {
 public:
  explicit CTRL_COMBO_KEEP_CLASS(const COMBO_PARAM<int>& param) : CTRL_COMBO_CLASS<int>(param) {}

  void UpdateVar() override {
    if (SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0) < 0) return;
    CTRL_COMBO_CLASS<int>::UpdateVar();
  }
};

// After a dialog stored its controls: `value` takes back `before` when `combo` shows no choice.
inline void KeepUnshownChoice(const CTRL_COMBO_CLASS<int>* combo, int& value, int before) {
  if (combo && SendMessageA(combo->m_hWnd, CB_GETCURSEL, 0, 0) < 0) value = before;
}
