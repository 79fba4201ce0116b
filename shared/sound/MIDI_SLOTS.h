#pragma once
// The own MIDI players of the music manager, one slot per channel; at most one player exists
// at a time. The slots own their players.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/sound/cSmfPlay.h"

#include <memory>

class MIDI_SLOTS {
 public:
  MIDI_SLOTS() = default;
  ~MIDI_SLOTS() { DeleteAll(); }

  // Removes every slot (a player still held is deleted, never left playing unowned).
  void Clear() { DeleteAll(); }
  void SetCount(int count);
  void DeleteAll();
  void StopAll(int pause);
  // 1 when the file's player was made and started; the file must have the extension "mid".
  int Play(int channel, const char* fileName, int loop);

  int count() const { return m_Slots.count(); }
  cSmfPlay* Player(int channel) { return m_Slots.at(channel).get(); }

 private:
  VECTOR_CLASS<std::unique_ptr<cSmfPlay>, CloseStyle::PostClose> m_Slots;
};
