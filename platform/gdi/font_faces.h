#pragma once
// Windows font face names (as projects and dialogs store them) mapped to installed families.

#include <QStringList>

#include <string_view>

// Families to try, in order, for a CP932 face name. Full-width and half-width forms and letter
// case do not matter ("ＭＳ ゴシック" = "MS ゴシック"); an empty or unknown name ends on a
// Japanese gothic so that double-byte text always has glyphs.
QStringList FontFamiliesForFace(std::string_view cp932Face);
