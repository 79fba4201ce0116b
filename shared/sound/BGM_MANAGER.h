#pragma once
// The music of a program: per sound number a registered file, played as Ogg Vorbis or MIDI by
// its extension; MIDI through the external library when it opened at start, else through the
// own players. Playing one kind stops the other. A static global of each program, used on the
// UI thread only.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/sound/GGS4_BINDING.h"
#include "shared/sound/MIDI_SLOTS.h"
#include "shared/sound/OGG_PLAYER.h"

// A row of the caller's MIDI table (268 bytes).
struct MidiRow {
  char szFile[260];
  int nReserved;
  int nVolume;  // percent
};

class BGM_MANAGER {
 public:
  enum Kind { kNone = 0, kOgg = 1, kMidi = 2 };

  BGM_MANAGER() = default;
  ~BGM_MANAGER() { UnInit(); }
  BGM_MANAGER(const BGM_MANAGER&) = delete;
  BGM_MANAGER& operator=(const BGM_MANAGER&) = delete;

  // The tables are the caller's, with at least `soundCount` rows each. Answers 0 when the Ogg
  // player cannot start; the manager is then set up without Ogg channels and plays MIDI only.
  int Init(int channelCount, OggRow* oggTable, MidiRow* midiTable, int soundCount);
  int SetChannelCount(int count);
  int SetFile(int number, const char* fileName, int volume);
  int Play(int channel, int number, int loop, int pauseOther, int force);
  // Plays number's registered music on the channel again, continuing where the channel
  // stopped when its kind allows; mode 0 restarts, 1 continues, else pause-other decides.
  int Resume(int channel, int number, int loop, int pauseOther, int force, int mode);
  void Stop();
  void UnInit();

  int m_bEnabled = 0;
  OGG_PLAYER m_Ogg;
  OggRow* m_pOggTable = nullptr;
  int m_bExternalMidi = 0;
  GGS4_BINDING m_Ggs4;
  MIDI_SLOTS m_MidiSlots;
  MidiRow* m_pMidiTable = nullptr;
  int m_nCurrent = -1;
  VECTOR_CLASS<int, CloseStyle::PostClose> m_SoundKinds;
  VECTOR_CLASS<int, CloseStyle::PostClose> m_ChannelKinds;

 private:
  int RowIndex(int number);
  int PlayOgg(int channel, int number, int loop);
  int PlayMidi(int channel, int number, int loop);
  void StopMidi(int pause);
};
