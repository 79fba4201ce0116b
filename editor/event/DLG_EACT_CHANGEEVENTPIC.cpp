/*
 * Edits an event's graphic number and shows the graphic beside it. The number can be typed,
 * stepped or picked in the graphic chooser; each way ends in the same edit, and DrawPreview reads
 * that edit anew. EventActionDialogProc calls OnPaint after handled messages, so the preview keeps
 * up with the edit without a change handler here.
 */
#include "editor/event/DLG_EACT_CHANGEEVENTPIC.h"

#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/shell/cell_drawing.h"
#include "platform/gdi/gdi.h"
#include "resources/event_value_dialogs.h"

namespace {

constexpr int kCell = 32;

}  // namespace

DLG_EACT_CHANGEEVENTPIC::DLG_EACT_CHANGEEVENTPIC(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                 CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CHANGEEVENTPIC>();
  BindEdit(IDC_EACT_GRAPHIC, 0, 0, 511, IDC_EACT_GRAPHIC_SPIN);
  PICTURE_PARAM preview;
  preview.nID = IDC_EACT_GRAPHIC_PREVIEW;
  preview.nWidth = kCell;
  preview.nHeight = kCell;
  preview.nX = 100;
  preview.nY = 12;
  m_Pictures.emplace_back(preview);
  BindButton(IDC_EACT_GRAPHIC_LIST);
}

void DLG_EACT_CHANGEEVENTPIC::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // Registered ahead of the base call, so the picture is already among the dialog's controls when
  // the base initialises them.
  AddCtrls(m_Pictures);
  DLG_EACT_VALUES::OnInitDialog(wParam, lParam);
}

void DLG_EACT_CHANGEEVENTPIC::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_VALUES::OnCommand(wParam, lParam);
  if (!m_bInit || LOWORD(wParam) != IDC_EACT_GRAPHIC_LIST) return;
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_Edits, IDC_EACT_GRAPHIC);
  int number = edit ? edit->ReadValue() : 0;
  // A zero result leaves the edit as it was; number is only a local copy until SetValue.
  if (!SelectEventGraphic(&number, this, FindCtrl(m_Buttons, IDC_EACT_GRAPHIC_LIST))) return;
  if (edit) edit->SetValue(number);
}

void DLG_EACT_CHANGEEVENTPIC::OnPaint() { DrawPreview(); }

// The graphic whose number the edit shows now, typed or stepped, not yet stored.
void DLG_EACT_CHANGEEVENTPIC::DrawPreview() {
  if (m_Pictures.empty() || !m_Pictures[0].m_hWnd) return;
  CTRL_PICTURE_CLASS& picture = m_Pictures[0];
  // The cell bitmap is made once and reused by later paints. If Create fails, this paint is
  // skipped.
  if (!m_PreviewCell.m_hDC && !m_PreviewCell.Create(kCell, kCell, 32, 0)) return;
  m_PreviewCell.Clear(RGB(0, 0, 0));
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_Edits, IDC_EACT_GRAPHIC);
  int number = edit && edit->m_hWnd ? edit->ReadValue() : 0;
  // Limits the number for drawing only: 600 previews as graphic 511 while the edit keeps what was
  // typed.
  if (number > 511) number = 511;
  DrawEventCell(&m_PreviewCell, 0, 0, number, 0);
  BitBlt(picture.GetBackDC(), 0, 0, picture.GetBackWidth(), picture.GetBackHeight(), m_PreviewCell.m_hDC, 0, 0,
         SRCCOPY);
  picture.Present();
}
