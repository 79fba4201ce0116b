// The system pages' rules without a window: what each page's checks and combos enable, and the
// reference action counts of page 3.

#include "editor/database/system_page_rules.h"
#include "resources/database_system_dialogs.h"

#include <gtest/gtest.h>

#include <set>
#include <map>

namespace {

// A check state given as the set of ticked ids.
TickedFn TickedOf(std::set<WORD> ticked) {
  // The set is captured by value, so the returned function keeps its own copy and stays valid
  // after the parameter is gone.
  return [ticked](WORD id) { return ticked.count(id) != 0; };
}

// Indexes the rules by control id so a test can look one up whatever order they come in. If an id
// occurs twice, the later rule wins and the map is smaller than the list.
std::map<WORD, bool> AsMap(const std::vector<SystemEnable>& rules) {
  std::map<WORD, bool> out;
  for (const SystemEnable& rule : rules) out[rule.id] = rule.enabled;
  return out;
}

}  // namespace

TEST(SystemPageRules, Page1ScoutComboAndChangeEditsFollowTheirChecks) {
  struct Case {
    std::set<WORD> ticked;
    bool combo, change;
  } cases[] = {
      {{}, false, false},
      {{1038}, true, false},
      {{1039}, false, true},
      {{1038, 1039}, true, true},
      {{1035, 1036}, false, false},  // other checks change nothing
  };
  for (const Case& c : cases) {
    std::map<WORD, bool> rules = AsMap(SystemPage1Enables(TickedOf(c.ticked)));
    // The size is checked before the lookups because operator[] adds a missing id as false, which
    // would pass wherever false is expected.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[1419], c.combo);
    EXPECT_EQ(rules[1170], c.change);
    EXPECT_EQ(rules[1172], c.change);
  }
}

TEST(SystemPageRules, Page3TimeModeAgainstSimpleMode) {
  const WORD time[] = {1161, 1271, 1273, 1156, 1158, 1177, 1037};
  const WORD simple[] = {1384, 1275, 1299, 1277, 1301, 1297, 1303};
  struct Case {
    // Only 0 selects time mode. -1 (nothing selected) and 2 (past the two modes) must give the
    // same result as simple mode, 1.
    int mode;
    bool timeEnabled;
  } cases[] = {{0, true}, {1, false}, {-1, false}, {2, false}};
  for (const Case& c : cases) {
    std::map<WORD, bool> rules = AsMap(SystemPage3Enables(c.mode));
    // Seven ids from each group make 14, so a rule for an additional control fails here.
    ASSERT_EQ(rules.size(), 14u) << c.mode;
    for (WORD id : time) EXPECT_EQ(rules[id], c.timeEnabled) << c.mode << " " << id;
    // The groups are always opposite: mode -1, for instance, disables the seven time controls and
    // enables the seven simple ones.
    for (WORD id : simple) EXPECT_EQ(rules[id], !c.timeEnabled) << c.mode << " " << id;
  }
}

TEST(SystemPageRules, Page5StatusForecastAndMenus) {
  struct Case {
    const char* name;
    std::set<WORD> ticked;
    // Holds just the ids a case is about; other rules the page returns are not compared. For
    // example, with 1497 ticked, edit 1471 is enabled if 1470 is ticked too and disabled if it is
    // not.
    std::map<WORD, bool> expected;
  } cases[] = {
      {"nothing ticked",
       {},
       {{1427, false}, {1497, false}, {1471, false}, {1474, false}, {1485, false}}},
      {"a status show check enables its name only", {1426}, {{1427, true}, {1431, false}}},
      {"forecast on: its checks enabled, edits follow them",
       {1470, 1497, 1501},
       {{1497, true}, {1499, true}, {1500, true}, {1501, true}, {1471, true}, {1498, false}, {1472, false},
        {1495, true}}},
      {"forecast off keeps the ticks but disables checks and edits",
       {1497, 1499, 1500, 1501},
       {{1497, false}, {1501, false}, {1471, false}, {1495, false}}},
      {"title texts follow their checks while the image check is clear",
       {1473, 1480},
       {{1474, true}, {1477, false}, {1481, true}}},
      {"the image check disables every title text", {1473, 1476, 1478, 1480, 1482},
       {{1474, false}, {1477, false}, {1479, false}, {1481, false}}},
      {"option texts follow only their checks", {1482, 1484}, {{1485, true}, {1487, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<WORD, bool> rules = AsMap(SystemPage5Enables(TickedOf(c.ticked)));
    for (const auto& [id, enabled] : c.expected) {
      // A missing rule stops the test here; otherwise the lookup below would create it as false
      // and hide the gap.
      ASSERT_EQ(rules.count(id), 1u) << id;
      EXPECT_EQ(rules[id], enabled) << id;
    }
    // Maxima, always-on terms and the other checks are never switched.
    for (WORD id : {1428, 1490, 1491, 1492, 1493, 1508, 1470, 1482, 1426}) EXPECT_EQ(rules.count(id), 0u) << id;
  }
}

TEST(SystemPageRules, MenuTextsFollowTheirChecksOnPages6To9) {
  struct Case {
    // Control ids are unique only within a page: 1505 is an edit on page 6 but a check on page 9.
    // Each pair therefore needs its page number.
    int page;
    WORD check, edit;
    // The edit's expected state while its check is clear. It is true just for 1515, which stays
    // enabled whether or not 1455 is ticked.
    bool alwaysEnabled;
  } cases[] = {
      {6, 1430, 1476, false},  // formation: ステータス
      {6, 1458, 1519, false},  // formation: ゲーム終了
      {6, 1448, 1494, false},  // release
      {6, 1452, 1505, false},  // shop
      {6, 1455, 1515, true},   // config texts stay enabled
      {7, 1472, 1534, false},  // preparation: 引き返す
      {7, 1465, 1520, false},  // entry side: 戻る
      {8, 1485, 1486, false},  // map: ターン終了
      {8, 1525, 1526, false},  // test: ゲーム終了
      {9, 1479, 1480, false},  // the hidden special command's edit too
      {9, 1505, 1506, false},  // battle: ストック
  };
  for (const Case& c : cases) {
    std::map<WORD, bool> off = AsMap(SystemMenuEnables(c.page, TickedOf({})));
    // Only this row's check is ticked, so the edit cannot owe its state to another row's check.
    std::map<WORD, bool> on = AsMap(SystemMenuEnables(c.page, TickedOf({c.check})));
    // Only the cleared state needs this check: in the ticked state a missing rule would read as
    // false and fail the EXPECT_TRUE.
    ASSERT_EQ(off.count(c.edit), 1u) << c.page << " " << c.edit;
    EXPECT_EQ(off[c.edit], c.alwaysEnabled) << c.page << " " << c.edit;
    EXPECT_TRUE(on[c.edit]) << c.page << " " << c.edit;
  }
  // Term edits of page 7 are not menu texts: "引き返す" cleared leaves terms 39 and 40 alone.
  std::map<WORD, bool> page7 = AsMap(SystemMenuEnables(7, TickedOf({})));
  // Absence is tested with count, since a disabled rule would also be wrong here: these edits must
  // get no rule at all.
  EXPECT_EQ(page7.count(1537), 0u);
  EXPECT_EQ(page7.count(1538), 0u);
  // A page without menus switches nothing.
  EXPECT_TRUE(SystemMenuEnables(10, TickedOf({})).empty());
}

TEST(SystemPageRules, ReferenceActionCounts) {
  struct Case {
    const char* name;
    int mode;
    // Matters only in mode 0. With equal corrections the battle time adds a tenth of itself: 27
    // adds 2.7 to the attacker's 600 / 1000, giving 3.3. With corrections 0 and 100, a battle time
    // of 10 adds nothing to the attacker's 0.6 and 2.0 to the defender's 0.5, giving 2.5.
    BattleTimeInputs time;
    // Attacker first, then defender. Used in every mode but 0: the time-mode rows carry {3, 2} or
    // {0, 0} here without it showing in their results.
    int base[2];
    double attacker, defender;
  } cases[] = {
      {"simple mode shows the base counts", 1, {27, {600, 500}, {100, 100}, 1}, {3, 2}, 3.0, 2.0},
      {"no turn mode selected counts as simple", -1, {27, {600, 500}, {100, 100}, 1}, {4, 0}, 4.0, 0.0},
      {"the defaults in time mode", 0, {27, {600, 500}, {100, 100}, 1}, {3, 2}, 3.3, 2.7},
      {"battle time 0: the initial values / 1000", 0, {0, {600, 500}, {100, 100}, 0}, {3, 2}, 0.6, 0.5},
      {"corrections summing to 0 show 0", 0, {27, {600, 500}, {0, 0}, 0}, {3, 2}, 0.0, 0.0},
      {"corrections summing to 0 with a waiting defender", 0, {27, {600, 500}, {0, 0}, 1}, {3, 2}, 0.0, 0.0},
      {"a waiting defender behind an attacker adding nothing", 0, {27, {600, 500}, {0, 100}, 1}, {3, 2}, 0.6,
       0.0},
      {"the same without waiting divides by nothing", 0, {10, {600, 500}, {0, 100}, 0}, {3, 2}, 0.6, 2.5},
      {"counts below 0 show 0", 0, {2, {0, 0}, {100, 100}, 1}, {0, 0}, 0.2, 0.0},
      {"counts above 999.9 are cut", 1, {}, {5000, 999}, 999.9, 999.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, which no case expects, so a count that is never written cannot pass as an
    // expected 0.
    double result[2] = {-1.0, -1.0};
    ReferenceActionCounts(result, c.mode, c.time, c.base);
    // The comparison allows for rounding in the last bits, as sums such as 0.6 + 2.7 need not be
    // exact in binary.
    EXPECT_DOUBLE_EQ(result[0], c.attacker);
    EXPECT_DOUBLE_EQ(result[1], c.defender);
  }
  // One decimal is kept even for whole numbers, and 999.9 is the largest count the cut above lets
  // through.
  EXPECT_EQ(FormatActionCount(3.0), "3.0");
  EXPECT_EQ(FormatActionCount(0.0), "0.0");
  EXPECT_EQ(FormatActionCount(999.9), "999.9");
}
