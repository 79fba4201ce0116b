#pragma once
// The number that rises over a battle unit after an action: its value, kind, the six digits
// (units first) with their rising offsets, and the hit blink. The battle scene draws it.

struct DD_SURFACE;

enum PopupKind { kPopupMiss = 0, kPopupDamage = 1, kPopupCritical = 2, kPopupHeal = 3 };

struct DamagePopup {
  int bShown = 0;
  int nValue = 0;
  int nDigits[6] = {};
  int nDigitCount = 0;
  int nFrame = 0;
  int nOffsets[6] = {};
  int nKind = kPopupMiss;
  int nBlink = 0;     // frames of hit blinking left
  int bCritical = 0;

  // Splits the value into its digits and sets the start offsets (nothing unless shown).
  void Start();
  // Raises the digits and draws them centred on x `centreX` above `baseY`; true on the frame
  // the popup ended (the Game's battle windows define it).
  bool Draw(DD_SURFACE* target, int centreX, int baseY);
};
