#pragma once
// The measures of the Game's event message windows, kept here so that the Editor measures a
// designer's text by the same numbers the Game draws it with. The message font lays every
// character out on a fixed grid of cells (CountTextChars counts them).

#include <string>

constexpr int kMessageCellWidth = 16;   // dots per character cell of the message font
constexpr int kMessageLineHeight = 16;  // dots per line of the message font
// The window of the fixed size ("four lines"); its text starts one dot in from the edge.
constexpr int kFixedMessageWidth = 482;
constexpr int kFixedMessageHeight = 66;
constexpr int kFixedMessageTextWidth = kFixedMessageWidth - 2;
// A window sized to its text is the text plus a dot each side, and is kept inside the 640-dot
// screen: a wider text runs off the screen's left edge.
constexpr int kFittedMessageTextWidth = 640 - 2;

// Dots of one line of message text (no line feed) in the message font.
int MessageLineWidth(const std::string& line);
