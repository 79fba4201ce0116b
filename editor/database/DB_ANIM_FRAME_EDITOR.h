#pragma once
// The modal frame editor of an animation page: cell, moves, display time and the instant-move
// box of one frame, bound in place to the frame list's current frame of the page's edit record
// (the page is the editor's parent). The controls write the frame only on OK; Cancel and the
// close box leave it as it was. The picture shows the typed cell of the page's preview graphic.

#include "editor/database/anim_preview.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "resources/database_anim_dialogs.h"

#include <vector>

template <class Frame, class Page, class D>
class DB_ANIM_FRAME_EDITOR : public DLG_CLASS {
 public:
  DB_ANIM_FRAME_EDITOR(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                       int anchorFlag, AnimCellKind cellKind)
      : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag),
        m_pPage(dynamic_cast<Page*>(parent)),
        m_pFrame(m_pPage ? m_pPage->CurrentFrame() : nullptr),
        m_CellKind(cellKind) {
    RegisterAnimationDialogs();
    BindClass<D>();
    Frame& frame = m_pFrame ? *m_pFrame : m_Scratch;
    for (const EDITVAL_PARAM<int>& param : {Value(IDC_FRAME_CELL, &frame.m_nCell, 0, 640, IDC_FRAME_CELL_SPIN),
                                            Value(IDC_FRAME_MOVE_X, &frame.m_nMoveX, -640, 640, IDC_FRAME_MOVE_X_SPIN),
                                            Value(IDC_FRAME_MOVE_Y, &frame.m_nMoveY, -480, 480, IDC_FRAME_MOVE_Y_SPIN),
                                            Value(IDC_FRAME_TIME, &frame.m_nTime, 0, 999, IDC_FRAME_TIME_SPIN)})
      m_Values.emplace_back(param);
    m_Checks.emplace_back(CHECK_PARAM<int>{IDC_FRAME_INSTANT, &frame.m_bInstantMove});
    PICTURE_PARAM picture;
    picture.nID = IDC_FRAME_PICTURE;
    picture.nWidth = picture.nHeight = cellKind == AnimCellKind::kEffect ? 64 : 48;
    m_Pictures.emplace_back(picture);
  }

  // Every message, then the cell picture again; the close box cancels.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      Close(0);
      return TRUE;
    }
    int handled = OnMessage(window, message, wParam, lParam);
    OnPaint();
    return handled ? TRUE : FALSE;
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_Picture.Show(0);
    AddCtrls(m_Values);
    AddCtrls(m_Checks);
    AddCtrls(m_Pictures);
    UpdateCtrls();
    m_bInit = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id == IDC_FRAME_OK) {
      UpdateVars();
      Close(1);
    } else if (id == IDC_FRAME_CANCEL) {
      Close(0);
    } else if (id == IDC_FRAME_CELL) {
      DrawCell(IDC_FRAME_PICTURE);
    }
  }

  void OnPaint() override { DrawCell(IDC_FRAME_PICTURE); }

  // The cell typed in "コマ" of the page's preview graphic (its edit record's value).
  void DrawCell(WORD pictureId) {
    if (!m_bInit || !m_hWnd || !IsWindow(m_hWnd) || !m_pPage) return;
    CTRL_PICTURE_CLASS* picture = FindCtrl(m_Pictures, pictureId);
    CTRL_EDITVAL_CLASS<int>* cell = FindCtrl(m_Values, IDC_FRAME_CELL);
    if (!picture || !cell || !picture->GetBackDC()) return;
    DrawAnimCell(*picture, m_CellBack, m_CellKind, m_pPage->m_Edit.m_nPreviewGraphic, cell->ReadValue());
  }

  Page* m_pPage;
  Frame* m_pFrame;  // null when the page had no current frame: the editor then edits a scratch frame
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_PICTURE_CLASS> m_Pictures;

 protected:
  Frame& EditedFrame() { return m_pFrame ? *m_pFrame : m_Scratch; }

 private:
  static EDITVAL_PARAM<int> Value(WORD id, int* value, int low, int high, WORD spin) {
    return EDITVAL_PARAM<int>{id, value, low, high, spin, 1};
  }

  AnimCellKind m_CellKind;
  Frame m_Scratch;
  DIB_CLASS m_CellBack;
};
