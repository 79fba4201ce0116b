/*
 * Keeps the built-in MIDI players, one slot per channel. Play empties all slots before it fills
 * one, which keeps a single player alive; changing the count deletes the players too.
 */
#include "shared/sound/MIDI_SLOTS.h"

#include "shared/util/path_util.h"

void MIDI_SLOTS::SetCount(int count) {
  DeleteAll();
  m_Slots.resize(static_cast<std::size_t>(count > 0 ? count : 0));
}

void MIDI_SLOTS::DeleteAll() { m_Slots.ReleaseAll(); }

void MIDI_SLOTS::StopAll(int pause) {
  for (auto& player : m_Slots)
    if (player) player->Stop(pause);
}

int MIDI_SLOTS::Play(int channel, const char* fileName, int loop) {
  StopAll(1);
  // Done before the name is checked, so a refused file leaves silence.
  for (auto& player : m_Slots) player.reset();
  std::string extension;
  if (!fileName || !GetExtension(extension, fileName) || extension != "mid") return 0;
  std::unique_ptr<cSmfPlay>& slot = m_Slots.at(channel);
  slot = std::make_unique<cSmfPlay>(fileName);
  if (!slot->HasImage()) return 0;
  slot->Restart(loop);
  return 1;
}
