/*
 * Binds a world chip's graphic, name and entry flag to m_Edit and draws the chosen graphic. The
 * base page is given the world map's chip list and the row text function, and OnPaint runs again
 * after commands to keep the picture current.
 */
#include "editor/database/DLG_DBWORLDCHIP.h"

#include "editor/database/chip_cells.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "resources/terrain_dialogs.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kChipSize = 32;
// Counting along the rows from 0, graphic 10 is column 2 of row 1, at x 64 and y 32.
constexpr int kChipsPerRow = 8;

void WorldChipNameText(std::string* out, int, cWorldChip* record) { *out += record->m_strName; }

}  // namespace

DLG_DBWORLDCHIP::DLG_DBWORLDCHIP(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectWorldMap().m_WorldChips, IDC_WORLDCHIP_LIST, 0,
                     WorldChipNameText) {
  RegisterTerrainDialogs();
  m_EditVals.emplace_back(
      EDITVAL_PARAM<int>{IDC_WORLDCHIP_GRAPHIC, &m_Edit.m_nChip, 0, 255, IDC_WORLDCHIP_GRAPHIC_SPIN, 1});
  m_EditStrs.emplace_back(LineParam(IDC_WORLDCHIP_NAME, &m_Edit.m_strName, 8));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WORLDCHIP_NO_ENTRY, &m_Edit.m_bNoEntry});
  PICTURE_PARAM preview;
  preview.nID = IDC_WORLDCHIP_PICTURE;
  preview.nWidth = preview.nHeight = kChipSize;
  m_Pictures.emplace_back(preview);
}

void DLG_DBWORLDCHIP::OnPaint() {
  if (!m_bInit || m_Pictures.empty()) return;
  // Cell 0 is the fallback if the graphic edit is not found.
  int graphic = 0;
  if (auto* edit = FindCtrl(m_EditVals, IDC_WORLDCHIP_GRAPHIC)) graphic = edit->ReadValue();
  ShowSheetCell(m_Pictures[0], EditorPicture(IMG_WORLD_MAPCHIP), graphic, kChipSize, kChipsPerRow);
}

void DLG_DBWORLDCHIP::RenumberOwnIndex() {
  // An index is the chip's position in m_Work, so moving or deleting rows leaves old numbers
  // behind until this runs.
  for (int i = 0; i < m_Work.count(); ++i) m_Work[i].m_nIndex = i;
}
