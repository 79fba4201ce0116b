/*
 * Keeps the Editor's settings and carries them over from older layouts. Exchange walks the plain
 * members, and Load and Save handle the window placements after them, in the same order.
 * LoadAtStartup turns to the former path when the current file is missing.
 */
#include "shared/records/cEditConfig.h"

#include "platform/fs/file_system.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/util/path_util.h"

cEditConfig::cEditConfig() { ResetToDefault(); }

BOOL cEditConfig::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cEditConfig* o = SameClass<cEditConfig>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strLastStage);
  EXCHANGE_MEMBER(ExchangeInt, m_nEditMode);
  if (version < 74) {
    // These two ints belong to no member; stepping over them keeps the following fields aligned in
    // streams older than 74.
    int dropped[2] = {};
    ExchangeIntArray(mode, dropped, nullptr, 2, file);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nUndoDepth);
  EXCHANGE_MEMBER(ExchangeInt, m_bEventEditPlaced);
  EXCHANGE_MEMBER(ExchangeInt, m_bEventEditOnPut);
  EXCHANGE_MEMBER(ExchangeInt, m_bWorldEventEditPlaced);
  EXCHANGE_MEMBER(ExchangeInt, m_bWorldEventEditOnPut);
  EXCHANGE_MEMBER(ExchangeInt, m_bAutoStageNumber);
  if (version < 77) {
    int dropped = 0;
    ExchangeInt(mode, dropped, nullptr, file);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bOldAutoFindGame);
  EXCHANGE_MEMBER(ExchangeString, m_strOldGamePath);
  EXCHANGE_MEMBER(ExchangeString, m_strDefaultStage);
  EXCHANGE_MEMBER(ExchangeString, m_strReserved);
  if (version >= 26) EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  return TRUE;
}

void cEditConfig::Load(HANDLE file) {
  cSerial::Load(file);
  for (cWndPosInfo& pos : m_WndPos) pos.Load(file);
  if (nFileVersion < 106) {
    for (std::string* path : {&m_strLastStage, &m_strDefaultStage}) {
      std::string changed;
      if (ChangeExtension(changed, *path, FileExtensions[0])) *path = changed;
    }
  }
}

BOOL cEditConfig::Save(HANDLE file) {
  BOOL ok = cSerial::Save(file);
  // pos.Save stands before && so that each placement is still written after an earlier failure.
  for (cWndPosInfo& pos : m_WndPos) ok = pos.Save(file) && ok;
  return ok;
}

void cEditConfig::ResetToDefault() {
  Clear();
  m_nUndoDepth = 3;
  m_bEventEditPlaced = 1;
  m_bEventEditOnPut = 1;
  m_bWorldEventEditPlaced = 1;
  m_bWorldEventEditOnPut = 1;
  m_bAutoStageNumber = 1;
  m_bOldAutoFindGame = 1;
  m_strOldGamePath.clear();
  m_strDefaultStage = ProjectPaths[kPathDefaultStage];
}

void cEditConfig::LoadAtStartup() {
  if (LoadFile(ProjectPaths[kPathEditConfig])) return;
  // A file that exists but fails to load ends the start-up load here, so settings from the former
  // path do not replace it.
  if (PathExists(ProjectPaths[kPathEditConfig])) {
    WriteEC("EditConfig.Load 失敗");
    return;
  }
  if (!LoadFile(ProjectPaths[kPathOldEditConfig])) {
    WriteEC("EditConfig.Load 失敗 (旧パス)");
    return;
  }
  // The old file is removed only once the new one is written, so a failed save leaves the settings
  // on disk.
  if (SaveFile(ProjectPaths[kPathEditConfig]) && !RemoveFile(ProjectPaths[kPathOldEditConfig]))
    WriteEC("EditConfig.DeleteFile 失敗 (旧パス)");
}
