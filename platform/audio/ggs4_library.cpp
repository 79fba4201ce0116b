#include "platform/audio/ggs4_library.h"

#include "platform/audio/SmfSequence.h"
#include "platform/audio/smf_loader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

struct Library {
  std::unique_ptr<MidiVoice> voice;
  std::map<int, std::string> pieces;  // id -> merged image
  SmfSequence sequence;
  int currentId = -1;
  int state = 0;
  int masterVolume = 0;
  bool refuse = false;
};

Library& Lib() {
  static Library* library = new Library;
  return *library;
}

float VolumeGain(int volume) { return static_cast<float>(std::clamp(volume, -127, 0) + 127) / 127.0f; }

}  // namespace

void Ggs4RefuseDevice(bool refuse) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Lib().refuse = refuse;
}

int GGS4OpenDevice(int device, int) {
  Library& lib = Lib();
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (device != -1 || lib.refuse) return 1;
    if (lib.voice) return 0;
  }
  std::string error;
  std::unique_ptr<MidiVoice> voice = MidiVoice::Acquire(error);  // not under the mixer lock
  if (!voice) return 2;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (lib.voice) {
    AudioRemoveVoice(voice.get());  // opened meanwhile by another thread
    return 0;
  }
  lib.voice = std::move(voice);
  lib.voice->SetSource(&lib.sequence);
  lib.masterVolume = 0;  // a device opens at full volume
  lib.sequence.SetMasterGain(1.0f);
  lib.state = 0;
  return 0;
}

void GGS4CloseDevice() {
  std::unique_ptr<MidiVoice> voice;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    Library& lib = Lib();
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
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  auto piece = lib.pieces.find(id);
  if (!lib.voice || piece == lib.pieces.end()) return;
  lib.sequence.Stop();
  if (!lib.sequence.SetImage(piece->second)) return;
  lib.sequence.SetEndNotice(nullptr);
  lib.sequence.Start(*lib.voice, startMs, fadeInMs, (option & 1) != 0);
  lib.currentId = id;
  lib.state = 1;
}

void GGS4Stop(int) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  lib.sequence.Stop();
  if (lib.voice) lib.voice->Silence();
  lib.state = 0;
}

void GGS4Pause() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  Library& lib = Lib();
  if (lib.state != 1) return;
  lib.sequence.Stop();
  if (lib.voice) lib.voice->Silence();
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
  if (lib.state == 1 && !lib.sequence.Playing()) lib.state = 0;  // a piece that ended
  status[0] = lib.state;
  status[1] = lib.currentId;
  status[2] = lib.state == 0 ? 0 : lib.sequence.PositionMs();
  status[3] = 0;
  status[4] = 0;
}
