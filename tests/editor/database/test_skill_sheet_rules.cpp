// The skill editor's enable rules without a window: kinds 0-8, the resource types, and the
// follow checks.

#include "editor/database/skill_sheet_rules.h"
#include "resources/skill_sheet_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An id missing from the map fails the test instead of reading as disabled, so an EXPECT_FALSE on
// a control the rules forgot cannot pass unnoticed.
bool On(const SkillEnables& e, WORD id) {
  auto it = e.enabled.find(id);
  EXPECT_NE(it, e.enabled.end()) << "control " << id << " is not decided";
  // EXPECT_NE lets the test run on after a failure, so the end iterator has to be checked again
  // before it is dereferenced.
  return it != e.enabled.end() && it->second;
}

// Unlike On, this accepts an id that is absent: absence from the set simply means the control's
// value is kept.
bool Cleared(const SkillEnables& e, WORD id) { return e.cleared.count(id) != 0; }

}  // namespace

// Only the kind varies here; every other field of the state keeps its default. Kind 4, for
// example, must give target 2 with the quick-battle check both disabled and cleared, while hit and
// sub-effect B stay enabled.
TEST(SkillSheetRules, KindsDecideTargetUsabilityAndTheAttributeGroup) {
  // Columns: target, map skill/stock, battle quick, effect value, damage, attribute combo,
  // attribute value, hit, critical, sub-effect A, sub-effect B, effect controls, % of A.
  const struct {
    int kind;
    int target;
    // Some columns stand for several controls: map covers the map skill and its stock, damage also
    // the ignore-stats check, effects also the sound.
    bool map, quick, effectValue, damage, elem, elemValue, hit, critical, subA, subB, effects, percentA;
  } cases[] = {
      {0, 1, false, true, true, true, true, false, true, true, true, true, true, false},
      {1, 1, false, true, true, true, true, false, true, true, true, true, true, false},
      {2, 0, true, true, true, true, true, false, true, true, true, true, true, false},
      {3, 0, false, true, true, true, true, false, true, true, true, true, true, false},
      {4, 2, false, false, true, false, false, false, true, false, false, true, true, false},
      {5, 0, false, true, false, false, true, false, true, true, true, true, true, false},
      {6, 3, false, true, true, false, false, false, true, false, false, true, true, false},
      {7, 0, false, false, true, false, true, false, true, true, true, false, true, true},
      {8, 0, false, false, false, false, true, true, false, false, true, false, false, true},
  };
  for (const auto& c : cases) {
    // Names the kind in each failure, including those raised inside On, whose own line is the same
    // for every row.
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    SkillControlState state;
    state.kind = c.kind;
    SkillEnables e = DecideSkillEnables(state);
    EXPECT_EQ(e.target, c.target);
    EXPECT_EQ(On(e, IDC_SK_MAP_SKILL), c.map);
    EXPECT_EQ(On(e, IDC_SK_MAP_STOCK), c.map);
    EXPECT_EQ(Cleared(e, IDC_SK_MAP_SKILL), !c.map);
    EXPECT_EQ(On(e, IDC_SK_BATTLE_QUICK), c.quick);
    EXPECT_EQ(Cleared(e, IDC_SK_BATTLE_QUICK), !c.quick);
    // Kinds 7 and 8 lose the battle, resource and follow-effect controls together, so these are
    // derived from the kind rather than given columns.
    bool equipment = c.kind >= 7;
    EXPECT_EQ(On(e, IDC_SK_BATTLE_SKILL), !equipment);
    EXPECT_EQ(Cleared(e, IDC_SK_BATTLE_STOCK), equipment);
    EXPECT_EQ(On(e, IDC_SK_EFFECT_VALUE), c.effectValue);
    EXPECT_EQ(On(e, IDC_SK_DAMAGE), c.damage);
    EXPECT_EQ(On(e, IDC_SK_IGNORE_STATS), c.damage);
    EXPECT_EQ(On(e, IDC_SK_ELEM), c.elem);
    EXPECT_EQ(On(e, IDC_SK_ELEM_VALUE), c.elemValue);
    EXPECT_EQ(On(e, IDC_SK_HIT), c.hit);
    EXPECT_EQ(On(e, IDC_SK_CRITICAL), c.critical);
    // One id stands for each sub-effect group: the first of A and the one at index 8 of B.
    EXPECT_EQ(On(e, kSkillSubAIds[0]), c.subA);
    EXPECT_EQ(On(e, kSkillSubBIds[8]), c.subB);
    EXPECT_EQ(On(e, IDC_SK_EFFECT), c.effects);
    EXPECT_EQ(On(e, IDC_SK_SOUND), c.effects);
    EXPECT_EQ(On(e, IDC_SK_SUB_A_PERCENT), c.percentA);
    EXPECT_EQ(Cleared(e, IDC_SK_SUB_A_PERCENT), !c.percentA);
    EXPECT_EQ(On(e, IDC_SK_FOLLOW_EFFECT), !equipment);
    EXPECT_EQ(On(e, IDC_SK_RESOURCE), !equipment);
    // The control and its follow check part ways at kind 7: 0 and 1 enable both, 7 only the
    // control, the rest neither.
    EXPECT_EQ(On(e, IDC_SK_COMPATI), c.kind <= 1 || c.kind == 7);
    EXPECT_EQ(On(e, IDC_SK_FOLLOW_COMPATI), c.kind <= 1);
  }
}

// Type 0 enables SP and type 1 the uses, which the unlimited check then disables while staying
// enabled itself. With type 0 that check changes nothing, and kinds 7 and 8 disable all three
// whatever the type.
TEST(SkillSheetRules, ResourceTypeDecidesCostAndUses) {
  const struct {
    int kind, type;
    bool unlimited;
    bool sp, uses, unlimitedCheck;
  } cases[] = {{0, 0, false, true, false, false}, {0, 1, false, false, true, true}, {0, 1, true, false, false, true},
               {2, 0, true, true, false, false},  {7, 1, false, false, false, false}, {8, 0, false, false, false, false}};
  for (const auto& c : cases) {
    SkillControlState state;
    state.kind = c.kind;
    state.resourceType = c.type;
    state.unlimited = c.unlimited;
    SkillEnables e = DecideSkillEnables(state);
    EXPECT_EQ(On(e, IDC_SK_SP), c.sp) << c.kind << " " << c.type;
    EXPECT_EQ(On(e, IDC_SK_USES), c.uses) << c.kind << " " << c.type;
    EXPECT_EQ(On(e, IDC_SK_UNLIMITED), c.unlimitedCheck) << c.kind << " " << c.type;
  }
}

TEST(SkillSheetRules, FollowChecksDisableWhatTheyFollowForAttacks) {
  SkillControlState state;
  state.kind = 1;
  // Kind 1 enables these controls by default, as the kinds table shows, so the follow flags alone
  // account for the disabled results. The sort flag works the other way round and enables its
  // number.
  state.followCompati = state.followElem = state.followHit = state.followEffect = state.sortNumber = true;
  SkillEnables e = DecideSkillEnables(state);
  EXPECT_FALSE(On(e, IDC_SK_COMPATI));
  EXPECT_FALSE(On(e, IDC_SK_ELEM));
  EXPECT_FALSE(On(e, IDC_SK_HIT));
  EXPECT_FALSE(On(e, IDC_SK_EFFECT_ANIM));
  EXPECT_TRUE(On(e, IDC_SK_SORT_NO));
  state.kind = 7;  // a weapon keeps its effect controls whatever the check says
  EXPECT_TRUE(On(DecideSkillEnables(state), IDC_SK_EFFECT_ANIM));
  state.sortNumber = false;
  EXPECT_FALSE(On(DecideSkillEnables(state), IDC_SK_SORT_NO));
}

TEST(SkillSheetRules, EffectPreviewClampsTheAnimationNumberIntoTheList) {
  const struct {
    // An index of -1 means an empty list, whatever the number; otherwise the result lies in 0 to
    // count - 1, so 5 of 5 gives 4. The lowest int is written as a subtraction because 2147483648
    // does not fit in an int.
    int number, count, index;
  } cases[] = {
      {-1, 5, 0},  {-2147483647 - 1, 5, 0},  // below 0: the first element
      {0, 5, 0},   {1, 5, 1},  {4, 5, 4},    // 0 and the last read themselves
      {5, 5, 4},   {2147483647, 5, 4},       // one past the last and far out: the last
      {0, 1, 0},   {3, 1, 0},                // a list of one
      {0, 0, -1},  {2, 0, -1}, {-1, 0, -1},  // an empty list: nothing to play
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreviewEffectAnimIndex(c.number, c.count), c.index) << c.number << " of " << c.count;
}
