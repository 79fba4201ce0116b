#pragma once
// A test dialog with two record lists over fixture vectors: events (multiple selection,
// numbering, terminator row, start index 1, a source vector and an edit record) and event
// actions (single selection, no source, no edit record), and a small modal editor for one
// event action.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"
#include "shared/window/WND_MANAGER.h"

#include <string>
#include <vector>

constexpr WORD IDD_FW_LISTS = 902;
constexpr WORD IDD_FW_ACTEDIT = 903;
constexpr WORD IDC_FW_EVENTS = 1020;
constexpr WORD IDC_FW_ACTS = 1021;
constexpr WORD IDC_FW_FIELD = 1077;

void RegisterListTestDialogs();

// "name x y" of an event; "kind p0 p1 ..." of an action.
std::string Describe(const cEvent& event);
std::string Describe(const cEventAct& act);
template <class T>
std::vector<std::string> DescribeAll(const VECTOR_CLASS<T>& records) {
  std::vector<std::string> out;
  for (const T& record : records) out.push_back(Describe(record));
  return out;
}
cEvent MakeEvent(const char* name, int x, int y);
cEventAct MakeAct(int kind);
// The selected rows of a list box, top first.
std::vector<int> SelectedRows(HWND list);

class DLG_LISTTEST : public DLG_CLASS {
 public:
  DLG_LISTTEST(WND_MANAGER* registry, int eventMax = 999, int actMax = 999);
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<cEvent> m_SrcEvents;
  VECTOR_CLASS<cEvent> m_Events;
  cEvent m_EditEvent;
  VECTOR_CLASS<cEventAct> m_Acts;
  CTRL_LIST_CLASS<cEvent> m_EventList;
  CTRL_LIST_CLASS<cEventAct> m_ActList;
  LIST_PARAM<cEvent> m_EventParam;
  LIST_PARAM<cEventAct> m_ActParam;
  // "key <list id> <command id> <result>", "menu ...", "command <id> <code>".
  std::vector<std::string> m_Log;
};

// Edits the action list's current record: OK sets its kind to s_nNewKind; the answer is given
// by s_nAnswer (IDOK or IDCANCEL) as soon as the editor opens.
class DLG_ACTEDIT : public DLG_CLASS {
 public:
  DLG_ACTEDIT(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor, int center);
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  static int s_nAnswer;
  static int s_nNewKind;
  static int s_nOpened;
  static HWND s_hAnchor;
};
