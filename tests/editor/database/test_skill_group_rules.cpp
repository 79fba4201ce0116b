// The skill-group page's decisions without a window: slot and condition texts that never read
// outside the group's categories, the category choices, and the enable rules.

#include "editor/database/skill_group_rules.h"
#include "shared/records/cAcqCond.h"
#include "shared/records/cCateg.h"
#include "shared/records/cSlot.h"

#include <gtest/gtest.h>

namespace {

// Only the names are set; the other fields keep their constructor values. An empty list gives a
// group without categories.
VECTOR_CLASS<cCateg> Categories(std::initializer_list<const char*> names) {
  VECTOR_CLASS<cCateg> categories;
  for (const char* name : names) {
    cCateg category;
    category.m_strName = name;
    categories.push_back(category);
  }
  return categories;
}

// Conditions are added in the order given and may lie outside the group, which the reset cases
// need. With any set to 1 the slot is open to every category.
cSlot SlotOf(std::initializer_list<int> conds, int any = 0) {
  cSlot slot;
  slot.m_bAnyCategory = any;
  for (int category : conds) {
    cAcqCond cond;
    cond.m_nCategory = category;
    slot.m_Conds.push_back(cond);
  }
  return slot;
}

}  // namespace

TEST(SkillGroupRules, SlotTextNamesEachConditionAndResetsOnesOutsideTheGroup) {
  const struct {
    std::initializer_list<const char*> names;
    std::initializer_list<int> conds;
    int any;
    const char* text;
    // The condition categories expected after the call, since SlotRowText also corrects the slot
    // it is given. With five categories, {7, 2} becomes {0, 2}: 7 is past the last index 4 and
    // turns into 0, while 2 stays.
    std::vector<int> after;
  } cases[] = {
      {{"剣", "弓"}, {1, 0}, 0, "弓 剣 ", {1, 0}},
      {{"剣", "弓"}, {}, 0, "", {}},
      {{"剣", "弓", "槍", "斧", "杖"}, {7, 2}, 0, "剣 槍 ", {0, 2}},
      {{"剣"}, {-1}, 0, "剣 ", {0}},
      {{}, {3}, 0, " ", {0}},            // no categories at all: an empty name
      {{"剣"}, {4}, 1, "無制限", {4}},   // every category: the conditions are not visited
  };
  for (const auto& c : cases) {
    VECTOR_CLASS<cCateg> categories = Categories(c.names);
    cSlot slot = SlotOf(c.conds, c.any);
    EXPECT_EQ(SlotRowText(categories, slot), c.text);
    // Read only after SlotRowText has run, because building the text is what resets the entries.
    std::vector<int> after;
    for (const cAcqCond& cond : slot.m_Conds) after.push_back(cond.m_nCategory);
    EXPECT_EQ(after, c.after) << c.text;
  }
}

TEST(SkillGroupRules, ConditionTextIsEmptyOutsideTheGroupAndForAnEmptyName) {
  VECTOR_CLASS<cCateg> categories = Categories({"剣", ""});
  // Valid indexes are 0 and 1. Category 1 exists but has an empty name, while 2 and -1 lie just
  // outside, and all three give the same empty text.
  const struct {
    int category;
    const char* text;
  } cases[] = {{0, "剣"}, {1, ""}, {2, ""}, {-1, ""}};
  for (const auto& c : cases) {
    cAcqCond cond;
    cond.m_nCategory = c.category;
    EXPECT_EQ(AcqCondText(categories, cond), c.text) << c.category;
  }
}

TEST(SkillGroupRules, CategoryChoicesAreNumberedFromOneWhenAsked) {
  std::vector<std::string> texts;
  MakeCategNameList(texts, Categories({"剣", ""}), true);
  EXPECT_EQ(texts, (std::vector<std::string>{"1 剣", "2 "}));
  // The vector still holds two texts from the first call. One text is expected now, so the
  // function must replace the contents and not append to them.
  MakeCategNameList(texts, Categories({"剣"}), false);
  EXPECT_EQ(texts, (std::vector<std::string>{"剣"}));
}

TEST(SkillGroupRules, EnableRulesFollowTheChecksAndTheSlotType) {
  // Type 0 enables the slot controls, and 1 and 2 disable them. Values on either side of that
  // range, -1 and 3, give -1 as a third answer, so callers must not treat slotControls as a plain
  // boolean.
  const struct {
    int slotType;
    int slotControls;
  } types[] = {{0, 1}, {1, 0}, {2, 0}, {-1, -1}, {3, -1}};
  for (const auto& t : types) {
    SkillGroupControlState state;
    state.slotType = t.slotType;
    EXPECT_EQ(DecideSkillGroupEnables(state).slotControls, t.slotControls) << t.slotType;
  }
  // A fresh state with three checks set. Everything left alone must come out disabled, which shows
  // that each rule depends on its own check.
  SkillGroupControlState state;
  state.reserve = true;
  state.menuShown[2] = true;
  state.confirmForget = true;
  SkillGroupEnables enables = DecideSkillGroupEnables(state);
  EXPECT_TRUE(enables.reserveSlots);
  EXPECT_FALSE(enables.statusLabel);
  // Only the edit with the same index as the shown command is enabled, here 2 of 0 to 6.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(enables.menuEdits[i], i == 2) << i;
  EXPECT_FALSE(enables.learnEdits);
  EXPECT_TRUE(enables.forgetEdits);
}
