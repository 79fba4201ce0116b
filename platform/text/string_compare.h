#pragma once
// The system string comparison used to sort file names (lstrcmpA): letter case is ignored
// first, with lower case before upper case when two texts differ only in case; hyphens and
// apostrophes are ignored at the first level. Other bytes compare by value.

int lstrcmpA(const char* a, const char* b);
