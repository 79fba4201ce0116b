// The skill column table and the column descriptor's setters and value access.

#include "editor/database/CSV_COLUMN.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Checks the size of the table and a selection of its rows. Numbers in the list count from 1, as
// in the file, so column 41 is columns[40].
TEST(CsvColumns, SkillTableHasItsColumnsInFileOrder) {
  const CsvColumns& columns = SkillCsvColumns();
  ASSERT_EQ(columns.size(), 42u);
  struct Expect {
    int number;  // 1-based column
    const char* caption;
    int type;
    const char* range;
  } expects[] = {
      {1, "スキル名_d", CSVVALUETYPE_STRING, "8文字まで"},
      {2, "説明_d", CSVVALUETYPE_STRING, "38文字まで"},
      {3, "値段_d", CSVVALUETYPE_INT, "0～999999"},
      {9, "センスによる習得確率の補正（＋センス×N）_d", CSVVALUETYPE_DOUBLE, "0.0～100.0"},
      {12, "センスによる習得LVの補正（－センス×N）_d", CSVVALUETYPE_DOUBLE, "0.0～100.0"},
      {13, "ソート番号_d", CSVVALUETYPE_DOUBLE, "0.00～999.99"},
      {17, "属性値_d", CSVVALUETYPE_INT, "-999～999"},
      {22, "A-HP_d", CSVVALUETYPE_INT, "-999999～999999"},
      {39, "B-敏捷_d", CSVVALUETYPE_INT, "-999999～999999"},
      {40, "拡大率(%)_d", CSVVALUETYPE_INT, "1～900"},
      {41, "透明度_d", CSVVALUETYPE_UCHAR, "0～255"},
      {42, "Memo", CSVVALUETYPE_MEMO, ""},
  };
  for (const Expect& e : expects) {
    const CSV_COLUMN& column = columns[e.number - 1];
    EXPECT_EQ(column.m_strCaption, e.caption) << e.number;
    EXPECT_EQ(column.m_nType, e.type) << e.number;
    EXPECT_EQ(column.m_strRange, e.range) << e.number;
  }
  EXPECT_EQ(columns[40].m_strComment, "255で完全に不透明");
  // The memo column is tied to no field of cSkill, which is why it formats as an empty text in the
  // next test.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(columns[41].m_Field));
  // The "%d～%d" range of the 1-decimal integer columns ignores the decimals.
  EXPECT_EQ(columns[2].m_nDecimals, 1);
}

TEST(CsvColumns, EveryColumnReachesItsOwnField) {
  // Writing a distinct value through each column changes exactly one field.
  const CsvColumns& columns = SkillCsvColumns();
  cSkill skill;
  // All columns are written before any is read back. If two shared a field, the later write would
  // replace the earlier value and the second loop would notice.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const CSV_COLUMN& column = columns[i];
    if (column.m_nType == CSVVALUETYPE_STRING) {
      column.StoreText(skill, "t" + std::to_string(i));
    } else if (column.IsRealType()) {
      // A half is exact in binary, so the values can be compared with EXPECT_EQ, and it would be
      // lost if the field behind the column were an integer.
      column.StoreReal(skill, 0.5 + static_cast<double>(i));
    } else if (column.IsIntegerType()) {
      // The largest possible value is 100 + 41 = 141, which still fits the unsigned char column.
      column.StoreInteger(skill, 100 + static_cast<long long>(i));
    }
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const CSV_COLUMN& column = columns[i];
    if (column.m_nType == CSVVALUETYPE_STRING) {
      EXPECT_EQ(column.FormatValue(skill), "t" + std::to_string(i));
    } else if (column.IsRealType()) {
      EXPECT_EQ(column.GetReal(skill), 0.5 + static_cast<double>(i)) << i;
    } else if (column.IsIntegerType()) {
      EXPECT_EQ(column.GetInteger(skill), 100 + static_cast<long long>(i)) << i;
    } else {
      EXPECT_EQ(column.FormatValue(skill), "");
    }
  }
  // The loops can't tell whether two columns have swapped fields, so a few fields are checked by
  // name. The value less 100 is the index: 121 is index 21, column 22, "A-HP_d".
  EXPECT_EQ(skill.m_nSubEffectA[0], 121);
  EXPECT_EQ(skill.m_nSubEffectB[8], 138);
  EXPECT_EQ(skill.m_nAlpha, 140);
}

TEST(CsvColumns, ValuesAreFormattedByType) {
  cSkill skill;
  CSV_COLUMN real;
  real.SetValue("r", "", &cSkill::m_dSortNumber, CSVVALUETYPE_DOUBLE, 0, 999.99, 2);
  skill.m_dSortNumber = 0.125;  // ties round to even, as printf does with the exact value
  EXPECT_EQ(real.FormatValue(skill), "0.12");
  skill.m_dSortNumber = 2.675;  // held as 2.67499999...
  EXPECT_EQ(real.FormatValue(skill), "2.67");
  skill.m_dSortNumber = -1.5;
  EXPECT_EQ(real.FormatValue(skill), "-1.50");

  CSV_COLUMN byte;
  // The byte must be printed as the number 200, not as the character with that code.
  byte.SetValue("b", "", &cSkill::m_nAlpha, CSVVALUETYPE_UCHAR, 0, 255, 1);
  skill.m_nAlpha = 200;
  EXPECT_EQ(byte.FormatValue(skill), "200");

  CSV_COLUMN small;
  small.SetValue("s", "", &cSkill::m_nHue, CSVVALUETYPE_SHORT, -360, 360, 1);
  // -300 needs more than one byte and a sign, so it shows that the value passes through the short
  // field whole.
  small.StoreInteger(skill, -300);
  EXPECT_EQ(skill.m_nHue, -300);
  EXPECT_EQ(small.FormatValue(skill), "-300");
  EXPECT_EQ(small.m_strRange, "-360～360");
}

TEST(CsvColumns, SetValueWithATextTypeIsLoggedAndKept) {
  // The folder comes first, since the log is given by a bare file name and is read back from
  // there.
  TempFolder folder;
  SetECFile(1, "ec.txt");
  CSV_COLUMN column;
  column.SetValue("x", "c", &cSkill::m_nPrice, CSVVALUETYPE_MEMO, 1, 9, 0);
  // Logging is switched off before the file is read, so that nothing more is added to it.
  SetECFile(0, "");
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "不正な指定：CSVVALUETYPE_STRING || CSVVALUETYPE_MEMO\r\n");
  // The wrong type is only reported: SetValue still takes it over and builds the range from 1 and
  // 9.
  EXPECT_EQ(column.m_nType, CSVVALUETYPE_MEMO);
  EXPECT_EQ(column.m_strRange, "1～9");
}

}  // namespace
