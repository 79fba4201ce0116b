/*
 * Loads sound effects into voices of the audio mixer and plays them by number. One shared state
 * holds whether output runs, the current entries with their parallel names, and the sender that
 * passes requests to the window. DS_Init forgets earlier tables, so UseSeTables or LoadAllSe must
 * come after it; LoadPendingSe then fills the empty entries. A request goes from SendPlaySE
 * through the sender, and the window answers it with PlaySeRequest, which calls DS_Play. Loading
 * and playing may run on different threads, so entries are put in place and played under
 * AudioLock.
 */
#include "game/sound/sound_effects.h"

#include "game/input/INPUT_CLASS.h"
#include "game/sound/wave_reader.h"
#include "platform/audio/audio_mixer.h"
#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cSystem.h"
#include "shared/records/system_defaults.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace {

struct SoundState {
  bool running = false;
  HWND window = nullptr;
  SeTable* entries = nullptr;
  SeNameTable* names = nullptr;
  std::function<void(int)> sender;
};

SoundState& State() {
  static SoundState state;
  return state;
}

void WriteECF(const char* format, const char* name) {
  std::string text;
  FormatString(text, format, name ? name : "");
  WriteEC(text.c_str());
}

// With three buffers the loop resets 2 and then 1, and clear drops buffer 0. The emptied entry is
// valid: DS_Play finds no buffer at nNext and returns.
void ReleaseEntry(SeEntry& entry) {
  // Duplicates first, then the buffer they share their data with.
  for (std::size_t i = entry.buffers.size(); i-- > 1;) entry.buffers[i].reset();
  entry.buffers.clear();
  entry.nCount = 0;
  entry.nNext = 0;
}

}  // namespace

bool DsRunning() { return State().running; }

bool DS_Init(HWND window, int samplesPerSec, int bitsPerSample, int channels) {
  (void)samplesPerSec;
  (void)bitsPerSample;
  (void)channels;
  SoundState& state = State();
  state.entries = nullptr;
  state.names = nullptr;
  state.window = window;
  if (!AudioEnsureOpen()) {
    WriteEC("DIRECTSOUNDCREATE_ERR!");
    WriteReport("%s", AudioErrorText());
    state.running = false;
    return false;
  }
  // A silent mixer still counts as running, so loading and playing take their normal path and just
  // the report tells of it.
  if (AudioIsSilent()) WriteReport("%s", AudioErrorText());
  state.running = true;
  return true;
}

// The registered table must still exist here, since its entries are released through the stored
// pointer.
void DS_UnInit() {
  SoundState& state = State();
  if (state.entries) {
    for (SeEntry& entry : *state.entries) ReleaseEntry(entry);
  }
  state.running = false;
}

bool CreateSeBuffer(std::unique_ptr<PcmVoice>& buffer, const char* fileName) {
  // Without output this answers true and leaves the buffer as it was, so true does not prove that
  // a voice exists.
  if (!DsRunning()) return true;
  WaveData wave;
  if (!ReadWave(fileName, wave)) {
    WriteECF("%s読み込み失敗！", fileName);
    return false;
  }
  buffer = PcmVoice::Create(wave.format, wave.samples.data(), wave.samples.size());
  if (!buffer) {
    WriteECF("%s生成失敗！", fileName);
    return false;
  }
  return true;
}

bool DuplicateSeBuffer(std::unique_ptr<PcmVoice>& buffer, const PcmVoice* source) {
  if (!DsRunning()) return true;
  if (!source) return false;
  buffer = source->Duplicate();
  return buffer != nullptr;
}

// An entry ends up either complete or empty, because each failure releases what was built so far.
// When output is not running it stays empty and the answer is still true.
bool LoadSe(SeEntry& entry, const char* fileName, int copies, int volume) {
  ReleaseEntry(entry);
  if (!DsRunning()) return true;
  // Every entry has its first buffer; the name table never asks for fewer.
  copies = std::max(copies, 1);
  try {
    entry.buffers.resize(static_cast<std::size_t>(copies));
  } catch (const std::bad_alloc&) {
    WriteECF("%sのメモリ確保失敗！", fileName);
    ReleaseEntry(entry);
    return false;
  }
  if (!CreateSeBuffer(entry.buffers[0], fileName)) {
    ReleaseEntry(entry);
    return false;
  }
  for (int i = 1; i < copies; ++i) {
    if (!DuplicateSeBuffer(entry.buffers[i], entry.buffers[0].get())) {
      WriteECF("%sのメモリ共用バッファの生成失敗！", fileName);
      ReleaseEntry(entry);
      return false;
    }
  }
  // nCount equals the number of buffers from here on; DS_Play relies on that to wrap its turn.
  entry.nCount = copies;
  entry.strFile = fileName ? fileName : "";
  if (volume != 0) {
    for (auto& buffer : entry.buffers) buffer->SetVolume(volume);
  }
  return true;
}

int LoadAllSe(SeTable& entries, SeNameTable& names, int volume) {
  UseSeTables(entries, names);
  return LoadPendingSe(volume);
}

void UseSeTables(SeTable& entries, SeNameTable& names) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  State().entries = &entries;
  State().names = &names;
}

// The answer is 1 even when no tables are set or a file fails. A failed entry stays empty, so the
// next call tries it again.
int LoadPendingSe(int volume) {
  SoundState& state = State();
  SeTable* entries = state.entries;
  if (!entries || !state.names) return 1;
  for (int i = 0; i < entries->count(); ++i) {
    {
      // The lock covers just this check and is given up before the file is read, so that playing
      // need not wait for the disk.
      std::lock_guard<std::recursive_mutex> guard(AudioLock());
      if (!(*entries)[i].buffers.empty()) continue;
    }
    const SeName& name = state.names->at(i);
    SeEntry loaded;
    // A nonzero argument overrides the name's volume: -600 wins over -200, while 0 lets the -200
    // through.
    LoadSe(loaded, name.strFile.c_str(), name.nCopies, volume != 0 ? volume : name.nVolume);
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    (*entries)[i] = std::move(loaded);
  }
  return 1;
}

void DS_Play(SeEntry& entry, DWORD flags) {
  if (!DsRunning()) return;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // Checked under the lock, because LoadPendingSe may be replacing this entry at the same time.
  if (entry.nNext < 0 || entry.nNext >= static_cast<int>(entry.buffers.size())) return;
  PcmVoice* buffer = entry.buffers[entry.nNext].get();
  if (!buffer) return;
  buffer->Stop();
  buffer->SetCurrentPosition(0);
  buffer->Play(flags);
  // Three copies play in the order 0, 1, 2, 0, so a fourth quick play cuts off the first instead
  // of being dropped.
  entry.nNext = entry.nNext + 1 >= entry.nCount ? 0 : entry.nNext + 1;
}

long GetSeVolume(const SeEntry& entry, int buffer) {
  // The 0 for a missing buffer is also the value of full volume, so callers cannot tell the two
  // apart.
  if (!DsRunning() || buffer < 0 || buffer >= static_cast<int>(entry.buffers.size())) return 0;
  const PcmVoice* voice = entry.buffers[buffer].get();
  return voice ? voice->Volume() : 0;
}

long SetSeVolume(SeEntry& entry, int buffer, long volume, int relative) {
  if (relative == 1) volume += GetSeVolume(entry, buffer);
  // Clamped after the relative step: -500 on a buffer at -9800 gives -10300 and becomes -10000.
  // The clamped value is returned even when there is no buffer to set.
  volume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  if (DsRunning() && buffer >= 0 && buffer < static_cast<int>(entry.buffers.size()) && entry.buffers[buffer]) {
    entry.buffers[buffer]->SetVolume(volume);
  }
  return volume;
}

void SetAllSeVolume(long volume) {
  SeTable* entries = State().entries;
  if (!entries) return;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  for (SeEntry& entry : *entries)
    for (int i = 0; i < static_cast<int>(entry.buffers.size()); ++i) SetSeVolume(entry, i, volume, 0);
}

SeNameTable BuildSeNames(const cSystem& system, const VECTOR_CLASS<cEdSound>& sounds) {
  SeNameTable names;
  // Missing system sounds get empty names, which keeps the database sounds at fixed numbers: sound
  // 3 is 18 + 2 = 20.
  for (int i = 0; i < kSystemSoundCount; ++i) {
    SeName name;
    if (i < system.m_SoundFiles.count()) name.strFile = system.m_SoundFiles[i];
    names.push_back(name);
  }
  for (int i = 1; i < sounds.count(); ++i) {
    SeName name;
    name.strFile = sounds[i].m_strPath;
    names.push_back(name);
  }
  return names;
}

// Axes bit values: 1 horizontal, 2 vertical.
void PlayMoveSe(int directions, int axes, int number) {
  SeTable* entries = State().entries;
  if (!entries) return;
  // A diagonal move with axes 3 passes both tests and takes two turns; an entry with one copy is
  // then simply restarted by the second.
  if ((axes & 1) && (directions & (kDirLeft | kDirRight))) DS_Play(entries->at(number), 0);
  if ((axes & 2) && (directions & (kDirUp | kDirDown))) DS_Play(entries->at(number), 0);
}

void SetPlaySeSender(std::function<void(int)> sender) { State().sender = std::move(sender); }

void SendPlaySE(int number) {
  // Calling an empty std::function throws, so a request made before the sender is installed is
  // dropped.
  if (State().sender) State().sender(number);
}

void PlaySeRequest(WPARAM number) {
  SeTable* entries = State().entries;
  // WPARAM is unsigned, so a negative number arrives as a huge one and is refused by the same
  // test.
  if (!entries || number >= entries->size()) return;
  DS_Play((*entries)[number], 0);
}
