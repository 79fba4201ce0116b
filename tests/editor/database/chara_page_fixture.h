#pragma once
// The character pages over a small project: a class that grows by hand-workable steps, three
// skill groups of 4, 3 and 2 skills, one friend and one enemy. Helpers choose a combo item as the
// designer does, run a step inside the next modal dialog, and write a list's bytes.

#include "resources/list_commands.h"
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

  // Selects `row` of a page's record list `listId` and tells the page, as a click does.
  template <class RecordPage>
  static void SelectRecordRow(RecordPage& page, WORD listId, int row) {
    page.m_List.SelectSingle(row, 0);
    SelectedRecordRow(page.m_hWnd, listId);
  }
  // A key command (ID_LIST_KEY_...) on the record list `listId` that has the focus.
  static void RecordListKey(HWND page, WORD listId, WORD key);

  // Units 1..3 named <prefix>1..3 with their own slot skill and growth value; after a copy of row
  // 0 and `key` on it, the unit 3 (now at `moved`) has its growth table, slot set and name
  // edited in the page; OK stores them. The project then holds `count` units, unit 3's edits at
  // `moved` and unit 2's own shared parts at `other`. `page` opens the page.
  template <class Unit, class RecordPage>
  void EditSharedPartsAfterAMove(VECTOR_CLASS<Unit>& units, const std::string& prefix,
                                 const std::function<RecordPage*()>& page, WORD listId, WORD key, int count, int other,
                                 int moved);

 private:
  static void SelectedRecordRow(HWND page, WORD listId);
  void EditNameAndPressOk(DLG_CLASS& page, const char* utf8);
};

template <class Unit, class RecordPage>
void CharaPageTest::EditSharedPartsAfterAMove(VECTOR_CLASS<Unit>& units, const std::string& prefix,
                                              const std::function<RecordPage*()>& page, WORD listId, WORD key, int count,
                                              int other, int moved) {
  BuildProject(0);
  units.resize(4, units[1]);
  for (int i = 1; i <= 3; ++i) {
    Unit& unit = units[static_cast<std::size_t>(i)];
    ASSERT_FALSE(unit.m_Slots.empty());
    unit.m_strName = prefix + std::to_string(i);
    unit.m_Slots[0][0].m_nSkill = i;
    unit.m_GrowthTable[0][0] = 10 * i;
  }
  RecordPage& shown = *page();
  SelectRecordRow(shown, listId, 0);
  RecordListKey(shown.m_hWnd, listId, ID_LIST_KEY_COPY);
  RecordListKey(shown.m_hWnd, listId, key);
  ASSERT_EQ(shown.m_Work.count(), count);
  SelectRecordRow(shown, listId, moved - 1);
  ASSERT_EQ(shown.m_Edit.m_strName, prefix + "3");
  EXPECT_EQ(shown.m_Edit.m_GrowthTable[0][0], 30);
  shown.m_Edit.m_GrowthTable[0][0] = 777;
  shown.m_Edit.m_Slots[0][0].m_nSkill = 1;
  EditNameAndPressOk(shown, u8"動");
  ASSERT_EQ(units.count(), count);
  const Unit& edited = units[static_cast<std::size_t>(moved)];
  EXPECT_EQ(edited.m_strName, "動");
  EXPECT_EQ(edited.m_GrowthTable[0][0], 777);
  EXPECT_EQ(edited.m_Slots[0][0].m_nSkill, 1);
  const Unit& kept = units[static_cast<std::size_t>(other)];
  EXPECT_EQ(kept.m_strName, prefix + "2");
  EXPECT_EQ(kept.m_GrowthTable[0][0], 20);
  EXPECT_EQ(kept.m_Slots[0][0].m_nSkill, 2);
}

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
