#pragma once
// The base of the programs' frame windows: a window object that is told of its creation.

#include "shared/window/WND_CLASS.h"

class VIEW_CLASS : public WND_CLASS {
 public:
  VIEW_CLASS() = default;
  ~VIEW_CLASS() override = default;

  // The window handler, then OnCreate for WM_CREATE.
  int OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnCreate(WPARAM, LPARAM) {}

  void Setup(WORD resourceId, HWND parent, WND_MANAGER* registry) { WND_CLASS::Setup(resourceId, parent, registry); }
};
