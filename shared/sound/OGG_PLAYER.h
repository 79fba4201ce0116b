#pragma once
// Ogg Vorbis music of the music manager: loads the Ogg library, keeps one player object per
// music channel and drives them. Only one channel plays at a time.

#include "platform/audio/VoxPlayer.h"
#include "platform/audio/builtin_modules.h"
#include "shared/containers/VECTOR_CLASS.h"

// A row of the caller's Ogg table (264 bytes).
struct OggRow {
  char szFile[260];
  int nVolume;  // percent
};

class OGG_PLAYER {
 public:
  OGG_PLAYER() = default;
  ~OGG_PLAYER() { UnInit(); }
  OGG_PLAYER(const OGG_PLAYER&) = delete;
  OGG_PLAYER& operator=(const OGG_PLAYER&) = delete;

  int Init();
  // Replaces the channels' player objects by `count` new ones.
  int SetChannelCount(int count);
  // 1 when the row's file loaded and plays on the channel.
  int Play(int channel, const OggRow* row, int loop, int volume);
  void Stop();
  // Continues a channel: start mode 0 from the start, 1 from where it stopped, other modes
  // only select it. Nothing when the channel is the one playing.
  int Resume(int channel, int startMode, int loop);
  void SetVolume(int channel, float volume);
  int UnInit();

  int ChannelCount() const { return m_nChannelCount; }
  int CurrentChannel() const { return m_nCurrent; }
  IVoxPlayer* Channel(int channel) { return m_Channels.at(channel); }

 private:
  void DestroyChannels();

  VECTOR_CLASS<IVoxPlayer*, CloseStyle::PostClose> m_Channels;
  int m_nChannelCount = 0;
  int m_nCurrent = -1;
  HMODULE m_hModule = nullptr;
  IVoxPlayer* (*m_pCreate)() = nullptr;
};
