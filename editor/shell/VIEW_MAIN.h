#pragma once
// The Editor's top-level frame: a window the designer does not see (it lies off the desktop) that
// owns the main window, gives the Editor its task-bar button, minimises and restores the editor
// windows together, ends the program when it is destroyed and receives the Game's test-play
// notices. Until a main window factory is installed it stands in for the main window: it is
// placed on the desktop with menu 104 and shows the loaded project. One program-wide object
// (MainFrame()).

#include "shared/window/VIEW_CLASS.h"

#include <string>
#include <vector>

struct COPYDATASTRUCT;

constexpr const char* kEditorFrameClass = "DravenfoldWorkbench2_Editor";
constexpr const char* kEditorFrameTitle = "ドラベンフォルド2";

class VIEW_MAIN : public VIEW_CLASS {
 public:
  ~VIEW_MAIN() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The registry of open windows; the frame's procedure becomes MainWndProc.
  void Setup(WND_MANAGER* registry);
  // Replaces the main window by a new one from the factory and shows it; without a factory the
  // frame shows the project instead.
  void CreateMainDialog();
  // Code 0: the Game has ended and a new test play may start; other codes are ignored.
  void OnCopyData(HWND sender, const COPYDATASTRUCT* data);
  void RestoreAll();
  // WM_USER: the main window goes; with `how` 1 a new one is built on the open stage.
  void RebuildMainDialog(WPARAM how);
  void OnActivateApp(WPARAM active, LPARAM otherThread);
  // Deletes the main window (when one exists).
  void DeleteMainDialog();

  // The frame as the main window's stand-in: placed from the configuration's main-window
  // record (else at 50, 50, 640 x 480), with menu 104 and the project summary.
  void ShowProjectSummary();
  bool ShowsSummary() const { return m_hSummary != nullptr; }

  WND_CLASS* m_pMainDlg = nullptr;
  int m_bEntered = 0;

 private:
  void OnClose(HWND window);
  void OnDestroy(HWND window);
  void MinimiseSet(int editMode);
  void StorePlacement(HWND window);

  HWND m_hSummary = nullptr;
  HMENU m_hMenu = nullptr;
};

VIEW_MAIN& MainFrame();
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The lines the frame shows for the loaded project: its name, the counts of its records and its
// stages.
std::vector<std::string> ProjectSummaryLines();
