#pragma once
// The CSV text of the skill tables: a file is a whole vector of rows, each a vector of cell
// texts in column order (rows may differ in length). Texts stay CP932; rows end in CR LF on
// disk and LF or CR LF on reading. A cell that holds a comma, a double quote, a line break or
// spaces at either end is written quoted with its quotes doubled, so every cell reads back as it
// was written; reading keeps every byte of a cell but its line end, quoted or not.

#include "editor/database/csv_encoding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;
using CsvRows = std::vector<CsvRow>;

// Where a text could not be read: 1-based row and column, and why (CP932).
struct CsvTextError {
  int nRow = 0;
  int nColumn = 0;
  std::string strReason;
};

// A cell holding a character that CP932 lacks ("U+00E9"), or bytes that decode neither as
// CP932 nor as UTF-8 ("0xE9"); 1-based place.
struct CsvUnstorableCell {
  int nRow = 0;
  int nColumn = 0;
  std::string strCharacter;
  CsvCellFault fault = CsvCellFault::Unstorable;
};

// What the reader found besides the rows.
struct CsvFileFacts {
  CsvEncoding encoding = CsvEncoding::Cp932;
  bool bLastLineEnded = true;                  // false: the last row has no line end (a cut file?)
  std::vector<CsvUnstorableCell> unstorable;   // UTF-8 cells hold '?' in place of the character
};

enum class CsvReadResult {
  Ok,
  CannotOpen,  // missing, unreadable or not a file
  BadText,     // opened, but its text is not a CSV table (CsvTextError says where)
};

// The file's text: cells separated by ",", every row ended by CR LF (a row without cells gives
// an empty line).
// `quoted`, when given, names cells written in quotes whatever they hold (0-based row, column).
using CsvQuotedCells = std::function<bool(std::size_t row, std::size_t column, const std::string& cell)>;
std::string FormatCsvText(const CsvRows& rows, const CsvQuotedCells& quoted = nullptr);

// Writes the text through a temporary file that replaces `fileName` (a program path) only when
// every byte was written; false when the file could not be created or written, the old file
// then being left as it was.
bool WriteCsvFile(const std::string& fileName, const CsvRows& rows, const CsvQuotedCells& quoted = nullptr);

// Splits a whole text into rows and appends them. A quoted cell may span lines. False, with
// nothing appended, when a quoted cell is not closed before the end of the text.
bool ParseCsvText(std::string_view text, CsvRows& rows, CsvTextError& error);

// Reads a whole file and appends its rows; nothing is appended unless the whole file was read.
// Empty, binary and UTF-16 files are refused (BadText, the reason saying what was found). A
// UTF-8 file, with or without its byte-order mark, is converted cell by cell; a CP932 file has
// each cell checked. A character CP932 lacks, or bytes that are neither CP932 nor UTF-8, are not
// a refusal here but noted in `facts`, since only the caller knows which cells it reads. On
// CannotOpen, LastFileOpenFailure and LastFileError tell why.
CsvReadResult ReadCsvFile(const std::string& fileName, CsvRows& rows, CsvTextError& error,
                          CsvFileFacts* facts = nullptr);

// Copies one cell starting at `pos` into `cell` (quotes removed, doubled quotes made single,
// the CR of a CR LF line end dropped) and answers the position after the ","
// or the line end that ended it, or the end of the text. `closed` turns false when a quote
// opened at `pos` was never closed. `last` turns true when the cell ended its row.
std::size_t SplitCsvCell(std::string_view text, std::size_t pos, std::string& cell, bool& closed, bool& last);

// Removes leading and trailing ASCII spaces and full-width spaces ("　") in place; tabs stay.
// For cells read as numbers or as the file's marks, never for text cells.
void TrimSpaces(std::string& text);

// The cell as written: quoted when reading it back plainly would change it, or when `always`.
std::string QuoteCsvCell(const std::string& cell, bool always = false);
