// Skill tables as CSV files: the exported bytes, the import of those files and of files as a
// spreadsheet writes them back, and every check, clamp and cut of the import.

#include "editor/database/skill_csv.h"
#include "shared/log/report_log.h"
#include "tests/editor/database/skill_csv_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The fixture's file, worked out by hand from the column table: CP932 (the literals), CR LF,
// 43 cells in the last four rows (the row label or number, then the 42 columns).
const std::string kHeaderRows =
    "テキストエディタではなくExcelで編集してください。\r\n"
    "※データ行より上（設定値以外）は原則編集禁止。データが読み込めなくなる可能性があります。\r\n"
    "\r\n"
    "データタイプ\r\n"
    "スキル01\r\n"
    "\r\n"
    "ヒント→,,,0なら売却不可,,,,,,,,,,店用,,,,防具タイプのみ有効,,,,,"
    "ここから「サブ効果A」枠。スキルの対象への追加効果（武器防具タイプなら自分）,,,,,,,,,"
    "ここから「サブ効果B」枠。オート戦闘で「装備」時のみ上昇,,,,,,,,,,"
    "255で完全に不透明,ただのメモ欄。ゲームにもエディターにも表示されない。\r\n"
    "制限→,8文字まで,38文字まで,0～999999,0～99,0～999,0～99,0～99,0～100,0.0～100.0,0～100,0～100,"
    "0.0～100.0,0.00～999.99,0～999,0～999,0～100,-999～999,0～999,-999999～999999,0～999,0～999,"
    "-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,"
    "-999999～999999,-999999～999999,-999999～999999,-999999～999999,"
    "-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,"
    "-999999～999999,-999999～999999,-999999～999999,-999999～999999,"
    "1～900,0～255,\r\n"
    "No.,スキル名_d,説明_d,値段_d,最大所持数_d,消費SP_d,回数制限_d,必要センス_d,習得確率(%)_d,"
    "センスによる習得確率の補正（＋センス×N）_d,習得LV（最小）_d,習得LV（最大）_d,"
    "センスによる習得LVの補正（－センス×N）_d,ソート番号_d,ランク（最小）_d,ランク（最大）_d,レアリティ_d,"
    "属性値_d,命中率(%)_d,効果値_d,ダメージ修正(%)_d,必殺率(%)_d,"
    "A-HP_d,A-SP_d,A-攻撃_d,A-守備_d,A-魔力_d,A-抵抗_d,A-技能_d,A-反応_d,A-敏捷_d,"
    "B-HP_d,B-SP_d,B-攻撃_d,B-守備_d,B-魔力_d,B-抵抗_d,B-技能_d,B-反応_d,B-敏捷_d,"
    "拡大率(%)_d,透明度_d,Memo\r\n";

const std::string kSkillRows =
    "1,炎の剣,敵に炎のダメージ,1200,5,12,3,2,50,2.5,1,10,0.5,12.25,1,3,10,-20,95,150,110,5,"
    "10,0,3,0,0,0,0,0,-1,0,0,0,0,0,0,0,0,2,200,255,\r\n"
    "2,\"a,b\",\"say \"\"hi\"\"\",0,99,0,50,1,0,0.0,0,0,0.0,0.00,0,0,0,0,100,0,100,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,200,255,\r\n";

CsvRows Rows(std::string_view text) {
  CsvRows rows;
  CsvTextError error;
  EXPECT_TRUE(ParseCsvText(text, rows, error)) << error.strReason;
  return rows;
}

// A small file of the two fixture skills with only the columns given in `header` (after "No.").
std::string SmallFile(const std::string& dataType, const std::string& header, const std::string& row1,
                      const std::string& row2) {
  return "データタイプ\n" + dataType + "\n\nNo.," + header + "\n1," + row1 + "\n2," + row2 + "\n";
}

class SkillCsvImport : public SkillCsvTest {
 protected:
  // Imports `text` into a copy of the fixture skills; the copy stays in `skills`.
  bool Import(const std::string& text) {
    skills = FixtureSkills();
    return ImportSkillCsv(skills, Rows(text), SkillCsvColumns(), "スキル01");
  }
  VECTOR_CLASS<cSkill> skills;
};

TEST_F(SkillCsvTest, ExportGivesTheHandWorkedBytes) {
  CsvRows rows;
  ExportSkillCsv(rows, FixtureSkills(), SkillCsvColumns(), "スキル01");
  ASSERT_TRUE(WriteCsvFile("csv.csv", rows));
  std::string bytes = folder.ReadBytes("csv.csv");
  EXPECT_EQ(bytes, kHeaderRows + kSkillRows);
  // A few bytes of the encoding, spelled out: "データタイプ", "0～99" and "炎の剣" in CP932.
  EXPECT_NE(bytes.find("\r\n\x83\x66\x81\x5B\x83\x5E\x83\x5E\x83\x43\x83\x76\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(",0\x81\x60" "99,"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n1,\x89\x8A\x82\xCC\x8C\x95,"), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SkillCsvTest, ExportWritesNothingOfSkillZero) {
  VECTOR_CLASS<cSkill> only(1);
  CsvRows rows;
  ExportSkillCsv(rows, only, SkillCsvColumns(), "スキル01");
  EXPECT_EQ(FormatCsvText(rows), kHeaderRows);
}

TEST_F(SkillCsvImport, GoldenFileGivesBackTheSameRecords) {
  VECTOR_CLASS<cSkill> original = FixtureSkills();
  VECTOR_CLASS<cSkill> target = FixtureSkills();
  for (int i = 1; i < target.count(); ++i) {
    target[i].ResetToDefault();
    target[i].m_nKind = 7;  // outside the table: must survive
    target[i].m_strReserved = "keep";
  }
  ASSERT_TRUE(ImportSkillCsv(target, Rows(kHeaderRows + kSkillRows), SkillCsvColumns(), "スキル01"));
  for (int i = 0; i < target.count(); ++i) ExpectSameTableFields(target[i], original[i]);
  EXPECT_EQ(target[1].m_nKind, 7);
  EXPECT_EQ(target[1].m_nEffect, 1);  // reset above, not in the file
  EXPECT_EQ(target[2].m_strReserved, "keep");
  EXPECT_TRUE(boxes.shown.empty());

  // Written and read into records whose table fields were all changed, every field of every
  // record is the same again.
  VECTOR_CLASS<cSkill> again = FixtureSkills();
  for (int i = 1; i < again.count(); ++i) {
    for (const CSV_COLUMN& column : SkillCsvColumns()) {
      column.StoreText(again[i], "zz");
      column.StoreInteger(again[i], 7);
      column.StoreReal(again[i], 7.0);
    }
    EXPECT_FALSE(again[i].Exchange(kExchangeCompare, &original[i], INVALID_HANDLE_VALUE, 240));
  }
  CsvRows rows;
  ExportSkillCsv(rows, original, SkillCsvColumns(), "スキル01");
  ASSERT_TRUE(ImportSkillCsv(again, Rows(FormatCsvText(rows)), SkillCsvColumns(), "スキル01"));
  for (int i = 0; i < again.count(); ++i) {
    EXPECT_TRUE(again[i].Exchange(kExchangeCompare, &original[i], INVALID_HANDLE_VALUE, 240)) << i;
  }
}

TEST_F(SkillCsvImport, AwkwardTextsSurviveARoundTrip) {
  const std::string texts[] = {"a,b,c", "a,\"b\"", "\"引用\"", "\"lead", "改\n行", "cr\r\nlf", " 前後 ", "　全角　", "ソ\\"};
  for (const std::string& text : texts) {
    VECTOR_CLASS<cSkill> original = FixtureSkills();
    original[2].m_strName = text;
    original[1].m_strHelp = text + text;
    CsvRows rows;
    ExportSkillCsv(rows, original, SkillCsvColumns(), "スキル01");
    ASSERT_TRUE(Import(FormatCsvText(rows))) << text;
    EXPECT_EQ(skills[2].m_strName, text);
    EXPECT_EQ(skills[1].m_strHelp, text + text);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SkillCsvImport, SpreadsheetFileIsRead) {
  // Every cell quoted, trailing empty cells dropped, LF line ends, columns in another order,
  // an unknown column, and the hint rows cut short.
  std::string text =
      "\"テキストエディタではなくExcelで編集してください。\"\n\n\"データタイプ\"\n\"スキル01\"\n\n"
      "\"ヒント→\",\"\",\"\",\"0なら売却不可\"\n"
      "\"No.\",\"透明度_d\",\"私のメモ\",\"スキル名_d\",\"値段_d\",\"ソート番号_d\",\"Memo\"\n"
      "\"1\",\"128\",\"x\",\"氷の剣\",\"300\",\"1.5\"\n"
      "\"2\",\"7\",\"\",\"b, c\",\"0\",\"0\",\"memo\"\n";
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(skills[1].m_nAlpha, 128);
  EXPECT_EQ(skills[1].m_strName, "氷の剣");
  EXPECT_EQ(skills[1].m_nPrice, 300);
  EXPECT_EQ(skills[1].m_dSortNumber, 1.5);
  EXPECT_EQ(skills[1].m_nHitRate, 95);  // no column: unchanged
  EXPECT_EQ(skills[2].m_nAlpha, 7);
  EXPECT_EQ(skills[2].m_strName, "b, c");
  EXPECT_TRUE(boxes.shown.empty());  // only the memo cell was dropped
}

// With the byte-order mark, and without it (as a common spreadsheet saves UTF-8): the captions
// tell the encoding.
TEST_F(SkillCsvImport, Utf8SpreadsheetFileIsConvertedAndRead) {
  const std::string body = u8"\"データタイプ\"\r\n\"スキル01\"\r\n\"No.\",\"スキル名_d\",\"値段_d\"\r\n"
                           u8"\"1\",\"氷の剣\",\"１２\"\r\n\"2\",\"雷\",\"5\"\r\n";
  for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    folder.WriteBytes("u8.csv", mark + body);
    CsvRows rows;
    CsvTextError error;
    ASSERT_EQ(ReadCsvFile("u8.csv", rows, error), CsvReadResult::Ok);
    skills = FixtureSkills();
    ASSERT_TRUE(ImportSkillCsv(skills, rows, SkillCsvColumns(), "スキル01"));
    EXPECT_EQ(skills[1].m_strName, "氷の剣");
    EXPECT_EQ(skills[1].m_nPrice, 12);
    EXPECT_EQ(skills[2].m_strName, "雷");
  }
}

TEST_F(SkillCsvImport, BrokenFilesFailWithTheirMessageAndChangeNothing) {
  const char* const kType = "不正なファイルです。データタイプのセルが不正です。";
  const char* const kCharset = "不正なファイルです。ファイルの文字コードが違います。";
  const char* const kNumbers =
      "不正なファイルです。「No.」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。";
  struct Case {
    const char* what;
    std::string text;
    std::string message;
    std::string report;  // part of the report line that places the fault; the box names it too
  } cases[] = {
      {"no data type cell", "スキル01\nNo.,値段_d\n1,5\n2,6\n", kType, "「データタイプ」のセルがありません"},
      {"another group's file", SmallFile("スキル02", "値段_d", "5", "6"), kType, "2行目 1列目"},
      {"data type cell without a cell below", "x,データタイプ\n\nNo.,値段_d\n1,5\n2,6\n", kType,
       "1行目 2列目：「データタイプ」の下にセルがありません"},
      {"data type cell last", "No.,値段_d\n1,5\n2,6\nデータタイプ\n", kType, "4行目 1列目"},
      {"no header", "データタイプ\nスキル01\n1,5\n2,6\n", "不正なファイルです。「No.」セルがありません。", ""},
      {"numbers out of order", "データタイプ\nスキル01\nNo.,値段_d\n2,5\n1,6\n", kNumbers, "4行目 1列目"},
      {"number column not first", "データタイプ\nスキル01\n値段_d,No.\n5,1\n6,2\n", kNumbers, "4行目 1列目"},
      {"blank line inside the data", "データタイプ\nスキル01\nNo.,値段_d\n1,5\n\n2,6\n", kNumbers, "5行目 1列目"},
      {"too few rows", "データタイプ\nスキル01\nNo.,値段_d\n1,5\n",
       "不正なファイルです。データ数が一致しません。（csvファイルのデータ 1個 ≠ ゲームのデータ 2個）", ""},
      {"too many rows", SmallFile("スキル01", "値段_d", "5", "6") + "3,7\n",
       "不正なファイルです。データ数が一致しません。（csvファイルのデータ 3個 ≠ ゲームのデータ 2個）", ""},
      {"empty file", "", kType, ""},
      // The same layout with its Japanese lost: saved in a Western character set ("?" for each
      // letter), or UTF-8 read as CP932.
      {"saved in a Western character set", "??????\n?????01\n\nNo.,??_d\n1,5\n2,6\n", kCharset, "文字コード"},
      {"UTF-8 read as CP932", "繝・・繧ｿ繧ｿ繧､繝暦\n繧ｹ繧ｭ繝ｫ01\n\nNo.,蛟､谿ｵ_d\n1,5\n2,6\n", kCharset,
       "文字コード"},
  };
  for (Case& c : cases) {
    boxes.shown.clear();
    std::size_t linesBefore = CsvReportLines().size();
    EXPECT_FALSE(Import(c.text)) << c.what;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].text.rfind(c.message, 0), 0u) << c.what << ": " << boxes.shown[0].text;
    if (!c.report.empty()) {
      EXPECT_NE(boxes.shown[0].text.find(c.report), std::string::npos) << c.what;
    }
    EXPECT_EQ(boxes.shown[0].caption, "エラー") << c.what;
    VECTOR_CLASS<cSkill> original = FixtureSkills();
    for (int i = 0; i < skills.count(); ++i) {
      EXPECT_TRUE(skills[i].Exchange(kExchangeCompare, &original[i], INVALID_HANDLE_VALUE, 240)) << c.what;
    }
    if (!c.report.empty()) {
      std::vector<std::string> lines = CsvReportLines();
      bool found = false;
      for (std::size_t i = linesBefore; i < lines.size(); ++i) found = found || lines[i].find(c.report) != std::string::npos;
      EXPECT_TRUE(found) << c.what;
    }
  }
}

// Each clamp and cut has its report line; the import ends with one box, whatever their number.
TEST_F(SkillCsvImport, OutOfRangeValuesAreClampedAndReported) {
  struct Case {
    const char* header;
    std::string cell;
    std::string message;  // the report line's text, for skill 1, "炎の剣"
  } cases[] = {
      {"透明度_d", "300", "「炎の剣」の「透明度_d」が定められた範囲にありません。値は「255」になります。"},
      {"透明度_d", "-5", "「炎の剣」の「透明度_d」が定められた範囲にありません。値は「0」になります。"},
      {"値段_d", "99999999999999999999", "「炎の剣」の「値段_d」が定められた範囲にありません。値は「999999」になります。"},
      {"拡大率(%)_d", "abc", "「炎の剣」の「拡大率(%)_d」が定められた範囲にありません。値は「1」になります。"},
      {"属性値_d", "－１０００", "「炎の剣」の「属性値_d」が定められた範囲にありません。値は「-999」になります。"},
      {"ソート番号_d", "1000", "「炎の剣」の「ソート番号_d」が定められた範囲にありません。値は「999.99」になります。"},
      {"ソート番号_d", "-0.5", "「炎の剣」の「ソート番号_d」が定められた範囲にありません。値は「0.00」になります。"},
      {"スキル名_d", "あいうえおかきくけこ", "「炎の剣」の「スキル名_d」の文字数がオーバーしています。値は「あいうえおかきく」になります。"},
      {"説明_d", std::string(100000, 'z'),
       "「炎の剣」の「説明_d」の文字数がオーバーしています。値は「" + std::string(38, 'z') + "」になります。"},
      {"スキル名_d", "abcdefghij", "「炎の剣」の「スキル名_d」の文字数がオーバーしています。値は「abcdefgh」になります。"},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    ASSERT_TRUE(Import(SmallFile("スキル01", c.header, c.cell, "1"))) << c.header;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.header;
    EXPECT_EQ(boxes.shown[0].caption, "");
    EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_OK));
    std::vector<std::string> lines = CsvReportLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CSV 5行目 2列目：" + c.message), lines.end()) << c.message;
    // The box shows a long cell only in part.
    EXPECT_LT(boxes.shown[0].text.size(), 1000u);
  }
  EXPECT_EQ(skills[1].m_strName, "abcdefgh");

  // The values stored are the clamped ones, in the field's width.
  ASSERT_TRUE(Import(SmallFile("スキル01", "透明度_d,ソート番号_d,A-HP_d", "300,1000,-1000000", "-5,-1,999999")));
  EXPECT_EQ(skills[1].m_nAlpha, 255);
  EXPECT_EQ(skills[1].m_dSortNumber, 999.99);
  EXPECT_EQ(skills[1].m_nSubEffectA[0], -999999);
  EXPECT_EQ(skills[2].m_nAlpha, 0);
  EXPECT_EQ(skills[2].m_dSortNumber, 0.0);
  EXPECT_EQ(skills[2].m_nSubEffectA[0], 999999);
}

TEST_F(SkillCsvImport, ClampsAreReportedWithTheirRowAndColumn) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,透明度_d", "5,1", "6,999")));
  ASSERT_EQ(boxes.shown.size(), 1u);
  std::vector<std::string> lines = CsvReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "CSV 6行目 3列目：「a,b」の「透明度_d」が定められた範囲にありません。値は「255」になります。");
  EXPECT_EQ(boxes.shown[0].text,
            "定められた範囲にない値が1個あります。範囲の端の値にしました。\n\n6行目「透明度_d」：「999」→「255」"
            "\n\nすべての場所と値はレポート「" + ReportFileName() + "」（Shift-JISのテキスト）にあります。");
}

// Ten thousand cells out of range give one box: the first ten, how many more, the report.
TEST_F(SkillCsvImport, ManyOutOfRangeCellsComeAsOneBox) {
  const int count = 10000;
  std::string text = "データタイプ\nスキル01\nNo.,値段_d\n";
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + ",1000000\n";
  skills = FixtureSkills();
  skills.resize(count + 1);
  ASSERT_TRUE(ImportSkillCsv(skills, Rows(text), SkillCsvColumns(), "スキル01"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& box = boxes.shown[0].text;
  EXPECT_EQ(box.rfind("定められた範囲にない値が10000個あります。", 0), 0u) << box;
  EXPECT_NE(box.find("\n13行目「値段_d」：「1000000」→「999999」\nほか9990個"), std::string::npos) << box;
  EXPECT_EQ(CsvReportLines().size(), static_cast<std::size_t>(count));
  EXPECT_EQ(skills[count].m_nPrice, 999999);
}

// Reals are stored as the field shows them: rounded to its decimals, zero without a sign; the
// range applies to the rounded value.
TEST_F(SkillCsvImport, RealsAreStoredAsTheFieldShowsThem) {
  struct Case {
    std::string cell;
    double stored;
    bool clamped;
  } cases[] = {
      {"0.333333333333333", 0.33, false}, {"12.345", 12.35, false},   {"12.3449", 12.34, false},
      {"-0", 0.0, false},                 {"-0.004", 0.0, false},    {"1e-9", 0.0, false},
      {"999.994", 999.99, false},         {"999.996", 999.99, true}, {"-0.006", 0.0, true},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    ASSERT_TRUE(Import(SmallFile("スキル01", "ソート番号_d", c.cell, "1"))) << c.cell;
    EXPECT_EQ(skills[1].m_dSortNumber, c.stored) << c.cell;
    EXPECT_FALSE(std::signbit(skills[1].m_dSortNumber)) << c.cell;
    EXPECT_EQ(boxes.shown.size(), c.clamped ? 1u : 0u) << c.cell;
  }
}

// A caption over two columns: neither is read; without the question, the report names it.
TEST_F(SkillCsvImport, RepeatedCaptionIsNotRead) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,透明度_d, 値段_d", "5,7,6", "8,9,10")));
  EXPECT_EQ(skills[1].m_nPrice, 1200);
  EXPECT_EQ(skills[2].m_nPrice, 0);
  EXPECT_EQ(skills[1].m_nAlpha, 7);
  std::vector<std::string> lines = CsvReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "CSV：同じ見出しが複数ある列：「値段_d」（2列目、4列目）");
}

TEST_F(SkillCsvImport, FullWidthNumbersAreReadAsDigits) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,属性値_d,ソート番号_d", "１２３,－４５,１２．５", " 7 ,+8,3.25xyz")));
  EXPECT_EQ(skills[1].m_nPrice, 123);
  EXPECT_EQ(skills[1].m_nAttributeValue, -45);
  EXPECT_EQ(skills[1].m_dSortNumber, 12.5);
  EXPECT_EQ(skills[2].m_nPrice, 7);
  EXPECT_EQ(skills[2].m_nAttributeValue, 8);
  EXPECT_EQ(skills[2].m_dSortNumber, 3.25);
  // "3.25xyz" is not wholly a number: its one line and the summary box.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(CsvReportLines().size(), 1u);
}

// Cells a spreadsheet writes that are not plain numbers: a thousands separator is read as the
// number meant; a cell not wholly read gives the value read (0 when empty) with a report line
// naming its place, text and value, and one box counts them all.
TEST_F(SkillCsvImport, CellsNotWhollyReadAreReportedAndSeparatorsRead) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,属性値_d,ソート番号_d", "\"1,200\",\"-1,000\",\"1,234.5\"", ",12.7,")));
  EXPECT_EQ(skills[1].m_nPrice, 1200);
  EXPECT_EQ(skills[1].m_nAttributeValue, -999);  // -1000, clamped
  EXPECT_EQ(skills[2].m_nPrice, 0);
  EXPECT_EQ(skills[2].m_nAttributeValue, 12);
  EXPECT_EQ(skills[2].m_dSortNumber, 0.0);
  std::vector<std::string> lines = CsvReportLines();
  std::vector<std::string> unread;
  for (const std::string& line : lines)
    if (line.find("数値として読み切れません") != std::string::npos) unread.push_back(line);
  ASSERT_EQ(unread.size(), 3u);
  EXPECT_EQ(unread[0], "CSV 6行目 2列目：「a,b」の「値段_d」のセル「」は数値として読み切れません。値は「0」になります。");
  EXPECT_EQ(unread[1], "CSV 6行目 3列目：「a,b」の「属性値_d」のセル「12.7」は数値として読み切れません。値は「12」になります。");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.back().text,
            "定められた範囲にない値が2個あります。範囲の端の値にしました。\n\n5行目「属性値_d」：「-1,000」→「-999」"
            "\n5行目「ソート番号_d」：「1,234.5」→「999.99」\n\n"
            "数値として読み切れないセルが3個あります。読めた値（空のセルは0）を使いました。\n"
            "\n6行目「値段_d」：「」→「0」\n6行目「属性値_d」：「12.7」→「12」\n6行目「ソート番号_d」：「」→「0.00」"
            "\n\nすべての場所と値はレポート「" + ReportFileName() + "」（Shift-JISのテキスト）にあります。");
}

// A whole number in a spreadsheet's number formats (scientific, fixed decimals) in a
// whole-number column is the number it shows; a fraction is still not read whole.
TEST_F(SkillCsvImport, WholeNumbersInScientificFormAreTheNumberTheyShow) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,属性値_d", "1.00E+03,-2.50E+01", "1000.00,1.5E+00")));
  EXPECT_EQ(skills[1].m_nPrice, 1000);
  EXPECT_EQ(skills[1].m_nAttributeValue, -25);
  EXPECT_EQ(skills[2].m_nPrice, 1000);
  EXPECT_EQ(skills[2].m_nAttributeValue, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("数値として読み切れないセルが1個あります。"), std::string::npos) << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find("「1.5E+00」→「1」"), std::string::npos) << boxes.shown[0].text;
}

// The closing box shows where a text too long was cut: its length before and after, the end
// of what was kept and the beginning of what went.
TEST_F(SkillCsvImport, ACutTextShowsWhereItWasCut) {
  const std::string help = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八ABCDEFGHIJKL";
  ASSERT_TRUE(Import(SmallFile("スキル01", "説明_d", help, "短い")));
  EXPECT_EQ(skills[1].m_strHelp, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("\n5行目「説明_d」：50文字→38文字「…九十一二三四五六七八」｜切った部分「ABCDEFGHIJ…」"),
            std::string::npos)
      << boxes.shown[0].text;
}

TEST_F(SkillCsvImport, NotANumberBecomesZero) {
  ASSERT_TRUE(Import(SmallFile("スキル01", "ソート番号_d,値段_d", "nan,", "inf,-")));
  EXPECT_EQ(skills[1].m_dSortNumber, 0.0);
  EXPECT_EQ(skills[1].m_nPrice, 0);
  EXPECT_EQ(skills[2].m_dSortNumber, 999.99);  // infinity clamped
  EXPECT_EQ(boxes.shown.size(), 1u);           // one box names it and the cells not read ("nan", "", "-")
}

TEST_F(SkillCsvImport, ShortRowKeepsItsMissingFieldsAndTheRowsBelowAreRead) {
  std::string text = "データタイプ\nスキル01\nNo.,スキル名_d,値段_d,透明度_d,Memo\n1,氷\n2,雷,7,9\n";
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(skills[1].m_strName, "氷");
  EXPECT_EQ(skills[1].m_nPrice, 1200);  // kept
  EXPECT_EQ(skills[1].m_nAlpha, 255);   // kept
  EXPECT_EQ(skills[2].m_strName, "雷");
  EXPECT_EQ(skills[2].m_nPrice, 7);
  EXPECT_EQ(skills[2].m_nAlpha, 9);
  // The short row is named with its first missing column in the closing box and the report;
  // the dropped memo cell of the last row needs nothing.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "セルが足りない行が1行あります。足りない列の値は変わりません。\n\n4行目：セル2個、「値段_d」から右がありません"
            "\n\nすべての場所と値はレポート「" + ReportFileName() + "」（Shift-JISのテキスト）にあります。");
  std::vector<std::string> lines = CsvReportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "CSV 4行目 3列目：4行目（「氷」）にはセルが2個しかありません。3列目「値段_d」から右の値は変わりません。");
}

// Rows at the end whose cells are all empty (a spreadsheet's leftover rows) are not data rows.
TEST_F(SkillCsvImport, TrailingEmptyRowsAreSkipped) {
  for (const std::string& tail : {std::string("\n"), std::string(",,\n,\n"), std::string(" , 　\r\n\r\n")}) {
    boxes.shown.clear();
    ASSERT_TRUE(Import(SmallFile("スキル01", "値段_d,Memo", "5,", "6,") + tail)) << tail;
    EXPECT_EQ(skills[2].m_nPrice, 6);
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// A last row without its line end is a cut file when it has fewer cells than the header: no
// partial cell is taken. With the line end, a short row only keeps its missing fields.
TEST_F(SkillCsvImport, CutLastRowIsRefusedNamingIt) {
  std::string head = "データタイプ\nスキル01\nNo.,値段_d,透明度_d,Memo,\n1,5,100,x\n";
  struct Case {
    std::string last;
    bool ended;
    bool imported;
  } cases[] = {
      {"2,6,10", false, false},       // cut inside the opacity "100"
      {"2,6,100,", false, true},      // every cell there, only the line end missing
      {"2,6,10\n", true, true},      // a short row of a whole file
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    skills = FixtureSkills();
    SkillCsvImportOptions options;
    options.facts.bLastLineEnded = c.ended;
    EXPECT_EQ(ImportSkillCsv(skills, Rows(head + c.last), SkillCsvColumns(), "スキル01", options), c.imported) << c.last;
    if (c.imported) {
      EXPECT_EQ(skills[2].m_nPrice, 6);
      continue;
    }
    EXPECT_EQ(skills[2].m_nAlpha, 255) << c.last;  // the partial "10" never taken
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "不正なファイルです。最後の行が途中で切れています。\n\n5行目 3列目：最後の行に行の終わりがなく、"
              "セルが3個しかありません（見出しの行は4個）。ファイルが途中で切れている可能性があります。");
  }
}

// A character CP932 lacks refuses the file only in a cell the import reads.
TEST_F(SkillCsvImport, UnstorableCharacterMattersOnlyInCellsThatAreRead) {
  std::string text = "メモ\nデータタイプ\nスキル01\nNo.,スキル名_d,値段_d,Memo,私の列\n1,a,5,m,x\n2,b,6,m,x\n";
  struct Case {
    int row, column;
    bool refused;
  } cases[] = {{1, 1, false}, {5, 4, false}, {5, 5, false}, {6, 2, true}, {5, 3, true}, {6, 1, true}, {4, 2, false}};
  for (const Case& c : cases) {
    boxes.shown.clear();
    skills = FixtureSkills();
    SkillCsvImportOptions options;
    options.facts.unstorable.push_back({c.row, c.column, "U+00E9"});
    bool imported = ImportSkillCsv(skills, Rows(text), SkillCsvColumns(), "スキル01", options);
    EXPECT_EQ(imported, !c.refused) << c.row << "," << c.column;
    if (c.refused) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      std::string place = std::to_string(c.row) + "行目 " + std::to_string(c.column) + "列目：";
      EXPECT_NE(boxes.shown[0].text.find(place), std::string::npos) << boxes.shown[0].text;
      EXPECT_NE(boxes.shown[0].text.find("（U+00E9）"), std::string::npos);
      EXPECT_EQ(skills[1].m_nPrice, 1200);
    }
  }
}

// Number cells and the file's marks are read without surrounding spaces; text cells keep them.
TEST_F(SkillCsvImport, SpacesAreKeptInTextsOnly) {
  std::string text = " データタイプ　\n スキル01\n No. ,スキル名_d , 値段_d,説明_d\n 1 ,　射る, 7 ,雷 \n　2,b ,　８　, x\n";
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(skills[1].m_strName, "　射る");
  EXPECT_EQ(skills[1].m_nPrice, 7);
  EXPECT_EQ(skills[1].m_strHelp, "雷 ");
  EXPECT_EQ(skills[2].m_strName, "b ");
  EXPECT_EQ(skills[2].m_nPrice, 8);
  EXPECT_EQ(skills[2].m_strHelp, " x");
  EXPECT_TRUE(boxes.shown.empty());
}

// Missing columns are asked about only when the caller wants the question.
TEST_F(SkillCsvImport, MissingColumnsAskWhenAsked) {
  std::string text = SmallFile("スキル01", "値段_d,効果値", "5,1", "6,2");
  SkillCsvImportOptions options;
  options.bAskMissingColumns = true;
  boxes.answers.push_back(IDYES);
  skills = FixtureSkills();
  ASSERT_TRUE(ImportSkillCsv(skills, Rows(text), SkillCsvColumns(), "スキル01", options));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("「スキル名_d」「説明_d」「最大所持数_d」"), std::string::npos);
  EXPECT_NE(boxes.shown[0].text.find("ほか30列"), std::string::npos) << boxes.shown[0].text;  // 40 of the 41 columns read
  EXPECT_NE(boxes.shown[0].text.find("表にない見出し：「効果値」"), std::string::npos);
  EXPECT_EQ(skills[2].m_nPrice, 6);

  boxes.shown.clear();
  EXPECT_TRUE(Import(text));  // not asked: the rest is read without a word
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SkillCsvImport, DuplicateDataTypeCellsPassWhenOneMatches) {
  std::string text = "データタイプ,データタイプ\nスキル09,スキル01\nNo.,値段_d\n1,5\n2,6\n";
  ASSERT_TRUE(Import(text));
  EXPECT_EQ(skills[2].m_nPrice, 6);
}

TEST(SkillCsvNames, FileAndDataTypeFollowThePosition) {
  EXPECT_EQ(SkillCsvFileName(0), "csv\\Skill01.csv");
  EXPECT_EQ(SkillCsvFileName(1), "csv\\Skill02.csv");
  EXPECT_EQ(SkillCsvFileName(99), "csv\\Skill100.csv");
  EXPECT_EQ(SkillCsvDataType(1), "スキル02");
}

TEST(SkillCsvNumbers, CellsParseAsTheRuntimeReadsThem) {
  EXPECT_EQ(ParseCsvInteger("  -12abc"), -12);
  EXPECT_EQ(ParseCsvInteger(""), 0);
  EXPECT_EQ(ParseCsvInteger("x1"), 0);
  const struct {
    const char* cell;
    long long value;
    bool whole;
  } spreadsheet[] = {{"1.00E+03", 1000, true}, {"1E3", 1000, true}, {"-2.5E+01", -25, true},
                     {"1000.00", 1000, true},  {"1.5E+00", 1, false}, {"12.7", 12, false}};
  for (const auto& c : spreadsheet) {
    bool whole = !c.whole;
    EXPECT_EQ(ParseCsvInteger(c.cell, &whole), c.value) << c.cell;
    EXPECT_EQ(whole, c.whole) << c.cell;
  }
  EXPECT_GT(ParseCsvInteger("99999999999999999999999"), 2147483647LL);
  EXPECT_EQ(ParseCsvReal(" 2.5e1"), 25.0);
  EXPECT_EQ(ParseCsvReal(".5"), 0.5);
  EXPECT_EQ(ParseCsvReal("-1e-999"), 0.0);
  EXPECT_EQ(ParseCsvReal("1e999"), HUGE_VAL);
  EXPECT_EQ(ParseCsvReal("nan"), 0.0);
  // One sign only.
  for (const char* twoSigns : {"--5", "+-5", "-+5", "++5", " - -5"}) {
    bool whole = true;
    EXPECT_EQ(ParseCsvReal(twoSigns, &whole), 0.0) << twoSigns;
    EXPECT_FALSE(whole) << twoSigns;
    EXPECT_EQ(ParseCsvInteger(twoSigns, &whole), 0) << twoSigns;
    EXPECT_FALSE(whole) << twoSigns;
  }
  EXPECT_EQ(CountCsvChars("ab漢字"), 4);
  EXPECT_EQ(CutCsvChars("漢字ab", 3), "漢字a");
  EXPECT_EQ(NarrowNumberChars("１２３－．ソ"), "123-.ソ");
}

}  // namespace
