#pragma once
// The default terms and menus of the system record and the places of its sound-effect and music
// slots. The Game addresses every entry by its place, so the places are part of the file format.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cCmd;
class cSystem;

constexpr int kSystemTermCount = 55;
constexpr int kSystemSoundCount = 18;
constexpr int kSystemBgmCount = 5;
constexpr int kSystemMenuCount = 16;

// Scene-music slots of m_Bgm and m_BgmLoop.
enum SystemBgmSlot {
  kBgmTitle = 0,
  kBgmWorldMap = 1,
  kBgmStage = 2,
  kBgmBattle = 3,
  kBgmOption = 4,
};

// The 55 default terms by place.
extern const char* const kDefaultSystemTerms[kSystemTermCount];
// The Editor's names of the sound-effect slots (the Game's sound effects 0 to 17).
extern const char* const kSystemSoundNames[kSystemSoundCount];
// The Editor's names of the scene-music slots.
extern const char* const kSystemBgmNames[kSystemBgmCount];

// One command list of the system record: the member, the Editor's caption of its group and its
// default command texts (ended by a null).
struct SystemMenuInfo {
  VECTOR_CLASS<cCmd> cSystem::*menu;
  const char* caption;
  const char* const* texts;
};

// The sixteen command lists in the record's order.
extern const SystemMenuInfo kSystemMenus[kSystemMenuCount];

// Replaces the list by the default terms.
void SetDefaultTerms(VECTOR_CLASS<std::string>& terms);
// Replaces the list by the given texts (null-ended), every command shown.
void SetMenuTexts(VECTOR_CLASS<cCmd>& menu, const char* const* texts);
// Sets the sixteen menus of the record to their defaults.
void SetDefaultMenus(cSystem& system);
