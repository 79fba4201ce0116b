#pragma once
// The project check's list window: a tool window beside the main window, kept open while the
// designer works, with one row per finding (level, place, text), errors first. It runs the check on the
// Editor's check runner when it opens and again after every save, and shows each finished
// check; the main window's status bar shows the counts. A double-click on a row, or Return,
// opens the finding's place through the main window; the list stays open. The main window owns it.

#include "editor/framework/DLG_CLASS.h"
#include "shared/check/CheckFinding.h"

#include <cstdint>
#include <vector>

class DLG_CHECKLIST : public DLG_CLASS {
 public:
  DLG_CHECKLIST(DLG_CLASS* main, WND_MANAGER* registry);
  ~DLG_CHECKLIST() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // After a save (a file was put in place since the last check started), checks again.
  void OnIdle() override;

  // Starts a check of the project as its files stand now.
  void Recheck();
  // Shows the runner's latest findings when they are newer than the ones shown.
  void ShowLatest();

  // The place of the selected row opened by the main window (nothing without a selection).
  void OpenSelectedPlace();

  const std::vector<CheckFinding>& Findings() const { return m_Findings; }
  // The runner's serial of the findings shown (0: none yet).
  std::uint64_t ShownSerial() const { return m_nShownSerial; }

 private:
  void Relayout();
  void ShowSummary();

  std::vector<CheckFinding> m_Findings;
  std::uint64_t m_nShownSerial = 0;
  std::uint64_t m_nSavesSeen = 0;
};

// A finding as its row shows it: level, place and text (CP932).
std::string FindingRowText(const CheckFinding& finding);
// The counts as the main window's status bar shows them ("検査：エラー 2 件、警告 1 件", "検査：問題なし").
std::string CheckCountsText(const std::vector<CheckFinding>& findings);
