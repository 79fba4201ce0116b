#pragma once
// One column of a skill CSV file: the caption by which the import finds the column, the comment
// and range texts of the file's two hint rows, the value type with its limits, and the skill
// field it maps to. The skill column table (SkillCsvColumns) is the only table of this kind.

#include "shared/records/cSkill.h"

#include <string>
#include <variant>
#include <vector>

enum CsvValueType {
  CSVVALUETYPE_STRING = 0,
  CSVVALUETYPE_INT = 1,
  CSVVALUETYPE_SHORT = 2,
  CSVVALUETYPE_CHAR = 3,
  CSVVALUETYPE_UCHAR = 4,
  CSVVALUETYPE_DWORD = 5,
  CSVVALUETYPE_DOUBLE = 6,
  CSVVALUETYPE_FLOAT = 7,
  CSVVALUETYPE_MEMO = 8,
};

// One element of a skill's int array member (the sub-effect tables).
struct CsvIntElement {
  int (cSkill::*array)[9];
  int index;  // 0..8
};

// The skill member of a column; monostate for a memo column.
using CsvField = std::variant<std::monostate, std::string cSkill::*, int cSkill::*, short cSkill::*,
                              signed char cSkill::*, BYTE cSkill::*, double cSkill::*, float cSkill::*,
                              CsvIntElement>;

class CSV_COLUMN {
 public:
  std::string m_strCaption;
  std::string m_strComment;
  std::string m_strRange;
  int m_nType = CSVVALUETYPE_MEMO;
  double m_dMin = 0;
  double m_dMax = 0;
  int m_nDecimals = 0;
  int m_nMaxLength = 0;  // characters, a double-byte character counting one
  CsvField m_Field;

  // Type 0; range text "%d文字まで".
  void SetString(const char* caption, const char* comment, std::string cSkill::*field, int maxLength);
  // A numeric type (1..7); range text "%d～%d", or with the decimals for the real types.
  void SetValue(const char* caption, const char* comment, CsvField field, int type, double min,
                double max, int decimals);
  // Type 8: no field, no range.
  void SetMemo(const char* caption, const char* comment);

  // The cell text of the column's value in `skill`: the text, "%d" ("%u" for type 4) or the real
  // with the column's decimals; empty for a memo column.
  std::string FormatValue(const cSkill& skill) const;

  // The field as a number (0 for a string or memo column).
  double GetReal(const cSkill& skill) const;
  long long GetInteger(const cSkill& skill) const;

  // Stores into the field, narrowed to its width; a field of another kind is left alone.
  void StoreInteger(cSkill& skill, long long value) const;
  void StoreReal(cSkill& skill, double value) const;
  void StoreText(cSkill& skill, const std::string& text) const;

  bool IsRealType() const { return m_nType == CSVVALUETYPE_DOUBLE || m_nType == CSVVALUETYPE_FLOAT; }
  bool IsIntegerType() const { return m_nType >= CSVVALUETYPE_INT && m_nType <= CSVVALUETYPE_DWORD; }
};

using CsvColumns = std::vector<CSV_COLUMN>;

// "%.<decimals>f" of the value, always with a "." whatever the locale.
std::string FormatCsvReal(double value, int decimals);

// Appends the 42 columns of the skill table, in file order.
void BuildSkillCsvColumns(CsvColumns& columns);

// The skill column table, built on first use.
const CsvColumns& SkillCsvColumns();
