#pragma once
// The modeless palette of world chip types: every chip type of the world map as a 32 x 32
// graphic, eight per row, from which the designer picks the chip the world-map editor's brush
// stamps. The world-map editor owns it while its palette mode is the chip mode.

#include "editor/framework/CTRL_SCROLL_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

#include <string>

class cWorldMap;

class DLG_WORLDCHIP : public DLG_CLASS {
 public:
  static constexpr int kViewWidth = 256;

  DLG_WORLDCHIP(DLG_CLASS* parent, WND_MANAGER* registry, const cWorldMap& world);
  ~DLG_WORLDCHIP() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Selects the chip under view pixel (x, y).
  void SelectAt(int x, int y);
  // The status bar's text.
  std::string StatusText() const;

  int m_nTopRow = 0;
  DIB_CLASS m_Back;

 private:
  void Layout();
  int Rows() const;

  const cWorldMap& m_World;
  CTRL_SCROLL_CLASS m_Bar;
};
