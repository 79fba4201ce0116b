/*
 * Turns list rows into vector indexes by adding m_nStart, changes the working vector there, and
 * brings the edit record into line before the refill. While records share with the source,
 * m_Shares must grow and shrink at the same index as the vector, or records would pick up another
 * record's shared members. A key press travels as a WM_COMMAND to the dialog; OnKeyCommand and
 * OnMenuCommand match such an id to a slot, and RunSlot starts the command. The clipboard holds
 * whole records, so later changes to the source do not reach it.
 */
#pragma once
// The record list's editing commands: cut, copy, paste, append, insert, clear, delete and
// resize over the working vector, the list's private clipboard, the key and menu command slots
// and the modal record editors. Included by CTRL_LIST_CLASS.h. Every refusal beeps and answers
// 0 without a refill; every change ends with FillList and EndUpdate.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "platform/core/window_activation.h"
#include "platform/ui/menus.h"
#include "shared/log/report_log.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_MANAGER.h"

// With multiple selection the flagged record rows are taken in row order and the answer is 1 even
// if none was flagged, which leaves the clipboard empty. With single selection a refusal comes
// before the clear, so the old clipboard survives.
template <class T>
int CTRL_LIST_CLASS<T>::Copy() {
  if (m_bMultiSel) {
    if (m_nMode != 1 || !m_lpVector) return 1;
    m_ClipVector.clear();
    for (int row = 0; row < m_SelFlags.count(); ++row)
      if (m_SelFlags[static_cast<std::size_t>(row)] && IsRecordRow(row)) AppendRecord(m_ClipVector, row + m_nStart);
    return 1;
  }
  m_nCur = GetCurSel();
  if (m_nCur == -1 || IsEndRow(m_nCur) || !IsRecordRow(m_nCur)) {
    Beep();
    return 0;
  }
  if (m_nMode == 1) {
    m_ClipVector.clear();
    AppendRecord(m_ClipVector, m_nCur + m_nStart);
  }
  return 1;
}

// Copying comes first, so a refused copy deletes nothing; a refused delete still leaves the copied
// records on the clipboard.
template <class T>
int CTRL_LIST_CLASS<T>::Cut() {
  if (!Copy()) return 0;
  return Delete(-1, 0) ? 1 : 0;
}

// The block goes in before the current row. A list never grows past its maximum: what does
// not fit is left out, with a beep and a report line.
template <class T>
int CTRL_LIST_CLASS<T>::Paste(VECTOR_CLASS<T>& source) {
  m_nCur = GetCurSel();
  if (m_nCur == -1) {
    Beep();
    return 0;
  }
  if (m_nMode == 1 && m_lpVector) {
    if (IsFull()) {
      Beep();
      return 0;
    }
    VECTOR_CLASS<T> block(source);  // the source may be the working vector itself
    // With a maximum of 10, 8 records shown and a block of 5, room is 2: the first two go in and
    // three are left out.
    int room = m_nMax - Shown();
    int count = block.count() < room ? block.count() : room;
    // The block goes in at once, as record by record InsertAt would place it (past the end:
    // appended), moving the later records only once.
    int at = m_nCur + m_nStart;
    if (at > m_lpVector->count()) at = m_lpVector->count();
    m_lpVector->insert(m_lpVector->begin() + at, block.begin(), block.begin() + count);
    // Pasted records hold all their members, hence -1. The later entries move along with their
    // records and still name the same source records.
    if (m_lpShared) m_Shares.insert(m_Shares.begin() + at, static_cast<std::size_t>(count), -1);
    // The first pasted record now occupies the current row, so the edit record follows it.
    if (count > 0 && m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    if (count < block.count()) {
      Beep();
      WriteReport("貼り付け：%d 件のうち %d 件だけ貼り付けました（最大 %d 件）", block.count(), count, m_nMax);
    }
  }
  FillList();
  EndUpdate();
  return 1;
}

template <class T>
int CTRL_LIST_CLASS<T>::Append() {
  if (m_nMode == 1 && m_lpVector) {
    if (IsFull()) {
      Beep();
      return 0;
    }
    m_lpVector->push_back(T());
    if (m_lpShared) m_Shares.push_back(-1);
  }
  // The list box is not refilled yet, so its count is the old one: 5 records and a terminator row
  // give 6 - 1 = 5, the row of the new record.
  m_nCur = GetCount() - m_bEndRow;
  if (m_lpEdit && m_lpVector && IsRecordRow(m_nCur)) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
  // The flags must grow before SelectSingle: without a terminator row the new row would lie past
  // their end, and SetCurSel would fall back to the row before it.
  if (m_bMultiSel) {
    m_SelFlags.push_back(0);
    m_PrevSelFlags.push_back(0);
  }
  SelectSingle(m_nCur, 0);
  FillList();
  EndUpdate();
  return 1;
}

// No selection counts as row 0, where Paste refuses. On the terminator row the new record lands
// behind the last one.
template <class T>
int CTRL_LIST_CLASS<T>::Insert() {
  m_nCur = GetCurSel();
  if (m_nCur == -1) m_nCur = 0;
  if (m_nMode == 1 && m_lpVector) {
    if (IsFull()) {
      Beep();
      return 0;
    }
    m_lpVector->InsertAt(m_nCur + m_nStart, T());
    if (m_lpShared) m_Shares.InsertAt(m_nCur + m_nStart, -1);
    if (m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    // The flags grow at the end, not at the insertion row, so a flag on the current row now marks
    // the new record.
    if (m_bMultiSel) {
      m_SelFlags.push_back(0);
      m_PrevSelFlags.push_back(0);
    }
  }
  FillList();
  EndUpdate();
  return 1;
}

template <class T>
int CTRL_LIST_CLASS<T>::ClearSelected() {
  if (!m_bMultiSel) {
    m_nCur = GetCurSel();
    if (IsRecordRow(m_nCur) && !IsEndRow(m_nCur) && m_nMode == 1 && m_lpVector) {
      // Take ends the sharing before the reset. A record that still shared would get the source's
      // old members back at the next ReadRecord, and the store would keep them too.
      ResetListRecord(Take(m_nCur + m_nStart));
      if (m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    }
  } else if (m_nMode == 1 && m_lpVector) {
    for (int row = 0; row < m_SelFlags.count(); ++row)
      if (m_SelFlags[static_cast<std::size_t>(row)] && IsRecordRow(row)) ResetListRecord(Take(row + m_nStart));
    if (IsRecordRow(m_nCur) && m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
  }
  FillList();
  EndUpdate();
  return 1;
}

// With single selection, row -1 means the list box's current row, and a row without a record only
// causes a refill and answers 1. With multiple selection row is not used: the flags decide, and
// onlyThat narrows them to m_nCur.
template <class T>
int CTRL_LIST_CLASS<T>::Delete(int row, int onlyThat) {
  if (!m_bMultiSel) {
    m_nCur = row == -1 ? GetCurSel() : row;
    if (m_nCur == -1 || IsEndRow(m_nCur) || m_nMode != 1 || !m_lpVector || !IsRecordRow(m_nCur)) {
      FillList();
      EndUpdate();
      return 1;
    }
    if (IsAtMin()) {
      Beep();
      return 0;
    }
    m_lpVector->EraseAt(m_nCur + m_nStart);
    // Erasing index 1 of {0, 1, 2} leaves {0, 2}: the record now at 1 still reads from source
    // record 2, and CopyToSource gives it those members before it rewrites the source.
    if (m_lpShared) m_Shares.EraseAt(m_nCur + m_nStart);
    // The following record has slid into the row and becomes current. If the last row went, the
    // one before it does; if nothing is left, the edit record is reset and m_nCur becomes -1.
    if (IsRecordRow(m_nCur)) {
      if (m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    } else {
      m_nCur = m_nCur - 1;
      Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCur));
      if (m_lpEdit) {
        if (Shown() <= 0) {
          ResetListRecord(*m_lpEdit);
          m_nCur = -1;
        } else {
          ReadRecord(m_nCur + m_nStart, *m_lpEdit);
        }
      }
    }
  } else {
    if (m_nMode != 1 || !m_lpVector) return 0;
    if (IsAtMin() || m_SelFlags.empty()) {
      Beep();
      return 0;
    }
    int deleted = 0;
    // No step forward after an erase, because the next record and its flag have moved to i.
    for (int i = 0; i < m_SelFlags.count();) {
      // Checked for each record, so a large selection stops at the minimum: 5 shown, all flagged,
      // minimum 3, and only the first two go.
      if (IsAtMin()) break;
      if ((onlyThat && i != m_nCur) || !m_SelFlags[static_cast<std::size_t>(i)] || !IsRecordRow(i)) {
        ++i;
        continue;
      }
      // Keeps m_nCur on its record when an earlier row goes: current row 3 becomes 2 once row 1 is
      // erased.
      if (i < m_nCur) --m_nCur;
      m_lpVector->EraseAt(i + m_nStart);
      if (m_lpShared) m_Shares.EraseAt(i + m_nStart);
      m_SelFlags.EraseAt(i);
      ++deleted;
      if (onlyThat) break;
    }
    if (!deleted) {
      Beep();
      return 0;
    }
    // The selection shrinks to the current row, so flagged rows that the minimum saved lose their
    // flags.
    for (int j = 0; j < m_SelFlags.count(); ++j) m_SelFlags[static_cast<std::size_t>(j)] = j == m_nCur;
    if (IsRecordRow(m_nCur)) {
      if (m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
    } else if (Shown() <= 0) {
      if (m_lpEdit) ResetListRecord(*m_lpEdit);
      m_nCur = -1;
    } else if (m_lpEdit) {
      ResetListRecord(*m_lpEdit);
    }
  }
  FillList();
  EndUpdate();
  return 1;
}

// A size outside the range is refused, not clamped. The count excludes the records before the
// start index: with m_nStart 1, a size of 10 makes a vector of 11.
template <class T>
int CTRL_LIST_CLASS<T>::Resize(int shown) {
  if (shown < m_nMin || shown > m_nMax) {
    Beep();
    return 0;
  }
  if (m_nMode == 1 && m_lpVector) {
    m_lpVector->resize(static_cast<std::size_t>(shown + m_nStart));
    // Records added by growing have no counterpart in the source, so they start with -1.
    if (m_lpShared) m_Shares.resize(static_cast<std::size_t>(shown + m_nStart), -1);
  }
  if (IsRecordRow(m_nCur)) {
    if (m_lpEdit) ReadRecord(m_nCur + m_nStart, *m_lpEdit);
  } else {
    m_nCur = 0;
    Send(LB_SETCURSEL, 0);
    if (m_lpEdit) {
      if (Shown() <= 0) {
        ResetListRecord(*m_lpEdit);
        m_nCur = -1;
      } else {
        ReadRecord(m_nStart, *m_lpEdit);
      }
    }
    if (m_bMultiSel) m_SelFlags.resize(static_cast<std::size_t>(GetCount()), 0);
    SelectSingle(m_nCur, 0);
  }
  FillList();
  EndUpdate();
  return 1;
}

// The destination is emptied before anything is checked, so it is empty after an answer of 0 and
// must not be the working vector. The copies are whole records, including shared members.
template <class T>
int CTRL_LIST_CLASS<T>::CopyTo(VECTOR_CLASS<T>& destination) {
  destination.clear();
  if (m_bMultiSel) {
    int flagged = 0;
    for (int row = 0; row < m_SelFlags.count(); ++row)
      flagged += m_SelFlags[static_cast<std::size_t>(row)] && IsRecordRow(row);
    if (!flagged) return 0;
    if (m_nMode == 1 && m_lpVector)
      for (int row = 0; row < m_SelFlags.count(); ++row)
        if (m_SelFlags[static_cast<std::size_t>(row)] && IsRecordRow(row)) AppendRecord(destination, row + m_nStart);
    return 1;
  }
  m_nCur = GetCurSel();
  if (m_nCur == -1 || IsEndRow(m_nCur) || !IsRecordRow(m_nCur)) {
    Beep();
    return 0;
  }
  if (m_nMode == 1 && m_lpVector) AppendRecord(destination, m_nCur + m_nStart);
  return 1;
}

// Both stores are cleared, but only the one belonging to m_nMode is filled, the same one
// HasClipboard looks at.
template <class T>
void CTRL_LIST_CLASS<T>::SetClipboard(const T& record) {
  m_ClipVector.clear();
  m_ClipList.clear();
  if (m_nMode == 1)
    m_ClipVector.push_back(record);
  else
    m_ClipList.push_back(record);
}

template <class T>
int CTRL_LIST_CLASS<T>::HasClipboard() const {
  if (m_nMode == 1) return !m_ClipVector.empty();
  if (m_nMode == 0) return !m_ClipList.empty();
  return 0;
}

template <class T>
void CTRL_LIST_CLASS<T>::SetKeyCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear,
                                        WORD del) {
  // The order must match LIST_SLOT. An id of 0 switches the slot off.
  const WORD ids[LIST_SLOTS] = {cut, copy, paste, append, insert, clear, del};
  for (int slot = 0; slot < LIST_SLOTS; ++slot) m_KeyCmd[slot] = ids[slot];
}

template <class T>
void CTRL_LIST_CLASS<T>::SetMenuCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear,
                                         WORD del) {
  const WORD ids[LIST_SLOTS] = {cut, copy, paste, append, insert, clear, del};
  for (int slot = 0; slot < LIST_SLOTS; ++slot) m_MenuCmd[slot] = ids[slot];
}

template <class T>
void CTRL_LIST_CLASS<T>::SetMenuCommands(WORD menuId, WORD cut, WORD copy, WORD paste, WORD append, WORD insert,
                                         WORD clear, WORD del) {
  // The dialog must be attached first for the menu to come from its module. LoadMenuA returns a
  // menu bar, so its first popup is what m_hMenu keeps.
  HMENU menu = LoadMenuA(m_lpDlg ? m_lpDlg->m_hInst : nullptr, MAKEINTRESOURCEA(menuId));
  m_hMenu = menu ? GetSubMenu(menu, 0) : nullptr;
  SetMenuCommands(cut, copy, paste, append, insert, clear, del);
}

// A key sends the command of the first slot it matches: one command per key, also where two
// slots share a key (Control+I appends or inserts, never both).
template <class T>
void CTRL_LIST_CLASS<T>::OnKeyDown(int key, LPARAM, int controlHeld) {
  static const struct {
    int key;
    bool control;
  } kKeys[LIST_SLOTS] = {{'X', true}, {'C', true}, {'V', true}, {'I', true}, {'I', true}, {VK_DELETE, false},
                         {VK_DELETE, false}};
  if (!m_lpDlg) return;
  for (int slot = 0; slot < LIST_SLOTS; ++slot) {
    if (!m_KeyCmd[slot] || key != kKeys[slot].key || (kKeys[slot].control && !controlHeld)) continue;
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, m_KeyCmd[slot], 0);
    return;
  }
}

template <class T>
int CTRL_LIST_CLASS<T>::RunSlot(int slot) {
  switch (slot) {
    case LIST_CUT: return Cut();
    case LIST_COPY: return Copy();
    case LIST_PASTE: return Paste(m_ClipVector);
    case LIST_APPEND: return Append();
    case LIST_INSERT: return Insert();
    case LIST_CLEAR: return ClearSelected();
    case LIST_DELETE: return Delete(-1, 0);
    default: return 0;
  }
}

template <class T>
int CTRL_LIST_CLASS<T>::OnKeyCommand(WPARAM wParam) {
  WORD id = LOWORD(wParam);
  // Lists in one dialog may carry the same default ids; the focus decides which one acts. An
  // answer of 0 can mean a foreign id or a refused command.
  if (!id || !m_hWnd || GetFocus() != m_hWnd) return 0;
  for (int slot = 0; slot < LIST_SLOTS; ++slot)
    if (m_KeyCmd[slot] == id) return RunSlot(slot) ? 1 : 0;
  return 0;
}

template <class T>
int CTRL_LIST_CLASS<T>::OnMenuCommand(WPARAM wParam) {
  WORD id = LOWORD(wParam);
  // Rejecting id 0 here keeps it from matching a switched-off slot, such as append in the default
  // menu ids.
  if (!id || !m_hWnd || GetFocus() != m_hWnd) return 0;
  for (int slot = 0; slot < LIST_SLOTS; ++slot)
    if (m_MenuCmd[slot] == id) return RunSlot(slot) ? 1 : 0;
  return 0;
}

// Opens a modal D for the selected record. lockKind 1 hides the manager's windows meanwhile and 2
// disables them; both are undone whatever the result. The list is refilled only on a nonzero
// result.
template <class T>
template <class D>
int CTRL_LIST_CLASS<T>::EditSelected(D** holder, int resourceId, WND_MANAGER* manager, int lockKind, int anchorFlag) {
  int row = GetCurSel();
  if (row == -1 || IsEndRow(row)) return 0;
  if (manager && lockKind == 1) manager->ShowAll(false);
  if (manager && lockKind == 2) manager->EnableAll(false);
  *holder = new D(static_cast<WORD>(resourceId), m_lpDlg, 1, manager, anchorFlag ? this : nullptr, anchorFlag ? 1 : 0);
  int result = (*holder)->DoModal(0);
  SafeDeleteWnd(*holder);
  if (result) {
    FillList();
    EndUpdate();
  }
  if (manager && lockKind == 1) {
    manager->ShowAll(true);
    // The list's dialog, hidden while the editor was open, has the keyboard again.
    HWND owner = !m_lpDlg ? nullptr : m_lpDlg->m_nKind == 2 ? m_lpDlg->m_hSheet : m_lpDlg->m_hWnd;
    ActivateAndFocus(owner, m_hWnd);
  }
  if (manager && lockKind == 2) manager->EnableAll(true);
  return result;
}

// A full list opens no editor and answers 0.
template <class T>
template <class D>
int CTRL_LIST_CLASS<T>::InsertAndEdit(int, D** holder, int resourceId, WND_MANAGER* manager, int lockKind,
                                      int anchorFlag) {
  if (!Insert()) return 0;
  if (!EditSelected<D>(holder, resourceId, manager, lockKind, anchorFlag)) {
    // A cancelled edit takes the new record out again; onlyThat spares other flagged rows.
    Delete(m_nCur, 1);
    return 0;
  }
  // Moving on to the record that was pushed down makes a repeated command place its record after
  // this one.
  SelectNext(1);
  return 1;
}
