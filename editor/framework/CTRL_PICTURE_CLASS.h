#pragma once
// A dialog item used as a drawing area: a 32-bit back buffer of the item's size that the dialog
// draws previews into. The item shows the buffer from its paint event (Present asks for one);
// no device context of the item is kept.

#include "editor/framework/CTRL_CLASS.h"
#include "platform/gdi/gdi_types.h"

#include <functional>

struct PICTURE_PARAM {
  WORD nID = 0;
  int nWidth = 0;   // pixels; 0 keeps the item's size
  int nHeight = 0;
  int nX = -1;      // dialog units; -1 keeps the item's place
  int nY = -1;
};

class CTRL_PICTURE_CLASS : public CTRL_CLASS {
 public:
  CTRL_PICTURE_CLASS();
  explicit CTRL_PICTURE_CLASS(const PICTURE_PARAM& param);
  CTRL_PICTURE_CLASS(const CTRL_PICTURE_CLASS& other);
  CTRL_PICTURE_CLASS& operator=(const CTRL_PICTURE_CLASS& other);
  ~CTRL_PICTURE_CLASS() override;

  // Binds to the item, places and sizes it and builds the back buffer (released first when
  // Create runs again).
  void Create(DLG_CLASS* dlg, const PICTURE_PARAM& param);
  void Create(DLG_CLASS* dlg) { Create(dlg, m_Param); }
  // Asks the item to show the back buffer.
  void Present();
  // `draw` fills the back buffer once, at the item's next paint, before the buffer is shown: an
  // owner that draws only what is about to be seen. Replaces a draw still waiting; not copied.
  void DrawAtNextPaint(std::function<void()> draw) { m_fnDrawAtPaint = std::move(draw); }
  void ReleaseBack();

  HDC GetBackDC() const { return m_hBackDC; }
  // Bottom-up rows of B, G, R, A bytes; null before Create.
  BYTE* GetBackBits() const { return m_pBackBits; }
  int GetBackWidth() const { return m_nBackW; }
  int GetBackHeight() const { return m_nBackH; }

  HDC m_hBackDC = nullptr;
  HBITMAP m_hBackBitmap = nullptr;
  BYTE* m_pBackBits = nullptr;
  int m_nBackW = 0, m_nBackH = 0;
  PICTURE_PARAM m_Param;

 private:
  std::function<void()> m_fnDrawAtPaint;
  void Subclass();
  void Unsubclass();
  static LRESULT PictureSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
