#include "editor/database/csv_file.h"

#include "platform/fs/file_io.h"
#include "platform/text/cp932.h"

// The separators ",", "\"", CR and LF are below 0x40, so they are never the second byte of a
// double-byte character: scanning bytes for them is safe in CP932 text.

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The caption "データタイプ" in UTF-8 (written as bytes: literals are compiled to CP932).
constexpr std::string_view kUtf8DataTypeCell =
    "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x97";

// Index of the "," or LF that ends the cell part starting at `pos`, or the end of the text.
std::size_t FindCellEnd(std::string_view text, std::size_t pos) {
  std::size_t end = text.find_first_of(",\n", pos);
  return end == std::string_view::npos ? text.size() : end;
}

// The bytes [pos, end) without the CR of a CR LF line end.
std::string_view CellPart(std::string_view text, std::size_t pos, std::size_t end) {
  if (end < text.size() && text[end] == '\n' && end > pos && text[end - 1] == '\r') --end;
  return text.substr(pos, end - pos);
}

bool IsSpaceChar(std::string_view text, std::size_t pos, std::size_t length) {
  if (length == 1) return text[pos] == ' ';
  return length == 2 && text[pos] == '\x81' && text[pos + 1] == '\x40';
}

// The first line (1-based) of a UTF-8 text that has no CP932 form; 0 when every line has one.
int FirstUnconvertibleLine(std::string_view utf8) {
  int line = 1;
  std::string scratch;
  for (std::size_t pos = 0; pos <= utf8.size(); ++line) {
    std::size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    if (!Utf8ToCp932(utf8.substr(pos, end - pos), scratch)) return line;
    pos = end + 1;
  }
  return 0;
}

}  // namespace

void TrimSpaces(std::string& text) {
  // A space ends in 0x20 and a full-width space in 0x40, and they start with 0x20 and 0x81: other
  // texts have none at either end and need no walk.
  if (text.empty()) return;
  char head = text.front();
  char tail = text.back();
  if (head != ' ' && head != '\x81' && tail != ' ' && tail != '\x40') return;
  std::size_t first = std::string::npos;
  std::size_t keep = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = CharByteLength(text, pos);
    if (!IsSpaceChar(text, pos, length)) {
      if (first == std::string::npos) first = pos;
      keep = pos + length;
    }
    pos += length;
  }
  if (first == std::string::npos) {
    text.clear();
  } else {
    text.erase(keep);
    text.erase(0, first);
  }
}

std::string QuoteCsvCell(const std::string& cell) {
  std::string trimmed = cell;
  TrimSpaces(trimmed);
  bool plain = trimmed.size() == cell.size() && cell.find_first_of(",\"\r\n") == std::string::npos;
  if (plain) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string FormatCsvText(const CsvRows& rows) {
  std::string text;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      text += QuoteCsvCell(row[i]);
    }
    text += "\r\n";
  }
  return text;
}

bool WriteCsvFile(const std::string& fileName, const CsvRows& rows) {
  std::string text = FormatCsvText(rows);
  HANDLE file = FileCreateWrite(fileName);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (!FileWrite(file, text.data(), text.size())) {
    FileAbandon(file);
    return false;
  }
  return FileClose(file);
}

std::size_t SplitCsvCell(std::string_view text, std::size_t pos, std::string& cell, bool& closed, bool& last) {
  cell.clear();
  closed = true;
  last = false;
  if (pos < text.size() && text[pos] == '"') {
    ++pos;
    for (;;) {
      std::size_t quote = text.find('"', pos);
      if (quote == std::string_view::npos) {
        cell.append(text.substr(pos));
        closed = false;
        last = true;
        return text.size();
      }
      cell.append(text.substr(pos, quote - pos));
      pos = quote + 1;
      if (pos < text.size() && text[pos] == '"') {
        cell += '"';
        ++pos;
      } else {
        break;
      }
    }
  }
  // Text after a closing quote joins the cell; only the unquoted part is trimmed.
  std::size_t end = FindCellEnd(text, pos);
  if (cell.empty() && closed) {
    cell.assign(CellPart(text, pos, end));
    TrimSpaces(cell);
  } else {
    std::string rest(CellPart(text, pos, end));
    TrimSpaces(rest);
    cell += rest;
  }
  if (end >= text.size() || text[end] == '\n') last = true;
  return end >= text.size() ? text.size() : end + 1;
}

bool ParseCsvText(std::string_view text, CsvRows& rows, CsvTextError& error) {
  CsvRows parsed;
  std::size_t pos = 0;
  while (pos < text.size()) {
    CsvRow& row = parsed.emplace_back();
    for (;;) {
      std::string cell;
      bool closed = true;
      bool last = false;
      pos = SplitCsvCell(text, pos, cell, closed, last);
      if (!closed) {
        error.nRow = static_cast<int>(parsed.size());
        error.nColumn = static_cast<int>(row.size()) + 1;
        error.strReason = std::to_string(error.nRow) + "行目" + std::to_string(error.nColumn) +
                          "列目のセルの「\"」が閉じられていません。";
        return false;
      }
      row.push_back(std::move(cell));
      if (last) break;
      if (pos >= text.size()) {  // a "," that ends the text still opens an empty cell
        row.emplace_back();
        break;
      }
    }
  }
  rows.insert(rows.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
  return true;
}

CsvReadResult ReadCsvFile(const std::string& fileName, CsvRows& rows, CsvTextError& error) {
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return CsvReadResult::CannotOpen;
  std::string bytes(static_cast<std::size_t>(FileRemaining(file)), '\0');
  bool read = FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  if (!read) return CsvReadResult::CannotOpen;

  std::string_view text = bytes;
  std::string converted;
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    text.remove_prefix(kUtf8Mark.size());
    if (!Utf8ToCp932(text, converted)) {
      error.nRow = FirstUnconvertibleLine(text);
      error.nColumn = 0;
      error.strReason = "UTF-8のファイルの" + std::to_string(error.nRow) +
                        "行目に、Shift-JIS（CP932）で表せない文字があります。";
      return CsvReadResult::BadText;
    }
    text = converted;
  } else if (text.find(kUtf8DataTypeCell) != std::string_view::npos && Utf8ToCp932(text, converted)) {
    // UTF-8 without the mark, as a spreadsheet may save it: known by its data type caption.
    text = converted;
  }
  return ParseCsvText(text, rows, error) ? CsvReadResult::Ok : CsvReadResult::BadText;
}
