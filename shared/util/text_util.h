#pragma once
// Text and number helpers of both programs: double-byte pairs, picture codes in message texts,
// displayed lengths, line counts, number texts, clamping and percentage rolls.

#include <string>

// The byte at `text` is a lead byte and the next one a trail byte of code page 932.
bool IsDbcsPair(const char* text);

// At a "#": reads the picture code "#P<digits>" (or "#p"); digits go to `digits`, "." is
// skipped, a double-byte pair ends the code. True when at least one digit was read.
bool ParsePicCode(const char* hash, std::string& digits);

// Displayed characters: a pair counts 1, a picture code (with its closing ".") 1, "\n" 0.
int CountTextChars(const char* text);

// 0 for an empty text, else 1 plus the number of "\n".
int CountLines(const std::string& text);

// Formats and appends (at most 4195 bytes of formatted text).
std::string& AppendFormat(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Decimal digits of the value, sign ignored (0 has one).
int DigitCount(int value);

// The value in at least `width` places (0 = as many as it has), with leading zeros or blanks and
// an optional "+" for values of 0 or more; a negative value gets "-" before the blanks.
void FormatNumber(std::string& out, int value, int width, bool zeroPad, bool plusSign);
void FormatZeroPadded(std::string& out, int value, int width);

// Clamps the variable into low..high and answers the new value.
int Clamp(int& value, int low, int high);

// True with the probability `percent` (given to `decimals` places) from the rules' generator.
bool RollPercentReal(double percent, int decimals);
