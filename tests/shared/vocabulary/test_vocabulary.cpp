// The vocabulary tables: their texts in order (records store indices into them), their
// terminators and counts, and the safe lookups for stored indices out of range.

#include "platform/text/cp932.h"
#include "shared/vocabulary/choice_lists.h"
#include "shared/vocabulary/event_action_kinds.h"
#include "shared/vocabulary/font_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the table by reference to keep its array size for ChoiceCount. The entries are CP932 and
// the expectations UTF-8, so each is converted before comparing; the empty terminator is not part
// of the result.
template <std::size_t N>
std::vector<std::string> Utf8Entries(const char* const (&list)[N]) {
  std::vector<std::string> out;
  for (int i = 0; i < ChoiceCount(list); ++i) out.push_back(Cp932ToUtf8(list[i]));
  return out;
}

TEST(Vocabulary, TriggerTimingsInOrder) {
  // These u8 literals initialise std::string, which works while they are plain char arrays; under
  // C++20 rules they are char8_t and would not convert.
  const std::vector<std::string> want = {
      u8"味方のターン開始後(B-1)", u8"味方のターン終了前(C-1)", u8"味方の行動終了後(D-1)",
      u8"味方の特殊コマンド使用後(E-1)", u8"敵のターン開始後(B-1)", u8"敵のターン終了前(C-1)",
      u8"敵の行動終了後(D-1)", u8"味方または敵のターン開始後(B-2)", u8"味方または敵のターン終了前(C-2)",
      u8"味方または敵の行動終了後(D-2)", u8"戦闘開始前(F-1)", u8"戦闘終了後(G-1)",
      u8"戦闘で味方が勝利した後(G-4)", u8"戦闘で味方が敗北した後(G-4)", u8"戦闘でリーダーが敗北した後(G-3)",
      u8"所持者の行動終了後(D-3)", u8"所持者の特殊コマンド使用後(E-2)", u8"所持者の戦闘開始前(F-2)",
      u8"所持者の戦闘終了後(G-2)", u8"所持者の戦闘で味方が勝利した後(G-5)",
      u8"所持者の戦闘で味方が敗北した後(G-5)", u8"ステージ開始前(A)", u8"ステージクリア前(H)"};
  EXPECT_EQ(Utf8Entries(TriggerTimingNames), want);
  // Index 23 is the slot just after the 23 texts and has to hold the terminator.
  EXPECT_STREQ(TriggerTimingNames[23], "");
}

TEST(Vocabulary, ChoiceListsInOrder) {
  EXPECT_EQ(Utf8Entries(ComparisonNames),
            (std::vector<std::string>{u8"である", u8"でない", u8"以上", u8"以下", u8"より上", u8"より下",
                                      u8"の倍数である", u8"の倍数でない"}));
  EXPECT_EQ(Utf8Entries(OperatorNames),
            (std::vector<std::string>{u8"＝", u8"＋", u8"－", u8"×", u8"÷", u8"÷ X の余り", u8"X ％"}));
  EXPECT_EQ(Utf8Entries(MessageSizeNames),
            (std::vector<std::string>{u8"テキストに合わせる", u8"固定　※縦は4行"}));
  EXPECT_EQ(Utf8Entries(EndCondTargetNames),
            (std::vector<std::string>{u8"なし", u8"リーダー", u8"敵(IDで指定)", u8"位置グループ", u8"座標"}));
  EXPECT_EQ(Utf8Entries(BattleTimeModeNames),
            (std::vector<std::string>{u8"タイム（戦闘時間を定める）",
                                      u8"シンプル（行動回数を定める） ※戦闘中の敏捷の変化や時間スキルに対応不可"}));
  // The list has 11 entries, so index 10 is its last one.
  EXPECT_EQ(Utf8Entries(MoveAITargetNames).at(10), u8"最も近い目的地");
  // Pictures and messages share their anchor and duration texts. The tables are compared with each
  // other, so an edit to only one of them fails here.
  EXPECT_EQ(Utf8Entries(PictureAnchorNames), Utf8Entries(MessageAnchorNames));
  EXPECT_EQ(Utf8Entries(PictureDurationNames), Utf8Entries(MessageDurationNames));
}

// Has to be a macro: #list turns the table's name into the failure text, and each table has its
// own array type. list[n] is read directly, so n must lie inside the array; it is the slot where
// the terminator belongs.
#define COUNT_OF(list, n) {#list, ChoiceCount(list), n, list[n][0] == '\0'}

TEST(Vocabulary, EveryChoiceListHasItsCountAndTerminator) {
  struct Row { const char* name; int count; int want; bool terminated; } rows[] = {
      COUNT_OF(TriggerTimingNames, 23), COUNT_OF(EventAreaNames, 4), COUNT_OF(EventTargetNames, 6),
      COUNT_OF(PresenceCondNames, 2), COUNT_OF(ComparisonNames, 8), COUNT_OF(OperatorNames, 7),
      COUNT_OF(VariableKindNames, 2), COUNT_OF(StatusOwnerNames, 1), COUNT_OF(StatusLeftNames, 2),
      COUNT_OF(OperandKindNames, 4), COUNT_OF(MessageAnchorNames, 11), COUNT_OF(MessageDurationNames, 3),
      COUNT_OF(MessageSizeNames, 2), COUNT_OF(FacePositionNames, 9), COUNT_OF(PictureAnchorNames, 11),
      COUNT_OF(PictureDurationNames, 3), COUNT_OF(CursorTargetNames, 4), COUNT_OF(WarpTargetNames, 2),
      COUNT_OF(ChipAreaNames, 7), COUNT_OF(ChipScopeNames, 2), COUNT_OF(RandomSkillModeNames, 2),
      COUNT_OF(SceneNames, 5), COUNT_OF(EndCondTargetNames, 5), COUNT_OF(WorldEventKindNames, 3),
      COUNT_OF(AfterClearNames, 3), COUNT_OF(TestSkillModeNames, 3), COUNT_OF(TestSkillLevelNames, 4),
      COUNT_OF(TestTrainingNames, 3), COUNT_OF(MoveAIActionNames, 3), COUNT_OF(MoveAIRangeNames, 3),
      COUNT_OF(MoveAITargetNames, 11), COUNT_OF(MoveAIStatusNames, 2), COUNT_OF(CondJoinNames, 2),
      COUNT_OF(InflEffectNames, 3), COUNT_OF(BackDisplayNames, 3), COUNT_OF(LandEffectNames, 2),
      COUNT_OF(BattleAIActionNames, 3), COUNT_OF(BattleAISubjectNames, 2),
      COUNT_OF(StatusConditionNames, 15), COUNT_OF(EnemyTrainingNames, 3), COUNT_OF(SkillCostNames, 2),
      COUNT_OF(SkillKindNames, 9), COUNT_OF(SkillTargetNames, 4), COUNT_OF(SkillNoneChoice, 1),
      COUNT_OF(SlotLimitNames, 3), COUNT_OF(BattleCommandModeNames, 2), COUNT_OF(BattleTimeModeNames, 2),
      COUNT_OF(TurnOrderNames, 2), COUNT_OF(FontNames, 122),
  };
  // The two checks complement each other. With a ninth text in ComparisonNames, the count becomes
  // 9 instead of 8 and slot 8 is no longer empty, so both fail and name the table.
  for (const Row& r : rows) {
    EXPECT_EQ(r.count, r.want) << r.name;
    EXPECT_TRUE(r.terminated) << r.name;
  }
}

TEST(Vocabulary, EventActionKindsRows) {
  // Row position is the kind number: row 0 is the blank kind, row 1 the message with 26 parameters
  // and the only text, and row 26 the last. The final column is compared with initialEvent and is
  // 1 for nine kinds.
  struct Row { const char* name; int params, texts, initial; } want[] = {
      {u8"", 0, 0, 0}, {u8"メッセージ", 26, 1, 0}, {u8"ピクチャー", 18, 0, 0}, {u8"ウエイト", 1, 0, 0},
      {u8"マップカーソルの移動", 4, 0, 0}, {u8"ワープ", 4, 0, 0}, {u8"敵グループの操作", 3, 0, 0},
      {u8"敵のコピー", 3, 0, 0}, {u8"味方の配置", 6, 0, 0}, {u8"初期位置の変更", 1, 0, 0},
      {u8"イベント変数の操作", 2, 0, 0}, {u8"コモン変数の操作", 3, 0, 1}, {u8"マップチップの変更", 5, 0, 0},
      {u8"イベントのグラフィックを変更", 1, 0, 0}, {u8"効果音の再生", 1, 0, 0}, {u8"BGMの変更", 2, 0, 1},
      {u8"ステータスの操作", 16, 0, 1}, {u8"お金の操作", 1, 0, 1}, {u8"スキルの習得", 2, 0, 0},
      {u8"ストックの操作", 3, 0, 1}, {u8"商品の追加", 4, 0, 1}, {u8"スキルをランダムに獲得", 5, 0, 1},
      {u8"仲間屋の変更", 2, 0, 1}, {u8"パーティーの変更", 2, 0, 1}, {u8"ステージクリア", 0, 0, 0},
      {u8"ゲームオーバー", 0, 0, 0}, {u8"引き返す", 0, 0, 0},
  };
  // Has to stop the test on a mismatch, because the loop below indexes want up to
  // kEventActionKindCount and would run past its end if the table had grown.
  ASSERT_EQ(sizeof want / sizeof want[0], static_cast<std::size_t>(kEventActionKindCount));
  for (int k = 0; k < kEventActionKindCount; ++k) {
    EXPECT_EQ(Cp932ToUtf8(EventActionKinds[k].name), want[k].name) << k;
    EXPECT_EQ(EventActionKinds[k].paramCount, want[k].params) << k;
    EXPECT_EQ(EventActionKinds[k].textCount, want[k].texts) << k;
    EXPECT_EQ(EventActionKinds[k].initialEvent, want[k].initial) << k;
  }
}

TEST(Vocabulary, FontNamesAndOtherTables) {
  // The 122 names are sampled rather than listed. The indices include the first, the last (121)
  // and the terminator (122), so an insertion or removal between two samples shifts a later one
  // and fails.
  EXPECT_STREQ(FontNames[0], "System");
  EXPECT_STREQ(FontNames[2], "FixedSys");
  EXPECT_EQ(Cp932ToUtf8(FontNames[59]), u8"ＭＳ ゴシック");
  EXPECT_EQ(Cp932ToUtf8(FontNames[60]), u8"ＭＳ Ｐゴシック");
  // This name mixes half-width katakana with Latin letters; the conversion must keep the
  // half-width forms.
  EXPECT_EQ(Cp932ToUtf8(FontNames[88]), u8"HGSｺﾞｼｯｸE");
  EXPECT_EQ(Cp932ToUtf8(FontNames[100]), u8"メイリオ");
  EXPECT_STREQ(FontNames[121], "Sydnie");
  EXPECT_STREQ(FontNames[122], "");

  std::vector<std::string> csv;
  // The loop runs over the whole table instead of stopping at a terminator, so the comparison also
  // proves that exactly five entries exist and no empty one closes them.
  for (const char* text : CsvKindNames) csv.push_back(Cp932ToUtf8(text));
  EXPECT_EQ(csv, (std::vector<std::string>{u8"クラス", u8"味方", u8"敵", u8"スキル", u8"地形"}));

  EXPECT_STREQ(StatusValueRanges[0].name, "HP");
  EXPECT_EQ(StatusValueRanges[0].low, -999999);
  EXPECT_EQ(StatusValueRanges[1].high, 999999);
}

TEST(Vocabulary, LookupsOutOfRangeAnswerTheEmptyEntry) {
  EXPECT_EQ(Cp932ToUtf8(ChoiceText(TriggerTimingNames, 22)), u8"ステージクリア前(H)");
  // 23 is the terminator itself, 24 lies just past it, and -1 and 100000 are far outside; all give
  // the same empty text, never a null pointer.
  for (int index : {23, 24, -1, 100000}) EXPECT_STREQ(ChoiceText(TriggerTimingNames, index), "") << index;
  EXPECT_STREQ(ChoiceText(FontNames, 121), "Sydnie");
  EXPECT_STREQ(ChoiceText(FontNames, 123), "");
  // 27 is the first number after the last row. The answer is a reference to a blank row, so a
  // caller can read its counts and name without a check of its own.
  for (int kind : {-1, 27, 1 << 30}) {
    const EventActionKind& row = EventActionKindAt(kind);
    EXPECT_EQ(row.paramCount, 0) << kind;
    EXPECT_EQ(row.textCount, 0) << kind;
    EXPECT_STREQ(row.name, "") << kind;
  }
  EXPECT_EQ(EventActionKindAt(26).paramCount, 0);
  // Kind 26 and the blank row both have 0 parameters, so this non-zero value is what shows that
  // valid kinds reach their real rows.
  EXPECT_EQ(EventActionKindAt(1).textCount, 1);
}

}  // namespace
