#pragma once
// A test dialog of the framework made from a template table: a numeric edit, a combo box and a
// record list stood in for by probe controls that log what the dialog calls on them, two
// buttons, a label, the picture item and both scroll bars.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_LABEL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/window/WND_MANAGER.h"

#include <functional>
#include <string>
#include <vector>

constexpr WORD IDD_FW_TEST = 901;
constexpr WORD IDD_FW_MISSING = 999;  // no template
constexpr WORD IDC_FW_LABEL = 1001;
constexpr WORD IDC_FW_EDIT = 1077;
constexpr WORD IDC_FW_EDIT2 = 1078;
constexpr WORD IDC_FW_COMBO = 1030;
constexpr WORD IDC_FW_LIST = 1020;
constexpr WORD IDC_FW_LIST2 = 1021;
constexpr WORD IDC_FW_ADD = 1100;
constexpr WORD IDC_FW_PICTURE = 1075;

void RegisterFrameworkTestDialogs();

// Serves the queue as the Editor's loop does, the registry's filter first, until a round finds
// it empty (at most ten rounds).
void ServeThroughRegistry(WND_MANAGER& registry);

// A control that logs the calls its dialog makes: "change 1077", "kill 1020", "begin 1020",
// "end 1020", "key 1077 40 0", "update 1077", "store 1077", "locked 1077", "notify 1077",
// "scroll 1077". With a bound int it shows it as text and reads it back.
class CTRL_PROBE : public CTRL_CLASS {
 public:
  CTRL_PROBE(WORD id, int type, std::vector<std::string>* log, int* value = nullptr);
  void Create(DLG_CLASS* dlg) { Attach(dlg, m_wParamId); }

  void UpdateCtrl() override;
  void UpdateVar() override;
  void OnChange() override;
  LRESULT OnNotify(WPARAM, NMHDR*) override;
  LRESULT OnScroll(WPARAM, LPARAM) override;
  // A list turns drawing on again, as record lists do.
  void EndUpdate() override;
  void OnKillFocus() override { Log("kill"); }
  void BeginUpdate() override { Log("begin"); }
  void OnKeyDown(int key, LPARAM, int control) override;

  WORD m_wParamId;
  int* m_lpValue;
  LRESULT m_nAnswer = 0;  // of OnNotify and OnScroll

 private:
  void Log(const char* what);
  std::vector<std::string>* m_pLog;
};

class DLG_FWTEST : public DLG_CLASS {
 public:
  DLG_FWTEST(WND_MANAGER* registry, DLG_CLASS* parent = nullptr, BYTE scrollFlags = 3, WORD resourceId = IDD_FW_TEST);
  DLG_FWTEST(WND_MANAGER* registry, CTRL_CLASS* anchor, int center);
  ~DLG_FWTEST() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { ++m_nPaints; }

  std::vector<std::string> m_Log;
  int m_nValue = 42;
  int m_nPaints = 0;
  std::vector<CTRL_PROBE> m_Probes;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<CTRL_LABEL_CLASS> m_Labels;
  // Runs at the end of OnInitDialog.
  std::function<void(DLG_FWTEST&)> m_OnInit;

 private:
  void FillControls();
};

// A second dialog class over the same template.
class DLG_FWOTHER : public DLG_FWTEST {
 public:
  explicit DLG_FWOTHER(WND_MANAGER* registry);
};

// Runs the window layer's pump until `done` answers true or `rounds` are over.
void PumpUntil(const std::function<bool()>& done, int rounds = 50);
