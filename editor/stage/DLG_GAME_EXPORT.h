#pragma once
// File > ゲームの書き出し...: the folder to write the game into (typed, or chosen in the folder
// dialog by 参照...), its version (kept in the
// project), the sound font a MIDI project carries, chosen by size, and the icon. Export runs
// the export on a thread of its own while the dialog shows its step and a progress bar, and
// ends with a box: what was written, or why the project was refused; an earlier export in the
// folder is replaced only after a question. キャンセル during the export ends it with nothing
// left behind. The folder typed is kept in the project and offered next time. Run modally
// from the main window.

#include "editor/export/game_export.h"
#include "editor/framework/DLG_CLASS.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DLG_GAME_EXPORT : public DLG_CLASS {
 public:
  DLG_GAME_EXPORT(DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_GAME_EXPORT() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The options the fields give (host paths); the Game program is the test play's.
  GameExportOptions ReadOptions();

 private:
  void Export();
  void Start(const GameExportOptions& options);
  void ShowProgress();
  void Finished();
  void CancelExport();
  void EnableFields(bool enable);
  void BrowseFolder();
  std::string FieldText(int id);

  std::vector<SoundFontChoice> m_SoundFonts;
  // The running export: its thread, its latest step (under the lock) and its answer, read
  // once the thread has posted its end.
  std::thread m_Worker;
  std::mutex m_Lock;
  int m_nStep = 0;
  std::string m_strStep;
  GameExportResult m_Result;
  std::string m_strCheckWarnings;  // the project check's warnings, shown after the export
  GameExportOptions m_Options;
  std::atomic<bool> m_bCancel{false};
  bool m_bRunning = false;
};
