#pragma once
// The binding of the external MIDI library: loads it from the program's folder, opens its
// device, plays a registered file under a channel id with a master volume, and remembers the
// id, position and volume of the music that a stop interrupted.

// 0 when the library and its entries are available, 1 when it cannot be loaded.
int LoadGuruGuruSMF4();
// Closes the device and forgets the library; a later LoadGuruGuruSMF4 loads it again.
void UnloadGuruGuruSMF4();

class GGS4_BINDING {
 public:
  // 1 when the library loaded and its device opened.
  int Init();
  void Stop(int pause);
  // 1 when the file (extension "mid") was registered and started.
  int Play(int id, const char* fileName, int loop, int volume);
  // Plays a registered id again: from the position saved at the last stop, faded in, when
  // `startMode` is not 0 and the id is the saved one; else from the start.
  void Resume(int id, int startMode, int loop);

  int m_nCurrentId = 0;
  int m_nMasterVolume = 0;  // -127 .. 0
  int m_nSavedId = 0;
  int m_nSavedPosition = 0;
  int m_nSavedVolume = 0;
};
