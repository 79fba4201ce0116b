// Streams of older data versions: which fields each version holds, and what the load makes of
// the fields that an older version lacked or laid out differently.

#include "tests/shared/records/system_test_support.h"

#include <algorithm>
#include <functional>

namespace {

// Builds a menu whose entries are all switched on; tests that need a hidden entry clear its switch
// afterwards.
std::vector<CmdFields> Commands(std::initializer_list<const char*> texts) {
  std::vector<CmdFields> menu;
  for (const char* text : texts) menu.push_back({text, 1});
  return menu;
}

// Numbered("s", 3) gives s0, s1, s2. The number is the place in the stored list, so after an
// upgrade a text tells where its entry came from.
std::vector<std::string> Numbered(const char* prefix, int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

TEST_F(SystemRecordTest, EachVersionReadsExactlyTheFieldsItHolds) {
  // The versions at and around every gate: a stream laid out for the version must be read to
  // its last byte, no further.
  const int versions[] = {0,  7,  8,  9,  10, 11, 12, 22,  23,  32,  33,  42,  43,  62,
                          63, 64, 65, 66, 69, 70, 80, 81,  84,  85,  88,  89,  90,  91,
                          100, 101, 103, 104, 118, 119, 121, 122, 123, 124, 125, 211, 239, 240};
  SystemFields fields;
  // One entry, so that the bytes of an element are part of the stream and not just a count.
  fields.m_UnusedBack = {{2, 0.5, 1.5}};
  for (int version : versions) {
    cSystem record;
    EXPECT_TRUE(LoadStream(record, SystemStream(fields, version), version)) << version;
    // Six keys result for each listed version, whether they come from the stream or from the
    // upgrade of an older list.
    EXPECT_EQ(record.m_Ini.size(), 6u) << version;
  }
}

TEST_F(SystemRecordTest, Version100LacksTheSimpleTurnFields) {
  SystemFields fields;
  // The simple-turn fields get values unlike the expected ones, so a stream or load that did carry
  // them would show.
  fields.m_nTurnMode = 1;            // not in a version-100 stream
  fields.m_nActionOrderType = 1;
  fields.m_nBaseActions[0] = fields.m_nBaseActions[1] = 5;
  fields.m_nBattleTime = 40;
  fields.m_nAgilityBase = 12;
  fields.m_dHitFactor = 5.5;
  // A value the current record has no member for. If the load failed to step over it, the fields
  // behind it would shift and the font would no longer be 7.
  fields.dropped = 0x7777;
  fields.m_nFont = 7;
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 100), 100));
  EXPECT_EQ(record.m_nTurnMode, 0);
  EXPECT_EQ(record.m_nActionOrderType, 0);
  // The count is 1 although the fields say 5: the member keeps the default, since the stream has
  // no place for it.
  EXPECT_EQ(record.m_nBaseActions[0], 1);
  EXPECT_EQ(record.m_nBaseActions[1], 1);
  EXPECT_EQ(record.m_nAgilityPerAction[0], 10);
  EXPECT_EQ(record.m_nAgilityPerAction[1], 10);
  EXPECT_EQ(record.m_nMaxActions[0], 99);
  EXPECT_EQ(record.m_nMaxActions[1], 99);
  // Time, agility base and hit factor do belong to version 100 and must be read, so leaving out
  // the simple-turn fields must not move their neighbours.
  EXPECT_EQ(record.m_nBattleTime, 40);
  EXPECT_EQ(record.m_nAgilityBase, 12);
  EXPECT_EQ(record.m_dHitFactor, 5.5);
  EXPECT_EQ(record.m_nFont, 7);  // read after the dropped value
}

TEST_F(SystemRecordTest, DroppedValueIsReadOnlyFromVersions90To123) {
  struct Case { int version; int twoLists; int showOrder; } cases[] = {
      {123, 0, 0},  // holds the dropped value, the two-list switch and the order switch
      {124, 0, 0},  // no dropped value
      {118, 1, 1},  // no two-list switch: the upgrade sets it; no order switch: default 1
  };
  for (const Case& c : cases) {
    SystemFields fields;
    fields.dropped = 0x5555;
    // Both switches are stored as 0, so a 1 in the third case can only come from the upgrade or
    // the default.
    fields.m_bTwoSkillLists = 0;
    fields.m_bShowActionOrder = 0;
    fields.m_nFont = 9;
    fields.m_bEvenCharSpacing = 1;
    cSystem record;
    ASSERT_TRUE(LoadStream(record, SystemStream(fields, c.version), c.version)) << c.version;
    EXPECT_EQ(record.m_bTwoSkillLists, c.twoLists) << c.version;
    EXPECT_EQ(record.m_bShowActionOrder, c.showOrder) << c.version;
    // The font stands behind the dropped value. Taking that value for a field would put 0x5555, or
    // a shifted number, in here.
    EXPECT_EQ(record.m_nFont, 9) << c.version;
    EXPECT_EQ(record.m_bEvenCharSpacing, 1) << c.version;
  }
  // Writing never carries it.
  cSystem record;
  // This covers the default record; the current layout has no place for the value.
  EXPECT_EQ(Written(record), SystemStream(SystemFields(), 240));
}

TEST_F(SystemRecordTest, OlderStreamsGetTheValuesOfTheirUpgrades) {
  // Each value set here differs from the one its upgrade gives, for example 3 against 1 for the
  // least experience and 8 against 60 for the font. The result thus tells whether a field was read
  // or filled in.
  SystemFields fields;
  fields.m_nExpMin = 3;
  fields.m_nExpMax = 4;
  fields.m_nGrowthTimingMin = -1;
  fields.m_nGrowthTimingMax = 1;
  fields.m_nGrowthStep = 5;
  fields.m_bRandomChange = 0;
  fields.m_nRandomChangeAmount = 6;
  fields.m_nRandomChangeCount = 7;
  fields.m_nFont = 8;
  fields.m_bTwoSkillLists = 0;
  fields.m_nSenseStep = 9;
  // The rows come mostly in pairs around a bound. From one row to the next the stored value takes
  // over for experience limits at 33, growth timing and random change at 70, the font at 91, the
  // two skill lists at 119 and the sense step at 122.
  struct Case {
    int version;
    int expMin, expMax;
    int timingMin, timingMax, growthStep, randomChange, amount, count;
    int font, twoLists, senseStep;
  } cases[] = {
      {32, 1, 9999, -2, 2, 2, 1, 1, 10, 60, 1, 1},
      {33, 3, 4, -2, 2, 2, 1, 1, 10, 60, 1, 1},
      {69, 3, 4, -2, 2, 2, 1, 1, 10, 60, 1, 1},
      {70, 3, 4, -1, 1, 5, 0, 6, 7, 60, 1, 1},
      {90, 3, 4, -1, 1, 5, 0, 6, 7, 60, 1, 1},
      {91, 3, 4, -1, 1, 5, 0, 6, 7, 8, 1, 1},
      {118, 3, 4, -1, 1, 5, 0, 6, 7, 8, 1, 1},
      {119, 3, 4, -1, 1, 5, 0, 6, 7, 8, 0, 1},
      {121, 3, 4, -1, 1, 5, 0, 6, 7, 8, 0, 1},
      {122, 3, 4, -1, 1, 5, 0, 6, 7, 8, 0, 9},
      {240, 3, 4, -1, 1, 5, 0, 6, 7, 8, 0, 9},
  };
  for (const Case& c : cases) {
    // A new record for each row, so that no value is left over from the row before.
    cSystem record;
    ASSERT_TRUE(LoadStream(record, SystemStream(fields, c.version), c.version)) << c.version;
    EXPECT_EQ(record.m_nExpMin, c.expMin) << c.version;
    EXPECT_EQ(record.m_nExpMax, c.expMax) << c.version;
    EXPECT_EQ(record.m_nGrowthTimingMin, c.timingMin) << c.version;
    EXPECT_EQ(record.m_nGrowthTimingMax, c.timingMax) << c.version;
    EXPECT_EQ(record.m_nGrowthStep, c.growthStep) << c.version;
    EXPECT_EQ(record.m_bRandomChange, c.randomChange) << c.version;
    EXPECT_EQ(record.m_nRandomChangeAmount, c.amount) << c.version;
    EXPECT_EQ(record.m_nRandomChangeCount, c.count) << c.version;
    EXPECT_EQ(record.m_nFont, c.font) << c.version;
    EXPECT_EQ(record.m_bTwoSkillLists, c.twoLists) << c.version;
    EXPECT_EQ(record.m_nSenseStep, c.senseStep) << c.version;
  }
}

TEST_F(SystemRecordTest, Version10EmptyTermListGetsEveryInsertedTermAtItsPlace) {
  SystemFields fields;
  // With no stored terms, whatever text is found afterwards was put there by an upgrade step.
  fields.m_Terms.clear();
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 10), 10));
  // The list is brought to 55 entries, and places no step fills stay empty. The indices are those
  // after the last step: a term that goes in at 2, for example, pushes the ones behind it back by
  // one, so an index here need not be the place at which a step inserted its term.
  std::vector<std::string> expected(55);
  expected[0] = "威力";
  expected[2] = "必殺率";
  expected[4] = "行動回数";
  expected[5] = "ストック";
  expected[6] = "リザーブ";
  expected[7] = "セーブデータ";
  expected[11] = "ＡＳキー：キャラの切替";
  expected[12] = "Ｆキー：位置交換";
  expected[14] = "完全に復元させないと忘れられません！";
  expected[15] = "このスキルは忘れられません！";
  expected[16] = "ストックが一杯です！";
  expected[23] = "在庫";
  expected[25] = "同キャラ対戦はできません！";
  expected[43] = "リトライする";
  expected[44] = "やっぱりやめる";
  expected[45] = "クリアする";
  expected[46] = "やっぱりやめる";
  expected[47] = "何ターン目にする？";
  expected[48] = "終了する";
  expected[49] = "やっぱりやめる";
  EXPECT_EQ(std::vector<std::string>(record.m_Terms), expected);
}

TEST_F(SystemRecordTest, EachUpgradeStopsAtItsVersion) {
  // A stream one version below a step's bound gets the step; one at the bound does not.
  auto hasTerm = [](const char* text) {
    // The pointer is captured by value and refers to a string literal, which outlives the stored
    // function.
    return [text](const cSystem& r) {
      return std::find(r.m_Terms.begin(), r.m_Terms.end(), text) != r.m_Terms.end();
    };
  };
  // Each row pairs the first version that no longer gets a step with a test for the trace that
  // step leaves. A new upgrade step needs a row here, and its test must be false for the fields
  // set below.
  struct Case {
    int bound;
    std::function<bool(const cSystem&)> applied;
  } cases[] = {
      {13, hasTerm("威力")},
      {31, hasTerm("ストック")},
      {43, hasTerm("リトライする")},
      {55, hasTerm("在庫")},
      {72, hasTerm("終了する")},
      {76, hasTerm("同キャラ対戦はできません！")},
      {115, hasTerm("Ｆキー：位置交換")},
      {117, hasTerm("行動回数")},
      {125, hasTerm("必殺率")},
      {63, [](const cSystem& r) { return r.m_ReadyMenu.at(10).m_strText == "コンフィグ"; }},
      {72, [](const cSystem& r) { return r.m_TestMenu.size() == 5; }},
      {92, [](const cSystem& r) { return r.m_Bgm.size() == 5; }},
      {93, [](const cSystem& r) { return r.m_Ini.at(0).m_strKey == "WindowMode"; }},
      {105, [](const cSystem& r) { return r.m_ParamInfo.size() == 12; }},
      {128, [](const cSystem& r) { return r.m_SoundFiles.at(7).empty(); }},
      {212, [](const cSystem& r) { return r.m_ReadyMenu.size() == 13; }},
  };
  SystemFields fields;
  // The starting values are chosen so that no trace is there beforehand: the numbered terms match
  // no inserted text, sound 7 is not empty, the ready menu has 12 entries instead of 13, and the
  // test menu, music and parameter lists are shorter than their upgraded sizes.
  fields.m_Terms = Numbered("t", 55);
  fields.m_SoundFiles = Numbered("s", 17);
  fields.menus[2] = Commands({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  fields.menus[14] = Commands({"x"});
  fields.m_Bgm = {0};
  fields.m_ParamInfo.resize(10);
  fields.m_Ini[0].key = "W";
  for (const Case& c : cases) {
    // Steps with a higher bound run for both versions, so only the row's own step may decide the
    // outcome. For bound 72, version 71 ends with five test commands and version 72 keeps its
    // single one.
    for (int version : {c.bound - 1, c.bound}) {
      cSystem record;
      ASSERT_TRUE(LoadStream(record, SystemStream(fields, version), version)) << version;
      EXPECT_EQ(c.applied(record), version < c.bound) << "bound " << c.bound << " version " << version;
    }
  }
}

TEST_F(SystemRecordTest, TermListsAreInsertedIntoKeepingTheirLength) {
  // A version-124 list of 60 terms: cut to 55, then "必殺率" goes in at 2 and the last drops.
  SystemFields fields;
  fields.m_Terms = Numbered("t", 60);
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 124), 124));
  ASSERT_EQ(record.m_Terms.size(), 55u);
  // The entries on both sides of the insertion are checked, which fixes its place as well as the
  // shift by one.
  EXPECT_EQ(record.m_Terms[1], "t1");
  EXPECT_EQ(record.m_Terms[2], "必殺率");
  EXPECT_EQ(record.m_Terms[3], "t2");
  EXPECT_EQ(record.m_Terms[54], "t53");
}

TEST_F(SystemRecordTest, CurrentStreamsAreNotUpgraded) {
  SystemFields fields;
  // These lists are shorter than the defaults on purpose: a step that ran without looking at the
  // version would lengthen them, and the font would turn from 0 into 60.
  fields.m_Terms = {"a", "b", "c"};
  fields.menus[2] = Commands({"x", "y"});
  fields.m_SoundFiles = {"only"};
  fields.m_Ini.resize(2);
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 240), 240));
  EXPECT_EQ(record.m_Terms.size(), 3u);
  EXPECT_EQ(record.m_ReadyMenu.size(), 2u);
  EXPECT_EQ(record.m_SoundFiles.size(), 1u);
  EXPECT_EQ(record.m_Ini.size(), 2u);
  EXPECT_EQ(record.m_nFont, 0);
}

TEST_F(SystemRecordTest, FormationMenuGetsHiddenHelpCommandBefore212) {
  // The first case has an entry too many, the second the exact former length and the third one
  // entry too few. Version 63 is the first that keeps its own command at place 10, so c10 can be
  // expected in each case.
  struct Case { int version; int count; } cases[] = {{211, 13}, {211, 12}, {63, 11}};
  for (const Case& c : cases) {
    SystemFields fields;
    fields.menus[2].clear();
    // Odd entries are shown and even ones hidden, so a switch that gets separated from its text is
    // noticed.
    for (int i = 0; i < c.count; ++i) fields.menus[2].push_back({"c" + std::to_string(i), i % 2});
    cSystem record;
    ASSERT_TRUE(LoadStream(record, SystemStream(fields, c.version), c.version)) << c.version;
    const auto& menu = record.m_ReadyMenu;
    ASSERT_EQ(menu.size(), 13u) << c.version;
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(menu[i].m_strText, "c" + std::to_string(i)) << c.version << " " << i;
      EXPECT_EQ(menu[i].m_bShow, i % 2) << c.version << " " << i;
    }
    EXPECT_EQ(menu[11].m_strText, "ヘルプ") << c.version;
    EXPECT_EQ(menu[11].m_bShow, 0) << c.version;
    // The former entry 11 moves to 12 with its switch; a former entry 12 drops off.
    EXPECT_EQ(menu[12].m_strText, c.count > 11 ? "c11" : "") << c.version;
    // The 1 has two sources: c11 brings its own switch, 11 % 2, while a place added for the
    // shorter menu starts as shown. The former c12 was hidden, so it cannot be what stands here.
    EXPECT_EQ(menu[12].m_bShow, 1) << c.version;
  }
}

TEST_F(SystemRecordTest, ShortOldFormationMenuGetsConfigWithoutBadIndex) {
  // Before 63 the config command is set at place 10 of the stored menu, which an old file may
  // not have: the menu grows first instead of taking the bad-index path.
  SystemFields fields;
  fields.menus[2] = Commands({"a", "b", "c", "d", "e"});
  fields.menus[2][1].show = 0;
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 62), 62));
  // An access beyond the stored five entries would leave a report here, even if the resulting menu
  // happened to look right.
  EXPECT_TRUE(report_.closes().empty());
  const auto& menu = record.m_ReadyMenu;
  ASSERT_EQ(menu.size(), 13u);
  // Places 5 to 9 and 12 are fillers without text but switched on. Only the stored \"b\" and the
  // added help command are hidden.
  const char* texts[] = {"a", "b", "c", "d", "e", "", "", "", "", "", "コンフィグ", "ヘルプ", ""};
  const int shows[] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(menu[i].m_strText, texts[i]) << i;
    EXPECT_EQ(menu[i].m_bShow, shows[i]) << i;
  }

  // A menu of twelve keeps its own switch at place 10 and its last command after the help.
  fields.menus[2] = Commands({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "old", "end"});
  fields.menus[2][10].show = 0;
  cSystem full;
  ASSERT_TRUE(LoadStream(full, SystemStream(fields, 62), 62));
  ASSERT_EQ(full.m_ReadyMenu.size(), 13u);
  EXPECT_EQ(full.m_ReadyMenu[10].m_strText, "コンフィグ");
  // The step replaces the text at place 10 but leaves the stored switch alone, so a command the
  // project had hidden stays hidden.
  EXPECT_EQ(full.m_ReadyMenu[10].m_bShow, 0);
  EXPECT_EQ(full.m_ReadyMenu[11].m_strText, "ヘルプ");
  EXPECT_EQ(full.m_ReadyMenu[12].m_strText, "end");
  EXPECT_TRUE(report_.closes().empty());
}

TEST_F(SystemRecordTest, SoundAndMusicListsAreResizedAndOpenedUp) {
  // The results show two openings. Versions 21 and 96 get empty places at 7 and 14, version 127
  // only the one at 7, and version 128 none. The length ends at 18, so with a full list each
  // opening costs an entry at the end: s16 and s17 for version 96, s17 for version 127.
  struct Case {
    int version;
    std::vector<std::string> sounds;
    std::vector<std::string> expected;
  } cases[] = {
      {21, Numbered("s", 10),
       {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "", "s7", "s8", "s9", "", "", "", "", "", "", ""}},
      {96, Numbered("s", 18),
       {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "", "s7", "s8", "s9", "s10", "s11", "s12", "",
        "s13", "s14", "s15"}},
      {127, Numbered("s", 18),
       {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "", "s7", "s8", "s9", "s10", "s11", "s12", "s13",
        "s14", "s15", "s16"}},
      {128, Numbered("s", 18), Numbered("s", 18)},
  };
  for (const Case& c : cases) {
    SystemFields fields;
    fields.m_SoundFiles = c.sounds;
    cSystem record;
    ASSERT_TRUE(LoadStream(record, SystemStream(fields, c.version), c.version)) << c.version;
    EXPECT_EQ(std::vector<std::string>(record.m_SoundFiles), c.expected) << c.version;
  }

  // Before 23 the loop switches are not stored and all become 1; before 92 the music lists
  // grow to five with 0.
  SystemFields fields;
  fields.m_Bgm = {1, 2};
  cSystem old;
  // Set to 0 before the load, so the ones expected below must have been written by it and are not
  // left over from the constructor.
  old.m_BgmLoop = {0, 0};
  ASSERT_TRUE(LoadStream(old, SystemStream(fields, 22), 22));
  EXPECT_EQ(std::vector<int>(old.m_Bgm), (std::vector<int>{1, 2, 0, 0, 0}));
  EXPECT_EQ(std::vector<unsigned char>(old.m_BgmLoop), (std::vector<unsigned char>{1, 1, 1, 1, 1}));

  // Here the two lists differ in length, one track against two switches, and each is filled up to
  // five by itself. Unlike in version 22 the switches are stored, so the added ones are 0.
  fields.m_Bgm = {1};
  fields.m_BgmLoop = {0, 1};
  cSystem v91;
  ASSERT_TRUE(LoadStream(v91, SystemStream(fields, 91), 91));
  EXPECT_EQ(std::vector<int>(v91.m_Bgm), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<unsigned char>(v91.m_BgmLoop), (std::vector<unsigned char>{0, 1, 0, 0, 0}));
}

TEST_F(SystemRecordTest, OldTestMenuParametersAndIniKeysAreCompleted) {
  SystemFields fields;
  // The quit command belongs at place 4, so a menu of two first gets two empty entries that are
  // switched on.
  fields.menus[14] = Commands({"x", "y"});
  fields.m_ParamInfo.resize(9);
  // Neither key nor default of these two entries survives: for a version this old the list is
  // replaced, not merged.
  fields.m_Ini = {{0, "A", 5, ""}, {0, "B", 6, ""}};
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 71), 71));

  const char* tests[] = {"x", "y", "", "", "ゲーム終了"};
  ASSERT_EQ(record.m_TestMenu.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record.m_TestMenu[i].m_strText, tests[i]) << i;
    EXPECT_EQ(record.m_TestMenu[i].m_bShow, 1) << i;
  }

  ASSERT_EQ(record.m_ParamInfo.size(), 12u);
  // Entries 9 to 11 are the added ones. Their three digits agree with the maximum 999, so the
  // check after the upgrade leaves them as they are.
  for (int i = 9; i < 12; ++i) {
    EXPECT_EQ(record.m_ParamInfo[i].m_strName, "") << i;
    EXPECT_EQ(record.m_ParamInfo[i].m_bShow, 1) << i;
    EXPECT_EQ(record.m_ParamInfo[i].m_nDigits, 3) << i;
    EXPECT_EQ(record.m_ParamInfo[i].m_nMax, 999) << i;
  }

  // Keys and defaults are matched by place, so the order of the entries is part of what is
  // checked.
  const char* keys[] = {"WindowMode", "Color", "VSync", "FrameRate", "ShowFps", "English"};
  const int values[] = {2, 0, 2, 60, 2, 0};
  ASSERT_EQ(record.m_Ini.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(record.m_Ini[i].m_strKey, keys[i]) << i;
    EXPECT_EQ(record.m_Ini[i].m_nDefault, values[i]) << i;
  }
}

TEST_F(SystemRecordTest, EnglishKeyIsAddedOnlyToRecordsBefore123) {
  SystemFields fields;
  // A foreign key at place 5 shows the difference between the versions: before 123 the entry is
  // overwritten along with its default, from 123 on it is kept.
  fields.m_Ini[5] = {0, "Lang", 3, ""};
  cSystem v122;
  ASSERT_TRUE(LoadStream(v122, SystemStream(fields, 122), 122));
  EXPECT_EQ(v122.m_Ini[5].m_strKey, "English");
  EXPECT_EQ(v122.m_Ini[5].m_nDefault, 0);
  // Only place 5 is touched at version 122; the first key comes from the stream.
  EXPECT_EQ(v122.m_Ini[0].m_strKey, "WindowMode");

  cSystem v123;
  ASSERT_TRUE(LoadStream(v123, SystemStream(fields, 123), 123));
  EXPECT_EQ(v123.m_Ini[5].m_strKey, "Lang");
  EXPECT_EQ(v123.m_Ini[5].m_nDefault, 3);

  // A new record has the sixth entry but no key in it, as the key is added by the upgrade and not
  // by the constructor.
  cSystem fresh;
  EXPECT_EQ(fresh.m_Ini[5].m_strKey, "");
  EXPECT_EQ(fresh.m_Ini[5].m_nDefault, 0);
}

}  // namespace
