#include "shared/records/cEventAct.h"

#include "shared/log/report_log.h"
#include "shared/records/event_act_limits.h"
#include "shared/records/record_checks.h"
#include "shared/vocabulary/event_action_kinds.h"

cEventAct::cEventAct() { ResetToDefault(); }

void cEventAct::ResetToDefault() {
  Clear();
  m_Params.clear();
  m_Texts.clear();
  CheckReferences();
}

BOOL cEventAct::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cEventAct* o = SameClass<cEventAct>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nKind);
  EXCHANGE_MEMBER(ExchangeIntVector, m_Params);
  EXCHANGE_MEMBER(ExchangeStringVector, m_Texts);
  if (version < 55) {
    // Older files carry a shop list here: a count and, per entry, the one int that such an
    // entry held then. It keeps the stream in step and is dropped.
    VECTOR_CLASS<int> dropped;
    ExchangeIntVector(mode, dropped, nullptr, file);
  }
  return TRUE;
}

void cEventAct::Load(HANDLE file) {
  cSerial::Load(file);
  if (nFileVersion < 240) Upgrade(nFileVersion);
  CheckReferences();
}

BOOL cEventAct::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

void cEventAct::FitListsToKind() {
  const EventActionKind& row = EventActionKindAt(m_nKind);
  m_Params.resize(static_cast<std::size_t>(row.paramCount), 0);
  m_Texts.resize(static_cast<std::size_t>(row.textCount));
}

void cEventAct::InsertParam(int index, int value) {
  if (index < 0 || index >= m_Params.count()) {
    WriteReport("event action %d: parameter %d missing, insertion skipped", m_nKind, index);
    return;
  }
  m_Params.insert(m_Params.begin() + index, value);
  m_Params.pop_back();
}

// Renumbers the kinds of older files and opens up the parameters that later versions inserted.
// Each step sees the kind as changed by the steps before it.
void cEventAct::Upgrade(int v) {
  // The lists are cut to the stored number's row of the current table before renumbering.
  FitListsToKind();
  if (v < 25) {
    if (m_nKind >= 5) ++m_nKind;
    if (m_nKind >= 7) ++m_nKind;
  }
  if (v < 57 && m_nKind == 1 && m_Params.count() > 21) m_Params[21] = 100;
  if (v < 59) {
    if (m_nKind == 1) { InsertParam(20, 0); InsertParam(21, 0); }
    if (m_nKind == 2) { InsertParam(9, 0); InsertParam(10, 0); }
  }
  if (v < 60) {
    if (m_nKind == 1) InsertParam(9, 0);
    if (m_nKind == 2) InsertParam(16, 0);
  }
  if (v < 62) {
    if (m_nKind == 1) InsertParam(23, 255);
    if (m_nKind == 2) InsertParam(11, 255);
  }
  if (v < 67 && m_nKind >= 8) ++m_nKind;
  if (v < 71 && m_nKind == 15) m_Params.assign(15, 0);
  if (v < 95 && m_nKind >= 8) ++m_nKind;
  if (v < 103 && m_nKind >= 21) ++m_nKind;
  if (v < 126 && m_nKind == 12) InsertParam(1, 0);
}

void cEventAct::CheckReferences() {
  if (RepairsHeld()) return;
  if (m_nKind < 0 || m_nKind >= kEventActionKindCount) {
    WriteReport("event action kind %d unknown, made empty", m_nKind);
    m_nKind = 0;
  }
  FitListsToKind();
  ApplyEventActLimits(*this);
}
