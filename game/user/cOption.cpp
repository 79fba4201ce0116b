/*
 * Sets the option defaults, passes both fields through one Exchange routine and turns the volume
 * level into an attenuation by table lookup.
 */
#include "game/user/cOption.h"

#include <algorithm>

namespace {

constexpr int kVolumeTable[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

}  // namespace

cOption::cOption() {
  Clear();
  m_bMusicOn = 1;
  m_nSeVolume = 7;
}

BOOL cOption::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  (void)version;
  const cOption* o = SameClass<cOption>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_bMusicOn);
  EXCHANGE_MEMBER(ExchangeInt, m_nSeVolume);
  return TRUE;
}

// Level 7 gives -150; level 12 is clamped to 10 and gives 0.
int SeVolumeOfLevel(int level) { return kVolumeTable[std::clamp(level, 0, 10)]; }

int cOption::GetSeVolume() const { return SeVolumeOfLevel(m_nSeVolume); }

cOption& GameOption() {
  static cOption option;
  return option;
}
