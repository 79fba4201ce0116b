#pragma once
// The nine media lists of a project. Each list lives in its own list file; the member list
// serves clearing, copying and comparing. One program-wide object (ProjectDatabase()).

#include "shared/files/cSerial.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdHelp.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cPtVal.h"

#include <string>
#include <vector>

class cDatabase : public cSerial {
 public:
  VECTOR_CLASS<cCompatiType> m_CompatiTypes;  // since 99
  VECTOR_CLASS<cPtVal> m_PartyVals;
  VECTOR_CLASS<cCharaAnimPat> m_CharaAnims;
  VECTOR_CLASS<cEffectAnimPat> m_EffectAnims;
  VECTOR_CLASS<cEdPicture> m_Pictures;
  VECTOR_CLASS<cEdBack> m_Backs;              // since 66
  VECTOR_CLASS<cEdSound> m_Sounds;
  VECTOR_CLASS<cEdBgm> m_Bgms;
  VECTOR_CLASS<cEdHelp> m_Helps;              // since 211

  cDatabase();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

  // Clear, then two default records in lists 1 to 8 and one default help page.
  void ResetToDefault();

  // Reads the nine list files into a fresh set of lists; only when every needed file was read
  // do they replace this object's lists (a failure reports the file and changes nothing).
  // Answers 1 or 0.
  int LoadFiles();

  // Writes the nine list files; answers 1 only when every file was written. A file that cannot be
  // written is reported (and its path appended to `failed` when given) and the others are still
  // written. `under` goes before each file's path (a folder of copies; empty: the project's own).
  int SaveFiles(std::vector<std::string>* failed = nullptr, const std::string& under = std::string());
};
