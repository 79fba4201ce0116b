#pragma once
// Media control for the Editor's previews: "waveaudio" devices play WAV files through the
// mixer, "sequencer" devices play MIDI files through a synthesizer. A play with MCI_NOTIFY
// sends MM_MCINOTIFY to the given window when it completes, through the hook the program
// installs. Positions are milliseconds.

#include "platform/audio/mm_types.h"

#include <functional>

struct MCI_OPEN_PARMSA {
  HWND hwndCallback = nullptr;
  MCIDEVICEID wDeviceID = 0;
  const char* lpstrDeviceType = nullptr;
  const char* lpstrElementName = nullptr;
  const char* lpstrAlias = nullptr;
};

struct MCI_PLAY_PARMS {
  HWND hwndCallback = nullptr;
  DWORD dwFrom = 0;
  DWORD dwTo = 0;
};

struct MCI_GENERIC_PARMS {
  HWND hwndCallback = nullptr;
};

struct MCI_SEEK_PARMS {
  HWND hwndCallback = nullptr;
  DWORD dwTo = 0;
};

// MCI_OPEN (params: MCI_OPEN_PARMSA; flags MCI_OPEN_TYPE | MCI_OPEN_ELEMENT; device 0),
// MCI_PLAY (MCI_PLAY_PARMS; MCI_NOTIFY, MCI_FROM), MCI_PAUSE, MCI_STOP, MCI_CLOSE
// (MCI_GENERIC_PARMS), MCI_SEEK (MCI_SEEK_PARMS; MCI_SEEK_TO_START).
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD flags, void* params);

// Delivers a completion notice: the window, MCI_NOTIFY_SUCCESSFUL and the device. Called
// outside the mixer lock, on the audio thread (or the thread that renders by hand).
void SetMciNotifyHook(std::function<void(HWND window, WPARAM flags, LPARAM device)> hook);
