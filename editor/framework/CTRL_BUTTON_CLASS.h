#pragma once
// A push button of a dialog: found, enabled, moved and relabelled by id like every control;
// its clicks stay with the dialog's own command handler.

#include "editor/framework/CTRL_CLASS.h"

class CTRL_BUTTON_CLASS : public CTRL_CLASS {
 public:
  CTRL_BUTTON_CLASS();
  explicit CTRL_BUTTON_CLASS(WORD id);
  CTRL_BUTTON_CLASS(const CTRL_BUTTON_CLASS& other) = default;
  CTRL_BUTTON_CLASS& operator=(const CTRL_BUTTON_CLASS& other);
  ~CTRL_BUTTON_CLASS() override;

  // What AddCtrls calls: Attach with the stored id.
  void Create(DLG_CLASS* dlg) { Attach(dlg, m_Param.nID); }

  CTRL_PARAM m_Param;
};
