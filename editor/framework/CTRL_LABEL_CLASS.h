#pragma once
// A static text of a dialog, held so that it can be found, moved and relabelled by id.

#include "editor/framework/CTRL_CLASS.h"

class CTRL_LABEL_CLASS : public CTRL_CLASS {
 public:
  CTRL_LABEL_CLASS();
  explicit CTRL_LABEL_CLASS(WORD id);
  CTRL_LABEL_CLASS(const CTRL_LABEL_CLASS& other) = default;
  CTRL_LABEL_CLASS& operator=(const CTRL_LABEL_CLASS& other);
  ~CTRL_LABEL_CLASS() override;

  void Create(DLG_CLASS* dlg) { Attach(dlg, m_Param.nID); }

  CTRL_PARAM m_Param;
};
