#include "tests/editor/database/chara_page_fixture.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "shared/files/cSerial.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "resources/character_dialogs.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <fstream>
#include <sstream>

const char* const kFixtureSkillNames[4] = {"なし", "斬る", "炎", "突く"};

void CharaPageTest::BuildProject(int battleMode) {
  CurrentSystem().m_nBattleMode = battleMode;
  cClass none, fighter;
  fighter.m_strName = "剣士";
  fighter.m_nMaxLevel = 30;
  const int init[9] = {20, 10, 10, 5, 5, 5, 5, 5, 5};
  const int final[9] = {78, 20, 39, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) {
    fighter.m_nInitValue[k] = init[k];
    fighter.m_nFinalValue[k] = final[k];
  }
  none.m_strName = "なし";
  ClassList() = VECTOR_CLASS<cClass>{none, fighter};
  SkillLists().clear();
  for (int skills : {4, 3, 2}) {
    cSkillList group;
    group.m_strName = "群" + std::to_string(SkillLists().count());
    group.m_Categories.assign(2, cCateg());
    group.m_Categories[0].m_strName = "剣";
    group.m_Categories[1].m_strName = "魔";
    group.m_Skills.assign(static_cast<std::size_t>(skills), cSkill());
    for (int i = 0; i < skills; ++i) group.m_Skills[static_cast<std::size_t>(i)].m_strName = kFixtureSkillNames[i];
    if (skills > 2) group.m_Skills[2].m_nCategory = 1;
    SkillLists().push_back(group);
  }
  RefreshProjectContext();
  ClassList()[0].CheckReferences();
  ClassList()[1].CheckReferences();
  cFriend hero;
  hero.m_strName = "勇者";
  hero.m_nClass = 1;
  hero.m_bRandomGrowth = 0;
  FriendList() = VECTOR_CLASS<cFriend>{cFriend(), hero};
  cEnemy bandit;
  bandit.m_strName = "山賊";
  bandit.m_nClass = 1;
  EnemyList() = VECTOR_CLASS<cEnemy>{cEnemy(), bandit};
  RefreshProjectContext();
}

void CharaPageTest::BuildBytesProject() {
  CurrentSystem().m_nBattleMode = 0;
  cClass none, capped;
  capped.m_nMaxLevel = 1;
  ClassList() = VECTOR_CLASS<cClass>{none, capped};
  // One skill group with nothing in it: the sheet's skill page keeps at least one.
  SkillLists().resize(1);
  SkillLists()[0].ResetToDefault();
  RefreshProjectContext();
}

std::string Le32(int value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Str(const std::string& text) {
  std::string bytes = Le32(static_cast<int>(text.size() + 1));
  return text.empty() ? bytes : bytes + text + '\0';
}

std::string PlainUnitBytes(const PlainUnit& unit) {
  std::string bytes;
  auto words = [&bytes](std::initializer_list<int> values) {
    for (int value : values) bytes += Le32(value);
  };
  // Number, random name, its file, enemy, leader, class, level, level cap, experience.
  words({unit.number, unit.randomName, 0, unit.enemy, 0, 1, 1, 1, 0});
  // Initial, final, start and end values, carries, starting carries, growth flags.
  for (int i = 0; i < 7 * 9; ++i) words({0});
  // Random growth, random sense, random skill, growth timing, derivation version.
  words({unit.randomGrowth, 0, unit.randomSkill, 0, 0});
  for (int k = 0; k < 9; ++k) words({k, 0, 0});  // the nine parameters: kind, value, current
  // Placed, fixed place, event unit, stays, acted, down, x, y, group flag, group, id flag, id,
  // held event word, AI target x and y, compatibility type, fixed experience flag and value.
  for (int i = 0; i < 18; ++i) words({0});
  words({1, 0});                // reward variable 1, reward 0
  words({0, 0, 0, 0, 0, 0});    // the three remembered skill menus
  bytes += Str(unit.name) + Str("");
  for (int i = 0; i < 18; ++i) words({1, 0});  // growth and bonus tables: one level each
  // Senses (three tables), slots and reserve slots: one entry each for the project's one skill
  // group (the sheet keeps at least one), all empty; no learnable skills.
  words({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0});
  return bytes;
}

void CharaPageTest::Choose(DLG_CLASS& dialog, WORD id, int index) {
  HWND combo = GetDlgItem(dialog.m_hWnd, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  PumpMessages();
}

void CharaPageTest::Press(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string CharaPageTest::ItemTextOf(HWND dialog, WORD id) {
  char text[256] = {};
  GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

std::string CharaPageTest::ListRow(HWND list, int row) {
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

int CharaPageTest::ComboSelection(HWND dialog, WORD id) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

template <class T>
std::string CharaPageTest::Bytes(const VECTOR_CLASS<T>& list) const {
  VECTOR_CLASS<T> copy = list;
  EXPECT_TRUE(SaveVectorFile(copy, "bytes.dat"));
  std::ifstream in(folder_->path() + "/bytes.dat", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

template std::string CharaPageTest::Bytes<cFriend>(const VECTOR_CLASS<cFriend>&) const;
template std::string CharaPageTest::Bytes<cEnemy>(const VECTOR_CLASS<cEnemy>&) const;
template std::string CharaPageTest::Bytes<cBattleAI>(const VECTOR_CLASS<cBattleAI>&) const;

void CharaPageTest::SelectedRecordRow(HWND page, WORD listId) {
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, listId)));
  PumpMessages();
}

void CharaPageTest::RecordListKey(HWND page, WORD listId, WORD key) {
  SetFocus(GetDlgItem(page, listId));
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(key, 1), 0);
  PumpMessages();
}

void CharaPageTest::EditNameAndPressOk(DLG_CLASS& page, const char* utf8) {
  ComposeInto(page, IDC_CHARA_NAME, utf8);  // the page stores its edit record
  PressSheetButton(IDOK);
  Filter();
}
