#pragma once
// The Game's sound effects: one table of entries (each with its buffers, duplicates of the
// first that share its data, played in turn) and a parallel table of names. Numbers 0 to 17 are
// the system sounds, 18 and up the database's sounds 1, 2, ... The tables belong to the caller
// (start-up); the functions here remember them as the current ones.

#include "platform/audio/PcmVoice.h"
#include "platform/core/win_types.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <functional>
#include <memory>
#include <string>

class cSystem;
class cEdSound;

struct SeEntry {
  std::string strFile;
  std::vector<std::unique_ptr<PcmVoice>> buffers;
  int nCount = 0;
  int nNext = 0;  // the buffer that the next play uses
};

struct SeName {
  std::string strFile;
  int nCopies = 1;
  int nVolume = 0;  // hundredths of a decibel; 0 leaves the buffer's volume
};

using SeTable = VECTOR_CLASS<SeEntry>;
using SeNameTable = VECTOR_CLASS<SeName>;

constexpr UINT WM_PLAY_SE = WM_USER + 4;

// Starts the mixer for the window; false (with the error-capture line) when no audio device
// opens. The format is what sounds are mixed from; the mixer converts every buffer itself.
bool DS_Init(HWND window, int samplesPerSec, int bitsPerSample, int channels);
// Releases every buffer of the current tables and stops sound-effect output.
void DS_UnInit();
bool DsRunning();

bool CreateSeBuffer(std::unique_ptr<PcmVoice>& buffer, const char* fileName);
bool DuplicateSeBuffer(std::unique_ptr<PcmVoice>& buffer, const PcmVoice* source);
bool LoadSe(SeEntry& entry, const char* fileName, int copies, int volume);
int LoadAllSe(SeTable& entries, SeNameTable& names, int volume);
// Makes `entries` and `names` the current tables without loading them: a sound whose entry is
// not loaded plays nothing. LoadPendingSe then loads them, while other threads may play sounds.
void UseSeTables(SeTable& entries, SeNameTable& names);
// Loads every entry of the current table that has no buffers yet, each aside and put in place
// under the mixer's lock, so that a thread playing a sound meanwhile finds the entry empty or
// whole.
int LoadPendingSe(int volume);
void DS_Play(SeEntry& entry, DWORD flags);
long GetSeVolume(const SeEntry& entry, int buffer);
long SetSeVolume(SeEntry& entry, int buffer, long volume, int relative);
// Sets every buffer of the current table to `volume` (hundredths of a decibel, clamped to
// -10000..0), as the options' sound-effect level asks.
void SetAllSeVolume(long volume);

// The name table of a project: the system's sounds, then the database's sounds from 1 on, each
// with 1 copy and volume 0.
SeNameTable BuildSeNames(const cSystem& system, const VECTOR_CLASS<cEdSound>& sounds);

// Plays sound effect `number` of the current table once for a horizontal move (axes bit 1) and
// once more for a vertical one (axes bit 2).
void PlayMoveSe(int directions, int axes, int number);

// Asks the game window to play a sound effect (the window installs the sender that carries
// WM_PLAY_SE to it); the window answers with PlaySeRequest.
void SendPlaySE(int number);
void SetPlaySeSender(std::function<void(int number)> sender);
// The window's handling of WM_PLAY_SE: plays `number` when it names an entry of the table.
void PlaySeRequest(WPARAM number);
