// The question asked before a test play (or an export) goes on with a project that has errors.

#include "editor/check/editor_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CheckFinding Finding(FindingLevel level, int record, const char* text) {
  CheckFinding finding;
  finding.level = level;
  finding.place.kind = FindingPlaceKind::Record;
  finding.place.list = RecordList::Enemy;
  finding.place.record = record;
  finding.text = text;
  return finding;
}

// Warnings are not asked about, nor files that cannot be read (the Game names those itself).
TEST(ErrorsQuestion, NothingToAskWithoutErrorsInTheRecords) {
  CheckFinding unreadable;
  unreadable.place.kind = FindingPlaceKind::Project;
  unreadable.text = "data\\database\\Class.dat を読み込めません：ファイルが存在しません。";
  EXPECT_EQ(ErrorsQuestion({}, "テストプレイ"), "");
  EXPECT_EQ(ErrorsQuestion({Finding(FindingLevel::Warning, 1, "w"), unreadable}, "テストプレイ"), "");
}

TEST(ErrorsQuestion, CountsTheErrorsAndShowsTheFirstThree) {
  std::vector<CheckFinding> findings = {Finding(FindingLevel::Warning, 9, "警告は数えない")};
  findings.push_back(CheckFinding());  // an unreadable file: not counted either
  for (int i = 1; i <= 4; ++i) findings.push_back(Finding(FindingLevel::Error, i, "クラス 7 はありません"));
  EXPECT_EQ(ErrorsQuestion(findings, "テストプレイ"),
            "プロジェクトにエラーが 4 件あります。\nゲームは作ったものと違う内容で遊ばれるか、起動できない可能性があります。\n\n"
            "敵ユニット 1：クラス 7 はありません\n敵ユニット 2：クラス 7 はありません\n敵ユニット 3：クラス 7 はありません\n……\n"
            "\nこのままテストプレイしますか？");
}

}  // namespace
