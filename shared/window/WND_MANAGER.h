#pragma once
// The registry of a program's open modeless windows and property sheets. Each program has one;
// the dialog framework adds to it, a modeless dialog removes itself when it goes.

#include "shared/containers/VECTOR_CLASS.h"

class WND_CLASS;
class PROP_CLASS;

class WND_MANAGER {
 public:
  WND_MANAGER() = default;

  // Removes the first entry of the window list that holds `window`: 1, or 0 when there is none.
  int Remove(WND_CLASS* window);

  VECTOR_CLASS<WND_CLASS*> m_Windows;
  VECTOR_CLASS<PROP_CLASS*> m_Sheets;
};
