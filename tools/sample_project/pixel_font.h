#pragma once
// A 5 x 7 bitmap font of capitals, digits and a few signs for the generated art.

// Seven rows of five bits (bit 4 is the left column) for `c`; null for characters it lacks.
const unsigned char* PixelGlyph(char c);
