/*
 * Opens the sample project's sheet at the skill-group page and gives tests ways to work its
 * controls and compare its records. Choose and Type change a control and then send the
 * notification that the dialog acts on. Records are compared by their serialized bytes, which
 * covers whatever Save writes without naming fields.
 */
#include "tests/editor/database/skill_page_fixture.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/file_io.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "tests/editor_ui/ui_test_util.h"


void SkillGroupPageTest::SetUp() {
  DatabaseSheetTest::SetUp();
  // The sample has to be loaded before Open, so that the sheet starts from its records.
  UseSample();
  Open();
  ChooseTab(3);
  page_ = static_cast<DLG_DBSKILLLIST*>(&Page(3));
  ASSERT_NE(page_->m_hWnd, nullptr);
}

HWND SkillGroupPageTest::Item(WORD id) const { return GetDlgItem(page_->m_hWnd, id); }

void SkillGroupPageTest::Choose(HWND dialog, WORD id, int index) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpMessages();
}

void SkillGroupPageTest::Type(HWND dialog, WORD id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SetWindowTextA(edit, text.c_str());
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
  PumpMessages();
}

void SkillGroupPageTest::ClickIn(HWND dialog, WORD id) {
  // No pump afterwards: a closing dialog posts the message that wakes its modal loop.
  SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Call this before the click that opens the input: the modal loop keeps that click from returning
// until the dialog is answered. `value` is captured by copy because the function has returned by
// the time the lambda runs.
void SkillGroupPageTest::AnswerNextInput(int value) {
  Later([value] {
    // Finds the edit through the focus, so the input dialog must have focused it by then; its
    // parent is taken as the dialog to confirm.
    HWND edit = GetFocus();
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::to_string(value).c_str()));
    PumpMessages();
    SendMessageA(GetDlgItem(GetParent(edit), IDC_INPUT_OK), BM_CLICK, 0, 0);
  });
}

std::string SkillGroupPageTest::Bytes(cSerial& record) {
  HANDLE file = MemoryCreateWrite();
  record.Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

// Joins the groups' bytes in list order without a separator, which is enough to compare two
// snapshots of the working copy.
std::string SkillGroupPageTest::WorkBytes() const {
  std::string bytes;
  for (const cSkillList& group : page_->m_Work) {
    cSkillList copy = group;  // saving fixes category references; the page's copy stays as it is
    bytes += Bytes(copy);
  }
  return bytes;
}
