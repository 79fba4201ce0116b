#include "editor/database/csv_file.h"

#include "editor/database/csv_encoding.h"
#include "platform/fs/file_io.h"
#include "platform/text/cp932.h"

// The separators ",", "\"", CR and LF are below 0x40, so they are never the second byte of a
// double-byte character: scanning bytes for them is safe in CP932 text.

namespace {

// Index of the "," or LF that ends the cell part starting at `pos`, or the end of the text.
std::size_t FindCellEnd(std::string_view text, std::size_t pos) {
  std::size_t end = text.find_first_of(",\n", pos);
  return end == std::string_view::npos ? text.size() : end;
}

// The bytes [pos, end) without the CR of a CR LF line end (or of a CR that ends the text).
std::string_view CellPart(std::string_view text, std::size_t pos, std::size_t end) {
  bool lineEnd = end >= text.size() || text[end] == '\n';
  if (lineEnd && end > pos && text[end - 1] == '\r') --end;
  return text.substr(pos, end - pos);
}

bool IsSpaceChar(std::string_view text, std::size_t pos, std::size_t length) {
  if (length == 1) return text[pos] == ' ';
  return length == 2 && text[pos] == '\x81' && text[pos + 1] == '\x40';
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

std::string QuoteCsvCell(const std::string& cell, bool always) {
  std::string trimmed = cell;
  TrimSpaces(trimmed);
  bool plain = !always && trimmed.size() == cell.size() && cell.find_first_of(",\"\r\n") == std::string::npos;
  if (plain) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string FormatCsvText(const CsvRows& rows, const CsvQuotedCells& quoted) {
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      text += QuoteCsvCell(row[i], quoted && quoted(r, i, row[i]));
    }
    text += "\r\n";
  }
  return text;
}

bool WriteCsvFile(const std::string& fileName, const CsvRows& rows, const CsvQuotedCells& quoted) {
  std::string text = FormatCsvText(rows, quoted);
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
  // Text after a closing quote joins the cell. Nothing is trimmed: spaces a person typed at
  // either end of a text are part of it.
  std::size_t end = FindCellEnd(text, pos);
  cell.append(CellPart(text, pos, end));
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

namespace {

// Notes the cells of a CP932 text whose bytes do not decode (a lone lead byte of another code
// page), which could be neither shown nor written back.
void NoteUndecodableCells(const CsvRows& rows, CsvFileFacts& facts) {
  std::string bytes;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (!IsDecodableCp932Cell(rows[r][c], bytes)) {
        facts.unstorable.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, bytes, CsvCellFault::Undecodable});
      }
    }
  }
}

// Splits a UTF-8 text into rows and converts each cell to CP932 on its own, noting the cells
// that hold a character CP932 lacks.
bool ParseUtf8CsvText(std::string_view text, CsvRows& rows, CsvTextError& error, CsvFileFacts& facts) {
  CsvRows parsed;
  if (!ParseCsvText(text, parsed, error)) return false;
  std::string converted;
  std::string missing;
  for (std::size_t r = 0; r < parsed.size(); ++r) {
    for (std::size_t c = 0; c < parsed[r].size(); ++c) {
      CsvCellFault fault = Utf8CellToCp932(parsed[r][c], converted, missing);
      if (fault != CsvCellFault::None) {
        facts.unstorable.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, missing, fault});
      }
      parsed[r][c].swap(converted);
    }
  }
  rows.insert(rows.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
  return true;
}

}  // namespace

CsvReadResult ReadCsvFile(const std::string& fileName, CsvRows& rows, CsvTextError& error, CsvFileFacts* facts) {
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return CsvReadResult::CannotOpen;
  std::string bytes(static_cast<std::size_t>(FileRemaining(file)), '\0');
  bool read = FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  if (!read) return CsvReadResult::CannotOpen;

  std::string refusal = DescribeNonCsvBytes(bytes);
  if (!refusal.empty()) {
    error = CsvTextError{0, 0, refusal};
    return CsvReadResult::BadText;
  }
  CsvFileFacts found;
  found.encoding = DetectCsvEncoding(bytes);
  std::string_view text = bytes;
  if (found.encoding == CsvEncoding::Utf8WithMark) text.remove_prefix(3);
  found.bLastLineEnded = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  CsvRows parsedRows;
  bool parsed = found.encoding == CsvEncoding::Cp932 ? ParseCsvText(text, parsedRows, error)
                                                     : ParseUtf8CsvText(text, parsedRows, error, found);
  if (!parsed) return CsvReadResult::BadText;
  if (found.encoding == CsvEncoding::Cp932) NoteUndecodableCells(parsedRows, found);
  rows.insert(rows.end(), std::make_move_iterator(parsedRows.begin()), std::make_move_iterator(parsedRows.end()));
  if (facts != nullptr) *facts = std::move(found);
  return CsvReadResult::Ok;
}
