// Choice texts of the skill, skill-list, party-variable, symbol and background combos, and the
// skill combo's reset when the chosen skill list changes.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Texts = std::vector<std::string>;

cSkillList MakeSkillList(const char* name, std::initializer_list<std::pair<const char*, int>> skills) {
  cSkillList list;
  list.m_strName = name;
  list.m_Categories.resize(2);
  list.m_Categories[0].m_strName = "剣";
  list.m_Categories[1].m_strName = "魔法";
  list.m_Skills.resize(1);  // entry 0: the placeholder
  for (const auto& [skillName, category] : skills) {
    cSkill skill;
    skill.m_strName = skillName;
    skill.m_nCategory = category;
    list.m_Skills.push_back(skill);
  }
  return list;
}

class SkillListsTest : public ValueDialogTest {
 protected:
  void SetUp() override {
    ValueDialogTest::SetUp();
    saved.swap(SkillLists());
    SkillLists().push_back(MakeSkillList("戦技", {{"斬り", 0}, {"突き", 0}}));
    SkillLists().push_back(MakeSkillList("呪文", {{"ファイア", 1}, {"ヒール", 1}, {"謎", 7}}));
    SkillLists().push_back(MakeSkillList("空", {}));
  }
  void TearDown() override {
    SkillLists().swap(saved);
    ValueDialogTest::TearDown();
  }
  VECTOR_CLASS<cSkillList> saved;
};

TEST_F(SkillListsTest, SkillTextsNumberTheSkillsWithTheirCategory) {
  Texts texts;
  MakeSkillTexts(texts, SkillLists()[1]);
  // A category the list lacks shows as "?" instead of reading past the categories.
  EXPECT_EQ(texts, (Texts{"001 魔法-ファイア", "002 魔法-ヒール", "003 ?-謎"}));
  MakeSkillTexts(texts, SkillLists()[2]);
  EXPECT_TRUE(texts.empty());  // only the placeholder entry
}

TEST_F(SkillListsTest, SkillNameListsNumberTheListsFromOne) {
  Texts lists, skills;
  std::vector<CTRL_COMBO_CLASS<int>> none;
  MakeSkillNameLists(lists, skills, 0, nullptr, none, 0);
  EXPECT_EQ(lists, (Texts{"01 戦技", "02 呪文", "03 空"}));
  EXPECT_EQ(skills, (Texts{"001 剣-斬り", "002 剣-突き"}));
  MakeSkillNameLists(lists, skills, 9, nullptr, none, 0);
  EXPECT_TRUE(skills.empty());  // no such list: reported, nothing listed
}

TEST_F(SkillListsTest, UninitialisedDialogListsTheFirstSkillList) {
  Texts texts;
  std::vector<CTRL_COMBO_CLASS<int>> none;
  UpdateSkillNameList(texts, nullptr, none, 0, 0);
  EXPECT_EQ(texts, (Texts{"001 剣-斬り", "002 剣-突き"}));
}

CTRL_COMBO_CLASS<int>& ComboOf(DLG_VALTEST& dlg, WORD id) {
  for (CTRL_COMBO_CLASS<int>& combo : dlg.m_Combos)
    if (combo.m_nID == id) return combo;
  throw std::logic_error("no such combo");
}

// The table combo, refilled as a plain list (value = item), stands for the skill-list combo;
// the base combo (value = item + 1, as skills are numbered) for the skill combo.
TEST_F(SkillListsTest, ChosenListFillsTheSkillComboAndResetsASkillPastIt) {
  auto dlg = Open({});
  const Texts listNames = {"戦技", "呪文", "空"};
  CTRL_COMBO_CLASS<int>& lists = ComboOf(*dlg, IDC_VAL_COMBO_TABLE);
  lists.m_lpIndexTable = nullptr;
  lists.SetItems(&listNames, nullptr);
  lists.m_nBase = 0;
  HWND listCombo = ValItem(*dlg, IDC_VAL_COMBO_TABLE);
  HWND skillCombo = ValItem(*dlg, IDC_VAL_COMBO_BASE);
  SendMessageA(listCombo, CB_SETCURSEL, 1, 0);   // list 1: skills 1 to 3
  SendMessageA(skillCombo, CB_SETCURSEL, 3, 0);  // skill 4: past them
  Texts texts;
  UpdateSkillNameList(texts, dlg.get(), dlg->m_Combos, IDC_VAL_COMBO_TABLE, IDC_VAL_COMBO_BASE);
  EXPECT_EQ(texts, (Texts{"001 魔法-ファイア", "002 魔法-ヒール", "003 ?-謎"}));
  EXPECT_EQ(SendMessageA(skillCombo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(skillCombo, CB_GETCURSEL, 0, 0), 0);

  // A skill the list holds keeps its place.
  SendMessageA(skillCombo, CB_SETCURSEL, 2, 0);
  UpdateSkillNameList(texts, dlg.get(), dlg->m_Combos, IDC_VAL_COMBO_TABLE, IDC_VAL_COMBO_BASE);
  EXPECT_EQ(SendMessageA(skillCombo, CB_GETCURSEL, 0, 0), 2);

  // List 2 holds only its placeholder: no texts.
  SendMessageA(listCombo, CB_SETCURSEL, 2, 0);
  UpdateSkillNameList(texts, dlg.get(), dlg->m_Combos, IDC_VAL_COMBO_TABLE, IDC_VAL_COMBO_BASE);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(SendMessageA(skillCombo, CB_GETCOUNT, 0, 0), 0);
}

TEST(ChoiceListTest, SymbolNumbersCountTheSixteenPixelCells) {
  DIB_CLASS& symbols = EditorPicture(IMG_SYMBOL);
  ASSERT_TRUE(symbols.Create(256, 100, 24, 0));
  Texts texts;
  MakeSymbolNumberList(texts);
  symbols.ReleaseAll();
  ASSERT_EQ(texts.size(), 96u);
  EXPECT_EQ(texts.front(), "0");
  EXPECT_EQ(texts.back(), "95");
  MakeSymbolNumberList(texts);
  EXPECT_TRUE(texts.empty());  // no symbol sheet
}

TEST(ChoiceListTest, PartyVariablesFromOneWithThreeDigits) {
  VECTOR_CLASS<cPtVal> table(3);
  table[0].m_strName = "なし";
  table[1].m_strName = "名声";
  table[2].m_strName = "食料";
  Texts texts;
  MakePartyValNameList(texts, table);
  EXPECT_EQ(texts, (Texts{"001 名声", "002 食料"}));
}

TEST(ChoiceListTest, BackgroundNamesWithAFirstText) {
  VECTOR_CLASS<cEdBack> backs(3);
  backs[1].m_strName = "草原";
  backs[2].m_strName = "森";
  Texts texts;
  MakeNameList(texts, backs, "なし", 0, true, 3, 0);
  EXPECT_EQ(texts, (Texts{"なし", "001 草原", "002 森"}));
}

}  // namespace
