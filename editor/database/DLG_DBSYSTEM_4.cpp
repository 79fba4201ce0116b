/*
 * Binds the current system record's fields to the page's controls in the constructor, then answers
 * commands for the attribute list, sounds, music and font preview. Attribute kinds are edited in
 * m_ElemWork, while the other controls are given the addresses of the record's own fields.
 * OnPageCommand passes each command to ElemCommand first, then matches clicks against the sound
 * and music row tables. AttachOwnLists creates the list window that AfterAttach hangs its keys and
 * menu commands on, so it has to come first.
 */
#include "editor/database/DLG_DBSYSTEM_4.h"

#include "editor/database/DLG_ELEM.h"
#include "editor/framework/combo_previews.h"
#include "editor/framework/file_services.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/name_lists.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/menus.h"
#include "resources/list_commands.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdBgm.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/util/path_util.h"
#include "shared/vocabulary/font_names.h"

namespace {

void ElemRowText(std::string* out, int, cElem* record) { *out += record->m_strName; }

}  // namespace

DLG_DBSYSTEM_4::DLG_DBSYSTEM_4(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  cSystem& s = CurrentSystem();
  m_ElemWork = s.m_Elem;
  // Fills the two text vectors before AddCombo is handed their addresses; RebuildChoices later
  // refills the same vectors.
  MakeNameLists();
  for (int i = 0; i < 3; ++i) {
    char* colour[3] = {&s.m_byTransparentR, &s.m_byTransparentG, &s.m_byTransparentB};
    // The record declares these fields as char, so the cast makes the edit read them as 0 to 255:
    // a stored byte of 200 would be -56 as a signed char.
    AddNumber<unsigned char>(m_Bytes, kSys4TransColours[i].edit, kSys4TransColours[i].spin,
                             reinterpret_cast<unsigned char*>(colour[i]), 0, 255, 1);
  }
  AddCombo(IDC_SYS4_FORMATION_BACK, &s.m_nReadyBack, nullptr, &m_BackTexts, 1);
  AddCombo(IDC_SYS4_FONT, &s.m_nFont, FontNames, nullptr, 0);
  AddCheck(IDC_SYS4_EVEN_SPACING, &s.m_bEvenCharSpacing);
  for (int i = 0; i < 18; ++i) {
    const SystemSoundRow& row = kSys4Sounds[i];
    // A record may hold fewer than 18 sounds, and a row past the end has no string to bind. With
    // 16 entries, rows 16 and 17 go to m_Unbound with their buttons.
    if (i < s.m_SoundFiles.count())
      AddText(row.edit, &s.m_SoundFiles[i], 260, false);
    else
      m_Unbound.insert(m_Unbound.end(), {row.edit, row.browse, row.play});
    m_Buttons.emplace_back(row.browse);
    m_Buttons.emplace_back(row.play);
  }
  for (int i = 0; i < 5; ++i) {
    const SystemBgmRow& row = kSys4Bgms[i];
    // The combo and the loop box use separate lists, so the row is bound only if both reach it.
    // With five tracks but four loop flags, the whole of row 4 stays unbound.
    if (i < s.m_Bgm.count() && i < s.m_BgmLoop.count()) {
      AddCombo(row.combo, &s.m_Bgm[i], nullptr, &m_BgmTexts, 0);
      m_ByteChecks.emplace_back(CHECK_PARAM<unsigned char>{row.loop, &s.m_BgmLoop[i]});
    } else {
      m_Unbound.insert(m_Unbound.end(), {row.combo, row.play, row.loop});
    }
    m_Buttons.emplace_back(row.play);
  }
  for (WORD id : {IDC_SYS4_ELEM_NEW, IDC_SYS4_ELEM_EDIT, IDC_SYS4_ELEM_CLEAR, IDC_SYS4_ELEM_COUNT})
    m_Buttons.emplace_back(id);
  PICTURE_PARAM preview;
  preview.nID = IDC_SYS4_FONT_PREVIEW;
  preview.nWidth = kFontPreviewWidth;
  preview.nHeight = kFontPreviewHeight;
  m_Pictures.emplace_back(preview);

  m_ElemParam.nID = IDC_SYS4_ELEM_LIST;
  m_ElemParam.nMode = 1;
  m_ElemParam.bMultiSel = 1;
  // Only addresses are handed over, so both vectors must outlive m_ElemList's use of them.
  m_ElemParam.lpSrcVector = &s.m_Elem;
  m_ElemParam.lpVector = &m_ElemWork;
  m_ElemParam.bNumbering = 1;
  m_ElemParam.nMin = 0;
  m_ElemParam.nMax = 99;
  m_ElemParam.nStart = 1;
  m_ElemParam.bEndRow = 1;
  m_ElemParam.lpfnText = ElemRowText;
}

DLG_DBSYSTEM_4::~DLG_DBSYSTEM_4() {
  // A menu from LoadMenuA that is not assigned to a window must be destroyed by its owner.
  // m_hContext is a submenu of it and goes with it, so it needs no call of its own.
  if (m_hMenu) DestroyMenu(m_hMenu);
}

void DLG_DBSYSTEM_4::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DB_SYSTEM_PAGE::OnInitDialog(wParam, lParam);
  m_ElemList.SetCurSel(0, 0);
  // Draws the first preview once the base has initialised the page; OnPaint does nothing while
  // m_bInit is unset.
  OnPaint();
}

void DLG_DBSYSTEM_4::AttachOwnLists() {
  m_ElemList.Create(this, &m_ElemParam);
  m_Ctrls.push_back(&m_ElemList);
}

void DLG_DBSYSTEM_4::AfterAttach() {
  AddAccelerator(m_ElemList.m_hWnd, IDR_LIST_ACCEL_DB);
  m_ElemList.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_APPEND, 0,
                            ID_LIST_KEY_CLEAR, 0);
  m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_LIST_MENU_DB));
  // A pop-up needs a submenu, not the menu bar that LoadMenuA returns. If loading fails this stays
  // null, and the test in DialogProc then opens no menu.
  m_hContext = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
  m_bRightMenu = 1;  // a right click on an attribute row opens the list's menu
  m_ElemList.SetMenuCommands(ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0, ID_LIST_MENU_CLEAR, 0);
}

void DLG_DBSYSTEM_4::MakeNameLists() {
  // The 1 here and the 0 for music match the last argument AddCombo got for the same combos;
  // change them together.
  MakeNameList(m_BackTexts, ProjectDatabase().m_Backs, nullptr, 1, true, 3, 0);
  MakeNameList(m_BgmTexts, ProjectDatabase().m_Bgms, "なし", 0, true, 3, 0);
}

void DLG_DBSYSTEM_4::RebuildChoices() {
  MakeNameLists();
  // The font combo was given the fixed FontNames array and no vector, so only the background and
  // music combos take new items.
  for (CTRL_COMBO_CLASS<int>& combo : m_Combos)
    if (combo.m_lpItemVector) combo.SetItems(combo.m_lpItemVector, nullptr);
}

LRESULT DLG_DBSYSTEM_4::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DB_SYSTEM_PAGE::DialogProc(window, message, wParam, lParam);
  // SelectAtPoint runs before the menu opens, so the menu's commands act on the row under the
  // pointer; if it reports no row, no menu appears.
  if (m_hContext && CheckRightClick() && m_ElemList.SelectAtPoint(POINT{m_nMouseScreenX, m_nMouseScreenY}))
    ShowPopupMenu(m_hContext);
  // PlayBgm starts looping music, which would otherwise go on after the page's window is gone.
  if (message == WM_DESTROY)
    if (BGM_MANAGER* music = ComboPreviewMusic()) music->Stop();
  return result;
}

void DLG_DBSYSTEM_4::OnPageCommand(WORD id, WORD code) {
  ElemCommand(id, code);
  // The preview reads the selection from the combo itself, so it can change before anything is
  // stored in the record.
  if (id == IDC_SYS4_FONT && code == CBN_SELCHANGE) OnPaint();
  // Menu commands arrive with code 0, equal to BN_CLICKED, but accelerators with 1. ElemCommand
  // must therefore run before this filter, or the list's keys would be dropped.
  if (code != BN_CLICKED) return;
  for (int row = 0; row < 18; ++row) {
    if (id == kSys4Sounds[row].browse) BrowseSe(row);
    if (id == kSys4Sounds[row].play) PlaySe(row);
  }
  for (int row = 0; row < 5; ++row)
    if (id == kSys4Bgms[row].play) PlayBgm(row);
}

void DLG_DBSYSTEM_4::ElemCommand(WORD id, WORD code) {
  if (id == IDC_SYS4_ELEM_LIST) {
    if (code == LBN_SELCHANGE) m_ElemList.SyncSelection();
    if (code == LBN_DBLCLK) m_ElemList.EditSelected<DLG_ELEM>(&m_pElemDlg, IDD_ELEM, m_pManager, 0, 1);
    return;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_SYS4_ELEM_NEW: m_ElemList.Append(); return;
      case IDC_SYS4_ELEM_EDIT: m_ElemList.EditSelected<DLG_ELEM>(&m_pElemDlg, IDD_ELEM, m_pManager, 0, 1); return;
      case IDC_SYS4_ELEM_CLEAR: m_ElemList.ClearSelected(); return;
      case IDC_SYS4_ELEM_COUNT: ResizeElems(); return;
      default: break;
    }
  }
  // Puts id and code back into the WM_COMMAND layout, id in the low word and code in the high
  // word. The menu handler is tried only if the key handler did not take the command.
  WPARAM command = MAKEWPARAM(id, code);
  if (!m_ElemList.OnKeyCommand(command)) m_ElemList.OnMenuCommand(command);
}

// "データ数": 1 .. 99 shown kinds; new kinds are default records, surplus kinds at the end go.
void DLG_DBSYSTEM_4::ResizeElems() {
  int count = m_ElemList.Shown();
  CTRL_BUTTON_CLASS* anchor = FindCtrl(m_Buttons, IDC_SYS4_ELEM_COUNT);
  // The prompt starts from the number of kinds now shown; when InputValue returns false the list
  // keeps its size.
  if (!InputValue(this, m_pManager, &count, 1, 99, "データ数", anchor, 1)) return;
  // Checks the range again before resizing: 0 or 100 gives a beep and leaves the list as it was.
  if (count < 1 || count > 99) {
    MessageBeep(0);
    return;
  }
  m_ElemList.Resize(count);
}

void DLG_DBSYSTEM_4::PlayBgm(int row) { PlayBgmOfCombo(m_Combos, kSys4Bgms[row].combo); }

void DLG_DBSYSTEM_4::BrowseSe(int row) {
  // The filter is a list of description and pattern pairs ended by two zero bytes: the written one
  // and the literal's own terminator.
  static const char kFilter[] = "WaveFile ( *.wav )\0*.wav\0";
  char buffer[260] = {};
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "wave\\", "効果音の選択", kFilter, "wav", 0, nullptr)) return;
  std::string path = buffer;
  // If no project-relative path can be made, the edit keeps its former text.
  if (!MakeRelativePath(path)) return;
  if (CTRL_EDITSTR_CLASS* edit = FindCtrl(m_Strs, kSys4Sounds[row].edit)) edit->SetText(path);
}

void DLG_DBSYSTEM_4::PlaySe(int row) {
  CTRL_EDITSTR_CLASS* edit = FindCtrl(m_Strs, kSys4Sounds[row].edit);
  std::string path = edit ? edit->ReadText() : std::string();
  if (!path.empty()) PlayProjectSound(path);
}

void DLG_DBSYSTEM_4::OnPaint() {
  if (!m_bInit || m_Pictures.empty() || !m_Pictures[0].GetBackDC()) return;
  // The off-screen bitmap is created on the first paint and reused afterwards; if creation fails,
  // a later paint tries again.
  if (!m_Preview.m_hDC && !m_Preview.Create(kFontPreviewWidth, kFontPreviewHeight, 32, 0)) return;
  // Erases the former sample first, so an unselected or unusable font leaves plain black and not
  // the old font's text.
  m_Preview.Clear(RGB(0, 0, 0));
  // CB_GETCURSEL gives -1 when nothing is selected, which the lower bound below catches before
  // FontNames is indexed.
  int font = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SYS4_FONT), CB_GETCURSEL, 0, 0));
  if (font >= 0 && font < kFontNameCount && FontNames[font][0] != '\0' &&
      m_Preview.CreateFont(FontNames[font], 16, 0))
    m_Preview.TextF(0, 1, "%s", "abc ABC あいう 剣魔龍");
  BitBlt(m_Pictures[0].GetBackDC(), 0, 0, kFontPreviewWidth, kFontPreviewHeight, m_Preview.m_hDC, 0, 0, SRCCOPY);
  m_Pictures[0].Present();
}
