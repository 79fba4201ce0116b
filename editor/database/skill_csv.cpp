#include "editor/database/skill_csv.h"

#include "platform/core/win_types.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

const char* const kDataTypeCell = "データタイプ";
const char* const kNumberCell = "No.";

// A line of the report log naming the place in the file (1-based; row 0 when there is none).
void ReportAt(int row, int column, const std::string& text) {
  if (row > 0) {
    WriteReport("CSV %d行目 %d列目：%s", row, column, text.c_str());
  } else {
    WriteReport("CSV：%s", text.c_str());
  }
}

// The box names the place too, so that the designer need not open the report to find it.
bool Fail(const std::string& text, int row, int column, const std::string& detail) {
  std::string shown = text;
  if (!detail.empty() && row > 0) {
    FormatString(shown, "%s\n\n%d行目 %d列目：%s", text.c_str(), row, column, detail.c_str());
  } else if (!detail.empty()) {
    shown = text + "\n\n" + detail;
  }
  ErrorBox(shown.c_str());
  ReportAt(0, 0, text);
  if (!detail.empty()) ReportAt(row, column, detail);
  return false;
}

// A cell whose value the import changed (clamped, cut, not wholly read) or a row it could not
// read whole: its row in the file, the column's caption, what the file held and what is stored.
struct NotedCell {
  int nRow;
  std::string strCaption, strText, strStored;
};

// What an import gathers while it reads cells, for the one box at its end; each case has its
// own report line as it is met.
struct ImportNotes {
  std::vector<NotedCell> outOfRange;
  std::vector<NotedCell> tooLong;
  std::vector<NotedCell> shortRows;  // caption: the first missing column; text: the cells there are
  std::vector<NotedCell> unread;
};

// How many cells of each kind the closing box names; the report has them all.
constexpr std::size_t kNotesShown = 10;
// Characters of a cell's text the box shows (a whole cell may be a page long).
constexpr int kCellTextShown = 20;

std::string ShownCellText(const std::string& text) {
  if (CountCsvChars(text) <= kCellTextShown) return text;
  return CutCsvChars(text, kCellTextShown) + "…";
}

void ReportUnread(ImportNotes& notes, const cSkill& skill, const CSV_COLUMN& col, const std::string& cell, int row,
                  int column) {
  std::string value = col.FormatValue(skill);
  std::string text;
  FormatString(text, "「%s」の「%s」のセル「%s」は数値として読み切れません。値は「%s」になります。",
               skill.m_strName.c_str(), col.m_strCaption.c_str(), cell.c_str(), value.c_str());
  ReportAt(row, column, text);
  notes.unread.push_back({row, col.m_strCaption, cell, value});
}

// `count` characters of `text` from character `first` on.
std::string CharsFrom(const std::string& text, int first, int count) {
  const std::string rest = text.substr(CutCsvChars(text, first).size());
  return CutCsvChars(rest, count);
}

// Characters on each side of the place where a text too long was cut.
constexpr int kCutContext = 10;

// A cut text: how long it was and is, and where it was cut: the end of what was kept and the
// beginning of what went.
std::string CutTextLine(const NotedCell& cell) {
  const int before = CountCsvChars(cell.strText);
  const int after = CountCsvChars(cell.strStored);
  const int keptFrom = after > kCutContext ? after - kCutContext : 0;
  std::string line;
  FormatString(line, "\n%d行目「%s」：%d文字→%d文字「%s%s」｜切った部分「%s%s」", cell.nRow, cell.strCaption.c_str(),
               before, after, keptFrom > 0 ? "…" : "", CharsFrom(cell.strStored, keptFrom, kCutContext).c_str(),
               CharsFrom(cell.strText, after, kCutContext).c_str(), before - after > kCutContext ? "…" : "");
  return line;
}

// One part of the closing box: what happened, then the first cells and how many more.
std::string NotesSection(const std::vector<NotedCell>& cells, const char* heading, bool rows, bool cut) {
  std::string text;
  FormatString(text, heading, static_cast<int>(cells.size()));
  text += "\n";
  for (std::size_t i = 0; i < cells.size() && i < kNotesShown; ++i) {
    const NotedCell& cell = cells[i];
    std::string line;
    if (rows) {
      FormatString(line, "\n%d行目：セル%s個、「%s」から右がありません", cell.nRow, cell.strText.c_str(),
                   cell.strCaption.c_str());
    } else if (cut) {
      line = CutTextLine(cell);
    } else {
      FormatString(line, "\n%d行目「%s」：「%s」→「%s」", cell.nRow, cell.strCaption.c_str(),
                   ShownCellText(cell.strText).c_str(), ShownCellText(cell.strStored).c_str());
    }
    text += line;
  }
  if (cells.size() > kNotesShown) {
    std::string more;
    FormatString(more, "\nほか%d個", static_cast<int>(cells.size() - kNotesShown));
    text += more;
  }
  return text;
}

// The box that ends an import that changed or kept values: one part per kind, and the report
// file that lists them all, named as this machine writes its path.
void ShowNotes(const ImportNotes& notes) {
  struct Part {
    const std::vector<NotedCell>& cells;
    const char* heading;
    bool rows;
    bool cut;
  } parts[] = {
      {notes.outOfRange, "定められた範囲にない値が%d個あります。範囲の端の値にしました。", false, false},
      {notes.tooLong, "文字数がオーバーしているセルが%d個あります。先頭から上限の文字数までにしました。", false, true},
      {notes.shortRows, "セルが足りない行が%d行あります。足りない列の値は変わりません。", true, false},
      {notes.unread, "数値として読み切れないセルが%d個あります。読めた値（空のセルは0）を使いました。", false, false},
  };
  std::string text;
  for (const Part& part : parts) {
    if (part.cells.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += NotesSection(part.cells, part.heading, part.rows, part.cut);
  }
  if (text.empty()) return;
  std::string report = ReportFileName();
  std::string where;
  FormatString(where, "\n\nすべての場所と値はレポート「%s」（Shift-JISのテキスト）にあります。",
               DisplayPath(report.empty() ? "Report_Editor.txt" : report).c_str());
  text += where;
  MesBox(text.c_str(), "", MB_OK);
}

// The cell without surrounding spaces, for the cells that are marks or numbers.
std::string Trimmed(const std::string& cell) {
  std::string text = cell;
  TrimSpaces(text);
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What the first row shows when the file is not separated by commas (a spreadsheet writes
// every row as wide as the sheet, so its first row holds separators): "" when it shows nothing.
std::string DescribeSeparator(const CsvRows& rows) {
  if (rows.empty() || rows[0].size() != 1) return std::string();
  const std::string& line = rows[0][0];
  if (line.find(';') != std::string::npos) {
    return "1行目に「,」がなく「;」があります。セルが「;」で区切られたファイルのようです。「,」区切りのCSVで保存してください。";
  }
  if (line.find('\t') != std::string::npos) {
    return "1行目に「,」がなくタブがあります。タブで区切られたファイルのようです。「,」区切りのCSVで保存してください。";
  }
  return std::string();
}

// The rows above the captions' hold the file's Japanese notes and marks.
constexpr std::size_t kMarkRows = 9;

// Whether the Japanese text of the file's first rows was lost to another character set: a
// spreadsheet that saved it in a Western one writes "?" for every Japanese letter, one that
// read it in another wrote letters CP932 lacks (noted as unstorable), and UTF-8 read as CP932
// gives runs of 縺, 繧 and 繝 (the CP932 reading of the bytes that begin UTF-8 kana).
bool LooksGarbled(const CsvRows& rows, const CsvFileFacts& facts) {
  for (const CsvUnstorableCell& cell : facts.unstorable)
    if (cell.nRow >= 1 && static_cast<std::size_t>(cell.nRow) <= kMarkRows) return true;
  for (std::size_t r = 0; r < rows.size() && r < kMarkRows; ++r) {
    for (const std::string& cell : rows[r]) {
      if (cell.find("???") != std::string::npos) return true;
      int utf8Leads = 0;
      for (const char* lead : {"縺", "繧", "繝"})
        for (std::size_t at = cell.find(lead); at != std::string::npos; at = cell.find(lead, at + 1)) ++utf8Leads;
      if (utf8Leads >= 2) return true;
    }
  }
  return false;
}

// 1 when the data type cell below some "データタイプ" cell holds `dataType`; otherwise fails
// with the place of the first "データタイプ" cell and what stands below it.
bool CheckDataType(const CsvRows& rows, const std::string& dataType, const CsvFileFacts& facts) {
  int markRow = -1;
  int markColumn = -1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (Trimmed(rows[r][c]) != kDataTypeCell) continue;
      if (r + 1 < rows.size() && c < rows[r + 1].size() && Trimmed(rows[r + 1][c]) == dataType) return true;
      if (markRow < 0) {
        markRow = static_cast<int>(r);
        markColumn = static_cast<int>(c);
      }
    }
  }
  std::string detail;
  if (markRow < 0 && LooksGarbled(rows, facts)) {
    return Fail("不正なファイルです。ファイルの文字コードが違います。", 0, 0,
                "「データタイプ」のセルがなく、日本語の文字が「?」や意味のない文字になっています。ファイルの文字がShift-JIS（CP932）"
                "でもUTF-8でもなく読まれたか保存されたようです。元のCSVファイルを開き直し、文字コードをShift-JISかUTF-8にして保存してください。");
  }
  if (markRow < 0) {
    detail = "「データタイプ」のセルがありません。" + DescribeSeparator(rows);
    return Fail("不正なファイルです。データタイプのセルが不正です。", 0, 0, detail);
  }
  std::size_t below = static_cast<std::size_t>(markRow) + 1;
  if (below < rows.size() && static_cast<std::size_t>(markColumn) < rows[below].size()) {
    detail = "データタイプが「" + rows[below][markColumn] + "」です（「" + dataType + "」のファイルではありません）。";
    return Fail("不正なファイルです。データタイプのセルが不正です。", markRow + 2, markColumn + 1, detail);
  }
  detail = "「データタイプ」の下にセルがありません。";
  return Fail("不正なファイルです。データタイプのセルが不正です。", markRow + 1, markColumn + 1, detail);
}

int FindHeaderRow(const CsvRows& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const std::string& cell : rows[r]) {
      if (Trimmed(cell) == kNumberCell) return static_cast<int>(r);
    }
  }
  return -1;
}

const CSV_COLUMN* FindColumn(const CsvColumns& columns, const std::string& caption) {
  std::string trimmed = Trimmed(caption);
  for (const CSV_COLUMN& column : columns) {
    if (column.m_strCaption == trimmed) return &column;
  }
  return nullptr;
}

long long ClampInteger(long long value, const CSV_COLUMN& column, bool& clamped) {
  double low = std::fmax(column.m_dMin, -9.0e18);
  double high = std::fmin(column.m_dMax, 9.0e18);
  clamped = true;
  if (static_cast<double>(value) < low) return static_cast<long long>(low);
  if (static_cast<double>(value) > high) return static_cast<long long>(high);
  clamped = false;
  return value;
}

// A value the import changed, now stored in `skill`: its report line as it is met, naming the
// skill as it was named before (`name`), and a line of the closing box.
void NoteChange(std::vector<NotedCell>& list, const std::string& name, const cSkill& skill, const CSV_COLUMN& col,
                const std::string& cell, const char* what, int row, int column) {
  std::string value = col.FormatValue(skill);
  std::string text;
  FormatString(text, "「%s」の「%s」%s。値は「%s」になります。", name.c_str(), col.m_strCaption.c_str(), what, value.c_str());
  ReportAt(row, column, text);
  list.push_back({row, col.m_strCaption, cell, value});
}

void ReadText(ImportNotes& notes, cSkill& skill, const CSV_COLUMN& col, const std::string& cell, int row, int column) {
  bool tooLong = CountCsvChars(cell) > col.m_nMaxLength;
  const std::string name = skill.m_strName;
  col.StoreText(skill, tooLong ? CutCsvChars(cell, col.m_nMaxLength) : cell);
  if (tooLong) NoteChange(notes.tooLong, name, skill, col, cell, "の文字数がオーバーしています", row, column);
}

// The range check applies to the parsed value, before it is narrowed to the field's width.
void ReadInteger(ImportNotes& notes, cSkill& skill, const CSV_COLUMN& col, const std::string& cell, int row,
                 int column) {
  bool clamped = false;
  bool whole = true;
  long long parsed = ParseCsvInteger(NarrowNumberChars(Trimmed(cell)), &whole);
  col.StoreInteger(skill, ClampInteger(parsed, col, clamped));
  if (clamped) NoteChange(notes.outOfRange, skill.m_strName, skill, col, cell, "が定められた範囲にありません", row, column);
  if (!whole) ReportUnread(notes, skill, col, cell, row, column);
}

// The value as the field shows it: rounded to the column's decimals ("%.2f" of a formula's
// 0.333333333333333 is 0.33), and a zero without its sign ("-0" is 0).
double RoundAsShown(double value, const CSV_COLUMN& col) {
  if (!std::isfinite(value)) return value;
  std::string shown = FormatCsvReal(value, col.m_nDecimals);
  double rounded = 0;
  if (std::from_chars(shown.data(), shown.data() + shown.size(), rounded).ec != std::errc()) return value;
  return rounded == 0 ? 0.0 : rounded;
}

void ReadReal(ImportNotes& notes, cSkill& skill, const CSV_COLUMN& col, const std::string& cell, int row, int column) {
  bool whole = true;
  double value = RoundAsShown(ParseCsvReal(NarrowNumberChars(Trimmed(cell)), &whole), col);
  bool clamped = true;
  if (value < col.m_dMin) {
    value = col.m_dMin;
  } else if (value > col.m_dMax) {
    value = col.m_dMax;
  } else {
    clamped = false;
  }
  if (col.m_nType == CSVVALUETYPE_FLOAT) value = static_cast<float>(value);
  col.StoreReal(skill, value);
  if (clamped) NoteChange(notes.outOfRange, skill.m_strName, skill, col, cell, "が定められた範囲にありません", row, column);
  if (!whole) ReportUnread(notes, skill, col, cell, row, column);
}

// Reads one cell into the field of `skill` by the column's type; `row` and `column` (1-based)
// place it in the file for the report. A memo column takes nothing.
void ReadCell(ImportNotes& notes, cSkill& skill, const CSV_COLUMN& col, const std::string& cell, int row, int column) {
  if (col.m_nType == CSVVALUETYPE_STRING) {
    ReadText(notes, skill, col, cell, row, column);
  } else if (col.IsIntegerType()) {
    ReadInteger(notes, skill, col, cell, row, column);
  } else if (col.IsRealType()) {
    ReadReal(notes, skill, col, cell, row, column);
  }
}

// Every row after the header, up to `end`, is a data row whose first cell holds its number 1, 2, 3 ...
bool CheckNumbers(const CsvRows& rows, int header, int end) {
  int dataRows = end - header - 1;
  for (int r = 1; r <= dataRows; ++r) {
    const CsvRow& row = rows[header + r];
    long long number = row.empty() ? 0 : ParseCsvInteger(Trimmed(row[0]));
    if (number == r) continue;
    std::string detail = "番号が「" + (row.empty() ? std::string() : row[0]) + "」です（" + std::to_string(r) + "のはずです）。";
    return Fail("不正なファイルです。「No.」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。",
                header + r + 1, 1, detail);
  }
  return true;
}

// A short row keeps the fields it has no cell for; the rows below are read as usual. A report
// line per row, naming its first missing column, and a line of the closing box.
void ReportShortRow(ImportNotes& notes, const cSkill& skill, const CsvRow& row, const CSV_COLUMN& col, int fileRow,
                    int column) {
  std::string text;
  FormatString(text, "%d行目（「%s」）にはセルが%d個しかありません。%d列目「%s」から右の値は変わりません。", fileRow,
               skill.m_strName.c_str(), static_cast<int>(row.size()), column, col.m_strCaption.c_str());
  ReportAt(fileRow, column, text);
  notes.shortRows.push_back({fileRow, col.m_strCaption, std::to_string(row.size()), std::string()});
}

bool IsEmptyRow(const CsvRow& row) {
  for (const std::string& cell : row) {
    if (!Trimmed(cell).empty()) return false;
  }
  return true;
}

// The rows without those at the end whose cells are all empty (a spreadsheet's leftover rows).
int RowsWithData(const CsvRows& rows) {
  int end = static_cast<int>(rows.size());
  while (end > 0 && IsEmptyRow(rows[end - 1])) --end;
  return end;
}

// Cells of the header up to its last non-empty one.
std::size_t HeaderWidth(const CsvRow& header) {
  std::size_t width = header.size();
  while (width > 0 && Trimmed(header[width - 1]).empty()) --width;
  return width;
}

// A last row with fewer cells than the header and no line end is the end of a cut file: its
// last cell may be a part of what was written, so nothing of the file is taken.
bool CheckLastRowWhole(const CsvRows& rows, int header, int end, const CsvFileFacts& facts) {
  if (facts.bLastLineEnded || end != static_cast<int>(rows.size()) || end - 1 <= header) return true;
  const CsvRow& last = rows[end - 1];
  std::size_t width = HeaderWidth(rows[header]);
  if (last.size() >= width) return true;
  std::string detail;
  FormatString(detail, "最後の行に行の終わりがなく、セルが%d個しかありません（見出しの行は%d個）。ファイルが途中で切れている可能性があります。",
               static_cast<int>(last.size()), static_cast<int>(width));
  return Fail("不正なファイルです。最後の行が途中で切れています。", end, static_cast<int>(last.size()), detail);
}

// For each column of the header: whether its caption names a column of the table that more
// than one header column names. Such a column is not read: which one was meant is not known.
std::vector<bool> RepeatedColumns(const CsvRow& captions, const CsvColumns& columns) {
  std::vector<bool> repeated(captions.size(), false);
  for (std::size_t c = 0; c < captions.size(); ++c) {
    const CSV_COLUMN* column = FindColumn(columns, captions[c]);
    if (column == nullptr || column->m_nType == CSVVALUETYPE_MEMO) continue;
    for (std::size_t other = c + 1; other < captions.size(); ++other) {
      if (FindColumn(columns, captions[other]) == column) repeated[c] = repeated[other] = true;
    }
  }
  return repeated;
}

// The repeated captions with their 1-based columns: "「値段_d」（4列目、44列目）"; empty when none.
std::string RepeatedNames(const CsvRow& captions, const std::vector<bool>& repeated) {
  std::string names;
  std::vector<bool> named(captions.size(), false);
  for (std::size_t c = 0; c < captions.size(); ++c) {
    if (!repeated[c] || named[c]) continue;
    std::string caption = Trimmed(captions[c]);
    std::string places;
    for (std::size_t other = c; other < captions.size(); ++other) {
      if (!repeated[other] || Trimmed(captions[other]) != caption) continue;
      named[other] = true;
      places += (places.empty() ? "" : "、") + std::to_string(other + 1) + "列目";
    }
    names += "「" + caption + "」（" + places + "）";
  }
  return names;
}

// A character CP932 lacks, or bytes that decode neither as CP932 nor as UTF-8, fail the import
// only in a cell that is read: the number or a known column of a data row. Elsewhere (notes,
// hints, memo, unknown and repeated columns) they are ignored.
bool CheckUnstorable(const CsvRows& rows, int header, int end, const CsvColumns& columns, const CsvFileFacts& facts) {
  const CsvRow& captions = rows[header];
  std::vector<bool> repeated = RepeatedColumns(captions, columns);
  for (const CsvUnstorableCell& cell : facts.unstorable) {
    int r = cell.nRow - 1;
    std::size_t c = static_cast<std::size_t>(cell.nColumn - 1);
    if (r <= header || r >= end) continue;
    const CSV_COLUMN* column = c < captions.size() ? FindColumn(columns, captions[c]) : nullptr;
    bool read = c == 0 || (column != nullptr && column->m_nType != CSVVALUETYPE_MEMO && !repeated[c]);
    if (!read) continue;
    std::string caption = c < captions.size() ? Trimmed(captions[c]) : std::string();
    std::string detail =
        cell.fault == CsvCellFault::Undecodable
            ? "「" + caption + "」のセルに、Shift-JIS（CP932）としてもUTF-8としても読めないバイト（" + cell.strCharacter +
                  "）があります。ファイルをShift-JISかUTF-8で保存し直してください。"
            : "「" + caption + "」のセルに、Shift-JIS（CP932）で表せない文字（" + cell.strCharacter +
                  "）があります。別の文字に替えてください。";
    return Fail("不正なファイルです。読み込めない文字があります。", cell.nRow, cell.nColumn, detail);
  }
  return true;
}

// Up to ten lines, each on a line of its own, then how many more ("ほか3個").
std::string ShownLines(const std::vector<std::string>& lines, const char* unit) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kNotesShown; ++i) text += "\n" + lines[i];
  if (lines.size() > kNotesShown) {
    std::string more;
    FormatString(more, "\nほか%d%s", static_cast<int>(lines.size() - kNotesShown), unit);
    text += more;
  }
  return text;
}

// A question whose いいえ stops the import before any value is taken.
bool AskToGoOn(const std::string& question) {
  if (MesBox(question.c_str(), "CSVファイルの読込", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) return true;
  MesBox("中止しました。", "CSVファイルの読込", MB_OK);
  return false;
}

// A CP932 text cell whose only non-ASCII bytes are those of Latin letters with accents in
// Windows-1252 (0xC0-0xFF): such a cell was most likely typed in a Windows-1252 editor, and read
// as CP932 its letters become unrelated kanji or half-width kana ("crée" gives "cr鑪e"). Japanese
// text almost always has bytes below 0xC0 (kana, most kanji).
bool LooksLikeWindows1252(const std::string& cell) {
  bool accented = false;
  for (unsigned char c : cell) {
    if (c < 0x80) continue;
    if (c < 0xC0) return false;
    accented = true;
  }
  return accented;
}

// Text cells that are read and look typed in Windows-1252: Yes reads them as CP932 all the same,
// No stops the import. Not asked (no question is allowed): refused.
bool ConfirmWindows1252(const CsvRows& rows, int header, int end, const CsvColumns& columns, const CsvFileFacts& facts,
                        bool ask) {
  if (facts.encoding != CsvEncoding::Cp932) return true;
  const CsvRow& captions = rows[header];
  std::vector<bool> repeated = RepeatedColumns(captions, columns);
  std::vector<std::string> found;
  int firstRow = 0, firstColumn = 0;
  for (int r = header + 1; r < end; ++r)
    for (std::size_t c = 0; c < rows[r].size() && c < captions.size(); ++c) {
      const CSV_COLUMN* column = FindColumn(columns, captions[c]);
      if (column == nullptr || column->m_nType != CSVVALUETYPE_STRING || repeated[c] ||
          !LooksLikeWindows1252(rows[r][c]))
        continue;
      if (found.empty()) firstRow = r + 1, firstColumn = static_cast<int>(c) + 1;
      std::string place;
      FormatString(place, "%d行目「%s」：「%s」", r + 1, Trimmed(captions[c]).c_str(), rows[r][c].c_str());
      found.push_back(place);
      ReportAt(r + 1, static_cast<int>(c) + 1, "Windows-1252で書かれた文字のようなセル：「" + rows[r][c] + "」");
    }
  if (found.empty()) return true;
  const std::string why =
      "アクセント付きの文字をWindows-1252で保存したファイルのようです。Shift-JIS（CP932）として読むと、"
      "次のセルは別の文字になります（Shift-JISにはこれらの文字がありません）。\n" + ShownLines(found, "個");
  if (!ask) return Fail("不正なファイルです。読み込めない文字があります。", firstRow, firstColumn, why);
  return AskToGoOn(why + "\n\nこのまま読み込みますか？\n（いいえ：読み込みをやめます。文字を直して保存し直してください）");
}

// Rows that were sorted and numbered again: a row whose name is that of another skill of the
// group (not its own) would give that row's values to a different skill. Yes reads the rows by
// their numbers all the same, No stops. Not asked: refused.
bool ConfirmOrder(const VECTOR_CLASS<cSkill>& skills, const CsvRows& rows, int header, int dataRows,
                  const CsvColumns& columns, bool ask) {
  const CsvRow& captions = rows[header];
  // The name is the table's first column.
  std::size_t nameColumn = captions.size();
  for (std::size_t c = 0; c < captions.size() && !columns.empty(); ++c)
    if (FindColumn(columns, captions[c]) == &columns.front()) {
      nameColumn = c;
      break;
    }
  if (nameColumn == captions.size() || columns.front().m_nType != CSVVALUETYPE_STRING) return true;
  std::vector<std::string> moved;
  for (int r = 1; r <= dataRows && r < skills.count(); ++r) {
    const CsvRow& row = rows[header + r];
    if (nameColumn >= row.size() || row[nameColumn] == skills[r].m_strName || row[nameColumn].empty()) continue;
    for (int k = 1; k < skills.count(); ++k) {
      if (k == r || skills[k].m_strName != row[nameColumn]) continue;
      std::string line;
      FormatString(line, "No.%d「%s」（今はNo.%dの名前）", r, row[nameColumn].c_str(), k);
      moved.push_back(line);
      break;
    }
  }
  // One name may be changed to another's on purpose; several moved names are a reordering.
  if (moved.size() < 2) return true;
  const std::string lines = ShownLines(moved, "行");
  std::string why;
  FormatString(why,
               "行が並べ替えられ、番号が振り直されたようです。%d行で、スキル名が別の番号のスキルの名前です。"
               "番号どおりに読み込むと、それらのスキルは別のスキルの値で置き換わります。\n%s",
               static_cast<int>(moved.size()), lines.c_str());
  if (!ask) return Fail("不正なファイルです。行の順番が変わっています。", 0, 0, why);
  return AskToGoOn(why + "\n\n番号どおりに読み込みますか？\n（いいえ：読み込みをやめます）");
}

// Up to ten names in 「」, then how many more.
std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < 10; ++i) text += "「" + names[i] + "」";
  if (names.size() > 10) {
    std::string more;
    FormatString(more, "ほか%d列", static_cast<int>(names.size() - 10));
    text += more;
  }
  return text;
}

// Columns of the table whose caption is not in the header, or stands over more than one column,
// keep their fields. Asked: Yes reads the rest, No stops the import before any value is taken.
// Not asked: the rest is read, the report naming the repeated captions.
bool ConfirmColumns(const CsvRow& captions, const CsvColumns& columns, const std::vector<bool>& repeatedAt, bool ask) {
  std::string repeated = RepeatedNames(captions, repeatedAt);
  if (!repeated.empty()) ReportAt(0, 0, "同じ見出しが複数ある列：" + repeated);
  if (!ask) return true;
  std::vector<std::string> missing;
  std::vector<std::string> unknown;
  for (const CSV_COLUMN& column : columns) {
    bool found = false;
    for (const std::string& caption : captions) found = found || Trimmed(caption) == column.m_strCaption;
    if (!found && column.m_nType != CSVVALUETYPE_MEMO) missing.push_back(column.m_strCaption);
  }
  if (missing.empty() && repeated.empty()) return true;
  for (const std::string& caption : captions) {
    std::string text = Trimmed(caption);
    if (!text.empty() && text != kNumberCell && FindColumn(columns, text) == nullptr) unknown.push_back(text);
  }
  std::string question;
  if (!missing.empty()) {
    question = "CSVファイルに次の列が見つかりません。この列の値は変わりません。\n" + NameList(missing);
    if (!unknown.empty()) question += "\n\n表にない見出し：" + NameList(unknown);
    ReportAt(0, 0, "見つからない列：" + NameList(missing));
  }
  if (!repeated.empty()) {
    if (!question.empty()) question += "\n\n";
    question += "CSVファイルに同じ見出しの列が複数あります。どの列を読むか決められないため、この列の値は変わりません。\n" +
                repeated;
  }
  question += "\n\n残りの列を読み込みますか？（「いいえ」で読み込みを中止します）";
  if (MesBox(question.c_str(), "CSVファイルの読込", MB_YESNO | MB_ICONQUESTION) == IDYES) return true;
  MesBox("中止しました。", "CSVファイルの読込", MB_OK);
  ReportAt(0, 0, "読み込みを中止しました。");
  return false;
}

}  // namespace

std::string SkillCsvFileName(int groupPosition) {
  std::string name;
  FormatString(name, "csv\\Skill%02d.csv", groupPosition + 1);
  return name;
}

std::string SkillCsvDataType(int groupPosition) {
  std::string text;
  FormatString(text, "スキル%02d", groupPosition + 1);
  return text;
}

namespace {

// Whether only blanks follow `pos`.
bool OnlyBlanksFrom(const std::string& cell, std::size_t pos) {
  while (pos < cell.size() && IsBlank(cell[pos])) ++pos;
  return pos == cell.size();
}

// The cell without the thousands separators of its leading number ("1,200" as a spreadsheet
// writes 1200): a comma is dropped only between a digit and three digits that end a group.
std::string WithoutThousands(const std::string& cell) {
  std::string out;
  auto digit = [&cell](std::size_t i) { return i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i])); };
  for (std::size_t pos = 0; pos < cell.size(); ++pos) {
    bool separator = cell[pos] == ',' && pos > 0 && digit(pos - 1) && digit(pos + 1) && digit(pos + 2) &&
                     digit(pos + 3) && !digit(pos + 4);
    if (!separator) out += cell[pos];
  }
  return out;
}

}  // namespace

long long ParseCsvInteger(const std::string& raw, bool* whole) {
  const std::string cell = WithoutThousands(raw);
  std::size_t pos = 0;
  while (pos < cell.size() && IsBlank(cell[pos])) ++pos;
  bool negative = false;
  if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) negative = cell[pos++] == '-';
  long long value = 0;
  std::size_t digits = pos;
  for (; pos < cell.size() && cell[pos] >= '0' && cell[pos] <= '9'; ++pos) {
    if (value < 1000000000000000000LL / 10) value = value * 10 + (cell[pos] - '0');
  }
  const bool wholeInteger = pos > digits && OnlyBlanksFrom(cell, pos);
  if (!wholeInteger && pos > digits) {
    // A spreadsheet's number formats: "1.00E+03" and "1000.00" are 1000.
    bool wholeReal = false;
    const double real = ParseCsvReal(raw, &wholeReal);
    if (wholeReal && real == std::trunc(real) && std::fabs(real) < 1.0e18) {
      if (whole) *whole = true;
      return static_cast<long long>(real);
    }
  }
  if (whole) *whole = wholeInteger;
  return negative ? -value : value;
}

double ParseCsvReal(const std::string& raw, bool* whole) {
  const std::string cell = WithoutThousands(raw);
  if (whole) *whole = false;
  std::size_t pos = 0;
  while (pos < cell.size() && IsBlank(cell[pos])) ++pos;
  bool negative = false;
  if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) negative = cell[pos++] == '-';
  // One sign only: from_chars would take a second "-" ("--5" read as 5).
  if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) return 0;
  const char* first = cell.data() + pos;
  const char* last = cell.data() + cell.size();
  double value = 0;
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity, or 0 for a negative exponent.
    std::string_view digits(first, static_cast<std::size_t>(result.ptr - first));
    std::size_t exponent = digits.find_first_of("eE");
    bool tiny = exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (result.ec != std::errc() || std::isnan(value)) {
    value = 0;
    return value;
  }
  if (whole) *whole = OnlyBlanksFrom(cell, static_cast<std::size_t>(result.ptr - cell.data()));
  return negative ? -value : value;
}

std::string NarrowNumberChars(const std::string& cell) {
  static const char* const kWideDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string out;
  out.reserve(cell.size());
  for (std::size_t pos = 0; pos < cell.size();) {
    std::size_t length = CharByteLength(cell, pos);
    std::string_view ch(cell.data() + pos, length);
    char narrow = 0;
    if (length == 2) {
      for (int d = 0; d < 10; ++d) {
        if (ch == kWideDigits[d]) narrow = static_cast<char>('0' + d);
      }
      if (ch == "－") narrow = '-';
      if (ch == "．") narrow = '.';
    }
    if (narrow != 0) {
      out += narrow;
    } else {
      out.append(ch);
    }
    pos += length;
  }
  return out;
}

int CountCsvChars(const std::string& text) {
  int count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharByteLength(text, pos)) ++count;
  return count;
}

std::string CutCsvChars(const std::string& text, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count && pos < text.size(); ++i) pos += CharByteLength(text, pos);
  return text.substr(0, pos);
}

namespace {

// The rows above the first skill's: notes, the data type, hints, ranges and captions.
constexpr std::size_t kExportHeadRows = 9;

// Whether a spreadsheet reads the text as a number, a date or a time: digits with nothing but
// signs, separators and an exponent ("007", "1e3", "1,200", "50%", "1/2", "12:30").
bool LooksLikeNumber(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (std::string_view("+-.,/:%eE ").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

}  // namespace

CsvQuotedCells SkillCsvTextCells(const CsvColumns& columns) {
  return [columns](std::size_t row, std::size_t column, const std::string& cell) {
    return row >= kExportHeadRows && column >= 1 && column <= columns.size() &&
           columns[column - 1].m_nType == CSVVALUETYPE_STRING && LooksLikeNumber(cell);
  };
}

void ExportSkillCsv(CsvRows& rows, const VECTOR_CLASS<cSkill>& skills, const CsvColumns& columns,
                    const std::string& dataType) {
  rows.clear();
  rows.push_back({"テキストエディタではなくExcelで編集してください。"});
  rows.push_back({"※データ行より上（設定値以外）は原則編集禁止。データが読み込めなくなる可能性があります。"});
  rows.push_back({""});
  rows.push_back({kDataTypeCell});
  rows.push_back({dataType});
  rows.push_back({""});
  CsvRow hints{"ヒント→"}, ranges{"制限→"}, captions{kNumberCell};
  for (const CSV_COLUMN& column : columns) {
    hints.push_back(column.m_strComment);
    ranges.push_back(column.m_strRange);
    captions.push_back(column.m_strCaption);
  }
  rows.push_back(std::move(hints));
  rows.push_back(std::move(ranges));
  rows.push_back(std::move(captions));
  for (int i = 1; i < skills.count(); ++i) {
    CsvRow& row = rows.emplace_back();
    row.reserve(columns.size() + 1);
    row.push_back(std::to_string(i));
    for (const CSV_COLUMN& column : columns) row.push_back(column.FormatValue(skills[i]));
  }
}

bool ImportSkillCsv(VECTOR_CLASS<cSkill>& skills, const CsvRows& rows, const CsvColumns& columns,
                    const std::string& dataType, const SkillCsvImportOptions& options) {
  if (!CheckDataType(rows, dataType, options.facts)) return false;

  int header = FindHeaderRow(rows);
  if (header < 0) {
    std::string found = DescribeSeparator(rows);
    return Fail("不正なファイルです。「No.」セルがありません。", 0, 0, found);
  }
  int end = RowsWithData(rows);
  if (end <= header) end = header + 1;
  if (!CheckLastRowWhole(rows, header, end, options.facts)) return false;
  if (!CheckUnstorable(rows, header, end, columns, options.facts)) return false;
  if (!CheckNumbers(rows, header, end)) return false;

  int dataRows = end - header - 1;
  if (dataRows != skills.count() - 1) {
    std::string text;
    FormatString(text, "不正なファイルです。データ数が一致しません。（csvファイルのデータ %d個 ≠ ゲームのデータ %d個）", dataRows,
                 skills.count() - 1);
    return Fail(text, 0, 0, "");
  }
  const CsvRow& captions = rows[header];
  std::vector<bool> repeated = RepeatedColumns(captions, columns);
  if (!ConfirmColumns(captions, columns, repeated, options.bAskMissingColumns)) return false;
  if (!ConfirmWindows1252(rows, header, end, columns, options.facts, options.bAskMissingColumns) ||
      !ConfirmOrder(skills, rows, header, dataRows, columns, options.bAskMissingColumns))
    return false;

  VECTOR_CLASS<cSkill> result = skills;
  ImportNotes notes;
  std::vector<bool> shortRowReported(static_cast<std::size_t>(dataRows) + 1, false);
  for (std::size_t c = 0; c < captions.size(); ++c) {
    const CSV_COLUMN* column = FindColumn(columns, captions[c]);
    if (column == nullptr || column->m_nType == CSVVALUETYPE_MEMO || repeated[c]) continue;
    for (int r = 1; r <= dataRows && r < result.count(); ++r) {
      const CsvRow& row = rows[header + r];
      int fileRow = header + r + 1;
      if (c < row.size()) {
        ReadCell(notes, result[r], *column, row[c], fileRow, static_cast<int>(c) + 1);
      } else if (!shortRowReported[r]) {
        shortRowReported[r] = true;
        ReportShortRow(notes, result[r], row, *column, fileRow, static_cast<int>(c) + 1);
      }
    }
  }
  ShowNotes(notes);
  skills = std::move(result);
  return true;
}
