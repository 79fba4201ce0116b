#pragma once
// The control codes of message texts: "#C<number>" with options inserts a common variable,
// "#<name>" inserts a keyword's value; "#P<digits>" (a picture) is left for the font.

#include <string>

// Where the codes take their values: the party's common variables and keyword values. The
// party implements it; tests give their own.
class MessageTextSource {
 public:
  virtual ~MessageTextSource() = default;
  // Common variable `number` (1 to 999).
  virtual int CommonVariable(int number) const = 0;
  // The current value of keyword `index` (MessageKeywords order, 0 to 10).
  virtual std::string Keyword(int index) const = 0;
};

// Replaces the codes of `text` in place. "#C<n>[_<options>][.]": n from 1 to 999, options z
// (zero fill), p (plus sign) and one digit (the width). "#<keyword>[.]": a keyword name in any
// letter case. Other codes stay as typed; inserted values are not scanned again. Double-byte
// characters are stepped over whole, and nothing is read past the end of the text.
void ExpandMessageText(std::string& text, const MessageTextSource& source);
