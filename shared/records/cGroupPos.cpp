/*
 * Streams a centre, a name and a cell list, and fits them to the current project's stage size on
 * both load and save. The stage size must therefore be set before either, or cells are judged
 * against the wrong bounds.
 */
#include "shared/records/cGroupPos.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"

cGroupPos::cGroupPos() { ResetToDefault(); }

void cGroupPos::ResetToDefault() {
  Clear();
  m_Cells.clear();
}

BOOL cGroupPos::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cGroupPos* o = SameClass<cGroupPos>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nCenterX);
  EXCHANGE_MEMBER(ExchangeInt, m_nCenterY);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeCellVector, m_Cells);
  return TRUE;
}

void cGroupPos::Load(HANDLE file) {
  cSerial::Load(file);
  CheckReferences();
}

BOOL cGroupPos::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

void cGroupPos::CheckReferences() {
  if (RepairsHeld()) return;
  const ProjectContext& project = CurrentProject();
  // Runs backwards because erasing shifts later cells down; on a stage 20 wide, x 19 stays and x
  // 20 goes.
  for (int i = m_Cells.count() - 1; i >= 0; --i) {
    const MapPos& cell = m_Cells[static_cast<std::size_t>(i)];
    if (cell.x >= project.stageWidth || cell.y >= project.stageHeight) m_Cells.EraseAt(i);
  }
  if (m_nCenterX >= project.stageWidth) m_nCenterX = 0;
  if (m_nCenterY >= project.stageHeight) m_nCenterY = 0;
}
