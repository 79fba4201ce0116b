#pragma once
// The registry of a program's open modeless windows and property sheets. Each program has one;
// the dialog framework adds to it, a modeless dialog removes itself when it goes.

#include "platform/core/win_types.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <vector>

class WND_CLASS;
class PROP_CLASS;

// An open modeless sheet and the owner's variable that holds it (set to null when the registry
// deletes a sheet the user closed).
struct WND_SHEET_ENTRY {
  PROP_CLASS* lpSheet = nullptr;
  PROP_CLASS** lplpOwner = nullptr;
};

class WND_MANAGER {
 public:
  WND_MANAGER() = default;

  // Removes the first entry of the window list that holds `window`: 1, or 0 when there is none.
  int Remove(WND_CLASS* window);

  // The Editor's message filter and the show / enable switches of all registered windows. Only
  // the Editor calls them; they are defined in its framework library.
  bool PreTranslate(MSG* message);
  // Hides, or shows again without activating, every registered window and sheet.
  void ShowAll(bool show);
  // false disables every registered window and sheet that is enabled; true enables again the
  // ones the matching false call disabled (calls nest).
  void EnableAll(bool enable);
  bool RemoveSheet(PROP_CLASS* sheet);

  VECTOR_CLASS<WND_CLASS*> m_Windows;
  VECTOR_CLASS<WND_SHEET_ENTRY> m_Sheets;
  // One batch per EnableAll(false) not yet undone: the windows it disabled.
  std::vector<std::vector<HWND>> m_DisabledBatches;
};
