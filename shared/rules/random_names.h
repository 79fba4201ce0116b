#pragma once
// Random-name lists: text files "data\random_name\RandomName<NNN>_<title>.txt", one name of 1 to
// 16 bytes per line. The Editor lists the files for the record's choice; the Game reads every
// list once and draws names from them.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

// The substring of `count` bytes from `start`, clamped (a negative start shortens the count).
std::string SafeSubStr(const std::string& text, int start, int count);

// The Editor's choice list: "%0.3d %s" (number, title) per file numbered from 000 without gaps,
// or the single entry "！ファイルが不正です" when there is none.
void LoadRandomNameFiles(VECTOR_CLASS<std::string>& list);

// The Game's lists: list k from the k-th matching file in sorted order. Answers 0.
int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists);

// Reads the names of one file's text (CR LF counts as one line end).
VECTOR_CLASS<std::string> ParseRandomNames(const std::string& fileText);

// Draws a name from list `listIndex` with the rules' generator; answers 1, or 0 with one of the
// two error names when the list is empty or missing.
int PickRandomNameFrom(const VECTOR_CLASS<VECTOR_CLASS<std::string>>& lists, int listIndex,
                       std::string& name);
