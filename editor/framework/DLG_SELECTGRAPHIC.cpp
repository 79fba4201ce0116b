/*
 * Shows a sheet of graphics in a modal dialog and turns a click into a cell number. The
 * constructor derives the picture size from the sheet kind, OnInitDialog creates the picture and a
 * back bitmap of that size, and each message repaints sheet and frame. CellAt serves both the
 * click and the frame, while SheetSize supplies the matching dimensions; the two must agree for
 * each kind.
 */
#include "editor/framework/DLG_SELECTGRAPHIC.h"

#include "editor/framework/editor_pictures.h"
#include "platform/gdi/gdi.h"
#include "resources/picker_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/util/color_util.h"

#include <new>

namespace {

// Indexed by sheet kind, so the order must follow the GRAPHIC_ constants.
constexpr int kSheetPicture[4] = {PIC_CHARA_SHEET, PIC_EFFECT_SHEET, PIC_MAPCHIP_SHEET, PIC_EVENT_SHEET};

int OpenPicker(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor, int kind) {
  WND_MANAGER* registry = parent ? parent->m_pManager : nullptr;
  DLG_SELECTGRAPHIC* picker = new (std::nothrow) DLG_SELECTGRAPHIC(parent, registry, anchor, value, kind);
  if (!picker) {
    NoMemoryClose();
    return 0;
  }
  int result = picker->DoModal(0);
  SafeDeleteWnd(picker);
  // DoModal can also answer -1 when the dialog could not be made; callers see that as 0, the same
  // as a closed picker.
  return result == 1 ? 1 : 0;
}

}  // namespace

DLG_SELECTGRAPHIC::DLG_SELECTGRAPHIC(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, int* value,
                                     int kind)
    : DLG_CLASS(IDD_SELECTGRAPHIC, parent, 1, registry, anchor, 1) {
  RegisterPickerDialogs();
  BindClass<DLG_SELECTGRAPHIC>();
  m_pValue = value;
  // An unknown kind falls back to the character sheet, which also keeps the index into
  // kSheetPicture within its four entries.
  m_nKind = kind < GRAPHIC_CHARA || kind > GRAPHIC_EVENT ? GRAPHIC_CHARA : kind;
  int width, height, cell;
  SheetSize(m_nKind, width, height, cell);
  SetLayout(width, height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_PictureParam.nID = IDC_PICTURE;
  m_PictureParam.nWidth = width;
  m_PictureParam.nHeight = height;
  m_PictureParam.nX = -1;
  m_PictureParam.nY = -1;
}

DLG_SELECTGRAPHIC::~DLG_SELECTGRAPHIC() { m_Back.ReleaseAll(); }

void DLG_SELECTGRAPHIC::SheetSize(int kind, int& width, int& height, int& cell) {
  switch (kind) {
    case GRAPHIC_EFFECT: width = 1024, height = 512, cell = 64; break;
    case GRAPHIC_MAPCHIP: width = 512, height = 512, cell = 32; break;
    case GRAPHIC_EVENT: width = 1024, height = 512, cell = 32; break;
    default: width = 768, height = 480, cell = 48; break;
  }
}

// Cells are numbered down each column, except on the map chip sheet. Effect position (130, 70) is
// column 2, row 1, giving 1 + 2 * 8 = 17. The map chip sheet is two blocks of 8 columns and 16
// rows, numbered along the rows, the right block starting at 128: (300, 40) gives 8 + 1 + 128 =
// 137.
int DLG_SELECTGRAPHIC::CellAt(int kind, int x, int y) {
  switch (kind) {
    case GRAPHIC_EFFECT: return y / 64 + (x / 64) * 8;
    case GRAPHIC_MAPCHIP: return (y / 32) * 8 + (x / 32) % 8 + (x >= 256 ? 128 : 0);
    case GRAPHIC_EVENT: return y / 32 + (x / 32) * 16;
    default: return y / 48 + (x / 48) * 10;
  }
}

void DLG_SELECTGRAPHIC::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The answer is not used: the picker has no commands of its own, and the base handling runs
  // either way.
  AcceptCommand(LOWORD(wParam));
  DLG_CLASS::OnCommand(wParam, lParam);
}

LRESULT DLG_SELECTGRAPHIC::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // Painting after every message lets the frame follow the mouse. Messages that arrive before
  // OnInitDialog has made the bitmaps are turned away inside OnPaint.
  OnPaint();
  switch (message) {
    case WM_CLOSE: Close(0); return 1;
    case WM_LBUTTONDOWN: {
      // The cell under the press itself, not the one the pointer was last seen on: a press off
      // the sheet chooses nothing.
      const int x = GET_X_LPARAM(lParam) - m_nViewX, y = GET_Y_LPARAM(lParam) - m_nViewY;
      if (x < 0 || x >= m_PictureParam.nWidth || y < 0 || y >= m_PictureParam.nHeight) return 1;
      // The number is stored before Close(1), so it is in place when DoModal returns to the
      // caller.
      if (m_pValue) *m_pValue = CellAt(m_nKind, x, y);
      Close(1);
      return 1;
    }
    default: return handled ? 1 : 0;
  }
}

void DLG_SELECTGRAPHIC::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Create(this, m_PictureParam);
  m_Ctrls.push_back(&m_Picture);
  m_Picture.Move(0, 0);
  m_Picture.UpdatePos();
  // Of the sheets' depth, so that drawing the sheet through its mask copies whole rows.
  m_Back.Create(m_PictureParam.nWidth, m_PictureParam.nHeight, 24, 0);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_SELECTGRAPHIC::OnPaint() {
  if (!m_Picture.GetBackDC() || !m_Back.m_hDC) return;
  m_Back.Clear(0);
  const DIB_CLASS& sheet = EditorPicture(kSheetPicture[m_nKind]);
  m_Back.Blt(0, 0, sheet.m_nWidth, sheet.m_nHeight, &sheet, 0, 0, 0);
  DrawCellFrame();
  // Sheet and frame are finished in the back bitmap first, so the picture receives a complete
  // image in one copy.
  BitBlt(m_Picture.GetBackDC(), 0, 0, m_Back.m_nWidth, m_Back.m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
  m_Picture.Present();
}

void DLG_SELECTGRAPHIC::DrawCellFrame() {
  m_Back.SetPen(PS_SOLID, 2, RGB(255, 255, 255));
  int width, height, cell;
  SheetSize(m_nKind, width, height, cell);
  m_nCell = CellAt(m_nKind, m_Mouse.x, m_Mouse.y);
  int column, row;
  // Reverses CellAt to find the frame's place: effect cell 17 is column 2, row 1, so its frame
  // starts at (128, 64). Map chips take column and row straight from the mouse, because the
  // numbering in two blocks does not reverse with one division.
  switch (m_nKind) {
    case GRAPHIC_EFFECT: column = m_nCell / 8, row = m_nCell % 8; break;
    case GRAPHIC_MAPCHIP: column = m_Mouse.x / 32, row = m_Mouse.y / 32; break;
    case GRAPHIC_EVENT: column = m_nCell / 16, row = m_nCell % 16; break;
    default: column = m_nCell / 10, row = m_nCell % 10; break;
  }
  m_Back.FrameRect(column * cell, row * cell, cell, cell);
  m_Back.DeletePen();
}

int SelectCharaGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return OpenPicker(value, parent, anchor, GRAPHIC_CHARA);
}
int SelectEffectGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return OpenPicker(value, parent, anchor, GRAPHIC_EFFECT);
}
int SelectMapChipGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return OpenPicker(value, parent, anchor, GRAPHIC_MAPCHIP);
}
int SelectEventGraphic(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor) {
  return OpenPicker(value, parent, anchor, GRAPHIC_EVENT);
}
