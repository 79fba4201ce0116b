#pragma once
// Small operations several scenes share: background and picture loading into the image table,
// icons of the icon sheet, line lengths, value comparison by operator code and percent rolls.

#include "game/rules/battle/battle_math.h"

#include <string>

class cEdBack;
class cEdPicture;
struct DD_SURFACE;

// Releases image slot `index`; a background of display type 1 with a path is loaded into it
// with the slot's table values. False when loading failed (or the index is outside the table).
bool LoadBackImage(int index, const cEdBack& back);
// The same for a background or picture record.
bool LoadPicture(int index, const cEdBack& back);
bool LoadPicture(int index, const cEdPicture& picture);

// The 16 x 16 icon n of the icon sheet (32 a row), with its colour key.
void DrawIcon(DD_SURFACE* target, int x, int y, int n);

// The largest displayed length over the text's lines; 0 for an empty text.
int GetMaxLineLength(const char* text);

// CompareValue and RollPercent are rules of their own: game/rules/battle/battle_math.h.
