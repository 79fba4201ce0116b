#pragma once
// The character pages over a small project: a class that grows by hand-workable steps, three
// skill groups of 4, 3 and 2 skills, one friend and one enemy. Helpers choose a combo item as the
// designer does, run a step inside the next modal dialog, and write a list's bytes.

#include "tests/editor/database/sheet_fixture.h"

#include <functional>
#include <string>

class CharaPageTest : public DatabaseSheetTest {
 protected:
  // Fills the project lists named above (battle mode `battleMode`).
  void BuildProject(int battleMode);
  // A project whose files are small enough to work out by hand: class 1 capped at level 1, no
  // skill groups, no friends or enemies yet, manual battle mode.
  void BuildBytesProject();
  // Selects item `index` of combo `id` and tells the dialog.
  static void Choose(DLG_CLASS& dialog, WORD id, int index);
  // A click on an item of an open dialog, by the button's own message.
  static void Press(HWND dialog, WORD id);
  static std::string ItemTextOf(HWND dialog, WORD id);
  static std::string ListRow(HWND list, int row);
  static int ComboSelection(HWND dialog, WORD id);
  // The bytes of `list` as its record file holds them.
  template <class T>
  std::string Bytes(const VECTOR_CLASS<T>& list) const;
};

// Record file words, written from the field tables.
std::string Le32(int value);
// A string: its length with the closing NUL, the text and the NUL; an empty one is the length 1.
std::string Str(const std::string& text);

// A unit of the bytes project: class 1, level 1 of 1, every value and table entry 0, parameter
// k numbered k, reward variable 1, no senses, slots or learnable skills.
struct PlainUnit {
  int number;
  int randomName;
  int enemy;
  int randomGrowth;
  int randomSkill;
  std::string name;
};
std::string PlainUnitBytes(const PlainUnit& unit);

// Row 2 of the fixture's skill group 0 is "魔-炎", row 1 "剣-斬る".
extern const char* const kFixtureSkillNames[4];
