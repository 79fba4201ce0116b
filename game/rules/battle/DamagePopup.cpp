#include "game/rules/battle/DamagePopup.h"

void DamagePopup::Start() {
  if (!bShown) return;
  int value = nValue < 0 ? -nValue : nValue;
  nDigitCount = 1;
  for (int i = 0; i < 6; ++i) {
    nDigits[i] = value % 10;
    value /= 10;
    if (nDigits[i] != 0) nDigitCount = i + 1;
    nOffsets[i] = 0;
  }
  if (nKind == kPopupMiss) {
    for (int i = 0; i < 3; ++i) nOffsets[i] = -40;
  } else {
    // Units first: the units digit starts highest, each higher place 10 pixels lower.
    for (int i = 0; i < nDigitCount; ++i) nOffsets[i] = -40 - 10 * (nDigitCount - 1 - i);
  }
  nFrame = 0;
}
