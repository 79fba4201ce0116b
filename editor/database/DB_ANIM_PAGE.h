#pragma once
// The animation pages of the database sheet: the record-page pattern over a list of animations
// (`Pat`, each a name, a preview graphic and frames of `Frame`), plus a second list that shows
// the frames of the edit record itself, a modal frame editor `Editor`, the preview-graphic edit
// and the playing preview. Every command after initialisation reloads the preview sequencer
// with the edit record, so the preview restarts from its first frame; the Editor's idle pass
// advances it (OnIdle here, and the sheet's idle tick on the current page).

#include "editor/database/DB_RECORD_PAGE.h"
#include "editor/database/anim_preview.h"
#include "editor/database/numbered_list.h"
#include "editor/framework/DIB_CLASS.h"
#include "resources/database_anim_dialogs.h"

#include <vector>

// What differs between the character and the effect page.
struct ANIM_PAGE_KIND {
  WORD listId;
  WORD editorId;
  short maxGraphic;
  AnimCellKind cellKind;
  int (*selectGraphic)(int* value, DLG_CLASS* parent, CTRL_CLASS* anchor);
};

template <class Pat, class Frame, class D, class Editor>
class DB_ANIM_PAGE : public DB_RECORD_PAGE<Pat, D> {
  using Base = DB_RECORD_PAGE<Pat, D>;

 public:
  DB_ANIM_PAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<Pat>& source,
               const ANIM_PAGE_KIND& kind, LIST_TEXT_PROC<Pat> rowText, LIST_TEXT_PROC<Frame> frameText)
      : Base(resourceId, parent, registry, source, kind.listId, 1, rowText), m_Kind(kind) {
    RegisterAnimationDialogs();
    m_FrameParam = TableListParam(IDC_ANIM_FRAME_LIST, &this->m_Edit.m_vFrames, 1, 99, frameText);
    m_GraphicEdit.emplace_back(
        EDITVAL_PARAM<short>{IDC_ANIM_GRAPHIC, &this->m_Edit.m_nPreviewGraphic, 1, kind.maxGraphic,
                             IDC_ANIM_GRAPHIC_SPIN, 1});
    this->m_EditStrs.emplace_back(Base::LineParam(IDC_ANIM_NAME, &this->m_Edit.m_strName, 12));
    this->m_Buttons.emplace_back(IDC_ANIM_GRAPHIC_LIST);
    PICTURE_PARAM preview;
    preview.nID = IDC_ANIM_PREVIEW;
    preview.nWidth = preview.nHeight = kind.cellKind == AnimCellKind::kEffect ? 64 : 48;
    this->m_Pictures.emplace_back(preview);
  }
  ~DB_ANIM_PAGE() override {
    if (m_hFrameMenu) DestroyMenu(m_hFrameMenu);
  }

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
    if (this->CheckRightClick()) {
      const POINT point{this->m_nMouseScreenX, this->m_nMouseScreenY};
      if (this->m_hContext && this->m_List.SelectAtPoint(point))
        this->ShowPopupMenu(this->m_hContext);
      else if (m_hFrameContext && m_FrameList.SelectAtPoint(point))
        this->ShowPopupMenu(m_hFrameContext);
    }
    return result;
  }

  // One idle pass: the preview-graphic edit takes the record's value again when they differ,
  // then the preview advances one tick.
  void OnIdle() override {
    if (!this->m_bInit || this->m_List.GetDataPos() < 0) return;
    if (m_bResync) {
      m_bResync = 0;
      if (this->m_Edit.m_nPreviewGraphic != GraphicEdit().ReadValue())
        GraphicEdit().SetValue(this->m_Edit.m_nPreviewGraphic);
    }
    UpdatePreview(1);
  }

  // The sheet's idle tick on its current page.
  void OnIdleTick(int advance) override { UpdatePreview(advance); }
  void OnPaint() override { UpdatePreview(0); }

  // Sets the resync flag when the record's preview graphic differs from the edit's.
  void CheckPreviewGraphic() {
    int index = this->m_List.GetDataPos();
    if (index < 0 || index >= this->m_Work.count()) return;
    if (this->m_Work[index].m_nPreviewGraphic != GraphicEdit().ReadValue()) m_bResync = 1;
  }

  void UpdatePreview(int advance) { DrawPreview(IDC_ANIM_PREVIEW, advance); }

  // One preview image: the graphic shown in the edit (not the record's), the sequencer's cell
  // (advanced one tick with `advance`). 0 before initialisation.
  int DrawPreview(WORD pictureId, int advance) {
    if (!this->m_bInit) return 0;
    CTRL_PICTURE_CLASS* picture = this->FindCtrl(this->m_Pictures, pictureId);
    if (!picture || !picture->GetBackDC()) return 0;
    int cell = advance ? PreviewSequencer().Tick() : PreviewSequencer().GetCell();
    int graphic = GraphicEdit().ReadValue();
    // A tick that shows what the picture already shows costs no repaint.
    if (advance && graphic == m_nDrawnGraphic && cell == m_nDrawnCell) return 1;
    DrawAnimCell(*picture, m_PreviewBack, m_Kind.cellKind, graphic, cell);
    m_nDrawnGraphic = graphic;
    m_nDrawnCell = cell;
    return 1;
  }

  CTRL_EDITVAL_CLASS<short>& GraphicEdit() { return m_GraphicEdit[0]; }
  // The frame the editor opens on: the frame list's current record row, or null.
  Frame* CurrentFrame() {
    int index = m_FrameList.GetDataPos();
    return index >= 0 && index < this->m_Edit.m_vFrames.count() ? &this->m_Edit.m_vFrames[index] : nullptr;
  }

  CTRL_LIST_CLASS<Frame> m_FrameList;
  LIST_PARAM<Frame> m_FrameParam;
  std::vector<CTRL_EDITVAL_CLASS<short>> m_GraphicEdit;
  Editor* m_pEditor = nullptr;
  int m_bResync = 0;
  HMENU m_hFrameMenu = nullptr;
  HMENU m_hFrameContext = nullptr;
  DIB_CLASS m_PreviewBack;
  int m_nDrawnGraphic = -1;  // what the picture shows; -1 before the first draw
  int m_nDrawnCell = -1;

 protected:
  void AttachOwnLists() override {
    m_FrameList.Create(this, &m_FrameParam);
    this->m_Ctrls.push_back(&m_FrameList);
    this->AddCtrls(m_GraphicEdit);
    this->AttachInsertDeleteList(m_FrameList, false, m_hFrameMenu, m_hFrameContext);
  }
  void SelectOwnLists() override { m_FrameList.SetCurSel(0, 0); }
  // Runs once initialised, before the changed control is stored.
  void UpdateDerived() override { CheckPreviewGraphic(); }

  bool OnPageCommand(WORD id, WORD code) override {
    if (id == IDC_ANIM_FRAME_LIST && code == LBN_SELCHANGE) m_FrameList.SyncSelection();
    if ((id == IDC_ANIM_FRAME_LIST && code == LBN_DBLCLK) || (id == IDC_ANIM_FRAME_EDIT && code == BN_CLICKED)) {
      if (CurrentFrame() &&
          m_FrameList.template EditSelected<Editor>(&m_pEditor, m_Kind.editorId, this->m_pManager, 0, 1))
        this->m_List.StoreEdit();
    } else if (id == IDC_ANIM_FRAME_INSERT && code == BN_CLICKED) {
      if (CurrentFrame() &&
          m_FrameList.template InsertAndEdit<Editor>(0, &m_pEditor, m_Kind.editorId, this->m_pManager, 0, 1))
        this->m_List.StoreEdit();
    } else if (id == IDC_ANIM_FRAME_DELETE && code == BN_CLICKED) {
      if (m_FrameList.Delete(-1, 0)) this->m_List.StoreEdit();
    } else if (id == IDC_ANIM_GRAPHIC_LIST && code == BN_CLICKED) {
      int graphic = this->m_Edit.m_nPreviewGraphic;
      if (m_Kind.selectGraphic(&graphic, this, this->FindCtrl(this->m_Buttons, IDC_ANIM_GRAPHIC_LIST)))
        GraphicEdit().SetValue(static_cast<short>(graphic));
    } else if (m_FrameList.OnKeyCommand(MAKEWPARAM(id, code)) || m_FrameList.OnMenuCommand(MAKEWPARAM(id, code))) {
      this->m_List.StoreEdit();
    }
    return true;
  }

  // The preview restarts from the edit record after every command.
  void AfterCommand() override {
    if (this->m_bInit) static_cast<D*>(this)->LoadPreview();
  }

 private:
  ANIM_PAGE_KIND m_Kind;
};
