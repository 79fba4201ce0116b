#pragma once
// Code page 932 byte rules and the conversions to UTF-8 and UTF-16 used at the edges of the
// programs (file names, fonts, widgets, terminal). Texts inside the programs stay CP932 bytes.

#include <string>
#include <string_view>

// A byte that starts a double-byte character: 0x81-0x9F or 0xE0-0xFC.
bool IsDBCSLeadByte(unsigned char byte);

// A byte that may follow a lead byte: 0x40-0x7E or 0x80-0xFC (0x5C, the backslash, among them).
bool IsDBCSTrailByte(unsigned char byte);

// Steps past one character of a NUL-terminated text: two bytes for a lead byte followed by a
// byte other than NUL, else one; at the terminating NUL it stays where it is.
const char* CharNextA(const char* text);

// Number of bytes of the character at `pos` of `text` (0 at the end, else 1 or 2).
std::size_t CharByteLength(std::string_view text, std::size_t pos);

// CP932 to UTF-8. Bytes that do not form a character become U+30FB ("・"); the answer is false
// when any such byte was met.
bool Cp932ToUtf8(std::string_view cp932, std::string& utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932. Characters that CP932 cannot hold become '?'; the answer is false when any
// such character (or invalid UTF-8) was met.
bool Utf8ToCp932(std::string_view utf8, std::string& cp932);
std::string Utf8ToCp932(std::string_view utf8);

// The same through UTF-16, for widgets.
std::u16string Cp932ToUtf16(std::string_view cp932);
std::string Utf16ToCp932(std::u16string_view utf16);
