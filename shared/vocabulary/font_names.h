#pragma once
// The font faces offered for the Game's fonts (a choice list: the stored value is the index, an
// empty entry ends the list) and the names of the CSV table kinds (five texts, no terminator).

constexpr int kFontNameCount = 122;

extern const char* const FontNames[kFontNameCount + 1];
extern const char* const CsvKindNames[5];
