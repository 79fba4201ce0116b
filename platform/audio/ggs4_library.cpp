#include "platform/audio/ggs4_library.h"

#include "platform/audio/SmfSequence.h"
#include "platform/audio/smf_loader.h"

#include <pthread.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// A play asked for while the synthesizer was still loading: started when it is ready. Until
// the piece begins on the synthesizer, its position stands at `startMs` (`held`), paused or not.
struct PendingPlay {
  bool waiting = false;
  bool held = false;
  int option = 0;
  int startMs = 0;
  int fadeInMs = 0;
};

struct Library {
  std::unique_ptr<MidiVoice> voice;
  std::map<int, std::string> pieces;  // id -> merged image
  SmfSequence sequence;
  int currentId = -1;
  int state = 0;
  int masterVolume = 0;
  bool refuse = false;
  bool background = false;
  bool loading = false;  // a loader thread is making the synthesizer
  bool deferred = false;  // opened in the background: the loader starts with the first play
  std::thread loader;
  PendingPlay pending;
};

Library& Lib() {
  static Library* library = new Library;
  return *library;
}

float VolumeGain(int volume) { return static_cast<float>(std::clamp(volume, -127, 0) + 127) / 127.0f; }

// Under the mixer lock.
void StartPiece(Library& lib, const std::string& image, int option, int id, int startMs, int fadeInMs) {
  lib.sequence.Stop();
  if (!lib.sequence.SetImage(image)) return;
  lib.sequence.SetEndNotice(nullptr);
  lib.sequence.Start(*lib.voice, startMs, fadeInMs, (option & 1) != 0);
  lib.currentId = id;
  lib.state = 1;
}

// Under the mixer lock: the device's voice is there from now on.
void InstallVoice(Library& lib, std::unique_ptr<MidiVoice> voice) {
  lib.voice = std::move(voice);
  lib.voice->SetSource(&lib.sequence);
}

// Under the mixer lock: a device opens at full volume with nothing playing.
void ResetPlayer(Library& lib) {
  lib.masterVolume = 0;
  lib.sequence.SetMasterGain(1.0f);
  lib.state = 0;
  lib.pending = PendingPlay();
}

// The loader thread: makes the synthesizer, then plays what was asked for meanwhile, from the
// position it was asked for, so the music starts late but whole.
void LoadVoice() {
  pthread_setname_np(pthread_self(), kGgs4LoaderThreadName);
  std::string error;
  std::unique_ptr<MidiVoice> voice = MidiVoice::Acquire(error);
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  lib.loading = false;
  if (!voice) {
    lib.pending = PendingPlay();
    lib.state = 0;  // the asked-for piece cannot play
    return;
  }
  InstallVoice(lib, std::move(voice));
  PendingPlay pending = lib.pending;
  auto piece = lib.pieces.find(lib.currentId);
  if (pending.waiting && lib.state == 1 && piece != lib.pieces.end()) {
    lib.pending = PendingPlay();
    StartPiece(lib, piece->second, pending.option, lib.currentId, pending.startMs, pending.fadeInMs);
  }
}

// Ends a loader thread and takes it off the library (outside the mixer lock: the loader takes
// the lock as it finishes).
void JoinLoader() {
  std::thread loader;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    loader = std::move(Lib().loader);
  }
  if (loader.joinable()) loader.join();
}

// Background mode: the device answers at once when the sound font is there; the audio output
// opens and the synthesizer is made with the first play, so a program that plays no music keeps
// neither the sound font nor an audio thread.
int OpenDeferred(Library& lib) {
  std::string error;
  if (!MidiVoice::HasSoundFont(error)) return 2;
  JoinLoader();  // a finished loader of an earlier device
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (lib.voice || lib.loading || lib.deferred) return 0;
  ResetPlayer(lib);
  lib.deferred = true;
  return 0;
}

// The first play of a deferred device: opens the audio output (not under the mixer lock) and
// starts the loader thread. An output that cannot open leaves the device without a synthesizer.
void StartDeferredLoader(Library& lib) {
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!lib.deferred) return;
  }
  std::string error;
  bool canLoad = MidiVoice::CanAcquire(error);
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!lib.deferred) return;  // closed meanwhile
  lib.deferred = false;
  if (!canLoad) return;
  lib.loading = true;
  lib.loader = std::thread(LoadVoice);
}

}  // namespace

void Ggs4RefuseDevice(bool refuse) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Lib().refuse = refuse;
}

void Ggs4LoadInBackground(bool background) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Lib().background = background;
}

bool Ggs4WaitForDevice() {
  JoinLoader();
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return Lib().voice != nullptr;
}

int GGS4OpenDevice(int device, int) {
  Library& lib = Lib();
  bool background = false;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (device != -1 || lib.refuse) return 1;
    if (lib.voice || lib.loading || lib.deferred) return 0;
    background = lib.background;
  }
  if (background) return OpenDeferred(lib);
  std::string error;
  std::unique_ptr<MidiVoice> voice = MidiVoice::Acquire(error);  // not under the mixer lock
  if (!voice) return 2;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (lib.voice) {
    AudioRemoveVoice(voice.get());  // opened meanwhile by another thread
    return 0;
  }
  InstallVoice(lib, std::move(voice));
  ResetPlayer(lib);
  return 0;
}

void GGS4CloseDevice() {
  JoinLoader();
  std::unique_ptr<MidiVoice> voice;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    Library& lib = Lib();
    lib.deferred = false;
    lib.pending = PendingPlay();
    lib.sequence.Stop();
    lib.state = 0;
    lib.currentId = -1;
    lib.pieces.clear();
    if (lib.voice) lib.voice->SetSource(nullptr);
    voice = std::move(lib.voice);
  }
  MidiVoice::Release(std::move(voice));
}

int GGS4AddListFromFileA(const char* fileName, int, int id) {
  std::string image;
  if (!LoadSmfImage(fileName, image)) return 3;
  SmfSequence check;
  if (!check.SetImage(image)) return 3;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Lib().pieces[id] = std::move(image);
  return 0;
}

void GGS4Play(int option, int id, int startMs, int fadeInMs, int) {
  StartDeferredLoader(Lib());
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  auto piece = lib.pieces.find(id);
  if (piece == lib.pieces.end()) return;
  if (lib.voice) {
    lib.pending = PendingPlay();
    StartPiece(lib, piece->second, option, id, startMs, fadeInMs);
  } else if (lib.loading) {
    SmfSequence check;
    if (!check.SetImage(piece->second)) return;
    lib.pending = PendingPlay{true, true, option, startMs, fadeInMs};
    lib.currentId = id;
    lib.state = 1;
  }
}

void GGS4Stop(int) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  lib.sequence.Stop();
  if (lib.voice) lib.voice->Silence();
  lib.pending = PendingPlay();
  lib.state = 0;
}

void GGS4Pause() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  if (lib.state != 1) return;
  lib.sequence.Stop();
  if (lib.voice) lib.voice->Silence();
  lib.pending.waiting = false;  // its position stays for the status
  lib.state = 2;
}

void GGS4SetMasterVolume(int volume) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  lib.masterVolume = std::clamp(volume, -127, 0);
  lib.sequence.SetMasterGain(VolumeGain(lib.masterVolume));
}

void GGS4GetPlayerStatus(int* status, int size) {
  if (!status || size < 20) return;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  if (lib.state == 1 && !lib.pending.held && !lib.sequence.Playing()) lib.state = 0;  // a piece that ended
  status[0] = lib.state;
  status[1] = lib.currentId;
  // A piece waiting for the synthesizer stands at the position it was asked to start from.
  status[2] = lib.state == 0 ? 0 : lib.pending.held ? lib.pending.startMs : lib.sequence.PositionMs();
  status[3] = 0;
  status[4] = 0;
}
