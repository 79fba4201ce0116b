/*
 * Keeps an edit box's text within length and line limits and exchanges it with a bound string.
 * OnChange reads the text and selection, lets ApplyTextEdit judge them against the last accepted
 * text, and writes back the result where it differs. SetText sends program text through the same
 * path with m_bSetting raised, and m_bBusy keeps the control's own writes from starting another
 * pass.
 */
#include "editor/framework/CTRL_EDITSTR_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/text_edit_rules.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"

#include <vector>

CTRL_EDITSTR_CLASS::CTRL_EDITSTR_CLASS() { m_nType = CTRL_TYPE_EDITSTR; }

CTRL_EDITSTR_CLASS::CTRL_EDITSTR_CLASS(const EDITSTR_PARAM& param) : CTRL_EDITSTR_CLASS() { m_Param = param; }

CTRL_EDITSTR_CLASS& CTRL_EDITSTR_CLASS::operator=(const CTRL_EDITSTR_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpValue = other.m_lpValue;
  m_nMaxLen = other.m_nMaxLen;
  m_bCountChars = other.m_bCountChars;
  m_nMaxLineLen = other.m_nMaxLineLen;
  m_nMaxLines = other.m_nMaxLines;
  m_bSetting = other.m_bSetting;
  m_strLast = other.m_strLast;
  m_nSelStart = other.m_nSelStart;
  m_nSelEnd = other.m_nSelEnd;
  m_Param = other.m_Param;
  return *this;
}

void CTRL_EDITSTR_CLASS::Create(DLG_CLASS* dlg, const EDITSTR_PARAM& param) {
  Attach(dlg, param.nID);
  m_lpValue = param.lpValue;
  // Zero in a limit selects its default, so a limit of zero can't be asked for.
  m_nMaxLen = param.nMaxLen != 0 ? param.nMaxLen : 4096;
  m_nMaxLines = param.nMaxLines != 0 ? param.nMaxLines : 32;
  // A one-line edit that counts characters holds its length in that one line: the byte limit
  // alone would let it take twice as many half-width characters.
  const int lineDefault = m_nMaxLines == 1 && param.bCountChars ? m_nMaxLen : 1024;
  m_nMaxLineLen = param.nMaxLineLen != 0 ? param.nMaxLineLen : lineDefault;
  m_bCountChars = param.bCountChars;
  SetText(m_lpValue ? *m_lpValue : std::string());
}

std::string CTRL_EDITSTR_CLASS::ReadText() const {
  if (!m_hWnd) return std::string();
  // One byte more than the reported length, for the terminator that GetWindowTextA writes.
  std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(m_hWnd)) + 1, '\0');
  int length = GetWindowTextA(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The text is the new last text before it reaches the window, so the change notice that the
// write causes can never put the previous text back.
void CTRL_EDITSTR_CLASS::SetText(const std::string& text) {
  m_strLast = text;
  m_bSetting = 1;
  // The write must not trigger OnChange by itself; the flag is then put back so that the explicit
  // call below applies the limits once. When a pass is already under way, busy stays 1 and that
  // call returns at once.
  int busy = m_bBusy;
  m_bBusy = 1;
  SetWindowTextA(m_hWnd, text.c_str());
  m_bBusy = busy;
  OnChange();
  m_bSetting = 0;
}

void CTRL_EDITSTR_CLASS::UpdateCtrl() { SetText(m_lpValue ? *m_lpValue : std::string()); }

void CTRL_EDITSTR_CLASS::UpdateVar() {
  if ((m_lpDlg && m_lpDlg->m_bStoreLock) || !m_lpValue) return;
  *m_lpValue = ReadText();
}

void CTRL_EDITSTR_CLASS::OnChange() {
  if (m_bBusy) return;
  m_bBusy = 1;
  std::string text = ReadText();
  DWORD start = 0, end = 0;
  // Taken before any write, since replacing the window text moves the caret.
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  m_nSelStart = static_cast<int>(start);
  m_nSelEnd = static_cast<int>(end);
  TextEditLimits limits;
  limits.maxLineLen = m_nMaxLineLen;
  limits.maxLines = m_nMaxLines;
  limits.countChars = m_bCountChars != 0;
  limits.maxBytes = TextByteLimit(m_nMaxLen, limits.countChars);
  // The high bit of GetAsyncKeyState tells that Backspace is down at this moment.
  bool backHeld = (GetAsyncKeyState(VK_BACK) & 0x8000) != 0;
  TextEditResult result =
      ApplyTextEdit(text, m_strLast, m_nSelStart, m_nSelEnd, backHeld, m_bSetting != 0, limits);
  if (result.beep) MessageBeep(MB_OK);
  // Unchanged text is not written again, because the write would disturb the caret.
  if (result.text != text) SetWindowTextA(m_hWnd, result.text.c_str());
  if (result.setSelection) SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(result.start), result.end);
  m_strLast = result.text;
  m_bBusy = 0;
}
