/*
 * Builds the kind dialogs for messages and pictures. Their constructors tie controls to numbered
 * slots of the action, OnInitDialog registers those controls, and OnControlChanged passes their
 * current values to the enable rules. The message dialog also has two tools that work beside the
 * action: a preview cut from the symbol sheet, and the renaming of a common variable, which
 * changes the shared list and its file. The slot numbers are the layout of the action's data and
 * have to agree with ApplyStageActionDefaults.
 */
#include "editor/event/message_picture_dialogs.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/core/message_queue.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_stage_action_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/files/cSerial_templates.h"
#include "shared/project/project_paths.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

// Serves as both the cell size on the sheet and the preview size, so OnPaint can copy a cell
// without scaling.
constexpr int kSymbolSize = 16;
constexpr int kMessageLineChars = 30;
constexpr int kMessageLines = 29;
constexpr int kVariableNameChars = 12;

}  // namespace

std::vector<std::string> PictureChoiceTexts() {
  std::vector<std::string> texts;
  // Record 0 is left out, so the first item stands for picture 1. Combos showing this list
  // therefore use base 1.
  MakeNameList(texts, ProjectDatabase().m_Pictures, nullptr, 1, true, 3, 0);
  return texts;
}

// Example: a sheet 160 wide has 10 columns, so symbol 23 lies at x = 3 * 16 = 48 and y = 2 * 16 =
// 32, and the sheet must be at least 48 high. When the cell lies below the sheet, x and y have
// already been written, so use them only after a true result.
bool SymbolCell(int number, int sheetWidth, int sheetHeight, int& x, int& y) {
  const int columns = sheetWidth / kSymbolSize;
  // A sheet narrower than one cell gives 0 columns; leaving here keeps the divisions below from
  // dividing by zero.
  if (number < 0 || columns <= 0) return false;
  x = number % columns * kSymbolSize;
  y = number / columns * kSymbolSize;
  return y + kSymbolSize <= sheetHeight;
}

// Message.

DLG_EACT_MESSAGE::DLG_EACT_MESSAGE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                                   int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  // If the start fails, all control lists stay empty. OnPaint checks for that before it touches
  // the preview.
  if (!StartStageActionDialog(*this)) return;
  BindPlacement();
  BindPicture();
  BindText();
}

DLG_EACT_MESSAGE::~DLG_EACT_MESSAGE() = default;

// Binds slots 0 to 15: position, display time, window, id and the erase switch. Moving a control
// to another slot changes how existing actions are read, and the defaults for kind 1 would have to
// move with it.
void DLG_EACT_MESSAGE::BindPlacement() {
  cEventAct* a = m_lpAct;
  m_Combos.Add(IDC_MSG_ANCHOR, ActionSlot(a, 0), VocabularyTexts(MessageAnchorNames), 0);
  m_Vals.emplace_back(IntValueParam(IDC_MSG_CHIP_X, ActionSlot(a, 1), -20, 20, IDC_MSG_CHIP_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MSG_CHIP_Y, ActionSlot(a, 2), -15, 15, IDC_MSG_CHIP_Y_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MSG_DOT_X, ActionSlot(a, 3), -640, 640, IDC_MSG_DOT_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MSG_DOT_Y, ActionSlot(a, 4), -480, 480, IDC_MSG_DOT_Y_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_KEEP_INSIDE, ActionSlot(a, 5)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_FOLLOW, ActionSlot(a, 6)});
  m_Combos.Add(IDC_MSG_DURATION, ActionSlot(a, 7), VocabularyTexts(MessageDurationNames), 0);
  m_Vals.emplace_back(IntValueParam(IDC_MSG_TIME, ActionSlot(a, 8), 1, 9999, IDC_MSG_TIME_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_AKEY, ActionSlot(a, 9)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_SHOW_WINDOW, ActionSlot(a, 10)});
  m_Combos.Add(IDC_MSG_WIDTH, ActionSlot(a, 11), VocabularyTexts(MessageSizeNames), 0);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_AUTO_UPDATE, ActionSlot(a, 12)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_HAS_ID, ActionSlot(a, 13)});
  m_Vals.emplace_back(IntValueParam(IDC_MSG_ID, ActionSlot(a, 14), 0, 999, IDC_MSG_ID_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_ERASE, ActionSlot(a, 15)});
}

// Continues with slots 16 to 25, the picture beside the message. OnControlChanged reads the tick
// of slot 16 and the position of slot 18 to decide which of the others are usable.
void DLG_EACT_MESSAGE::BindPicture() {
  cEventAct* a = m_lpAct;
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_SHOW_PICTURE, ActionSlot(a, 16)});
  m_Combos.Add(IDC_MSG_PICTURE, ActionSlot(a, 17), PictureChoiceTexts(), 1);
  m_Combos.Add(IDC_MSG_FACE_POS, ActionSlot(a, 18), VocabularyTexts(FacePositionNames), 0);
  m_Vals.emplace_back(IntValueParam(IDC_MSG_FACE_X, ActionSlot(a, 19), -640, 640, IDC_MSG_FACE_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MSG_FACE_Y, ActionSlot(a, 20), -480, 480, IDC_MSG_FACE_Y_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_FACE_FLIP_X, ActionSlot(a, 21)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_FACE_FLIP_Y, ActionSlot(a, 22)});
  m_Vals.emplace_back(IntValueParam(IDC_MSG_FACE_ALPHA, ActionSlot(a, 23), 0, 255, IDC_MSG_FACE_ALPHA_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MSG_FACE_KEEP_INSIDE, ActionSlot(a, 24)});
  m_Vals.emplace_back(IntValueParam(IDC_MSG_FACE_ZOOM, ActionSlot(a, 25), 1, 1000, IDC_MSG_FACE_ZOOM_SPIN));
}

void DLG_EACT_MESSAGE::BindText() {
  EDITSTR_PARAM text;
  text.nID = IDC_MSG_TEXT;
  // The edit gets the address of the action's first text, so the action must already hold one.
  // Note that the action's m_Texts holds strings, while the dialog's own m_Texts holds edit
  // controls.
  text.lpValue = &m_lpAct->m_Texts[0];
  text.nMaxLineLen = kMessageLineChars;
  text.nMaxLines = kMessageLines;
  text.bCountChars = 1;
  m_Texts.emplace_back(text);

  std::vector<std::string> symbols;
  MakeSymbolNumberList(symbols);
  m_Combos.Add(IDC_MSG_SYMBOL, &m_nSymbol, std::move(symbols), 0, false);
  std::vector<std::string> variables;
  MakeGValNameList(variables, CommonVariableList());
  // Base 1 makes the combo's value equal to the variable's index in the common list, which
  // RenameVariable relies on. It starts on variable 1.
  m_Combos.Add(IDC_MSG_GVAL, &m_nVariable, std::move(variables), 1, false);

  PICTURE_PARAM preview;
  preview.nID = IDC_MSG_SYMBOL_PREVIEW;
  preview.nWidth = kSymbolSize;
  preview.nHeight = kSymbolSize;
  preview.nX = 192;
  preview.nY = 188;
  // The single preview of this dialog, which OnPaint reaches as m_Previews[0].
  m_Previews.emplace_back(preview);
  // RenameVariable passes this button to the input dialog as m_Buttons[0], so it has to stay the
  // first one.
  m_Buttons.emplace_back(IDC_MSG_GVAL_RENAME);
}

void DLG_EACT_MESSAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, then the controls are registered, and FinishKindDialogInit comes
  // last, when the whole set is known. A control list left out here would be missed by
  // ApplyControlEnables, which searches the registered controls.
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Texts);
  AddCtrls(m_Combos.combos);
  AddCtrls(m_Checks);
  AddCtrls(m_Previews);
  AddCtrls(m_Buttons);
  FinishKindDialogInit(*this);
  // The preview item shows its first drawing only once the dialog is on screen: the queued
  // notice repaints it then.
  PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MSG_SYMBOL, CBN_SELCHANGE), 0);
}

void DLG_EACT_MESSAGE::OnControlChanged() {
  // These values come from the controls, not from the action's slots, so the usable controls
  // follow what the designer sees. MessageEnables turns them into a list without touching a
  // window.
  MessageSwitches s;
  s.erase = IsTicked(m_Checks, IDC_MSG_ERASE);
  s.showWindow = IsTicked(m_Checks, IDC_MSG_SHOW_WINDOW);
  s.hasId = IsTicked(m_Checks, IDC_MSG_HAS_ID);
  s.showPicture = IsTicked(m_Checks, IDC_MSG_SHOW_PICTURE);
  s.anchor = m_Combos.Current(IDC_MSG_ANCHOR);
  s.duration = m_Combos.Current(IDC_MSG_DURATION);
  s.facePosition = m_Combos.Current(IDC_MSG_FACE_POS);
  ApplyControlEnables(*this, MessageEnables(s));
}

void DLG_EACT_MESSAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  // The base class has already handled the command. The rename runs only for a click on its
  // button, and not before initialisation is done.
  if (m_bInit && LOWORD(wParam) == IDC_MSG_GVAL_RENAME && HIWORD(wParam) == BN_CLICKED) RenameVariable();
}

// The rename is written to the common-variable file at once, whatever becomes of the action.
void DLG_EACT_MESSAGE::RenameVariable() {
  VECTOR_CLASS<cGValInfo>& variables = CommonVariableList();
  const int variable = m_Combos.Current(IDC_MSG_GVAL);
  // Index 0 can't be renamed, nor can anything past the end: with 50 records, 1 to 49 are
  // accepted. An empty list always ends in the beep, with nothing changed.
  if (variable <= 0 || variable >= variables.count()) {
    MessageBeep(MB_OK);
    return;
  }
  // The input works on a copy, so leaving it without confirming keeps the record as it was.
  std::string name = variables[static_cast<std::size_t>(variable)].m_strName;
  if (!InputText(this, m_pManager, &name, kVariableNameChars, 1, "変数名の入力", &m_Buttons[0], 0)) return;
  // The record and the combo take the new name before the file is written. If the save fails, the
  // error box appears and the new name stays in memory.
  variables[static_cast<std::size_t>(variable)].m_strName = name;
  std::vector<std::string> texts;
  MakeGValNameList(texts, variables);
  // The combo is refilled with the full list of names, built again from the changed records.
  m_Combos.Refill(IDC_MSG_GVAL, std::move(texts));
  if (!SaveVectorFile(variables, ProjectPaths[kPathGValInfo]))
    ErrorBoxF("「%s」の保存に失敗しました。", ProjectPaths[kPathGValInfo]);
}

// The symbol chosen in the symbol combo, from the symbol sheet.
void DLG_EACT_MESSAGE::OnPaint() {
  if (!m_bInit || m_Previews.empty()) return;
  CTRL_PICTURE_CLASS& preview = m_Previews[0];
  HDC target = preview.GetBackDC();
  if (!target) return;
  // BLACKNESS needs no source, hence the null DC. The fill removes the previous symbol, so a
  // missing sheet or a symbol outside it leaves a black preview.
  BitBlt(target, 0, 0, preview.GetBackWidth(), preview.GetBackHeight(), nullptr, 0, 0, BLACKNESS);
  const DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
  int x = 0, y = 0;
  // The DC is tested first, so the sheet's size is used only when there is something to copy from.
  // SymbolCell then supplies the cell's corner.
  if (sheet.m_hDC && SymbolCell(m_Combos.Current(IDC_MSG_SYMBOL), sheet.m_nWidth, sheet.m_nHeight, x, y))
    BitBlt(target, 0, 0, kSymbolSize, kSymbolSize, sheet.m_hDC, x, y, SRCCOPY);
  // Everything above was drawn into the back buffer; this call is needed even when no symbol was
  // copied, so that the black fill replaces the old picture.
  preview.Present();
}

// Picture.

DLG_EACT_PICTURE::DLG_EACT_PICTURE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                                   int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  // Slots 0 to 17 follow their own order, not that of the message action: the erase switch is slot
  // 3 here and slot 15 there. Base 1 matches PictureChoiceTexts, so the first item stores 1.
  m_Combos.Add(IDC_PIC_PICTURE, ActionSlot(a, 0), PictureChoiceTexts(), 1);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_HAS_ID, ActionSlot(a, 1)});
  m_Vals.emplace_back(IntValueParam(IDC_PIC_ID, ActionSlot(a, 2), 0, 999, IDC_PIC_ID_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_ERASE, ActionSlot(a, 3)});
  m_Combos.Add(IDC_PIC_ANCHOR, ActionSlot(a, 4), VocabularyTexts(PictureAnchorNames), 0);
  m_Vals.emplace_back(IntValueParam(IDC_PIC_CHIP_X, ActionSlot(a, 5), -20, 20, IDC_PIC_CHIP_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_PIC_CHIP_Y, ActionSlot(a, 6), -15, 15, IDC_PIC_CHIP_Y_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_PIC_DOT_X, ActionSlot(a, 7), -640, 640, IDC_PIC_DOT_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_PIC_DOT_Y, ActionSlot(a, 8), -480, 480, IDC_PIC_DOT_Y_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_FLIP_X, ActionSlot(a, 9)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_FLIP_Y, ActionSlot(a, 10)});
  m_Vals.emplace_back(IntValueParam(IDC_PIC_ALPHA, ActionSlot(a, 11), 0, 255, IDC_PIC_ALPHA_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_KEEP_INSIDE, ActionSlot(a, 12)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_FOLLOW, ActionSlot(a, 13)});
  m_Vals.emplace_back(IntValueParam(IDC_PIC_ZOOM, ActionSlot(a, 14), 1, 1000, IDC_PIC_ZOOM_SPIN));
  m_Combos.Add(IDC_PIC_DURATION, ActionSlot(a, 15), VocabularyTexts(PictureDurationNames), 0);
  m_Vals.emplace_back(IntValueParam(IDC_PIC_TIME, ActionSlot(a, 16), 1, 9999, IDC_PIC_TIME_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PIC_AKEY, ActionSlot(a, 17)});
}

DLG_EACT_PICTURE::~DLG_EACT_PICTURE() = default;

void DLG_EACT_PICTURE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Combos.combos);
  AddCtrls(m_Checks);
  FinishKindDialogInit(*this);
}

void DLG_EACT_PICTURE::OnControlChanged() {
  // Has fewer switches than the message dialog: erase, id, anchor and duration decide everything
  // PictureEnables returns.
  PictureSwitches s;
  s.erase = IsTicked(m_Checks, IDC_PIC_ERASE);
  s.hasId = IsTicked(m_Checks, IDC_PIC_HAS_ID);
  s.anchor = m_Combos.Current(IDC_PIC_ANCHOR);
  s.duration = m_Combos.Current(IDC_PIC_DURATION);
  ApplyControlEnables(*this, PictureEnables(s));
}
