// The skill editor's CSV commands without their window: questions, refusals, the safe write and
// an import that changes the working copy only when the whole file was taken.

#include "editor/database/skill_csv.h"
#include "editor/database/skill_csv_commands.h"
#include "platform/fs/file_system.h"
#include "tests/editor/database/skill_csv_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace {

const char* const kSaveFirst =
    "このコマンドを実行するには現在の設定（データベース全体）を保存する必要があります。\n\n保存しますか？";

class SkillCsvCommands : public SkillCsvTest {
 protected:
  SkillCsvCommands() {
    CreateFolder("csv");
    groups.resize(3);
    for (int g = 0; g < groups.count(); ++g) {
      groups[g].m_strName = "グループ" + std::to_string(g + 1);
      groups[g].m_nIndex = g;
      groups[g].m_Skills = FixtureSkills();
    }
    workingCopy = groups[1].m_Skills;
    host.commit = [this] {
      ++commits;
      groups[1].m_Skills = workingCopy;
    };
    host.refresh = [this] { ++refreshes; };
    host.showFile = [this](const std::string& file) { shownFiles.push_back(file); };
  }

  void AnswerYes(int count) {
    for (int i = 0; i < count; ++i) boxes.answers.push_back(IDYES);
  }

  VECTOR_CLASS<cSkillList> groups;
  VECTOR_CLASS<cSkill> workingCopy;
  SkillCsvHost host;
  int commits = 0;
  int refreshes = 0;
  std::vector<std::string> shownFiles;
};

TEST_F(SkillCsvCommands, ExportCommitsAsksWritesAndNeverOverwrites) {
  workingCopy[1].m_nPrice = 4321;  // committed before the export
  AnswerYes(2);
  ASSERT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  EXPECT_EQ(commits, 1);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].text, kSaveFirst);
  EXPECT_EQ(boxes.shown[0].caption, "CSVファイルの保存");
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(boxes.shown[1].text,
            "グループ2データをCSV形式のファイル「csv\\Skill02.csv」（相対パス）に保存します。\n\n"
            "※CSV形式のファイルはExcelで編集してください。\n\n「csv\\Skill02.csv」に保存しますか？");
  EXPECT_EQ(boxes.shown[2].text, "保存完了！");
  EXPECT_EQ(boxes.shown[2].caption, "csv\\Skill02.csv");
  EXPECT_EQ(shownFiles, std::vector<std::string>{"csv\\Skill02.csv"});

  std::string bytes = folder.ReadBytes("csv/Skill02.csv");
  EXPECT_NE(bytes.find("\r\nスキル02\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n1,炎の剣,敵に炎のダメージ,4321,"), std::string::npos);

  // A second export finds the file and leaves it as it is.
  boxes.shown.clear();
  AnswerYes(2);
  EXPECT_FALSE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[2].caption, "エラー");
  EXPECT_EQ(boxes.shown[2].text,
            "保存に失敗しました。\n「csv\\Skill02.csv」は既に存在します。\n新しいCSVファイルを保存するために既存ファイルを削除するか"
            "ファイル名を変更してから、再度このコマンドを実行して下さい。");
  EXPECT_EQ(folder.ReadBytes("csv/Skill02.csv"), bytes);
  EXPECT_EQ(shownFiles.size(), 2u);
}

TEST_F(SkillCsvCommands, AnsweringNoEndsEitherCommandWithoutAChange) {
  for (int yes = 0; yes < 2; ++yes) {
    boxes.shown.clear();
    AnswerYes(yes);
    boxes.answers.push_back(IDNO);
    EXPECT_FALSE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
    EXPECT_EQ(boxes.shown.back().text, "中止しました。");
    EXPECT_EQ(boxes.shown.back().caption, "CSVファイルの保存");

    boxes.shown.clear();
    AnswerYes(yes);
    boxes.answers.push_back(IDNO);
    EXPECT_FALSE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
    EXPECT_EQ(boxes.shown.back().text, "中止しました。");
    EXPECT_EQ(boxes.shown.back().caption, "CSVファイルの読込");
  }
  EXPECT_EQ(commits, 2);  // only after the first Yes
  EXPECT_FALSE(PathExists("csv\\Skill02.csv"));
  EXPECT_TRUE(shownFiles.empty());
}

TEST_F(SkillCsvCommands, FailedWriteIsReportedAndLeavesNoFile) {
  groups[1].m_Skills.resize(400);
  workingCopy = groups[1].m_Skills;
  AnswerYes(2);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1024;
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns());
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(boxes.shown.back().text, "「csv\\Skill02.csv」の保存に失敗しました。\nExcelなどで使用中の可能性があります。");
  EXPECT_FALSE(PathExists("csv\\Skill02.csv"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/csv"));  // no temporary left behind
}

TEST_F(SkillCsvCommands, ImportReplacesTheWorkingCopyAfterTheWholeFileWasRead) {
  AnswerYes(2);
  ASSERT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  std::string bytes = folder.ReadBytes("csv/Skill02.csv");
  std::size_t at = bytes.find("1,炎の剣,敵に炎のダメージ,1200,");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, std::string("1,炎の剣,敵に炎のダメージ,1200,").size(), "1,氷の剣,敵に炎のダメージ,77,");
  folder.WriteBytes("csv/Skill02.csv", bytes);

  boxes.shown.clear();
  shownFiles.clear();
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  EXPECT_EQ(workingCopy[1].m_strName, "氷の剣");
  EXPECT_EQ(workingCopy[1].m_nPrice, 77);
  EXPECT_EQ(workingCopy[1].m_nKind, 7);
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[1].caption, "CSVファイルの読込");
  EXPECT_EQ(boxes.shown[1].text,
            "CSV形式のファイル「csv\\Skill02.csv」（相対パス）からグループ2データを読み込んで更新します。\n\n"
            "※CSV形式のファイルはExcelで編集してください。\n"
            "※現在（読み込む前）のデータ数とCSVファイルのデータ数が一致しないと読み込みに失敗します。\n\n"
            "「csv\\Skill02.csv」を読み込みますか？");
  EXPECT_EQ(boxes.shown[2].caption, "csv\\Skill02.csv");
  EXPECT_EQ(boxes.shown[2].text,
            "読み込み完了！\n念のため設定値に問題がないか確認してください。\n"
            "問題があった場合、「キャンセル」ボタンを押すことで読み込む前の設定に戻せます。");
  EXPECT_EQ(shownFiles, std::vector<std::string>{"csv\\Skill02.csv"});
}

TEST_F(SkillCsvCommands, ImportFailuresLeaveTheWorkingCopy) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    std::string message;
  } cases[] = {
      {"missing file", "",
       "「csv\\Skill02.csv」の読み込みに失敗しました。\nファイルが存在しない、またはExcelなどで使用中の可能性があります。"},
      {"unclosed quote", "データタイプ\r\nスキル02\r\nNo.,スキル名_d\r\n1,\"x\r\n2,y\r\n",
       "「csv\\Skill02.csv」の読み込みに失敗しました。\n4行目2列目のセルの「\"」が閉じられていません。"},
      {"wrong count", "データタイプ\r\nスキル02\r\nNo.,値段_d\r\n1,5\r\n",
       "不正なファイルです。データ数が一致しません。（csvファイルのデータ 1個 ≠ ゲームのデータ 2個）"},
  };
  for (const Case& c : cases) {
    RemoveFile("csv\\Skill02.csv");
    if (!c.bytes.empty()) folder.WriteBytes("csv/Skill02.csv", c.bytes);
    boxes.shown.clear();
    AnswerYes(2);
    VECTOR_CLASS<cSkill> before = workingCopy;
    EXPECT_FALSE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns())) << c.what;
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, c.message) << c.what;
    EXPECT_EQ(boxes.shown.back().caption, "エラー");
    for (int i = 0; i < workingCopy.count(); ++i) {
      EXPECT_TRUE(workingCopy[i].Exchange(kExchangeCompare, &before[i], INVALID_HANDLE_VALUE, 240)) << c.what;
    }
  }
  EXPECT_EQ(refreshes, 0);
}

TEST_F(SkillCsvCommands, GroupThatNoLongerExistsIsRefused) {
  // Group 1's file lies ready; a stale position must not reach it (nor group 0).
  AnswerYes(2);
  ASSERT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  for (int stale : {-1, 3, 7}) {
    boxes.shown.clear();
    AnswerYes(2);
    VECTOR_CLASS<cSkill> before = workingCopy;
    EXPECT_FALSE(LoadSkillCsvCommand(host, groups, stale, workingCopy, SkillCsvColumns()));
    EXPECT_FALSE(SaveSkillCsvCommand(host, groups, stale, SkillCsvColumns()));
    ASSERT_EQ(boxes.shown.size(), 2u);  // one refusal each, no question asked
    EXPECT_EQ(boxes.shown[0].caption, "エラー");
    EXPECT_EQ(workingCopy[1].m_nPrice, before[1].m_nPrice);
  }
  EXPECT_FALSE(PathExists("csv\\Skill01.csv"));
  EXPECT_FALSE(PathExists("csv\\Skill04.csv"));
}

TEST_F(SkillCsvCommands, NewGroupUsesItsOwnPositionNotItsStoredIndex) {
  // A group added since the last save keeps the stored index 0 of a new record; its file must
  // not be group 1's, so another group's table is never taken for its own.
  cSkillList added;
  added.m_strName = "新グループ";
  added.m_Skills = FixtureSkills();
  added.m_nIndex = 0;
  groups.push_back(added);
  folder.WriteBytes("csv/Skill01.csv",
                    "データタイプ\r\nスキル01\r\nNo.,値段_d\r\n1,5\r\n2,6\r\n");  // group 1's table
  VECTOR_CLASS<cSkill> skills = FixtureSkills();
  AnswerYes(2);
  EXPECT_FALSE(LoadSkillCsvCommand(host, groups, 3, skills, SkillCsvColumns()));
  EXPECT_NE(boxes.shown.back().text.find("csv\\Skill04.csv"), std::string::npos);
  EXPECT_EQ(skills[1].m_nPrice, 1200);

  // Its own table, under its own number, is taken.
  folder.WriteBytes("csv/Skill04.csv", "データタイプ\r\nスキル04\r\nNo.,値段_d\r\n1,5\r\n2,6\r\n");
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 3, skills, SkillCsvColumns()));
  EXPECT_EQ(skills[1].m_nPrice, 5);
}

}  // namespace
