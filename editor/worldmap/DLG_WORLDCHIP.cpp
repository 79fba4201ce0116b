/*
 * Shows the world chip types in a scrolling grid and turns a click into the brush of the shared
 * world editing state. Layout sizes the window, the picture and the back bitmap together; OnPaint
 * then draws into the back bitmap, copies it to the picture and refreshes the status text. The
 * selection lives in WorldEdit() rather than here, so a repaint also shows a choice made
 * elsewhere. Painting from messages starts once OnInitDialog has set m_bInit.
 */
#include "editor/worldmap/DLG_WORLDCHIP.h"

#include "editor/framework/editor_pictures.h"
#include "editor/framework/palette_window.h"
#include "editor/shell/editor_images.h"
#include "editor/worldmap/window_placement.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCell = 32;
// Eight columns of 32 pixels make up the 256 of kViewWidth; change these together, or clicks and
// drawing no longer match the view.
constexpr int kColumns = 8;
constexpr int kMaxViewHeight = 1024;
constexpr int kStatusId = 1;

}  // namespace

DLG_WORLDCHIP::DLG_WORLDCHIP(DLG_CLASS* parent, WND_MANAGER* registry, const cWorldMap& world)
    : DLG_CLASS(IDD_WORLDCHIP, parent, 1, registry), m_World(world) {
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  BindClass<DLG_WORLDCHIP>();
}

// Destruct runs here, while the derived members still exist; the base destructor would come after
// they are gone.
DLG_WORLDCHIP::~DLG_WORLDCHIP() { Destruct(); }

// Rounds up to whole rows: 17 chips give (17 + 7) / 8 = 3 rows, and no chips give 0.
int DLG_WORLDCHIP::Rows() const { return (m_World.m_WorldChips.count() + kColumns - 1) / kColumns; }

void DLG_WORLDCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  RegisterBarClasses();
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", m_hWnd, kStatusId);
  SCROLL_PARAM bar;
  bar.nID = IDC_WM_VSCROLL;
  bar.nBar = SB_CTL;
  // The highest position is the last row's index, held at 0 when there are no chips.
  bar.nMax = std::max(Rows() - 1, 0);
  m_Bar.Create(this, bar);
  m_Ctrls.push_back(&m_Bar);
  PICTURE_PARAM view;
  view.nID = IDC_WM_PICTURE;
  m_Picture.Create(this, view);
  m_Ctrls.push_back(&m_Picture);
  // Layout keeps the window's corner and sets its size, so the placement below works with the
  // final size.
  Layout();
  // Where it was last closed, or beside the world-map editor, which gives way when both do not fit.
  RECT anchor{};
  if (m_hParent) GetWindowRect(m_hParent, &anchor);
  PlacePaletteAt(*this, RememberedPlacement(cEditConfig::kWorldChipPalette), POINT{anchor.right, anchor.top + 10});
  m_bInit = 1;
  OnPaint();
}

// The view is 256 pixels wide and as high as the chip rows (at most 1024), the bar beside it,
// the status bar below.
void DLG_WORLDCHIP::Layout() {
  // Five rows give 160 pixels, an empty list still gives one cell of 32, and 40 rows (1280) are
  // cut to 1024, leaving the rest to the scroll bar.
  int viewHeight = std::clamp(Rows() * kCell, kCell, kMaxViewHeight);
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  RECT status{};
  if (m_hStatusBar) GetWindowRect(m_hStatusBar, &status);
  int statusHeight = status.bottom - status.top;
  RECT outer{}, client{};
  GetWindowRect(m_hWnd, &outer);
  GetClientRect(m_hWnd, &client);
  // MoveWindow takes outer sizes, so the difference between outer and client rectangle is added to
  // the wanted client size.
  int frameW = (outer.right - outer.left) - client.right, frameH = (outer.bottom - outer.top) - client.bottom;
  MoveWindow(m_hWnd, outer.left, outer.top, kViewWidth + barWidth + frameW, viewHeight + statusHeight + frameH, TRUE);
  MoveWindow(m_Picture.m_hWnd, 0, 0, kViewWidth, viewHeight, TRUE);
  MoveWindow(m_Bar.m_hWnd, kViewWidth, 0, barWidth, viewHeight, TRUE);
  if (m_hStatusBar) MoveWindow(m_hStatusBar, 0, viewHeight, kViewWidth + barWidth, statusHeight, TRUE);
  PICTURE_PARAM view;
  view.nID = IDC_WM_PICTURE;
  view.nWidth = kViewWidth;
  view.nHeight = viewHeight;
  m_Picture.Create(this, view);
  // The same size as the picture, so OnPaint can copy pixel for pixel.
  m_Back.Create(kViewWidth, viewHeight, 24, 0);
  m_Bar.SetPage(viewHeight / kCell);
}

void DLG_WORLDCHIP::SelectAt(int x, int y) {
  WORLD_EDIT& edit = WorldEdit();
  // A press outside the view chooses nothing; inside it a number past the last chip is shown
  // framed with an empty status, and the brush refuses to stamp it.
  if (x < 0 || x >= kViewWidth || y < 0 || y >= m_Back.m_nHeight) return;
  // With top row 2, a press at (70, 40) is column 2, visible row 1: 2 + (2 + 1) * 8 = chip 26.
  int index = x / kCell + (m_nTopRow + y / kCell) * kColumns;
  edit.m_nSelected = index;
  // A 1 x 1 brush uses just the first brush cell, so an earlier larger brush needs no clearing.
  edit.m_Brush[0] = index;
  edit.m_nBrushWidth = edit.m_nBrushHeight = 1;
  OnPaint();
}

std::string DLG_WORLDCHIP::StatusText() const {
  int selected = WorldEdit().m_nSelected;
  if (selected < 0 || selected >= m_World.m_WorldChips.count()) return "";
  char text[160];
  // Numbers are shown from 1, so index 0 reads "1 : name"; a long name is cut to fit the buffer.
  std::snprintf(text, sizeof text, "%d : %s", selected + 1,
                m_World.m_WorldChips[static_cast<std::size_t>(selected)].m_strName.c_str());
  return text;
}

void DLG_WORLDCHIP::OnPaint() {
  if (!m_Back.m_hDC || !m_Picture.GetBackDC()) return;
  m_Back.Clear(RGB(0, 0, 0));
  const DIB_CLASS& sheet = EditorPicture(IMG_WORLD_MAPCHIP);
  int count = m_World.m_WorldChips.count();
  // At most 32 rows are drawn, which is the tallest view of 1024 pixels.
  int last = std::min(count, (m_nTopRow + 32) * kColumns);
  for (int index = m_nTopRow * kColumns; index < last; ++index) {
    // The graphic number picks the source cell, 8 to a row: graphic 10 is at (64, 32) in the
    // sheet. It need not equal the chip's own index.
    int g = m_World.m_WorldChips[static_cast<std::size_t>(index)].m_nChip;
    m_Back.Blt(index % kColumns * kCell, (index / kColumns - m_nTopRow) * kCell, kCell, kCell, &sheet,
               g % 8 * kCell, g / 8 * kCell, 1);
  }
  int selected = WorldEdit().m_nSelected;
  // -1 means no selection. A selected chip above the first visible row gets a negative y, so its
  // frame falls outside the bitmap.
  if (selected != -1) {
    m_Back.SetPen(PS_SOLID, 2, RGB(127, 0, 255));
    m_Back.FrameRect(selected % kColumns * kCell, (selected / kColumns - m_nTopRow) * kCell, kCell, kCell);
    m_Back.DeletePen();
  }
  BitBlt(m_Picture.GetBackDC(), 0, 0, m_Back.m_nWidth, m_Back.m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
  m_Picture.Present();
  if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(StatusText().c_str()));
}

void DLG_WORLDCHIP::OnCommand(WPARAM wParam, LPARAM lParam) { DLG_CLASS::OnCommand(wParam, lParam); }

void DLG_WORLDCHIP::OnLButtonDown(WPARAM, LPARAM lParam) {
  // The picture sits at the client origin, so client coordinates serve as view coordinates. The
  // casts to short keep negative positions negative, which SelectAt then rejects.
  SelectAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

LRESULT DLG_WORLDCHIP::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_VSCROLL:
      if (m_Bar.HandleScroll(wParam, lParam)) m_nTopRow = m_Bar.GetPos();
      break;
    case WM_CLOSE: HidePaletteOnClose(window); return 1;  // only the world-map editor destroys it
    case WM_DESTROY: StoreWindowPlacement(window, cEditConfig::kWorldChipPalette, true); break;
    default: break;
  }
  // Repaints after every message that gets here, so scrolling and selection changes made elsewhere
  // show without a separate request.
  if (m_bInit) OnPaint();
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}
