#pragma once
// The built-in MIDI library of the "GuruGuruSMF4.dll" module: one output device, a list of
// pieces registered under ids, one piece playing at a time with a master volume (-127 .. 0),
// positions in milliseconds and a fade-in. Pieces are read with the installed SMF reader
// (smf_loader.h) and sound through a synthesizer voice of the mixer.

constexpr int kGgs4NoEntry = 15;  // what the binding answers for an entry it could not find

// 0 when the device opens (device -1, the default).
int GGS4OpenDevice(int device, int window);
void GGS4CloseDevice();
// 0 when the file was read and registered under `id` (replacing what was there).
int GGS4AddListFromFileA(const char* fileName, int option, int id);
// option bit 0: loop. Starts at `startMs` with a fade-in of `fadeInMs`; key shift is ignored.
void GGS4Play(int option, int id, int startMs, int fadeInMs, int keyShift);
void GGS4Stop(int fadeOutMs);  // stops and rewinds
void GGS4Pause();              // stops, keeping the position for GetPlayerStatus
void GGS4SetMasterVolume(int volume);
// status[0]: 0 stopped, 1 playing, 2 paused; [1]: id of the piece; [2]: position in ms;
// [3] and [4]: 0. `size` is the record's size in bytes (20).
void GGS4GetPlayerStatus(int* status, int size);

// Tests: make the next GGS4OpenDevice fail, as when no output device exists.
void Ggs4RefuseDevice(bool refuse);

// With `background` set, GGS4OpenDevice answers as soon as the sound font is there; the first
// play opens the audio output and makes the synthesizer on a thread of its own (loading a large
// sound font takes a while). Until it is ready, a play is remembered (the status says playing,
// at its start position) and begins from that position once the synthesizer is ready; a stop
// or pause meanwhile cancels it. A synthesizer that then fails to load plays nothing.
void Ggs4LoadInBackground(bool background);
// The name of the thread that makes the synthesizer (as the system lists it).
constexpr const char* kGgs4LoaderThreadName = "sound-font";
// Waits for a synthesizer being made in the background; true when the device has one.
bool Ggs4WaitForDevice();
