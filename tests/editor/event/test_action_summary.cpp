// The action list's line of every action kind: the kind's name and the kind's summary of its
// parameters, read from a small set of named records.

#include "editor/event/action_summary.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/support/report_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of the test tables: the label printed when the row fails, the action, and the complete
// line expected for it, kind name included.
struct LineCase {
  const char* what;
  cEventAct act;
  const char* line;
};

// One fixture serves the whole table, so its rows read the same records. A mismatch does not stop
// the loop, and the label tells which row failed.
void ExpectLines(const std::vector<LineCase>& cases) {
  SummaryFixture fixture;
  for (const LineCase& test : cases) EXPECT_EQ(ActionLine(test.act, fixture.Sources()), test.line) << test.what;
}

// Builds a list of `count` zeros, then writes the slot and value pairs over it: Slots(18, {{0, 1},
// {3, 1}}) gives 18 numbers with a 1 in slots 0 and 3. A slot must lie in 0 to count - 1, because
// the write has no bounds check; of two pairs for one slot the later wins.
std::vector<int> Slots(int count, std::vector<std::pair<int, int>> set) {
  std::vector<int> slots(static_cast<std::size_t>(count), 0);
  for (auto [slot, value] : set) slots[static_cast<std::size_t>(slot)] = value;
  return slots;
}

// The labels are the kind numbers 0 to 26. Kind 1 keeps its separator although its text is empty,
// while kinds 9, 24, 25 and 26 end after the name.
TEST(ActionSummary, EveryKindSummarisesTheSlotsOfANewAction) {
  ExpectLines({
      {"0", MakeAction(0, {}), ""},
      {"1", MakeAction(1, Slots(26, {{0, 3}, {12, 1}, {23, 100}, {24, 255}}), {""}), "メッセージ : "},
      {"2", MakeAction(2, Slots(18, {{0, 1}, {11, 255}, {12, 1}, {13, 1}, {14, 100}, {16, 30}})), "ピクチャー : 顔A"},
      {"3", MakeAction(3, {10}), "ウエイト : 10"},
      {"4", MakeAction(4, {0, 1, 0, 0}), "マップカーソルの移動 : このイベント"},
      {"5", MakeAction(5, {0, 0, 0, 1}), "ワープ : (0,0)"},
      {"6", MakeAction(6, {1, 1, 0}), "敵グループの操作 : グループ 1 を ON"},
      {"7", MakeAction(7, {1, 1, 0}), "敵のコピー : グループ 1"},
      {"8", MakeAction(8, {1, 1, 1, 0, 0, 0}), "味方の配置 : アレス"},
      {"9", MakeAction(9, {1}), "初期位置の変更"},
      {"10", MakeAction(10, {0, 0}), "イベント変数の操作 : イベント変数 ＝ 0"},
      {"11", MakeAction(11, {1, 0, 0}), "コモン変数の操作 : コモン変数「所持金」＝ 0"},
      {"12", MakeAction(12, {0, 0, 0, 0, 1}), "マップチップの変更 : マップ全範囲内 の 全て を 草原 に変更"},
      {"13", MakeAction(13, {0}), "イベントのグラフィックを変更 : 0 番に変更"},
      {"14", MakeAction(14, {1}), "効果音の再生 : 決定音"},
      {"15", MakeAction(15, {0, 0}), "BGMの変更 : タイトル のBGMを 無し曲 に変更"},
      {"16", MakeAction(16, Slots(16, {{2, 1}, {11, 1}})), "ステータスの操作： キャラ の HP を ＝ 0"},
      {"17", MakeAction(17, {0}), "お金の操作 : +0"},
      {"18", MakeAction(18, {0, 1}), "スキルの習得 : 斬撃"},
      {"19", MakeAction(19, {0, 1, 1}), "ストックの操作 : 斬撃 +1"},
      {"20", MakeAction(20, {0, 1, 1, 1}), "商品の追加 : 斬撃"},
      {"21", MakeAction(21, {0, 0, 0, 0, 1}), "スキルをランダムに獲得 : 剣技 ランク 0～0 の ストックを獲得 回数1"},
      {"22", MakeAction(22, {1, 0}), "仲間屋の変更 : アレス +0"},
      {"23", MakeAction(23, {1, 1}), "パーティーの変更 : アレス +1"},
      {"24", MakeAction(24, {}), "ステージクリア"},
      {"25", MakeAction(25, {}), "ゲームオーバー"},
      {"26", MakeAction(26, {}), "引き返す"},
  });
}

// In kind 11 the slots are variable, operator and value, so {1, 6, 3} reads as variable 1, the ％
// operator and 3. In kind 6 a 1 in the second slot reads ON, while both 5 and 0 read OFF. Kind 16
// with slot 6 at 1 takes its range from slots 8 and 9, hence -3～7.
TEST(ActionSummary, SummariesFollowTheSlotsThatChangeThem) {
  ExpectLines({
      {"message erased whatever the text", MakeAction(1, Slots(26, {{15, 1}}), {"文"}), "メッセージ : メッセージの消去"},
      {"message text with its line break", MakeAction(1, Slots(26, {}), {"一行目\r\n二行目"}),
       "メッセージ : 一行目\r\n二行目"},
      {"picture erased", MakeAction(2, Slots(18, {{0, 1}, {3, 1}})), "ピクチャー : ピクチャーの消去"},
      {"group switch other than 1 reads OFF", MakeAction(6, {3, 5, 0}), "敵グループの操作 : グループ 3 を OFF"},
      {"group switched off", MakeAction(6, {3, 0, 0}), "敵グループの操作 : グループ 3 を OFF"},
      {"friend placed at coordinates", MakeAction(8, {1, 1, 0, 4, 7, 0}), "味方の配置 : アレス (4,7)"},
      {"operator 6", MakeAction(11, {1, 6, 3}), "コモン変数の操作 : コモン変数「所持金」X ％ 3"},
      {"empty variable name", MakeAction(11, {0, 1, 5}), "コモン変数の操作 : コモン変数「」＋ 5"},
      {"event variable plus 5", MakeAction(10, {1, 5}), "イベント変数の操作 : イベント変数 ＋ 5"},
      {"some chips", MakeAction(12, {6, 1, 1, 0, 1}), "マップチップの変更 : 位置グループ内 の 森 を 草原 に変更"},
      {"status percent", MakeAction(16, Slots(16, {{5, 1}, {7, 10}, {14, 1}})),
       "ステータスの操作： キャラ の HP を ＋ 10％"},
      {"status variable from random", MakeAction(16, Slots(16, {{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, -3}, {9, 7}})),
       "ステータスの操作： 「001 所持金」を ＝ -3～7"},
      {"status event variable from SP", MakeAction(16, Slots(16, {{0, 1}, {1, 1}, {5, 2}, {6, 2}, {13, 1}})),
       "ステータスの操作： イベント変数 を － キャラ の SP"},
      {"status right character other than 0", MakeAction(16, Slots(16, {{6, 2}, {12, 1}})),
       "ステータスの操作： キャラ の HP を ＝"},
      {"status left character other than 0", MakeAction(16, Slots(16, {{3, 1}, {6, 3}, {11, 1}})),
       "ステータスの操作： ＝ 「001 所持金」"},
      {"status from event variable", MakeAction(16, Slots(16, {{6, 3}, {10, 1}})),
       "ステータスの操作： キャラ の HP を ＝ イベント変数"},
      {"money added", MakeAction(17, {100}), "お金の操作 : +100"},
      {"money taken", MakeAction(17, {-50}), "お金の操作 : -50"},
      {"stock taken", MakeAction(19, {0, 1, -2}), "ストックの操作 : 斬撃 -2"},
      {"limited goods", MakeAction(20, {0, 1, 0, 5}), "商品の追加 : 斬撃 +5"},
      {"random skill into the shop", MakeAction(21, {0, 3, 1, 1, 2}),
       "スキルをランダムに獲得 : 剣技 ランク 3～1 の 在庫を増加 回数2"},
      {"party loses one", MakeAction(23, {1, -1}), "パーティーの変更 : アレス -1"},
      {"music of a stage", MakeAction(15, {2, 1}), "BGMの変更 : ステージ のBGMを 戦闘 に変更"},
  });
}

TEST(ActionSummary, RecordsAndChoicesOutsideTheirListsShowAPlaceholderAndAReportLine) {
  ReportCapture report;
  // A part that cannot be found turns into ? on its own and the rest of the line is still built:
  // in the third row area 7 and chip 5 both fail, yet 草原 is found.
  ExpectLines({
      {"sound past the list", MakeAction(14, {9}), "効果音の再生 : ?"},
      {"negative picture", MakeAction(2, Slots(18, {{0, -1}})), "ピクチャー : ?"},
      {"area past the seven", MakeAction(12, {7, 1, 5, 0, 1}), "マップチップの変更 : ? の ? を 草原 に変更"},
      {"scene past the five", MakeAction(15, {5, 0}), "BGMの変更 : ? のBGMを 無し曲 に変更"},
      {"skill list past the list", MakeAction(18, {3, 1}), "スキルの習得 : ?"},
      {"skill past its list", MakeAction(18, {0, 2}), "スキルの習得 : ?"},
      {"kind outside the table", MakeAction(40, {}), ""},
  });
  // The rows show seven placeholders: one each for sound, picture, scene, skill list and skill,
  // and two in the map chip row. The bound is a minimum, so further reports do not fail the test.
  EXPECT_GE(report.Lines().size(), 7u);
  EXPECT_TRUE(report.FirstBadIndexLine().empty());
  EXPECT_TRUE(report.closes().empty());
}

// Absent numbers read as 0 and an absent text as empty, so a wait without slots shows 0 and the
// friend count with one slot shows +0.
TEST(ActionSummary, ShortParameterListsShowTheirLineWithoutClosingTheEditor) {
  ReportCapture report;
  ExpectLines({
      {"status with two slots", MakeAction(16, {1, 0}), "ステータスの操作： 「000 」を ＝ 0"},
      {"message without text", MakeAction(1, {}), "メッセージ : "},
      {"wait without slots", MakeAction(3, {}), "ウエイト : 0"},
      {"friend count with one slot", MakeAction(22, {1}), "仲間屋の変更 : アレス +0"},
  });
  EXPECT_TRUE(report.closes().empty());
  bool reported = false;
  for (const std::string& line : report.Lines()) reported |= line.find("parameter 2 missing") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(ActionSummary, KindsWithoutAFormatterShowTheirNameAlone) {
  // Kinds -1 and 27 lie just outside the range and give null like the name-only kinds, so a caller
  // has to test the pointer before calling through it.
  for (int kind : {0, 9, 24, 25, 26, -1, 27}) EXPECT_EQ(SummaryFormatter(kind), nullptr) << kind;
  for (int kind = 1; kind <= 23; ++kind) {
    if (kind == 9) continue;
    EXPECT_NE(SummaryFormatter(kind), nullptr) << kind;
  }
  // Both kinds share one function, so a change to the summary of kind 22 also changes that of kind
  // 23.
  EXPECT_EQ(SummaryFormatter(22), SummaryFormatter(23));
}

}  // namespace
