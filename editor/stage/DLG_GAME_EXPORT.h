#pragma once
// File > ゲームの書き出し...: the folder to write the game into (typed, or chosen in the folder
// dialog by 参照...), its version (kept in the
// project), the sound font a MIDI project carries, chosen by size, and the icon. Export runs
// the export, shows its steps below the fields, and ends with a box: what was written, or why
// the project was refused. Run modally from the main window.

#include "editor/export/game_export.h"
#include "editor/framework/DLG_CLASS.h"

#include <string>
#include <vector>

class DLG_GAME_EXPORT : public DLG_CLASS {
 public:
  DLG_GAME_EXPORT(DLG_CLASS* parent, WND_MANAGER* registry);

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The options the fields give (host paths); the Game program is the test play's.
  GameExportOptions ReadOptions();

 private:
  void Export();
  void BrowseFolder();
  std::string FieldText(int id);

  std::vector<SoundFontChoice> m_SoundFonts;
};
