#pragma once
// CP932 program texts at the Qt boundary.

#include <QString>

#include <string>

QString FromCp932(const std::string& text);
std::string ToCp932(const QString& text);
// A top-level window's title: the window system draws it in its own font, where 0x5C is a
// backslash, while the dialogs' font draws it as the yen sign; a title shows the yen sign too,
// so a path reads the same in the title bar and in the windows.
QString TitleFromCp932(const std::string& text);
// CR LF line breaks of a multi-line control's text to Qt's LF and back.
QString FromCp932Lines(const std::string& text);
std::string ToCp932Lines(const QString& text);
// Copies `text` into a caller's buffer of `size` bytes, cut on a character boundary; answers the
// bytes copied (the terminator not counted).
int CopyTextOut(const std::string& text, char* buffer, std::size_t size);
