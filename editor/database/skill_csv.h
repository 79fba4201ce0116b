#pragma once
// The skill table of one skill group as a CSV file: the export fills the rows of the file from
// the group's skills, the import checks rows read from such a file and writes their values into
// the skills. Skill 0, the reserved entry of every group, is never written nor changed.

#include "editor/database/CSV_COLUMN.h"
#include "editor/database/csv_file.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cSkill.h"

#include <string>

// "csv\Skill" and the two-digit 1-based number of the group at `groupPosition` (0-based), ".csv".
std::string SkillCsvFileName(int groupPosition);

// The data type text of that group's file: "スキル" and the same number.
std::string SkillCsvDataType(int groupPosition);

// The cells of an exported table that a spreadsheet would take for a number but hold text ("007",
// "1/2" in a text column of a data row): they are written quoted, so that it keeps them as text.
CsvQuotedCells SkillCsvTextCells(const CsvColumns& columns);

// Replaces `rows` by the file: six rows of notes and the data type, the hint, range and caption
// rows of the columns, then one row per skill from skill 1 on, numbered 1, 2, 3 ...
void ExportSkillCsv(CsvRows& rows, const VECTOR_CLASS<cSkill>& skills, const CsvColumns& columns,
                    const std::string& dataType);

// What the reader found besides the rows, and whether missing columns are asked about.
struct SkillCsvImportOptions {
  CsvFileFacts facts;
  // When columns of the table are not in the file, or a caption stands over more than one column
  // (neither of which is read): a Yes/No question naming them ("import the rest?"); No stops the
  // import as a failure does. Off: the rest is imported with only report lines.
  bool bAskMissingColumns = false;
};

// Checks the rows (data type, "No." header, a last row that was cut, characters CP932 lacks or
// bytes that do not decode in cells that are read, numbering 1..X, X equal to the shown skills)
// and then reads each known column into skills 1..X. Rows at the end whose cells are all empty
// are not data rows. Every check runs before a value is taken, and the skills are replaced only
// at the end, so a failure (an error box, false) leaves them untouched, and its box names the row
// and column at fault. Values out of range are clamped, over-long texts cut, a row without a cell
// for a column keeps that field, and a number cell not wholly read (empty, "12.7" in an integer
// column, "5x", "--5") gives the value read: each such case is written to the report log with its
// row, column, text and the value stored, and one box at the end names the first ten of each
// kind and the report file. Reals are stored rounded to the column's decimals, a zero without
// its sign. Text cells are taken as read; number cells and the file's marks are read without
// surrounding spaces.
bool ImportSkillCsv(VECTOR_CLASS<cSkill>& skills, const CsvRows& rows, const CsvColumns& columns,
                    const std::string& dataType, const SkillCsvImportOptions& options = SkillCsvImportOptions());

// The integer that a cell starts with, as the runtime's atoi reads it, but saturated instead of
// overflowing, and with thousands separators read as a spreadsheet writes them ("1,200").
// `whole`, when given, tells whether the cell held that number and nothing else but blanks (an
// empty cell, "12.7" or "5x" are not read whole). A whole number a spreadsheet wrote in one of
// its number formats ("1.00E+03", "1000.00") is read whole as that number.
long long ParseCsvInteger(const std::string& cell, bool* whole = nullptr);

// The real that a cell starts with, as atof reads it, with "." as the decimal point whatever
// the locale and thousands separators read; a cell that is not a number, or "nan", gives 0.
// `whole` as above.
double ParseCsvReal(const std::string& cell, bool* whole = nullptr);

// Full-width digits, "－" and "．" replaced by their ASCII forms.
std::string NarrowNumberChars(const std::string& cell);

// Characters of a CP932 text (a double-byte character counts one), and the text cut to `count`.
int CountCsvChars(const std::string& text);
std::string CutCsvChars(const std::string& text, int count);
