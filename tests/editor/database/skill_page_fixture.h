#pragma once
// The database sheet over the generated sample, turned to the skill-group page, with the
// helpers its tests share: controls of a window by id, combo choices, typing into edits and
// the bytes of records.

#include "editor/database/DLG_DBSKILLLIST.h"
#include "tests/editor/database/sheet_fixture.h"

#include <string>

class SkillGroupPageTest : public DatabaseSheetTest {
 protected:
  void SetUp() override;

  HWND Item(WORD id) const;
  // Chooses item `index` of a combo of `dialog` as the designer does (selection, then notice).
  static void Choose(HWND dialog, WORD id, int index);
  // Replaces the text of an edit of `dialog` and tells the dialog, as typing does.
  static void Type(HWND dialog, WORD id, const std::string& text);
  static void ClickIn(HWND dialog, WORD id);
  // Answers the number input that opens next with `value`.
  static void AnswerNextInput(int value);
  static std::string Bytes(cSerial& record);
  std::string WorkBytes() const;

  DLG_DBSKILLLIST* page_ = nullptr;
};
