#pragma once
// The control codes of message texts as the Game reads them: "#C<number>[_<options>][.]" shows a
// common variable, "#<name>[.]" a keyword's value. The Game expands them; the Editor's project
// check reads the same codes to find the ones that name no common variable.

#include <cstddef>
#include <string>
#include <vector>

// What one code read after a '#' holds.
struct MessageCode {
  std::size_t length = 1;  // bytes from the '#', the '#' included
  bool variable = false;   // "#C<digits>"
  bool symbol = false;     // "#P<digits>", left for the font
  bool options = false;
  int number = 0;          // past 999 it only stays out of range
  bool zeroFill = false;
  bool plusSign = false;
  int width = 0;
  std::string name;        // the letters of a keyword code
};

// The common variables a "#C" code can show.
constexpr int kFirstCodeVariable = 1;
constexpr int kLastCodeVariable = 999;

// The first '#' at or after `pos` (a character's start) that starts a code: double-byte
// characters are stepped over whole. npos when there is none.
std::size_t FindMessageCode(const std::string& text, std::size_t pos);

// Reads the code whose '#' is at `hash`. Nothing is read past the end of the text, and a
// double-byte character ends the code.
MessageCode ReadMessageCode(const std::string& text, std::size_t hash);

// The "#C" codes of `text` that name no common variable, each as typed ("#C0", "#C1000_z3."):
// the Game shows them as they stand.
std::vector<std::string> CodesOfMissingVariables(const std::string& text);
