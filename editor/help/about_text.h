#pragma once
// The texts of the version box (CP932): the program's version, its licence and the libraries
// the two programs use with their versions and licences.

#include <string>

// "Dravenfold バージョン 2.40.0"
std::string AboutVersionLine();
std::string AboutLicenceText();
// One library a line, lines separated by "\r\n" for a multi-line field.
std::string AboutLibrariesText();
