/*
 * Drives one player object per channel, each made by a function looked up in the Ogg library. Init
 * finds that function, SetChannelCount makes the players, and Play or Resume stops the current
 * channel before starting another. m_nCurrent is the selected channel, or -1 after a stop or a
 * failed load. Without the library no channels exist, and Play and Resume answer 0.
 */
#include "shared/sound/OGG_PLAYER.h"

#include "shared/boxes/message_box.h"

int OGG_PLAYER::Init() {
  m_hModule = LoadLibraryA("Vox.dll");
  if (m_hModule) m_pCreate = reinterpret_cast<IVoxPlayer* (*)()>(GetProcAddress(m_hModule, "CreateVox"));
  // Catches both a missing library and a missing entry, since the pointer stays null in either
  // case.
  if (!m_pCreate) {
    ErrorBoxF("oggの初期化に失敗！");
    return 0;
  }
  return 1;
}

// The old objects are destroyed, not only forgotten: they would go on sounding.
void OGG_PLAYER::DestroyChannels() {
  for (IVoxPlayer*& player : m_Channels) {
    if (player) player->Delete();
    player = nullptr;
  }
  m_Channels.ReleaseAll();
  m_nChannelCount = 0;
  m_nCurrent = -1;
}

int OGG_PLAYER::SetChannelCount(int count) {
  DestroyChannels();
  if (!m_pCreate || count < 0) return 0;
  m_Channels.assign(static_cast<std::size_t>(count), nullptr);
  m_nChannelCount = count;
  for (IVoxPlayer*& player : m_Channels) {
    player = m_pCreate();
    if (!player) {
      NoMemoryClose();
      return 0;
    }
  }
  return 1;
}

int OGG_PLAYER::Play(int channel, const OggRow* row, int loop, int volume) {
  // An empty row is refused before Stop, so the music playing now goes on.
  if (!row || row->szFile[0] == '\0') return 0;
  Stop();
  if (m_Channels.empty()) return 0;  // the Ogg library never started
  IVoxPlayer* player = m_Channels.at(channel);
  if (!player) return 0;
  player->Release();
  if (!player->Load(row->szFile)) {
    m_nCurrent = -1;
    return 0;
  }
  // Percent becomes a factor, so 80 gives 0.8; from 100 upwards no volume is set.
  if (volume < 100) player->SetVolume(static_cast<float>(volume * 0.01));
  player->SetLoop(loop ? kVoxLoopForever : 0);
  player->Play();
  m_nCurrent = channel;
  return 1;
}

int OGG_PLAYER::Resume(int channel, int startMode, int loop) {
  // Returns before anything is touched, so a new loop setting has no effect on the channel already
  // selected.
  if (channel == m_nCurrent) return 1;
  Stop();
  if (m_Channels.empty()) return 0;
  IVoxPlayer* player = m_Channels.at(channel);
  if (!player) return 0;
  player->SetLoop(loop ? kVoxLoopForever : 0);
  if (startMode == 0) {
    player->Seek(0.0);
    player->Play();
  } else if (startMode == 1) {
    player->Play();
  }
  m_nCurrent = channel;
  return 1;
}

void OGG_PLAYER::Stop() {
  if (m_nCurrent >= 0) {
    IVoxPlayer* player = m_Channels.at(m_nCurrent);
    if (player) player->Stop();
  }
  m_nCurrent = -1;
}

void OGG_PLAYER::SetVolume(int channel, float volume) {
  IVoxPlayer* player = m_Channels.at(channel);
  if (player) player->SetVolume(volume);
}

int OGG_PLAYER::UnInit() {
  // The players' code lives in the library, so they are deleted before it is freed.
  DestroyChannels();
  int result = 0;
  if (m_hModule) result = FreeLibrary(m_hModule);
  m_hModule = nullptr;
  m_pCreate = nullptr;
  return result;
}
