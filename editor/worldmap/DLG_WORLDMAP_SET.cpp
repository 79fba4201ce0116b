/*
 * Shows the world map's settings, checks them by range and applies them on OK. The constructor
 * ties each control to a field of m_Settings, OnInitDialog fills the controls from there, and OnOk
 * reads them back, applies them to the map and closes with 1, which tells the opener to refresh
 * itself. Cancel and the close box end with 0.
 */
#include "editor/worldmap/DLG_WORLDMAP_SET.h"

#include "editor/framework/file_services.h"
#include "editor/framework/name_lists.h"
#include "editor/worldmap/dialog_params.h"
#include "editor/framework/project_relative_path.h"
#include "editor/worldmap/world_map_file.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

// Starts at 1, leaving out entry 0, so list row 0 is background 1. The combo's nBase of 1 has to
// match this.
std::vector<std::string> WorldBackNameList() {
  std::vector<std::string> items;
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  for (int i = 1; i < backs.count(); ++i)
    items.push_back(NameListLine(i, 3, backs[static_cast<std::size_t>(i)].m_strName, true));
  return items;
}

// The controls keep pointers into m_Settings and m_BackItems, so both must stay in place as long
// as the dialog lives.
DLG_WORLDMAP_SET::DLG_WORLDMAP_SET(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world)
    : DLG_CLASS(IDD_WORLDMAP_SET, parent, 1, registry), m_Settings(WorldMapSettings::From(world)), m_World(world) {
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  BindClass<DLG_WORLDMAP_SET>();
  WorldMapSettings& s = m_Settings;
  m_Vals.emplace_back(IntValueParam(IDC_WS_WIDTH, &s.nWidth, 1, WorldMapSettings::kMaxWidth, IDC_WS_WIDTH_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_WS_HEIGHT, &s.nHeight, 1, WorldMapSettings::kMaxHeight, IDC_WS_HEIGHT_SPIN));
  // The start cell is limited by the largest possible map, 0 to maximum - 1, not by the width
  // typed above.
  m_Vals.emplace_back(
      IntValueParam(IDC_WS_START_X, &s.nStartX, 0, WorldMapSettings::kMaxWidth - 1, IDC_WS_START_X_SPIN));
  m_Vals.emplace_back(
      IntValueParam(IDC_WS_START_Y, &s.nStartY, 0, WorldMapSettings::kMaxHeight - 1, IDC_WS_START_Y_SPIN));
  EDITSTR_PARAM image;
  image.nID = IDC_WS_IMAGE;
  image.lpValue = &s.strBackImage;
  image.nMaxLen = 260;
  image.nMaxLineLen = 260;
  image.nMaxLines = 1;
  m_Strs.emplace_back(image);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WS_USE_IMAGE, &s.bUseBackImage});
  COMBO_PARAM<int> back;
  back.nID = IDC_WS_BACK;
  back.lpValue = &s.nBack;
  back.lpItemVector = &m_BackItems;
  back.nBase = 1;
  m_Combos.emplace_back(back);
  for (WORD id : {IDC_WS_BROWSE, IDC_WM_OK, IDC_WM_CANCEL}) m_Buttons.emplace_back(id);
  m_Hidden.m_Param.nID = IDC_WS_PICTURE2;
  m_Hidden.m_Param.nWidth = 32;
  m_Hidden.m_Param.nHeight = 32;
}

DLG_WORLDMAP_SET::~DLG_WORLDMAP_SET() { Close(0); }

void DLG_WORLDMAP_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_WM_PICTURE), SW_HIDE);
  // Filled before AddCtrls, because the combo takes its rows from this list.
  m_BackItems = WorldBackNameList();
  AddCtrls(m_Vals);
  AddCtrls(m_Strs);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  AddCtrls(m_Buttons);
  m_Hidden.Create(this);
  m_Ctrls.push_back(&m_Hidden);
  UpdateCtrls();
  // Set last, so that notifications sent while the controls are being filled run no command.
  m_bInit = 1;
}

void DLG_WORLDMAP_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit || HIWORD(wParam) != BN_CLICKED) return;
  switch (id) {
    case IDC_WM_OK: OnOk(); break;
    case IDC_WM_CANCEL: Close(0); break;
    case IDC_WS_BROWSE: Browse(); break;
    default: break;
  }
}

// UpdateVars must come first, or the old values would be applied. The WM_SIZE makes the parent
// editor lay out and repaint with the new size and picture before this dialog closes.
void DLG_WORLDMAP_SET::OnOk() {
  UpdateVars();
  ApplyWorldMapSettings(m_World, m_Settings);
  // The editor draws the new picture at once, loaded as the image set loads it; a path leading
  // out of the project is not opened.
  std::string picture = m_World.m_strBackImage;
  // MakeProjectRelativePath may rewrite its argument, so it works on a copy and the map keeps its
  // own text.
  if (!picture.empty() && MakeProjectRelativePath(picture)) LoadWorldBackground(picture);
  if (m_lpParentDlg && m_lpParentDlg->m_hWnd) SendMessageA(m_lpParentDlg->m_hWnd, WM_SIZE, 0, 0);
  Close(1);
}

// Cancelling the file dialog or choosing a file outside the project changes nothing.
void DLG_WORLDMAP_SET::Browse() {
  char buffer[260] = {};
  // The filter list ends with two zero characters: the one written here and the literal's own.
  static const char kFilter[] = "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0";
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "image\\", "背景画像の選択", kFilter, "png;bmp", 0,
                      nullptr))
    return;
  std::string path = buffer;
  if (!MakeProjectRelativePath(path)) return;
  // Index 0 is the image path, the only text field the constructor adds.
  m_Strs[0].SetText(path);
  m_Settings.strBackImage = path;
  m_World.m_strBackImage = path;  // written at once, kept after cancel
}

LRESULT DLG_WORLDMAP_SET::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The close box counts as cancel.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}
