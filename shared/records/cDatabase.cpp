/*
 * Fills, loads and saves the nine media lists, one file per list, through small templates that
 * pair a list with an index into ProjectPaths. Loading is all or nothing because it works on a
 * temporary object, while saving goes on past a file that fails. Exchange treats the same lists as
 * members of one record and picks them by version.
 */
#include "shared/records/cDatabase.h"

#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/project_objects.h"

namespace {

template <class T>
void ResetList(VECTOR_CLASS<T>& list, int count) {
  // Clearing first makes resize build every record anew; otherwise the first `count` old records
  // would survive.
  list.clear();
  list.resize(static_cast<std::size_t>(count));
}

template <class T>
int LoadList(VECTOR_CLASS<T>& list, int pathIndex) {
  if (LoadVectorFile(list, ProjectPaths[pathIndex])) return 1;
  ReportLoadFailure(ProjectPaths[pathIndex]);
  return 0;
}

template <class T>
int SaveList(const VECTOR_CLASS<T>& list, int pathIndex, std::vector<std::string>* failed, const std::string& under) {
  // The two parts are joined with no separator added, so a folder given in `under` must end with
  // its own.
  const std::string path = under + ProjectPaths[pathIndex];
  if (SaveVectorFile(list, path)) return 1;
  WriteReport("%s : could not be written", path.c_str());
  if (failed) failed->push_back(path);
  return 0;
}

}  // namespace

cDatabase::cDatabase() { ResetToDefault(); }

BOOL cDatabase::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cDatabase* o = SameClass<cDatabase>(other);
  if (version >= 99) EXCHANGE_MEMBER(ExchangeVector, m_CompatiTypes);
  EXCHANGE_MEMBER(ExchangeVector, m_PartyVals);
  EXCHANGE_MEMBER(ExchangeVector, m_CharaAnims);
  EXCHANGE_MEMBER(ExchangeVector, m_EffectAnims);
  EXCHANGE_MEMBER(ExchangeVector, m_Pictures);
  if (version >= 66) EXCHANGE_MEMBER(ExchangeVector, m_Backs);
  EXCHANGE_MEMBER(ExchangeVector, m_Sounds);
  EXCHANGE_MEMBER(ExchangeVector, m_Bgms);
  if (version >= 211) EXCHANGE_MEMBER(ExchangeVector, m_Helps);
  return TRUE;
}

void cDatabase::ResetToDefault() {
  Clear();
  ResetList(m_CompatiTypes, 2);
  ResetList(m_PartyVals, 2);
  ResetList(m_CharaAnims, 2);
  ResetList(m_EffectAnims, 2);
  ResetList(m_Pictures, 2);
  ResetList(m_Backs, 2);
  ResetList(m_Sounds, 2);
  ResetList(m_Bgms, 2);
  ResetList(m_Helps, 1);
}

int cDatabase::LoadFiles() {
  // The constructor has already filled this object with defaults, so when the help file is skipped
  // below, its one default page is what gets copied.
  cDatabase loaded;
  // The chain stops at the first failure, so just that file is reported. The music list comes last
  // because nFileVersion is tested right after it.
  bool ok = LoadList(loaded.m_CompatiTypes, kPathCompatiType) &&
            LoadList(loaded.m_PartyVals, kPathPartyVal) &&
            LoadList(loaded.m_CharaAnims, kPathCharaAnim) &&
            LoadList(loaded.m_EffectAnims, kPathEffectAnim) &&
            LoadList(loaded.m_Pictures, kPathPicture) && LoadList(loaded.m_Backs, kPathBack) &&
            LoadList(loaded.m_Sounds, kPathSound) && LoadList(loaded.m_Bgms, kPathBgm);
  // Help pages exist from data version 212 of the music file on.
  if (ok && nFileVersion >= 212) ok = LoadList(loaded.m_Helps, kPathHelp);
  if (!ok) return 0;
  *this = loaded;
  CheckSkillClassLimits();
  return 1;
}

int cDatabase::SaveFiles(std::vector<std::string>* failed, const std::string& under) {
  CheckSkillClassLimits();
  int ok = SaveList(m_CompatiTypes, kPathCompatiType, failed, under);
  // &= runs its right side whatever ok holds, so a failure does not stop the later files. SaveList
  // answers 1 or 0, so a single 0 keeps ok at 0 to the end.
  ok &= SaveList(m_PartyVals, kPathPartyVal, failed, under);
  ok &= SaveList(m_Pictures, kPathPicture, failed, under);
  ok &= SaveList(m_Backs, kPathBack, failed, under);
  ok &= SaveList(m_CharaAnims, kPathCharaAnim, failed, under);
  ok &= SaveList(m_EffectAnims, kPathEffectAnim, failed, under);
  ok &= SaveList(m_Sounds, kPathSound, failed, under);
  ok &= SaveList(m_Bgms, kPathBgm, failed, under);
  ok &= SaveList(m_Helps, kPathHelp, failed, under);
  return ok;
}
