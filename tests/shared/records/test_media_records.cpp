// Media and animation records: their streams, the fields older files lack, the pruning of
// compatibility entries, the run-time link of party variables and the compatibility operators.

#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdHelp.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cPtVal.h"
#include "tests/shared/records/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace recbytes;

namespace {

class MediaRecordTest : public RecordTest {};

// Copies the in-memory bytes of the value, so the expected stream follows the byte order of the
// machine that runs the test.
std::string Double(double value) {
  std::string s(8, '\0');
  std::memcpy(&s[0], &value, 8);
  return s;
}

// Pins the exact bytes of freshly built records. Both pattern records start with one frame, so
// their streams carry a count of 1 followed by the same ints as the single frame record above
// them. Their preview graphic takes two bytes, unlike the four-byte ints around it.
TEST_F(MediaRecordTest, DefaultRecordsHaveTheirGoldenStreams) {
  cInfl infl;
  cCompatiType type;
  cCharaAnim charaFrame;
  cEffectAnim effectFrame;
  cCharaAnimPat chara;
  cEffectAnimPat effect;
  cPtVal party;
  cEdPicture picture;
  cEdBack back;
  cEdSound sound;
  cEdBgm bgm;
  cEdHelpText text;
  cEdHelp help;
  EXPECT_EQ(SaveBytes(infl), Ints({1, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(type), Str("") + Le32(0));
  EXPECT_EQ(SaveBytes(charaFrame), Ints({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(effectFrame), Ints({0, 1, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(chara), Str("") + Le16(0) + Le32(1) + Ints({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(effect), Str("") + Le16(0) + Le32(1) + Ints({0, 1, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(party), Str("") + Str("") + Ints({1, 0, 999999, 0, 0, 0}));
  EXPECT_EQ(SaveBytes(picture), Str("") + Le32(0) + Str(""));
  EXPECT_EQ(SaveBytes(back), Str("") + Ints({0, 32, 32}) + Str("") + std::string(3, '\0') +
                                 std::string(16, '\0'));
  EXPECT_EQ(SaveBytes(sound), Str("") + Le32(1) + Str(""));
  EXPECT_EQ(SaveBytes(bgm), Str("") + Le32(0) + Str("") + Le32(100));
  EXPECT_EQ(SaveBytes(text), Str(""));
  EXPECT_EQ(SaveBytes(help), Str("") + Str("") + Le32(1) + Str(""));

  // A reset does not give the same record as construction: the int between name and path is 0 in a
  // new record but 1 after ResetToDefault, while the volume is 100 in both.
  bgm.m_nVolume = 20;
  bgm.ResetToDefault();
  EXPECT_EQ(SaveBytes(bgm), Str("") + Le32(1) + Str("") + Le32(100));
}

TEST_F(MediaRecordTest, NonDefaultRecordsRoundTrip) {
  // Saving drops entries whose target type is not below this count, so it must be at least 4 for
  // the entry against type 3 to survive the trip.
  CurrentProject().compatiTypeCount = 4;
  cCompatiType type;
  type.m_strName = "火";
  type.m_vInfl.resize(2);
  type.m_vInfl[1].m_nTarget = 3;
  type.m_vInfl[1].m_nEffect = 2;
  type.m_vInfl[1].m_nOperator = 6;
  type.m_vInfl[1].m_nValue = -150;
  ExpectRoundTrip(type);
  EXPECT_EQ(SaveBytes(type), Str("火") + Le32(2) + Ints({1, 0, 0, 0}) + Ints({3, 2, 6, -150}));

  cCharaAnimPat chara;
  chara.m_strName = "斬る";
  chara.m_nPreviewGraphic = 159;
  chara.m_vFrames.resize(2);
  chara.m_vFrames[1].m_nCell = 640;
  chara.m_vFrames[1].m_nTime = 999;
  chara.m_vFrames[1].m_bEffectStart = 1;
  chara.m_vFrames[1].m_nMoveX = -640;
  chara.m_vFrames[1].m_nMoveY = 480;
  chara.m_vFrames[1].m_bInstantMove = 1;
  ExpectRoundTrip(chara);
  EXPECT_EQ(SaveBytes(chara), Str("斬る") + Le16(159) + Le32(2) + Ints({0, 1, 0, 0, 0, 0}) +
                                  Ints({640, 999, 1, -640, 480, 1}));

  cEffectAnimPat effect;
  // A negative number has to pass through the two-byte preview field. The frame below can be set
  // without a resize because a new pattern already holds one.
  effect.m_nPreviewGraphic = -2;
  effect.m_vFrames[0].m_nMoveX = 3;
  effect.m_vFrames[0].m_bInstantMove = 1;
  ExpectRoundTrip(effect);

  cPtVal party;
  party.m_strName = "ゴールド";
  party.m_strUnit = "G";
  party.m_nGVal = 999;
  party.m_nMin = -5;
  party.m_nMax = 50;
  party.m_bShowReady = 1;
  party.m_bShowSave = 1;
  ExpectRoundTrip(party);

  cEdPicture picture;
  picture.m_strName = "顔";
  picture.m_bNameIsFileName = 1;
  picture.m_strPath = "image\\picture\\face.png";
  ExpectRoundTrip(picture);

  cEdBack back;
  back.m_strName = "空";
  back.m_nDispType = 2;
  back.m_nChipWidth = 640;
  back.m_nChipHeight = 1;
  back.m_strPath = "image\\back\\sky.png";
  back.m_nColorR = 255;
  back.m_nColorG = 128;
  back.m_nColorB = 1;
  // The bytes are compared exactly further down. Since 0.1 has no exact binary form, passing it
  // through a float on the way would change them, whereas -64.0 would survive that.
  back.m_dScrollX = -64.0;
  back.m_dScrollY = 0.1;
  ExpectRoundTrip(back);
  EXPECT_EQ(SaveBytes(back), Str("空") + Ints({2, 640, 1}) + Str("image\\back\\sky.png") + Byte(255) +
                                 Byte(128) + Byte(1) + Double(-64.0) + Double(0.1));

  cEdSound sound;
  sound.m_strName = "剣";
  // The default here is 1, so 0 is the value that differs from a new record.
  sound.m_bSameAsFileName = 0;
  sound.m_strPath = "wave\\sword.wav";
  ExpectRoundTrip(sound);

  cEdBgm bgm;
  bgm.m_strName = "戦い";
  bgm.m_bNameIsFile = 1;
  bgm.m_strPath = "bgm\\battle.ogg";
  // Volume 0 is a legitimate stored value and must not be replaced by the default of 100.
  bgm.m_nVolume = 0;
  ExpectRoundTrip(bgm);

  cEdHelp help;
  help.m_strParent = "基本";
  help.m_strHeading = "移動";
  help.m_vText.resize(2);
  help.m_vText[0].m_strText = "#P0 で表示\r\n二行目";
  ExpectRoundTrip(help);
}

TEST_F(MediaRecordTest, FramesFromOlderVersions) {
  struct Case { int version; std::string stream; int moveX, instant; } chara[] = {
      {27, Ints({5, 2, 1}), 0, 0},              // no move, no instant move
      {119, Ints({5, 2, 1, 7, 8}), 7, 0},       // no instant move
      {120, Ints({5, 2, 1, 7, 8, 1}), 7, 1},
  };
  for (const Case& c : chara) {
    cCharaAnim frame;
    ASSERT_TRUE(LoadBytes(frame, c.stream, c.version)) << c.version;
    EXPECT_EQ(frame.m_nCell, 5);
    EXPECT_EQ(frame.m_nMoveX, c.moveX) << c.version;
    EXPECT_EQ(frame.m_bInstantMove, c.instant) << c.version;
  }
  // An effect frame lacking the instant-move int loads as 1, although a newly built one holds 0.
  // Files before 201 therefore get a value of their own rather than the constructor's default, and
  // from 201 on a stored 0 must win over it.
  Case effect[] = {
      {28, Ints({5, 2}), 0, 1},                 // no move; older than 201: instant move 1
      {200, Ints({5, 2, 7, 8}), 7, 1},
      {201, Ints({5, 2, 7, 8, 0}), 7, 0},       // the stored value stays
  };
  for (const Case& c : effect) {
    cEffectAnim frame;
    ASSERT_TRUE(LoadBytes(frame, c.stream, c.version)) << c.version;
    EXPECT_EQ(frame.m_nMoveX, c.moveX) << c.version;
    EXPECT_EQ(frame.m_bInstantMove, c.instant) << c.version;
  }
}

TEST_F(MediaRecordTest, BgmAndPartyVariableFromOlderVersions) {
  cEdBgm bgm;
  ASSERT_TRUE(LoadBytes(bgm, Str("a") + Le32(1) + Str("bgm\\a.mid"), 99));
  EXPECT_EQ(bgm.m_nVolume, 100);
  EXPECT_EQ(bgm.m_strPath, "bgm\\a.mid");

  cPtVal party;
  // This stream has five ints after the two texts, one fewer than the six written today.
  ASSERT_TRUE(LoadBytes(party, Str("p") + Str("") + Ints({3, 0, 10, 1, 0}), 30));
  EXPECT_EQ(party.m_nGVal, 3);
  EXPECT_EQ(party.m_bShowReady, 1);
  EXPECT_EQ(party.m_bShowSave, 0);
}

TEST_F(MediaRecordTest, PartyVariableLinkIsNeverTakenFromOrWrittenToFiles) {
  cPtVal party;
  // The last int stands where the link is written. A nonzero number there shows that loading
  // discards it instead of merely reading a zero.
  ASSERT_TRUE(LoadBytes(party, Str("p") + Str("") + Ints({3, 0, 10, 1, 1, 0x7FFF1234}), 240));
  EXPECT_EQ(party.m_nValueLink, 0);
  party.m_nValueLink = 3;
  EXPECT_EQ(SaveBytes(party), Str("p") + Str("") + Ints({3, 0, 10, 1, 1, 0}));
}

TEST_F(MediaRecordTest, CompatibilityEntriesOfMissingTypesArePruned) {
  // A target must be below the count, so with 5 types 4 is the highest that stays, while 7 and -1
  // fail on either side. The last int of each entry differs, which lets the checks below tell
  // which entries survived.
  CurrentProject().compatiTypeCount = 5;
  // Entries against types 7, 2, -1 and 4: only 2 and 4 stay, in their order.
  const std::string stream = Str("t") + Le32(4) + Ints({7, 0, 0, 1}) + Ints({2, 0, 0, 2}) +
                             Ints({-1, 0, 0, 3}) + Ints({4, 0, 0, 4});
  cCompatiType type;
  ASSERT_TRUE(LoadBytes(type, stream, 240));
  ASSERT_EQ(type.m_vInfl.count(), 2);
  EXPECT_EQ(type.m_vInfl[0].m_nValue, 2);
  EXPECT_EQ(type.m_vInfl[1].m_nValue, 4);

  // Saving prunes too, after the list of types shrank.
  CurrentProject().compatiTypeCount = 3;
  // Type 4 is no longer below 3. The written count is 1, so pruning has to happen before the
  // length goes out.
  EXPECT_EQ(SaveBytes(type), Str("t") + Le32(1) + Ints({2, 0, 0, 2}));
}

// Operators 0 to 6 set, add, subtract, multiply, divide, take the remainder and take a percentage,
// with results held within -999999 to 999999. Division truncates toward zero, so -7 by 2 gives -3.
// The percentage multiplies before dividing by 100: 80 at 150 is 12000 / 100 = 120. That product
// needs 64 bits too, as 999999 times 999999 is about 10^12.
TEST(CompatibilityRule, OperatorsComputeWideAndClamp) {
  struct Case { int value, op, amount, want; } cases[] = {
      {50, 0, 7, 7},
      {50, 1, 7, 57},
      {999990, 1, 100, 999999},
      {50, 2, 70, -20},
      {-999990, 2, 100, -999999},
      {50, 3, 3, 150},
      {999999, 3, 999999, 999999},      // the 32-bit product would wrap
      {-999999, 3, 999999, -999999},
      {2000000, 3, 2000000, 999999},    // wraps to a positive number in 32 bits
      {-7, 4, 2, -3},
      {50, 4, 0, 50},                   // division by 0 is skipped
      {50, 5, 0, 50},
      {7, 5, 3, 1},
      {80, 6, 150, 120},
      {999999, 6, 999999, 999999},
      {50, 9, 3, 50},                   // an unknown operator changes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApplyInflOperator(c.value, c.op, c.amount), c.want) << c.value << " op " << c.op << " " << c.amount;
}

TEST(CompatibilityRule, EntriesOfTheActingTypeApplyInOrder) {
  VECTOR_CLASS<cCompatiType> types(3);
  // Files the entry under the acting type, the index into the list; the target type is stored
  // inside the entry itself.
  auto add = [&](int type, int target, int effect, int op, int amount) {
    cInfl e;
    e.m_nTarget = target;
    e.m_nEffect = effect;
    e.m_nOperator = op;
    e.m_nValue = amount;
    types[static_cast<std::size_t>(type)].m_vInfl.push_back(e);
  };
  add(1, 2, 2, 1, 10);  // damage + 10
  add(1, 2, 2, 3, 2);   // then x 2
  add(1, 2, 0, 0, 0);   // hit rate: another effect
  add(1, 1, 2, 0, 0);   // against another type
  // Order matters: 5 + 10 = 15, then 15 x 2 = 30, while the reverse order would give 20. If the
  // target were ignored, the last entry, which sets 0, would wipe the result.
  EXPECT_EQ(ApplyCompatibility(types, 1, 2, 2, 5), 30);
  // Only the hit rate entry matches effect 0, and its operator replaces 5 with 0.
  EXPECT_EQ(ApplyCompatibility(types, 1, 2, 0, 5), 0);
  EXPECT_EQ(ApplyCompatibility(types, 0, 2, 2, 5), 5);   // type 0: none
  EXPECT_EQ(ApplyCompatibility(types, 1, 0, 2, 5), 5);
  // Index 7 lies beyond the three types, so it has to be rejected before the list is indexed; the
  // value comes back unchanged.
  EXPECT_EQ(ApplyCompatibility(types, 7, 2, 2, 5), 5);   // not a type of the list
}

}  // namespace
