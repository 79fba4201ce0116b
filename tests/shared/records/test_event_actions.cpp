// Event actions: the lengths each kind fixes, the renumbering and parameter insertions applied
// to older files, and the parameter limits against the current project and stage.

#include "shared/records/cEventAct.h"
#include "shared/vocabulary/event_action_kinds.h"
#include "tests/shared/records/record_bytes.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace recbytes;

namespace {

class EventActionTest : public RecordTest {};

// An action stream: kind, the int list, then no texts.
std::string ActStream(int kind, const VECTOR_CLASS<int>& params, int texts = 0) {
  std::string s = Le32(kind) + Le32(params.count());
  for (int p : params) s += Le32(p);
  s += Le32(texts);
  for (int i = 0; i < texts; ++i) s += Str("t");
  return s;
}

VECTOR_CLASS<int> Counting(int n) {
  VECTOR_CLASS<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 1);
  return v;
}

TEST_F(EventActionTest, KindFixesTheLengthsOfBothLists) {
  // A message stored with 20 parameters and no text gets 26 and one text.
  cEventAct message;
  ASSERT_TRUE(LoadBytes(message, ActStream(1, Counting(20)), 240));
  EXPECT_EQ(message.m_Params.count(), 26);
  EXPECT_EQ(message.m_Params[19], 20);
  EXPECT_EQ(message.m_Params[20], 0);
  EXPECT_EQ(message.m_Params[25], 0);
  ASSERT_EQ(message.m_Texts.count(), 1);
  EXPECT_EQ(message.m_Texts[0], "");

  // A wait stored with three parameters and a text keeps one parameter and no text.
  cEventAct wait;
  ASSERT_TRUE(LoadBytes(wait, ActStream(3, {30, 40, 50}, 1), 240));
  EXPECT_EQ(wait.m_Params, (VECTOR_CLASS<int>{30}));
  EXPECT_EQ(wait.m_Texts.count(), 0);

  // A status operation is written with 16 ints, a stage clear with none.
  cEventAct status;
  status.m_nKind = 16;
  EXPECT_EQ(SaveBytes(status), ActStream(16, VECTOR_CLASS<int>(16, 0)));
  cEventAct clear;
  clear.m_nKind = 24;
  clear.m_Params = {1, 2};
  EXPECT_EQ(SaveBytes(clear), ActStream(24, {}));
}

TEST_F(EventActionTest, KindOutsideTheTableBecomesEmpty) {
  for (int kind : {27, 1000, -1}) {
    cEventAct act;
    ASSERT_TRUE(LoadBytes(act, ActStream(kind, {1, 2, 3}, 2), 240));
    EXPECT_EQ(act.m_nKind, 0) << kind;
    EXPECT_EQ(act.m_Params.count(), 0);
    EXPECT_EQ(act.m_Texts.count(), 0);
  }
  ASSERT_FALSE(report.Lines().empty());
  EXPECT_NE(report.Lines().back().find("event action kind"), std::string::npos);
}

TEST_F(EventActionTest, LegacyShopListOnlyBeforeVersion55) {
  // Version 54: after the texts a shop list of two entries of one int each (a wait, whose
  // kind no renumbering moves).
  cEventAct old;
  ASSERT_TRUE(LoadBytes(old, ActStream(3, {500}) + Ints({2, 3, 4}), 54));
  EXPECT_EQ(old.m_nKind, 3);
  EXPECT_EQ(old.m_Params, (VECTOR_CLASS<int>{500}));
  // Written again, the list is gone.
  EXPECT_EQ(SaveBytes(old), ActStream(3, {500}));

  // Version 55 has no list: the same bytes leave the shop ints unread.
  cEventAct v55;
  EXPECT_FALSE(LoadBytes(v55, ActStream(3, {500}) + Ints({2, 3, 4}), 55));
  cEventAct exact;
  EXPECT_TRUE(LoadBytes(exact, ActStream(3, {500}), 55));
}

TEST_F(EventActionTest, OldKindsAreRenumbered) {
  struct Case { int version, stored, want; } cases[] = {
      {20, 6, 10},   // 6 -> 7 -> 8 (before 25), 9 (before 67), 10 (before 95)
      {20, 4, 4},    // below 5: never moved
      {66, 8, 10},   // before 67 and before 95
      {94, 20, 22},  // before 95 to 21, before 103 to 22
      {102, 21, 22},
      {103, 21, 21},
  };
  for (const Case& c : cases) {
    std::string stream = ActStream(c.stored, {});
    if (c.version < 55) stream += Le32(0);  // the empty shop list of those files
    cEventAct act;
    ASSERT_TRUE(LoadBytes(act, stream, c.version)) << c.version;
    EXPECT_EQ(act.m_nKind, c.want) << c.version << " " << c.stored;
  }
}

TEST_F(EventActionTest, Version58MessageParametersAreOpenedUp) {
  cEventAct act;
  ASSERT_TRUE(LoadBytes(act, ActStream(1, Counting(26), 1), 58));
  // 0 at 20 and 21 (old 21..24 moved up, 25 and 26 fell off), then 0 at 9, then 255 at 23.
  const VECTOR_CLASS<int> want = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 20, 0, 0, 255, 21, 22};
  EXPECT_EQ(act.m_Params, want);
}

TEST_F(EventActionTest, PictureAndOlderMessageUpgrades) {
  // Version 56 message: parameter 21 becomes 100 before the later insertions move it to 23.
  cEventAct message;
  ASSERT_TRUE(LoadBytes(message, ActStream(1, VECTOR_CLASS<int>(26, 0), 1), 56));
  EXPECT_EQ(message.m_Params[25], 100);  // 21 -> 22, 23 (before 59), 24 (before 60), 25 (before 62)
  EXPECT_EQ(message.m_Params[23], 255);

  // Version 58 picture: 0 at 9 and 10, 0 at 16, 255 at 11.
  cEventAct picture;
  CurrentProject().pictureCount = 100;
  ASSERT_TRUE(LoadBytes(picture, ActStream(2, Counting(18)), 58));
  const VECTOR_CLASS<int> want = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 255, 10, 11, 12, 13, 14, 0};
  EXPECT_EQ(picture.m_Params, want);
}

TEST_F(EventActionTest, ParametersCutByTheStoredKindStayLost) {
  // Version 94, stored kind 19 (three parameters today) holding five: cut to three before it
  // becomes kind 20, whose fourth parameter then comes back as 0.
  CurrentProject().skillCounts = {5, 5};
  cEventAct act;
  ASSERT_TRUE(LoadBytes(act, ActStream(19, {1, 2, 3, 4, 5}), 94));
  EXPECT_EQ(act.m_nKind, 20);
  EXPECT_EQ(act.m_Params, (VECTOR_CLASS<int>{1, 2, 3, 0}));
}

TEST_F(EventActionTest, MapChipAndOldBgmUpgrades) {
  ProjectContext& project = CurrentProject();
  project.landCount = 10;
  project.stageGroupCount = 10;
  project.bgmCount = 10;
  cEventAct chip;
  ASSERT_TRUE(LoadBytes(chip, ActStream(12, {1, 2, 3, 4, 5}), 125));
  EXPECT_EQ(chip.m_Params, (VECTOR_CLASS<int>{1, 0, 2, 3, 4}));

  // Version 70 kind 15: its parameters are reset to 15 zeros (before 71), then it becomes
  // kind 16 (before 95), whose 16 parameters are then all 0.
  cEventAct reset;
  ASSERT_TRUE(LoadBytes(reset, ActStream(15, {4, 5}), 70));
  EXPECT_EQ(reset.m_nKind, 16);
  EXPECT_EQ(reset.m_Params, VECTOR_CLASS<int>(16, 0));
}

// The limit routines against a project with the given counts and a 20 x 15 stage.
class EventActionLimitTest : public EventActionTest {
 protected:
  void SetUp() override {
    EventActionTest::SetUp();
    ProjectContext& p = CurrentProject();
    p.stageWidth = 20;
    p.stageHeight = 15;
    p.stageGroupCount = 4;
    p.pictureCount = 6;
    p.soundCount = 6;
    p.bgmCount = 5;
    p.friendCount = 8;
    p.landCount = 3;
    p.skillCounts = {10, 4, 7};
  }

  VECTOR_CLASS<int> Saved(int kind, VECTOR_CLASS<int> params) {
    cEventAct act;
    act.m_nKind = kind;
    act.m_Params = params;
    SaveBytes(act);
    return act.m_Params;
  }
};

TEST_F(EventActionLimitTest, ReferencesAreHeldInTheirRanges) {
  // The leading parameters of an action of each kind, and what they become.
  struct Case { int kind; VECTOR_CLASS<int> in, want; } cases[] = {
      {5, {0, 30, 5, 9}, {0, 19, 5, 9}},                // warp onto a smaller stage
      {15, {2, 5}, {2, 4}},                             // music entry 5 of 5 entries
      {18, {7, 3}, {0, 1}},                             // skill list 7 of 3 lists
      {19, {1, 4, 9}, {1, 1, 9}},                       // skill 4 of a list of 4 skills
      {20, {2, 6, 0, 0}, {2, 6, 0, 0}},
      {20, {-1, 6, 0, 0}, {0, 1, 0, 0}},
      {2, {0, 9}, {0, 9}},                              // picture 0 stays 0
      {2, {6, 0}, {5, 0}},
      {14, {0}, {1}},                                   // sound 0 becomes 1
      {4, {3, 0, -2, 15}, {3, 1, 0, 14}},               // cursor: group from 1, cell on the stage
      {8, {0, 5, 5, 25, 20, 1}, {1, 5, 5, 19, 14, 1}},  // friend from 1
      {9, {9}, {3}},
      {12, {1, 1, 3, -1, 0}, {1, 1, 2, 0, 1}},
      {21, {3, 9, 9, 9, 9}, {0, 9, 9, 9, 9}},
      {21, {2, 9, 9, 9, 9}, {2, 9, 9, 9, 9}},
      {22, {8, 1}, {7, 1}},
      {23, {0, 1}, {1, 1}},
      {16, VECTOR_CLASS<int>(16, -5), VECTOR_CLASS<int>(16, -5)},
      {1, VECTOR_CLASS<int>(26, 999), VECTOR_CLASS<int>(26, 999)},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<int> got = Saved(c.kind, c.in);
    ASSERT_EQ(got.count(), EventActionKindAt(c.kind).paramCount);
    got.resize(c.want.size());  // the parameters the case names
    EXPECT_EQ(got, c.want) << "kind " << c.kind;
  }
}

TEST_F(EventActionLimitTest, ListsOfOneEntryLeaveOnlyThePlaceholder) {
  // A range from 1 over a one-entry list ends at 0: values below 1 become 1, the rest 0.
  CurrentProject().soundCount = 1;
  EXPECT_EQ(Saved(14, {0}), (VECTOR_CLASS<int>{1}));
  EXPECT_EQ(Saved(14, {3}), (VECTOR_CLASS<int>{0}));
}

}  // namespace
