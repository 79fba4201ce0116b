#pragma once
// The record list: a list box of a dialog bound to a vector of records. It shows one line per
// record from the start index on (numbered, with an optional terminator row after the last),
// keeps its own selection and puts it back after every refill, mirrors the current record into
// an edit record, copies between a source vector and its working vector (whole records, or
// records that share their bulk with the source until they change, see LIST_SHARING), and
// carries the editing commands with a private clipboard (CTRL_LIST_CLASS_commands.h). The
// owning dialog holds the control, the vectors and the edit record.

#include "editor/framework/CTRL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/LIST_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/util/text_util.h"

#include <list>
#include <string>
#include <type_traits>
#include <utility>

class WND_MANAGER;

// The line text of record `index` (an index into the working vector).
template <class T>
using LIST_TEXT_PROC = void (*)(std::string* out, int index, T* record);

// The creation record an owning dialog fills for Create.
template <class T>
struct LIST_PARAM {
  WORD nID = 0;
  int nMode = 1;  // 1 vector of records; 0 linked list (refused)
  int bMultiSel = 0;
  VECTOR_CLASS<T>* lpSrcVector = nullptr;
  LIST_CLASS<T>* lpSrcList = nullptr;
  VECTOR_CLASS<T>* lpVector = nullptr;
  LIST_CLASS<T>* lpList = nullptr;
  T* lpEdit = nullptr;
  int bNumbering = 0;
  int nMin = 0;
  int nMax = 999;
  int nStart = 0;
  int bEndRow = 0;
  int bNoSel = 0;
  LIST_TEXT_PROC<T> lpfnText = nullptr;
};

// Members of a record that the working vector leaves with the source vector's record until the
// list changes that record: the bulk of a large record, which no row shows. The working record
// then lacks them, and the list copies them in wherever it hands out or changes a whole record,
// and leaves them out of the store. The functions come from the record's page; with none set the
// working vector holds whole copies. While it shares, the working vector changes only through
// the list (its fields that are not shared may be set in place).
template <class T>
struct LIST_SHARING {
  // A copy of `source` without the shared members (`source` is as it was on return).
  T (*lpfnCopyUnshared)(T& source) = nullptr;
  // `record` takes copies of the shared members of `source`.
  void (*lpfnCopyShared)(T& record, const T& source) = nullptr;
  // `source` takes every member of `record` but the shared ones, which it keeps.
  void (*lpfnStoreUnshared)(T& source, const T& record) = nullptr;
};

namespace list_detail {

template <class T, class = void>
struct HasReset : std::false_type {};
template <class T>
struct HasReset<T, std::void_t<decltype(std::declval<T&>().ResetToDefault())>> : std::true_type {};

}  // namespace list_detail

// A record's reset-to-default: its ResetToDefault where it has one, else a fresh value.
template <class T>
void ResetListRecord(T& record) {
  if constexpr (list_detail::HasReset<T>::value)
    record.ResetToDefault();
  else
    record = T();
}

// Slots of the key and menu command ids.
enum LIST_SLOT { LIST_CUT, LIST_COPY, LIST_PASTE, LIST_APPEND, LIST_INSERT, LIST_CLEAR, LIST_DELETE, LIST_SLOTS };

template <class T>
class CTRL_LIST_CLASS : public CTRL_CLASS {
 public:
  CTRL_LIST_CLASS();
  CTRL_LIST_CLASS(const CTRL_LIST_CLASS&) = delete;
  CTRL_LIST_CLASS& operator=(const CTRL_LIST_CLASS&) = delete;
  ~CTRL_LIST_CLASS() override;

  void Create(DLG_CLASS* dlg, const LIST_PARAM<T>* param);
  // For AddCtrls: Create with the stored creation record.
  void Create(DLG_CLASS* dlg) { Create(dlg, &m_Param); }

  void UpdateCtrl() override;
  void UpdateVar() override;
  void EndUpdate() override;
  void OnKillFocus() override;
  void OnKeyDown(int virtualKey, LPARAM keyData, int controlHeld) override;

  void FillList();
  int GetCount() const;
  int GetCurSel() const;
  int GetDataPos() const;
  int IsEndRow(int row) const;
  static int CountSelected(const VECTOR_CLASS<int>& flags);
  void SetCurSel(int row, int load);
  void SelectSingle(int row, int load);
  void SelectNext(int load);
  void SelectPrev(int load);
  void LoadSelected();
  // Record `index` of the working vector, whole (with the members it shares), into `out`.
  void ReadRecord(int index, T& out);
  int StoreEdit();
  int SyncSelection();
  int SelectAtPoint(POINT screenPoint);
  void Destruct();

  // Editing commands (CTRL_LIST_CLASS_commands.h). Refusals beep and answer 0.
  int Cut();
  int Copy();
  int Paste(VECTOR_CLASS<T>& source);
  int Append();
  int Insert();
  int ClearSelected();
  int Delete(int row, int onlyThat);
  int Resize(int shown);
  int CopyTo(VECTOR_CLASS<T>& destination);
  int HasClipboard() const;
  // The clipboard becomes exactly one copy of `record`.
  void SetClipboard(const T& record);
  void SetKeyCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del);
  void SetMenuCommands(WORD menuId, WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear,
                       WORD del);
  void SetMenuCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del);
  int OnKeyCommand(WPARAM wParam);
  int OnMenuCommand(WPARAM wParam);
  template <class D>
  int EditSelected(D** holder, int resourceId, WND_MANAGER* manager, int lockKind, int anchorFlag);
  template <class D>
  int InsertAndEdit(int ignored, D** holder, int resourceId, WND_MANAGER* manager, int lockKind, int anchorFlag);

  // Shown records: the records from the start index on.
  int Shown() const { return m_lpVector ? m_lpVector->count() - m_nStart : 0; }
  int IsFull() const { return Shown() >= m_nMax; }
  int IsAtMin() const { return Shown() <= m_nMin; }

  int m_nCur = -1;
  int m_nAnchor = -1;
  VECTOR_CLASS<int> m_SelFlags;
  int m_nPrevCur = -1;
  VECTOR_CLASS<int> m_PrevSelFlags;
  int m_nTop = 0;
  int m_nMode = 0;
  int m_bMultiSel = 0;
  LIST_CLASS<T>* m_lpSrcList = nullptr;
  VECTOR_CLASS<T>* m_lpSrcVector = nullptr;
  VECTOR_CLASS<T>* m_lpVector = nullptr;
  LIST_CLASS<T>* m_lpList = nullptr;
  T* m_lpEdit = nullptr;
  std::list<T> m_ClipList;
  VECTOR_CLASS<T> m_ClipVector;
  T m_Default;
  int m_bNumbering = 0;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_bNoSel = 0;
  int m_nStart = 0;
  int m_bEndRow = 0;
  WORD m_KeyCmd[LIST_SLOTS] = {40030, 40031, 40032, 40082, 40069, 40083, 40034};
  WORD m_MenuCmd[LIST_SLOTS] = {40027, 40024, 40025, 0, 40070, 40081, 40029};
  LIST_TEXT_PROC<T> m_lpfnText = nullptr;
  std::string m_strEndRow;
  // Set by the owning dialog before Create; see LIST_SHARING.
  LIST_SHARING<T> m_Sharing;
  // While the working records share: the vector they share with, and for each working record
  // the index of its record there, or -1 once it holds its own members.
  VECTOR_CLASS<T>* m_lpShared = nullptr;
  VECTOR_CLASS<int> m_Shares;
  // The creation record AddCtrls passes to Create.
  LIST_PARAM<T> m_Param;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(m_hWnd, message, wParam, lParam);
  }
  // The working record as it is held (a sharing record without its shared members).
  T& Record(int index) { return m_lpVector->at(index); }
  int SharedFrom(int index) const {
    return index >= 0 && index < m_Shares.count() ? m_Shares[static_cast<std::size_t>(index)] : -1;
  }
  // The record for a change in place: it takes its shared members first.
  T& Take(int index);
  // The record for a whole overwrite: it stops sharing, nothing is copied.
  T& Own(int index);
  // Appends record `index` whole to `to`.
  void AppendRecord(VECTOR_CLASS<T>& to, int index);
  // The working vector becomes a copy of the source (Create and the reload); the store, the
  // other way.
  void CopySource();
  void CopyToSource();
  // A row that shows a record.
  bool IsRecordRow(int row) const { return row >= 0 && row < Shown(); }
  int Lines() const { return Shown() + m_bEndRow; }
  void ShowSelFlags();
  int RunSlot(int slot);
  static void Beep() { MessageBeep(0); }
  static LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

constexpr char kListProperty[] = "CTRL_LIST_CLASS";

template <class T>
CTRL_LIST_CLASS<T>::CTRL_LIST_CLASS() : m_strEndRow(64, '-') {
  m_nType = CTRL_TYPE_LIST;
}

template <class T>
CTRL_LIST_CLASS<T>::~CTRL_LIST_CLASS() {
  Destruct();
}

template <class T>
void CTRL_LIST_CLASS<T>::Destruct() {
  if (m_lpOldProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kListProperty) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
    RemovePropA(m_hWnd, kListProperty);
  }
  m_lpOldProc = nullptr;
  m_ClipVector.ReleaseAll();
  m_ClipList.clear();
  m_PrevSelFlags.ReleaseAll();
  m_SelFlags.ReleaseAll();
}

template <class T>
LRESULT CTRL_LIST_CLASS<T>::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<CTRL_LIST_CLASS<T>*>(GetPropA(window, kListProperty));
  if (!list || !list->m_lpOldProc) return DefWindowProcA(window, message, wParam, lParam);
  WNDPROC previous = list->m_lpOldProc;
  if (message == WM_DESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kListProperty);
    list->m_lpOldProc = nullptr;
  } else if (message == WM_VSCROLL) {
    list->m_nTop = static_cast<int>(CallWindowProcA(previous, window, LB_GETTOPINDEX, 0, 0));
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

template <class T>
void CTRL_LIST_CLASS<T>::Create(DLG_CLASS* dlg, const LIST_PARAM<T>* param) {
  if (param != &m_Param) m_Param = *param;
  Attach(dlg, param->nID);
  m_nMode = param->nMode;
  if (m_nMode == 0) {
    ECMSP("Listには未対応！！");
  } else {
    m_lpSrcList = nullptr;
    m_lpList = nullptr;
    m_lpSrcVector = param->lpSrcVector;
    m_lpVector = param->lpVector;
    if (m_lpSrcVector && m_lpVector) CopySource();
    if (m_lpVector && param->bMultiSel) {
      int rows = m_lpVector->count() - param->nStart + param->bEndRow;
      if (rows > 0) m_SelFlags.assign(static_cast<std::size_t>(rows), 0);
    }
  }
  m_lpEdit = param->lpEdit;
  m_bMultiSel = param->bMultiSel;
  RemoveStyle(LBS_SORT);
  // A list box already driven by another list object is not subclassed a second time: both
  // would find the newer object through the one property and call each other for ever.
  void* owner = m_hWnd ? GetPropA(m_hWnd, kListProperty) : nullptr;
  if (owner && owner != this) WriteReport("リスト %u は既に別のリストが使っています", static_cast<unsigned>(m_nID));
  if (!m_lpOldProc && m_hWnd && !owner) {
    SetPropA(m_hWnd, kListProperty, this);
    m_lpOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTRL_LIST_CLASS<T>::SubclassProc)));
  }
  m_lpfnText = param->lpfnText;
  m_bNumbering = param->bNumbering;
  m_nMin = param->nMin;
  m_nMax = param->nMax;
  m_nStart = param->nStart;
  m_bEndRow = param->bEndRow;
  m_bNoSel = param->bNoSel;
  if (m_nMin <= 0 && !m_bEndRow) m_bNoSel = 1;
  m_nCur = m_nPrevCur = m_nAnchor = -1;
  m_nTop = 0;
  if (m_nMode == 1 && m_lpVector && m_lpVector->count() > 0) SetCurSel(0, 1);
  FillList();
  EndUpdate();
}

// The list box's selection becomes the flags: cleared at once, then the flagged rows set (one
// message per selected row rather than one per row keeps long lists quick).
template <class T>
void CTRL_LIST_CLASS<T>::ShowSelFlags() {
  Send(LB_SETSEL, FALSE, -1);
  for (int row = 0; row < m_SelFlags.count(); ++row)
    if (m_SelFlags[static_cast<std::size_t>(row)]) Send(LB_SETSEL, TRUE, row);
}

template <class T>
void CTRL_LIST_CLASS<T>::FillList() {
  if (m_nMode == 1 && m_lpVector) {
    int shown = Shown();
    int width = DigitCount(shown < 0 ? 0 : shown);
    Send(LB_RESETCONTENT);
    std::string text, number, line;
    for (int i = m_nStart; i < m_lpVector->count(); ++i) {
      text.clear();
      if (m_lpfnText) m_lpfnText(&text, i, &Record(i));
      if (m_bNumbering) {
        number.clear();
        FormatZeroPadded(number, i - m_nStart + 1, width);
        line = number + " " + text;
      } else {
        line = text;
      }
      Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    if (m_bEndRow) Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_strEndRow.c_str()));
  }
  Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop));
  if (m_bMultiSel) {
    ShowSelFlags();
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur));
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor));
  } else {
    Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur));
  }
}

template <class T>
void CTRL_LIST_CLASS<T>::EndUpdate() {
  if (m_bMultiSel) {
    if (!m_bNoSel) {
      int rows = GetCount();
      if (m_SelFlags.count() > rows) {
        m_SelFlags.resize(static_cast<std::size_t>(rows));
        if (m_PrevSelFlags.count() > rows) m_PrevSelFlags.resize(static_cast<std::size_t>(rows));
        if (!CountSelected(m_SelFlags) && !m_SelFlags.empty()) {
          m_SelFlags[0] = 1;
          m_nCur = 0;
        }
      }
      if (!CountSelected(m_SelFlags)) {
        if (m_PrevSelFlags.count() == m_SelFlags.count()) {
          m_SelFlags = m_PrevSelFlags;
          m_nCur = m_nPrevCur;
          if (!CountSelected(m_SelFlags) && !m_SelFlags.empty()) m_SelFlags[0] = 1;
        } else {
          if (m_SelFlags.empty()) m_SelFlags.push_back(0);
          m_SelFlags[0] = 1;
          m_nCur = 0;
        }
        m_nAnchor = m_nCur;
      }
    }
    ShowSelFlags();
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor));
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur));
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop));
    m_PrevSelFlags = m_SelFlags;
  } else {
    if (!m_bNoSel) {
      if (m_nCur == -1) m_nCur = m_nPrevCur == -1 ? 0 : m_nPrevCur;
      if (m_nCur >= GetCount()) m_nCur = 0;
    }
    Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur));
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTop));
  }
  m_nPrevCur = m_nCur;
  Send(WM_SETREDRAW, TRUE);
}

template <class T>
void CTRL_LIST_CLASS<T>::OnKillFocus() {
  Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur));
}

template <class T>
int CTRL_LIST_CLASS<T>::GetCount() const {
  return static_cast<int>(Send(LB_GETCOUNT));
}

template <class T>
int CTRL_LIST_CLASS<T>::GetCurSel() const {
  if (GetCount() <= 0) return -1;
  if (!m_bMultiSel) return static_cast<int>(Send(LB_GETCURSEL));
  int caret = static_cast<int>(Send(LB_GETCARETINDEX));
  if (caret >= 0 && caret < m_SelFlags.count() && m_SelFlags[static_cast<std::size_t>(caret)]) return caret;
  return -1;
}

template <class T>
int CTRL_LIST_CLASS<T>::GetDataPos() const {
  int row = GetCurSel();
  if (row == -1 || IsEndRow(row)) return -1;
  return row + m_nStart;
}

template <class T>
int CTRL_LIST_CLASS<T>::IsEndRow(int row) const {
  return m_bEndRow && row == Shown();
}

template <class T>
int CTRL_LIST_CLASS<T>::CountSelected(const VECTOR_CLASS<int>& flags) {
  int count = 0;
  for (int flag : flags) count += flag != 0;
  return count;
}

template <class T>
void CTRL_LIST_CLASS<T>::SetCurSel(int row, int load) {
  m_nCur = row;
  if (m_nCur == -1 && !m_bNoSel) m_nCur = 0;
  if (static_cast<unsigned>(m_nCur) >= static_cast<unsigned>(Lines())) m_nCur = -1;
  if (load) LoadSelected();
  if (!m_bMultiSel) {
    Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur));
    return;
  }
  if (m_nCur >= 0 && m_nCur < m_SelFlags.count()) {
    m_SelFlags[static_cast<std::size_t>(m_nCur)] = 1;
  } else {
    // A row past the end takes the last row; with no rows nothing is selected (LB_SETSEL of
    // -1 would select every row).
    m_nCur = m_SelFlags.count() - 1;
  }
  if (m_nCur >= 0) Send(LB_SETSEL, TRUE, m_nCur);
  Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur));
  m_nAnchor = m_nCur;
  Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nCur));
}

template <class T>
void CTRL_LIST_CLASS<T>::SelectSingle(int row, int load) {
  if (m_bMultiSel) {
    m_nCur = -1;
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(-1));
    m_nAnchor = -1;
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(-1));
    for (int i = 0; i < m_SelFlags.count(); ++i) {
      m_SelFlags[static_cast<std::size_t>(i)] = 0;
      Send(LB_SETSEL, FALSE, i);
    }
  }
  SetCurSel(row, load);
}

template <class T>
void CTRL_LIST_CLASS<T>::SelectNext(int load) {
  if (m_bMultiSel) {
    m_SelFlags.Fill(0);
    int next = m_nCur + 1;
    if (next >= 0 && next < m_SelFlags.count()) m_SelFlags[static_cast<std::size_t>(next)] = 1;
  }
  SetCurSel(m_nCur + 1, load);
}

template <class T>
void CTRL_LIST_CLASS<T>::SelectPrev(int load) {
  if (m_bMultiSel) {
    m_SelFlags.Fill(0);
    int previous = m_nCur - 1;
    if (previous >= 0 && previous < m_SelFlags.count()) m_SelFlags[static_cast<std::size_t>(previous)] = 1;
  }
  SetCurSel(m_nCur - 1, load);
}

template <class T>
void CTRL_LIST_CLASS<T>::LoadSelected() {
  if (m_nCur == -1 || !m_lpEdit || IsEndRow(m_nCur) || !m_lpVector || !IsRecordRow(m_nCur)) return;
  ReadRecord(m_nCur + m_nStart, *m_lpEdit);
}

template <class T>
void CTRL_LIST_CLASS<T>::ReadRecord(int index, T& out) {
  if (!m_lpVector) return;
  out = Record(index);
  int from = SharedFrom(index);
  if (from >= 0) m_Sharing.lpfnCopyShared(out, m_lpShared->at(from));
}

template <class T>
void CTRL_LIST_CLASS<T>::AppendRecord(VECTOR_CLASS<T>& to, int index) {
  to.push_back(Record(index));
  int from = SharedFrom(index);
  if (from >= 0) m_Sharing.lpfnCopyShared(to.back(), m_lpShared->at(from));
}

template <class T>
T& CTRL_LIST_CLASS<T>::Take(int index) {
  int from = SharedFrom(index);
  if (from >= 0) {
    m_Sharing.lpfnCopyShared(Record(index), m_lpShared->at(from));
    m_Shares[static_cast<std::size_t>(index)] = -1;
  }
  return Record(index);
}

template <class T>
T& CTRL_LIST_CLASS<T>::Own(int index) {
  if (SharedFrom(index) >= 0) m_Shares[static_cast<std::size_t>(index)] = -1;
  return Record(index);
}

// Whole records are copied into an empty working vector record by record rather than
// default-made and then assigned (a unit default-made builds its slot sets). A sharing list
// copies each record without its shared members.
template <class T>
void CTRL_LIST_CLASS<T>::CopySource() {
  VECTOR_CLASS<T>& source = *m_lpSrcVector;
  if (!m_Sharing.lpfnCopyUnshared) {
    if (m_lpVector->empty())
      *m_lpVector = VECTOR_CLASS<T>(source);
    else
      *m_lpVector = source;
    return;
  }
  m_lpVector->clear();
  m_lpVector->reserve(source.size());
  m_Shares.clear();
  m_Shares.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    m_lpVector->push_back(m_Sharing.lpfnCopyUnshared(source[i]));
    m_Shares.push_back(static_cast<int>(i));
  }
  m_lpShared = &source;
}

// As the vector assignment: the source resized to the working vector's count, then each record
// assigned; a record that still shares with the same position keeps the source's shared members.
template <class T>
void CTRL_LIST_CLASS<T>::CopyToSource() {
  VECTOR_CLASS<T>& source = *m_lpSrcVector;
  if (!m_lpShared) {
    source = *m_lpVector;
    return;
  }
  // Records that share with another position (or another vector) take their members first: the
  // source is rewritten below.
  for (int i = 0; i < m_Shares.count(); ++i) {
    int from = m_Shares[static_cast<std::size_t>(i)];
    if (from >= 0 && (from != i || m_lpShared != &source)) Take(i);
  }
  source.resize(m_lpVector->size());
  for (int i = 0; i < m_lpVector->count(); ++i) {
    T& record = (*m_lpVector)[static_cast<std::size_t>(i)];
    if (SharedFrom(i) == i)
      m_Sharing.lpfnStoreUnshared(source[static_cast<std::size_t>(i)], record);
    else
      source[static_cast<std::size_t>(i)] = record;
  }
  m_lpShared = &source;
}

template <class T>
int CTRL_LIST_CLASS<T>::StoreEdit() {
  if (m_nCur == -1 || IsEndRow(m_nCur)) return 0;
  if (m_nMode == 1 && m_lpEdit && m_lpVector && IsRecordRow(m_nCur)) Own(m_nCur + m_nStart) = *m_lpEdit;
  FillList();
  EndUpdate();
  return 1;
}

template <class T>
int CTRL_LIST_CLASS<T>::SyncSelection() {
  m_nTop = static_cast<int>(Send(LB_GETTOPINDEX));
  if (m_bMultiSel) {
    int rows = GetCount();
    m_SelFlags.resize(static_cast<std::size_t>(rows), 0);
    m_PrevSelFlags.resize(static_cast<std::size_t>(rows), 0);
    for (int i = 0; i < rows; ++i) m_SelFlags[static_cast<std::size_t>(i)] = Send(LB_GETSEL, static_cast<WPARAM>(i)) > 0;
    m_nCur = static_cast<int>(Send(LB_GETCARETINDEX));
    m_nAnchor = static_cast<int>(Send(LB_GETANCHORINDEX));
    bool curSelected = m_nCur >= 0 && m_nCur < rows && m_SelFlags[static_cast<std::size_t>(m_nCur)];
    if (m_lpEdit && !curSelected) {
      for (int i = 0; i < rows; ++i) {
        if (!m_SelFlags[static_cast<std::size_t>(i)]) continue;
        m_nCur = i;
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCur));
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nCur));
        break;
      }
    }
  } else {
    m_nCur = GetCurSel();
  }
  if (m_nCur != -1 && !IsEndRow(m_nCur) && IsRecordRow(m_nCur)) {
    if (m_nMode == 1 && m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    FillList();
    return 1;
  }
  if (m_lpEdit) {
    *m_lpEdit = m_Default;
    FillList();
  }
  return 0;
}

template <class T>
int CTRL_LIST_CLASS<T>::SelectAtPoint(POINT point) {
  if (!m_lpDlg || !m_hWnd) return 0;
  HWND active = GetActiveWindow();
  if (m_lpDlg->m_nKind == 2) {
    if (!m_lpDlg->m_hSheet || active != m_lpDlg->m_hSheet) return 0;
    if (reinterpret_cast<HWND>(SendMessageA(m_lpDlg->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) != m_lpDlg->m_hWnd)
      return 0;
  } else if (active != m_lpDlg->m_hWnd) {
    return 0;
  }
  if (!HitTest(point)) return 0;
  m_nTop = static_cast<int>(Send(LB_GETTOPINDEX));
  // The list box answers which of its rows lies under the point (its own row geometry).
  RECT own{};
  GetWindowRect(m_hWnd, &own);
  LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x - own.left, point.y - own.top));
  if (HIWORD(static_cast<std::uintptr_t>(hit)) != 0) return 0;
  int row = LOWORD(static_cast<std::uintptr_t>(hit));
  if (m_nMode != 1 || row < 0 || row >= GetCount()) return 0;
  if (m_bMultiSel) {
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(row));
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(row));
    int rows = GetCount();
    m_SelFlags.resize(static_cast<std::size_t>(rows), 0);
    m_PrevSelFlags.resize(static_cast<std::size_t>(rows), 0);
    if (m_SelFlags[static_cast<std::size_t>(row)]) {
      Send(LB_SETSEL, TRUE, row);
    } else {
      m_SelFlags.Fill(0);
      m_SelFlags[static_cast<std::size_t>(row)] = 1;
      ShowSelFlags();
    }
    m_nAnchor = row;
  } else {
    Send(LB_SETCURSEL, static_cast<WPARAM>(row));
  }
  m_nCur = row;
  SetFocus(m_hWnd);
  LoadSelected();
  SendMessageA(m_hParent, WM_COMMAND, MAKEWPARAM(m_nID, LBN_SELCHANGE), 0);
  return 1;
}

template <class T>
void CTRL_LIST_CLASS<T>::UpdateCtrl() {
  if (m_nMode == 0) {
    if (m_lpSrcList && m_lpList) *m_lpList = *m_lpSrcList;
  } else if (m_lpSrcVector && m_lpVector) {
    CopySource();
    if (m_lpEdit) {
      // Nothing or the terminator row selected, or the data shrank: the last record's row.
      if (static_cast<unsigned>(GetDataPos()) >= static_cast<unsigned>(m_lpVector->count())) {
        if (m_bMultiSel)
          SelectSingle(Shown() - 1, 1);
        else
          SetCurSel(Shown() - 1, 1);
      }
      LoadSelected();
    }
  }
  FillList();
}

template <class T>
void CTRL_LIST_CLASS<T>::UpdateVar() {
  if (m_lpDlg && m_lpDlg->m_bStoreLock) return;
  if (m_nMode == 0) {
    if (m_lpSrcList && m_lpList) *m_lpSrcList = *m_lpList;
  } else if (m_lpSrcVector && m_lpVector) {
    CopyToSource();
  }
}

#include "editor/framework/CTRL_LIST_CLASS_commands.h"
