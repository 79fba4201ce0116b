// Name lists of the record combos: numbering, the first text, the start index, and one list
// for each record kind that the combos choose from.

#include "editor/framework/name_lists.h"

#include "shared/records/cEdBgm.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector is sized first and then only m_strName is set, so each record keeps its default
// values in its other fields. The order of the names is the order of the records, which the
// numbers in the lists depend on.
template <class T>
VECTOR_CLASS<T> Named(std::vector<std::string> names) {
  VECTOR_CLASS<T> records(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) records[i].m_strName = names[i];
  return records;
}

// The "stale" entry must vanish, which shows that the list is replaced and not appended to. With
// start 0 the first text takes the place of record 0, so "zero" is not listed and record 1 still
// reads 001. An empty name keeps its row, as "002 " with the space.
template <class T>
void ExpectTypicalList() {
  std::vector<std::string> out{"stale"};
  MakeNameList(out, Named<T>({"zero", "炎", ""}), "なし", 0, true, 3, 0);
  EXPECT_EQ(out, (std::vector<std::string>{"なし", "001 炎", "002 "}));
  MakeNameList(out, Named<T>({"zero", "炎", "氷"}), nullptr, 1, true, 3, 0);
  EXPECT_EQ(out, (std::vector<std::string>{"001 炎", "002 氷"}));
}

TEST(NameLists, EveryRecordKindListsNumbersAndNames) {
  ExpectTypicalList<cEnemy>();
  ExpectTypicalList<cSkillList>();
  ExpectTypicalList<cGroupPos>();
  ExpectTypicalList<cFriend>();
  ExpectTypicalList<cGValInfo>();
  ExpectTypicalList<cLand>();
  ExpectTypicalList<cEdSound>();
  ExpectTypicalList<cEdPicture>();
  ExpectTypicalList<cEdBgm>();
}

TEST(NameLists, StartWidthBaseAndFirstText) {
  VECTOR_CLASS<cGroupPos> groups = Named<cGroupPos>({"a", "b", "c"});
  std::vector<std::string> out;
  MakeNameList(out, groups, "表示しない", 0, true, 2, 0);
  EXPECT_EQ(out, (std::vector<std::string>{"表示しない", "01 b", "02 c"}));
  MakeNameList(out, groups, "未設定", 1, true, 3, 0);  // the first text replaces record 1
  EXPECT_EQ(out, (std::vector<std::string>{"未設定", "002 c"}));
  // Without numbers the width of 3 has no effect.
  MakeNameList(out, groups, nullptr, 0, false, 3, 0);
  EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
  // The base is added to the index: record 0 with base 1 and width 4 gives "0001".
  MakeNameList(out, groups, nullptr, 0, true, 4, 1);
  EXPECT_EQ(out, (std::vector<std::string>{"0001 a", "0002 b", "0003 c"}));
  // Start 3 equals the record count, so no record is left to replace and even the first text is
  // left out.
  MakeNameList(out, groups, "なし", 3, true, 3, 0);
  EXPECT_TRUE(out.empty());
  MakeNameList(out, groups, "なし", 7, true, 3, 0);  // past the end: empty, no fault
  EXPECT_TRUE(out.empty());
  MakeNameList(out, groups, nullptr, 0, true, 1, 0);
  EXPECT_EQ(out[2], "2 c");
}

TEST(NameLists, CommonVariablesLeaveOutVariableZero) {
  std::vector<std::string> out{"stale"};
  MakeGValNameList(out, Named<cGValInfo>({"unused", "所持金", ""}));
  EXPECT_EQ(out, (std::vector<std::string>{"001 所持金", "002 "}));
  // The list still holds two rows here, so an empty result also shows that it was cleared.
  MakeGValNameList(out, VECTOR_CLASS<cGValInfo>());
  EXPECT_TRUE(out.empty());
}

}  // namespace
