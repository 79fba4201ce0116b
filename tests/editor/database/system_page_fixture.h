#pragma once
// The database sheet over the generated sample, with helpers for the ten system pages: showing
// them, their items, typing into an edit, choosing in a combo and ticking a check box as the
// designer does (the page gets the control's notification).

#include "editor/database/system_pages.h"
#include "tests/editor/database/sheet_fixture.h"

#include <string>

constexpr int kFirstSystemTab = 15;

class SystemPagesTest : public DatabaseSheetTest {
 protected:
  // Page N (1 .. 10) of the system pages, shown once so its window exists.
  DLG_CLASS& System(int number);
  HWND Item(int number, WORD id);
  // Replaces the edit's text by typing, then leaves the edit.
  void Type(int number, WORD id, const std::string& text);
  void Choose(int number, WORD id, int item);
  void Tick(int number, WORD id, bool ticked);
  std::string Text(int number, WORD id);
  bool Enabled(int number, WORD id);
  // The text edits of page N.
  std::vector<CTRL_EDITSTR_CLASS>& Strs(int number);
  template <class P>
  P& As(int number) {
    return dynamic_cast<P&>(System(number));
  }
};

// "same", or the first offset where the two differ with a few bytes of each.
std::string FirstDifference(const std::string& a, const std::string& b);
