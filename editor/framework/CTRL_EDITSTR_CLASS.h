#pragma once
// A single- or multi-line edit bound to a string variable. While the user types it keeps the
// text within its limits: a maximum length, a maximum length per line (an over-long line wraps
// onto the next) and a maximum number of lines (an edit that needs more is undone). Lengths
// count bytes or, in character mode, displayed characters. The dialog owns the object; the
// string is the dialog's.

#include "editor/framework/CTRL_EDIT_CLASS.h"

#include <string>

struct EDITSTR_PARAM {
  WORD nID = 0;
  std::string* lpValue = nullptr;
  int nMaxLen = 0;      // 0: 4096
  int nMaxLineLen = 0;  // 0: 1024, or nMaxLen for one line of characters
  int nMaxLines = 0;    // 0: 32
  int bCountChars = 0;
};

class CTRL_EDITSTR_CLASS : public CTRL_EDIT_CLASS {
 public:
  CTRL_EDITSTR_CLASS();
  explicit CTRL_EDITSTR_CLASS(const EDITSTR_PARAM& param);
  CTRL_EDITSTR_CLASS(const CTRL_EDITSTR_CLASS& other) = default;
  CTRL_EDITSTR_CLASS& operator=(const CTRL_EDITSTR_CLASS& other);

  void Create(DLG_CLASS* dlg, const EDITSTR_PARAM& param);
  void Create(DLG_CLASS* dlg) { Create(dlg, m_Param); }

  // Puts a text in from the program: wrapped to the limits, cut to one line's length when it
  // still has too many lines, but never refused or replaced by the previous text.
  void SetText(const std::string& text);
  // The whole window text.
  std::string ReadText() const;

  // Shows the bound string (as SetText does).
  void UpdateCtrl() override;
  void UpdateVar() override;
  void OnChange() override;

  std::string* m_lpValue = nullptr;
  int m_nMaxLen = 0;
  int m_bCountChars = 0;
  int m_nMaxLineLen = 0;
  int m_nMaxLines = 0;
  int m_bSetting = 0;
  std::string m_strLast;
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  EDITSTR_PARAM m_Param;
};
