// The skill editor's CSV commands without their window: questions, refusals, the safe write and
// an import that changes the working copy only when the whole file was taken.

#include "editor/database/skill_csv.h"
#include "editor/database/skill_csv_commands.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/log/report_log.h"
#include "tests/editor/database/skill_csv_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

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

// Texts a spreadsheet would take for numbers are exported in quotes, so that "007" stays a text;
// other texts and the numbers are written plain. The import reads them back as they were.
TEST_F(SkillCsvCommands, TextsThatLookLikeNumbersAreExportedQuoted) {
  workingCopy[1].m_strName = "007";
  workingCopy[1].m_strHelp = "1/2";
  AnswerYes(2);
  ASSERT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  const std::string bytes = folder.ReadBytes("csv/Skill02.csv");
  EXPECT_NE(bytes.find("\r\n1,\"007\",\"1/2\",1200,"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n2,\"a,b\","), std::string::npos) << bytes;
  workingCopy[1].m_strName = "x";
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  EXPECT_EQ(workingCopy[1].m_strName, "007");
  EXPECT_EQ(workingCopy[1].m_strHelp, "1/2");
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
  EXPECT_EQ(boxes.shown.back().text, "「csv\\Skill02.csv」の保存に失敗しました。\nファイルの大きさの上限を超えるため書き込めません（「" +
                                         std::filesystem::current_path().string() + "/csv/Skill02.csv」）。");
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
       "「csv\\Skill02.csv」の読み込みに失敗しました。\nファイル「" + std::filesystem::current_path().string() +
           "/csv/Skill02.csv」がありません。"},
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
  AnswerYes(3);  // the third: import the one column there is
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 3, skills, SkillCsvColumns()));
  EXPECT_EQ(skills[1].m_nPrice, 5);
}

}  // namespace

namespace {

std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(DRAVENFOLD_FIXTURES_DIR) + "/skill_csv/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The fixture skills with the seven edits of the files under tests/fixtures/skill_csv: a
// power, a name with "～", a description with a comma and quotes, a decimal sort number, a
// negative value, the opacity and a price typed with a thousands separator.
VECTOR_CLASS<cSkill> EditedSkills() {
  VECTOR_CLASS<cSkill> skills = FixtureSkills();
  skills[1].m_nEffectValue = 180;
  skills[2].m_strName = "雷～嵐";
  skills[1].m_strHelp = "炎で\"焼く\",強い";
  skills[2].m_dSortNumber = 3.75;
  skills[1].m_nAttributeValue = -35;
  skills[2].m_nAlpha = 128;
  skills[2].m_nPrice = 1200;
  return skills;
}

// Files as spreadsheets write them (the "libreoffice_" ones saved by it from the CP932 file):
// each imports the seven edits and nothing else, or is refused with a message that says what
// was found, the working copy left as it was.
TEST_F(SkillCsvCommands, SpreadsheetFilesImportTheirEditsOrSayWhatIsWrong) {
  struct Case {
    const char* file;
    std::string refusal;  // part of the last box; empty: the import succeeds with the seven edits
  } cases[] = {
      {"edited_cp932_crlf.csv", ""},
      {"edited_cp932_crlf_quoted.csv", ""},
      {"edited_cp932_lf.csv", ""},
      {"edited_cp932_lf_quoted.csv", ""},
      {"edited_utf8_bom_crlf.csv", ""},
      {"edited_utf8_bom_crlf_quoted.csv", ""},
      {"edited_utf8_bom_lf.csv", ""},
      {"edited_utf8_bom_lf_quoted.csv", ""},
      {"edited_utf8_crlf.csv", ""},
      {"edited_utf8_crlf_quoted.csv", ""},
      {"edited_utf8_lf.csv", ""},
      {"edited_utf8_lf_quoted.csv", ""},
      {"libreoffice_cp932.csv", ""},
      {"libreoffice_utf8.csv", ""},
      {"empty_rows_after_data.csv", ""},
      {"utf8_unstorable_in_memo.csv", ""},
      {"libreoffice_utf16.csv", "UTF-16には対応していません"},
      {"cut_in_last_row.csv", "11行目 19列目：最後の行に行の終わりがなく、セルが19個しかありません（見出しの行は43個）"},
      {"utf8_unstorable_in_name.csv", "11行目 2列目：「スキル名_d」のセルに、Shift-JIS（CP932）で表せない文字（U+20BB7）があります"},
      {"binary.csv", "テキストファイルではありません（7バイト目に制御文字0x1Aがあります）"},
      {"empty.csv", "ファイルが空です"},
      {"semicolon_separated.csv", "1行目に「,」がなく「;」があります"},
      {"tab_separated.csv", "1行目に「,」がなくタブがあります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = FixtureBytes(c.file);
    ASSERT_TRUE(!bytes.empty() || std::string(c.file) == "empty.csv");
    folder.WriteBytes("csv/Skill02.csv", bytes);
    workingCopy = groups[1].m_Skills;
    boxes.shown.clear();
    AnswerYes(2);
    bool imported = LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns());
    ASSERT_FALSE(boxes.shown.empty());
    VECTOR_CLASS<cSkill> expected = c.refusal.empty() ? EditedSkills() : FixtureSkills();
    if (c.refusal.empty()) {
      EXPECT_TRUE(imported);
      EXPECT_EQ(boxes.shown.size(), 3u) << boxes.shown.back().text;  // two questions and the end
    } else {
      EXPECT_FALSE(imported);
      EXPECT_NE(boxes.shown.back().text.find(c.refusal), std::string::npos) << boxes.shown.back().text;
    }
    ASSERT_EQ(workingCopy.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i) {
      EXPECT_TRUE(workingCopy[i].Exchange(kExchangeCompare, &expected[i], INVALID_HANDLE_VALUE, 240)) << i;
    }
    EXPECT_EQ(folder.ReadBytes("csv/Skill02.csv"), bytes);  // a read never changes the file
  }
}

// A deleted or renamed column is named in a question: Yes imports the rest, No stops with
// nothing changed.
TEST_F(SkillCsvCommands, MissingColumnsAreNamedInAQuestion) {
  for (const char* file : {"column_deleted.csv", "column_renamed.csv"}) {
    for (int answer : {IDYES, IDNO}) {
      SCOPED_TRACE(std::string(file) + (answer == IDYES ? " yes" : " no"));
      folder.WriteBytes("csv/Skill02.csv", FixtureBytes(file));
      workingCopy = groups[1].m_Skills;
      boxes.shown.clear();
      AnswerYes(2);
      boxes.answers.push_back(answer);
      bool imported = LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns());
      ASSERT_GE(boxes.shown.size(), 4u);
      const ShownBox& question = boxes.shown[2];
      EXPECT_EQ(question.type & 0xF, static_cast<UINT>(MB_YESNO));
      EXPECT_EQ(question.text.rfind("CSVファイルに次の列が見つかりません。この列の値は変わりません。\n「効果値_d」", 0), 0u)
          << question.text;
      bool renamed = std::string(file) == "column_renamed.csv";
      EXPECT_EQ(question.text.find("表にない見出し：「効果値」") != std::string::npos, renamed) << question.text;
      VECTOR_CLASS<cSkill> expected = answer == IDYES ? EditedSkills() : FixtureSkills();
      if (answer == IDYES) expected[1].m_nEffectValue = 150;  // the lost edit: the field stays
      EXPECT_EQ(imported, answer == IDYES);
      if (answer == IDNO) {
        EXPECT_EQ(boxes.shown.back().text, "中止しました。");
      }
      for (int i = 0; i < expected.count(); ++i) {
        EXPECT_TRUE(workingCopy[i].Exchange(kExchangeCompare, &expected[i], INVALID_HANDLE_VALUE, 240)) << i;
      }
    }
  }
}

// Number cells that are not wholly a number: the box names the first ten (row, caption, text,
// value stored), how many more, and the report file; the report has every one. "1e3" is the
// whole number a spreadsheet's scientific format shows, read as 1000.
TEST_F(SkillCsvCommands, CellsNotWhollyNumbersAreNamedInTheBox) {
  folder.WriteBytes("csv/Skill02.csv", FixtureBytes("numbers_not_whole.csv"));
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  ASSERT_EQ(boxes.shown.size(), 4u);
  std::string expected =
      "数値として読み切れないセルが11個あります。読めた値（空のセルは0）を使いました。\n"
      "\n10行目「値段_d」：「」→「0」"
      "\n10行目「最大所持数_d」：「なし」→「0」"
      "\n10行目「消費SP_d」：「12.7」→「12」"
      "\n10行目「回数制限_d」：「(15)」→「0」"
      "\n10行目「必要センス_d」：「12,5」→「12」"
      "\n10行目「属性値_d」：「--5」→「0」"
      "\n10行目「命中率(%)_d」：「9O」→「9」"
      "\n10行目「効果値_d」：「1 2」→「1」"
      "\n10行目「A-HP_d」：「x」→「0」"
      "\n10行目「A-攻撃_d」：「+-1」→「0」"
      "\nほか1個"
      "\n\nすべての場所と値はレポート「" + ReportFileName() + "」（Shift-JISのテキスト）にあります。";
  EXPECT_EQ(boxes.shown[2].text, expected);
  EXPECT_EQ(workingCopy[1].m_nMaxStock, 0);
  EXPECT_EQ(workingCopy[1].m_nSPCost, 12);
  EXPECT_EQ(workingCopy[1].m_nSubEffectA[1], 1000);  // "1e3"
  EXPECT_EQ(workingCopy[1].m_nSubEffectA[3], 5);     // "５ｘ", the eleventh
  int unread = 0;
  for (const std::string& line : CsvReportLines()) unread += line.find("数値として読み切れません") != std::string::npos;
  EXPECT_EQ(unread, 11);
}

// Unquoted text cells keep a leading full-width space and a trailing space.
TEST_F(SkillCsvCommands, TextCellsKeepTheirSpaces) {
  folder.WriteBytes("csv/Skill02.csv", FixtureBytes("spaces_kept.csv"));
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  EXPECT_EQ(workingCopy[1].m_strName, "　射る");
  EXPECT_EQ(workingCopy[2].m_strHelp, "雷を落とす ");
  EXPECT_EQ(workingCopy[2].m_strName, "雷～嵐");
}

// Files with the faults a spreadsheet or a hand edit brings: each is read as meant or refused
// saying why, and the working copy changes only as the case says.
TEST_F(SkillCsvCommands, FaultyCellsAreReadAsMeantOrRefusedSayingWhy) {
  struct Case {
    const char* file;
    int answer;                     // to a question about the columns; 0: none is asked
    std::vector<std::string> said;  // parts of the box before the last one (refused: of the last)
    bool imported;
    std::function<void(VECTOR_CLASS<cSkill>&)> change;  // of EditedSkills()
  } cases[] = {
      // One sign only: "--5" and "+-5" are not numbers, so 0 is stored and the cells are named.
      {"signs_doubled.csv", 0,
       {"数値として読み切れないセルが2個あります。", "10行目「ソート番号_d」：「--5」→「0.00」",
        "11行目「センスによる習得確率の補正（＋センス×N）_d」：「+-5」→「0.0」"},
       true,
       [](VECTOR_CLASS<cSkill>& s) {
         s[1].m_dSortNumber = 0;
         s[2].m_dLearnRateSense = 0;
       }},
      // A second 値段_d: neither column is read, the question names both places.
      {"heading_repeated.csv", IDYES, {"CSVファイルに同じ見出しの列が複数あります。", "「値段_d」（4列目、44列目）"}, true,
       [](VECTOR_CLASS<cSkill>& s) { s[2].m_nPrice = 0; }},
      {"heading_repeated.csv", IDNO, {"「値段_d」（4列目、44列目）"}, false, nullptr},
      // A Windows-1252 "é" in a CP932 file: refused in a name, of no matter in the memo.
      {"cp1252_in_name.csv", 0,
       {"10行目 2列目：「スキル名_d」のセルに、Shift-JIS（CP932）としてもUTF-8としても読めないバイト（0xE9）があります。"}, false,
       nullptr},
      {"cp1252_in_memo.csv", 0, {}, true, [](VECTOR_CLASS<cSkill>&) {}},
      // 36 cells out of range: one box, the first ten and the rest counted.
      {"out_of_range_many.csv", 0,
       {"定められた範囲にない値が36個あります。範囲の端の値にしました。\n\n10行目「A-HP_d」：「1000000」→「999999」", "\nほか26個"},
       true,
       [](VECTOR_CLASS<cSkill>& s) {
         for (int k = 1; k <= 2; ++k)
           for (int i = 0; i < 9; ++i) s[k].m_nSubEffectA[i] = s[k].m_nSubEffectB[i] = 999999;
       }},
      // Formula results are stored as the field shows them; "-0" and "-0.04" are zero.
      {"decimals_from_formulas.csv", 0, {}, true,
       [](VECTOR_CLASS<cSkill>& s) {
         s[1].m_dSortNumber = 0.33;
         s[1].m_dLearnRateSense = 2.5;
         s[2].m_dSortNumber = 0;
         s[2].m_dLearnLvSense = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.answer == IDNO ? " no" : ""));
    std::string bytes = FixtureBytes(c.file);
    ASSERT_FALSE(bytes.empty());
    folder.WriteBytes("csv/Skill02.csv", bytes);
    workingCopy = groups[1].m_Skills;
    boxes.shown.clear();
    AnswerYes(2);
    if (c.answer != 0) boxes.answers.push_back(c.answer);
    EXPECT_EQ(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()), c.imported);
    if (c.imported) {
      ASSERT_EQ(boxes.shown.size(), c.said.empty() ? 3u : 4u) << boxes.shown.back().text;
    }
    ASSERT_GE(boxes.shown.size(), 2u);
    const std::string& said = boxes.shown[boxes.shown.size() - (c.imported || c.answer == IDNO ? 2 : 1)].text;
    for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
    VECTOR_CLASS<cSkill> expected = c.imported ? EditedSkills() : FixtureSkills();
    if (c.imported && c.change) c.change(expected);
    for (int i = 0; i < expected.count(); ++i) {
      EXPECT_TRUE(workingCopy[i].Exchange(kExchangeCompare, &expected[i], INVALID_HANDLE_VALUE, 240)) << i;
    }
  }
  // No sign is kept on a zero: the export writes it as the sheet shows it.
  EXPECT_FALSE(std::signbit(workingCopy[2].m_dSortNumber));
  EXPECT_FALSE(std::signbit(workingCopy[2].m_dLearnLvSense));
  EXPECT_EQ(SkillCsvColumns()[12].FormatValue(workingCopy[2]), "0.00");
}

// Files that read, but not as the designer meant: a help text typed in a Windows-1252 editor
// ("crée brûlée", whose bytes read as CP932 kanji) and the two rows swapped and numbered again
// (each row's values would go to the other skill). Each is named in a question before a value is
// taken: いいえ stops with the working copy as it was, はい imports the file as it reads.
TEST_F(SkillCsvCommands, FilesNotReadAsMeantAreAskedAbout) {
  AnswerYes(2);
  ASSERT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  const std::string exported = folder.ReadBytes("csv/Skill02.csv");
  struct Case {
    const char* name;
    std::string (*change)(std::string);
    const char* asked;
    int answer;
  };
  const Case cases[] = {
      {"Windows-1252 help, no",
       [](std::string bytes) {
         bytes.replace(bytes.find("敵に炎のダメージ"), std::string("敵に炎のダメージ").size(), "cr\xE9" "e br\xFBl\xE9" "e");
         return bytes;
       },
       "Windows-1252", IDNO},
      {"Windows-1252 help, yes",
       [](std::string bytes) {
         bytes.replace(bytes.find("敵に炎のダメージ"), std::string("敵に炎のダメージ").size(), "cr\xE9" "e br\xFBl\xE9" "e");
         return bytes;
       },
       "Windows-1252", IDYES},
      {"rows sorted and numbered again",
       [](std::string bytes) {
         const std::size_t first = bytes.find("\r\n1,") + 2, second = bytes.find("\r\n2,") + 2;
         const std::size_t end = bytes.find("\r\n", second);
         std::string one = bytes.substr(first, second - 2 - first), two = bytes.substr(second, end - second);
         one[0] = '2';
         two[0] = '1';
         return bytes.substr(0, first) + two + "\r\n" + one + bytes.substr(end);
       },
       "並べ替えられ", IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteBytes("csv/Skill02.csv", c.change(exported));
    workingCopy = groups[1].m_Skills;
    boxes.shown.clear();
    AnswerYes(2);
    boxes.answers.push_back(c.answer);
    const bool imported = LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns());
    ASSERT_GE(boxes.shown.size(), 3u);
    EXPECT_NE(boxes.shown[2].text.find(c.asked), std::string::npos) << boxes.shown[2].text;
    EXPECT_EQ(imported, c.answer == IDYES);
    if (c.answer == IDNO) {
      VECTOR_CLASS<cSkill> expected = FixtureSkills();
      for (int i = 0; i < expected.count(); ++i)
        EXPECT_TRUE(workingCopy[i].Exchange(kExchangeCompare, &expected[i], INVALID_HANDLE_VALUE, 240)) << i;
    } else {
      EXPECT_EQ(workingCopy[1].m_strHelp, "cr\xE9" "e br\xFBl\xE9" "e");
    }
  }
}

// Every out-of-range cell still has its report line, with its place in the file.
TEST_F(SkillCsvCommands, OutOfRangeCellsAreAllInTheReport) {
  folder.WriteBytes("csv/Skill02.csv", FixtureBytes("out_of_range_many.csv"));
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  int lines = 0;
  for (const std::string& line : CsvReportLines()) lines += line.find("が定められた範囲にありません。値は「999999」") != std::string::npos;
  EXPECT_EQ(lines, 36);
  EXPECT_NE(report.Raw().find("CSV 11行目 40列目：「雷～嵐」の「B-敏捷_d」"), std::string::npos);
}

// The Editor's report is named by an absolute path of the programs' own form ("Z:\..."); the box
// shows it as this machine writes it.
TEST_F(SkillCsvCommands, ReportIsNamedAsThisMachineWritesItsPath) {
  std::string reportHost = folder.path() + "/Report_Editor.txt";
  std::string programForm = FromHostPath(reportHost);
  ASSERT_EQ(programForm.rfind("Z:\\", 0), 0u);
  ASSERT_TRUE(CreateReportFile(programForm));
  folder.WriteBytes("csv/Skill02.csv", FixtureBytes("numbers_not_whole.csv"));
  AnswerYes(2);
  ASSERT_TRUE(LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns()));
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_NE(boxes.shown[2].text.find("レポート「" + reportHost + "」"), std::string::npos) << boxes.shown[2].text;
  EXPECT_EQ(boxes.shown[2].text.find("Z:"), std::string::npos);
}

// Runs `work` as a designer's own user: the superuser (who runs this machine's tests) passes
// every permission bit, so it works as "nobody" then, with the test folder open to others.
template <class Work>
void AsPlainUser(const std::string& folderPath, Work work) {
  if (geteuid() != 0) {
    work();
    return;
  }
  ASSERT_EQ(chmod(folderPath.c_str(), 0755), 0);
  ASSERT_EQ(seteuid(65534), 0);
  work();
  ASSERT_EQ(seteuid(0), 0);
}

// Failures of the file system say their reason and the path as this machine writes it; a
// missing csv folder is made again by the export.
TEST_F(SkillCsvCommands, FileSystemFailuresSayTheirReason) {
  const std::string cwd = std::filesystem::current_path().string();
  const std::string file = cwd + "/csv/Skill02.csv";
  struct Case {
    const char* what;
    bool exporting;
    std::function<void()> prepare;
    std::string said;  // the second line of the last box
  } cases[] = {
      {"unreadable file", false,
       [this] {
         folder.WriteBytes("csv/Skill02.csv", "x");
         chmod("csv/Skill02.csv", 0);
       },
       "「" + file + "」を読む権限がありません。"},
      {"a folder with the file's name", false, [] { std::filesystem::create_directory("csv/Skill02.csv"); },
       "「" + file + "」はフォルダです。"},
      {"no csv folder", false, [] { std::filesystem::remove_all("csv"); }, "フォルダ「" + cwd + "/csv」がありません。"},
      {"a file named csv, import", false, [this] { std::filesystem::remove_all("csv"), folder.WriteBytes("csv", "x"); },
       "「" + cwd + "/csv」はフォルダではなくファイルです。"},
      {"a file named csv, export", true, [this] { std::filesystem::remove_all("csv"), folder.WriteBytes("csv", "x"); },
       "「" + cwd + "/csv」はフォルダではなくファイルです。"},
      {"read-only csv folder", true, [] { chmod("csv", 0555); }, "フォルダ「" + cwd + "/csv」に書き込む権限がありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("csv");
    std::filesystem::create_directory("csv");
    c.prepare();
    boxes.shown.clear();
    AnswerYes(2);
    VECTOR_CLASS<cSkill> before = workingCopy;
    bool done = true;
    AsPlainUser(folder.path(), [&] {
      done = c.exporting ? SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns())
                         : LoadSkillCsvCommand(host, groups, 1, workingCopy, SkillCsvColumns());
    });
    EXPECT_FALSE(done);
    ASSERT_FALSE(boxes.shown.empty());
    const std::string& text = boxes.shown.back().text;
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.said) << text;
    EXPECT_EQ(workingCopy[1].m_nPrice, before[1].m_nPrice);
    chmod("csv", 0755);
  }

  // The export makes a removed csv folder again, as start-up makes it.
  std::filesystem::remove_all("csv");
  boxes.shown.clear();
  AnswerYes(2);
  EXPECT_TRUE(SaveSkillCsvCommand(host, groups, 1, SkillCsvColumns()));
  EXPECT_NE(folder.ReadBytes("csv/Skill02.csv").find("スキル02"), std::string::npos);
}

}  // namespace
