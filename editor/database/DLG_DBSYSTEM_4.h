#pragma once
// System page 4: the attribute kinds (a working copy of the record's list, edited with the list
// commands and DLG_ELEM), the images' transparent colour, the formation menu's background, the
// Game's font with a preview, the eighteen sound-effect files with browse and play, and the
// music of five scenes with play buttons and loop flags. Its store writes every control into its
// field and, through the attribute list, the working copy into the record's list.

#include "editor/database/DB_SYSTEM_PAGE.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "shared/records/cElem.h"

class DLG_ELEM;

class DLG_DBSYSTEM_4 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_4> {
 public:
  DLG_DBSYSTEM_4(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_DBSYSTEM_4() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The font preview: the selected font's sample line in white on black; nothing but black
  // while no font is selected.
  void OnPaint() override;

  // Music row `row`: plays the chosen music looping; "なし" plays nothing.
  void PlayBgm(int row);
  // Sound row `row`: the file dialog; the chosen file's project-relative path goes into the edit.
  void BrowseSe(int row);
  // Sound row `row`: plays the path now typed in its edit; an empty edit plays nothing.
  void PlaySe(int row);

  VECTOR_CLASS<cElem> m_ElemWork;
  CTRL_LIST_CLASS<cElem> m_ElemList;
  LIST_PARAM<cElem> m_ElemParam;
  std::vector<std::string> m_BackTexts;
  std::vector<std::string> m_BgmTexts;
  DLG_ELEM* m_pElemDlg = nullptr;

 protected:
  void AttachOwnLists() override;
  void AfterAttach() override;
  void RebuildChoices() override;
  void OnReload() override { OnPaint(); }
  void OnPageCommand(WORD id, WORD code) override;

 private:
  void MakeNameLists();
  void ElemCommand(WORD id, WORD code);
  void ResizeElems();

  HMENU m_hMenu = nullptr;
  HMENU m_hContext = nullptr;
  DIB_CLASS m_Preview;
};
