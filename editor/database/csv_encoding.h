#pragma once
// What the bytes of a CSV file are before they are split into cells: empty, not text, UTF-16
// (refused), UTF-8 (known by a byte-order mark or by being valid UTF-8 with non-ASCII bytes) or
// CP932. UTF-8 cells are converted one by one, so a character that CP932 lacks spoils only
// its own cell, and the caller decides whether that cell matters.

#include <string>
#include <string_view>

enum class CsvEncoding {
  Cp932,
  Utf8,          // without a byte-order mark
  Utf8WithMark,  // the mark is not part of the text
};

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Why `bytes` cannot be a CSV text (CP932): empty, UTF-16, or control bytes of a binary file.
// Empty when they can be.
std::string DescribeNonCsvBytes(std::string_view bytes);

// The encoding of a text that DescribeNonCsvBytes accepted.
CsvEncoding DetectCsvEncoding(std::string_view bytes);

// What spoils a cell: a character CP932 lacks, or bytes that are neither CP932 nor UTF-8 (a
// Windows-1252 "é" in a CP932 file, say).
enum class CsvCellFault { None, Unstorable, Undecodable };

// Converts one UTF-8 cell to CP932. Characters that CP932 lacks, and bytes that are not UTF-8,
// become '?'; `firstBad` then names the first of them ("U+00E9", or "0xE9" for a byte) and the
// answer says which it was.
CsvCellFault Utf8CellToCp932(std::string_view utf8, std::string& cp932, std::string& firstBad);

// Whether a CP932 cell decodes whole; otherwise `badBytes` names the first character that does
// not ("0xE9" for a lone lead byte, "0x85 0x40" for an unassigned pair).
bool IsDecodableCp932Cell(std::string_view cell, std::string& badBytes);
