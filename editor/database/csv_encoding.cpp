#include "editor/database/csv_encoding.h"

#include "platform/text/cp932.h"

#include <cstdio>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

unsigned char Byte(std::string_view text, std::size_t pos) { return static_cast<unsigned char>(text[pos]); }

// Bytes of the UTF-8 sequence starting at `pos` (1 to 4), or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  unsigned char lead = Byte(text, pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  unsigned char second = Byte(text, pos + 1);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((Byte(text, pos + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

unsigned long CodePoint(std::string_view sequence) {
  unsigned char lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  unsigned long value = lead & (0xFF >> (sequence.size() + 1));
  for (std::size_t i = 1; i < sequence.size(); ++i) value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return value;
}

// UTF-16 without a mark: NUL bytes, all on even or all on odd offsets, as ASCII characters give.
bool LooksLikeUtf16(std::string_view bytes) {
  std::size_t even = 0;
  std::size_t odd = 0;
  std::size_t scanned = bytes.size() < 4096 ? bytes.size() : 4096;
  for (std::size_t i = 0; i < scanned; ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
  }
  return (even == 0) != (odd == 0) && even + odd >= 4;
}

// Control bytes that no text file of a spreadsheet holds (tab, line ends, VT and FF may).
bool IsBinaryByte(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != 0x0B && byte != 0x0C; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string DescribeNonCsvBytes(std::string_view bytes) {
  std::string_view text = bytes;
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
  if (text.empty()) return "ファイルが空です（0バイト）。";
  bool markedUtf16 = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
  if (markedUtf16 || LooksLikeUtf16(bytes)) {
    return "文字コードがUTF-16のファイルです。UTF-16には対応していません。Shift-JIS（CP932）かUTF-8で保存してください。";
  }
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    unsigned char byte = Byte(bytes, pos);
    if (!IsBinaryByte(byte)) continue;
    char text[160];
    std::snprintf(text, sizeof text, "テキストファイルではありません（%zuバイト目に制御文字0x%02Xがあります）。", pos + 1,
                  static_cast<unsigned>(byte));
    return text;
  }
  return std::string();
}

CsvEncoding DetectCsvEncoding(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return CsvEncoding::Utf8WithMark;
  // Text of CP932 double-byte characters is almost never valid UTF-8; plain ASCII is both.
  bool wide = false;
  for (char c : bytes) wide = wide || static_cast<unsigned char>(c) >= 0x80;
  return wide && IsValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
}

CsvCellFault Utf8CellToCp932(std::string_view utf8, std::string& cp932, std::string& firstBad) {
  if (Utf8ToCp932(utf8, cp932)) return CsvCellFault::None;
  // Only a spoilt cell is walked character by character, to name the character at fault.
  cp932.clear();
  firstBad.clear();
  CsvCellFault fault = CsvCellFault::None;
  std::string one;
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = Utf8SequenceLength(utf8, pos);
    bool invalid = length == 0;
    if (invalid) length = 1;
    std::string_view sequence = utf8.substr(pos, length);
    if (!invalid && Utf8ToCp932(sequence, one)) {
      cp932 += one;
    } else {
      cp932 += '?';
      if (fault == CsvCellFault::None) {
        char name[16];
        if (invalid) {
          std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(Byte(utf8, pos)));
        } else {
          std::snprintf(name, sizeof name, "U+%04lX", CodePoint(sequence));
        }
        firstBad = name;
        fault = invalid ? CsvCellFault::Undecodable : CsvCellFault::Unstorable;
      }
    }
    pos += length;
  }
  return fault;
}

bool IsDecodableCp932Cell(std::string_view cell, std::string& badBytes) {
  bool plain = true;
  for (char c : cell) plain = plain && static_cast<unsigned char>(c) < 0x80;
  std::string utf8;
  if (plain || Cp932ToUtf8(cell, utf8)) return true;
  // A lead byte takes the next byte only when that one may follow it; each character is then
  // tried alone to find the first that does not decode.
  for (std::size_t pos = 0; pos < cell.size();) {
    std::size_t length = 1;
    if (IsDBCSLeadByte(Byte(cell, pos)) && pos + 1 < cell.size() && IsDBCSTrailByte(Byte(cell, pos + 1))) length = 2;
    if (!Cp932ToUtf8(cell.substr(pos, length), utf8)) {
      badBytes.clear();
      for (std::size_t i = 0; i < length; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%s0x%02X", i == 0 ? "" : " ", static_cast<unsigned>(Byte(cell, pos + i)));
        badBytes += name;
      }
      return false;
    }
    pos += length;
  }
  badBytes.clear();
  return true;
}
