#pragma once
// What the window registry needs of a property sheet, installed by the sheet class: its
// window, destroying that window, its style bits and deleting the object. The registry keeps
// sheets as opaque pointers.

#include "platform/core/win_types.h"

#include <functional>

class PROP_CLASS;

struct SHEET_SERVICES {
  std::function<HWND(PROP_CLASS*)> window;
  std::function<void(PROP_CLASS*)> destroyWindow;
  // Sets (true) or clears the style bits of the sheet window.
  std::function<void(PROP_CLASS*, DWORD bits, bool set)> style;
  // Deletes the object (its destructor leaves the registry).
  std::function<void(PROP_CLASS*)> deleteSheet;
};

// Installs the services and answers those they replace, so that a caller that installs its own
// for a while can put the previous ones back. The sheet class installs its own at every
// construction: a sheet made after another caller still reaches its window.
SHEET_SERVICES SetSheetServices(SHEET_SERVICES services);
const SHEET_SERVICES& SheetServices();
