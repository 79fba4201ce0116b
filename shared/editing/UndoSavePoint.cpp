#include "shared/editing/UndoSavePoint.h"

void UndoSavePoint::MarkSaved() {
  m_nStep = 0;
  m_bReachable = true;
}

void UndoSavePoint::StepTaken() {
  if (m_nStep < 0) m_bReachable = false;  // the saved state was on the redo side
  ++m_nStep;
}

void UndoSavePoint::HistoryCleared() {
  if (m_nStep != 0) m_bReachable = false;
}

void UndoSavePoint::ChangedInPlace() {
  if (m_nStep == 0) m_bReachable = false;
}
