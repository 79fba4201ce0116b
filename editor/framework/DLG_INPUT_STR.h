#pragma once
// The modal dialog that asks for one line of text, limited in bytes or in displayed characters.
// It writes the caller's string only when the user presses OK. Opened through InputText.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

#include <string>
#include <vector>

class DLG_INPUT_STR : public DLG_CLASS {
 public:
  DLG_INPUT_STR(DLG_CLASS* parent, WND_MANAGER* registry, std::string* text, int limit, int countChars,
                const char* title, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_INPUT_STR() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::string* m_lpText = nullptr;
  std::string m_strTitle;
  std::vector<CTRL_EDITSTR_CLASS> m_EditStrs;
};
