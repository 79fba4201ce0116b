// One second of mixer output with 16 looping sound-effect voices, MIDI music through the
// built-in library and Ogg Vorbis music. "seconds_per_second" is the real time that one
// second of sound costs.

#include "platform/audio/PcmVoice.h"
#include "platform/audio/VoxPlayer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/ggs4_library.h"
#include "platform/audio/MidiVoice.h"
#include "platform/fs/host_path.h"
#include "shared/sound/SmfFormat.h"
#include "tests/support/sound_files.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Eight-note chords on four channels, a new chord every eighth note, for four seconds.
std::string BusyMidi() {
  std::string events = Bytes({0x00, 0xC0, 0x00, 0x00, 0xC1, 0x30, 0x00, 0xC2, 0x13, 0x00, 0xC3, 0x21});
  for (int step = 0; step < 32; ++step) {
    for (int channel = 0; channel < 4; ++channel)
      for (int n = 0; n < 2; ++n) events += Bytes({0x00, 0x90 | channel, 48 + (step + n * 4 + channel * 7) % 36, 90});
    events += Bytes({0x30});
    for (int channel = 0; channel < 4; ++channel)
      for (int n = 0; n < 2; ++n) events += Bytes({0x80 | channel, 48 + (step + n * 4 + channel * 7) % 36, 0, 0x00});
    events.pop_back();  // the next event brings its own delta
  }
  events += Bytes({0x00, 0xFF, 0x2F, 0x00});
  return SmfFile(0, 96, {events});
}

struct Scene {
  std::string folder;
  std::vector<std::unique_ptr<PcmVoice>> effects;
  IVoxPlayer* ogg = nullptr;

  Scene() {
    char pattern[] = "/tmp/dravenfold-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioSetManualPull(true);
    struct stat info;
    if (stat(kDefaultSoundFont, &info) != 0) SetMidiSoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2");
    AudioEnsureOpen();

    for (int i = 0; i < 16; ++i) {
      int rate = i % 2 ? 22050 : 44100;
      std::vector<std::int16_t> samples(static_cast<std::size_t>(rate / 2));
      for (std::size_t s = 0; s < samples.size(); ++s)
        samples[s] = static_cast<std::int16_t>(3000 * std::sin(0.01 * (i + 1) * static_cast<double>(s)));
      WaveFormat f;
      f.wFormatTag = WAVE_FORMAT_PCM;
      f.nChannels = 1;
      f.nSamplesPerSec = static_cast<DWORD>(rate);
      f.wBitsPerSample = 16;
      f.nBlockAlign = 2;
      f.nAvgBytesPerSec = f.nSamplesPerSec * 2;
      effects.push_back(PcmVoice::Create(f, samples.data(), samples.size() * 2));
      effects.back()->SetVolume(-600);
      effects.back()->SetPan((i - 8) * 1000);
      effects.back()->Play(DSBPLAY_LOOPING);
    }

    std::string midi = folder + "/busy.mid";
    std::ofstream(midi, std::ios::binary) << BusyMidi();
    UseSmfFormatForBuiltinPlayers();
    GGS4OpenDevice(-1, 0);
    GGS4AddListFromFileA(FromHostPath(midi).c_str(), 0, 0);
    GGS4Play(1, 0, 0, 0, 0);

    std::string oggFile = folder + "/music.ogg";
    WriteSineOgg(oggFile, 2.0, 330.0, 0.3);
    ogg = CreateVox();
    ogg->Load(FromHostPath(oggFile).c_str());
    ogg->SetLoop(kVoxLoopForever);
    ogg->Play();
  }
  ~Scene() {
    ogg->Delete();
    GGS4CloseDevice();
    effects.clear();
    std::remove((folder + "/busy.mid").c_str());
    std::remove((folder + "/music.ogg").c_str());
    rmdir(folder.c_str());
  }
};

void BM_MixOneSecond(benchmark::State& state) {
  Scene scene;
  std::vector<std::int16_t> out(1024 * kMixChannels);
  int status[5] = {0, 0, 0, 0, 0};
  GGS4GetPlayerStatus(status, sizeof status);
  if (status[0] != 1 || !scene.ogg->IsPlaying()) state.SkipWithError("music did not start");
  for (auto _ : state) {
    for (int done = 0; done < kMixRate; done += 1024) AudioRender(out.data(), std::min(1024, kMixRate - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["seconds_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

// The sample's title music through the built-in library on the system's General MIDI sound
// font, as the Game plays it at start-up, and nothing else in the mixer. "core_share" is the
// processor time of one second of that music (0.02 = 2 % of a core).
void BM_MixTitleMusic(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioSetManualPull(true);
  AudioEnsureOpen();
  UseSmfFormatForBuiltinPlayers();
  std::string title = std::string(DRAVENFOLD_SAMPLE_FOLDER) + "/bgm/Title.mid";
  if (GGS4OpenDevice(-1, 0) != 0 || GGS4AddListFromFileA(FromHostPath(title).c_str(), 0, 0) != 0) {
    state.SkipWithError("the title music did not open");
    return;
  }
  GGS4Play(1, 0, 0, 0, 0);
  std::vector<std::int16_t> out(1024 * kMixChannels);
  for (auto _ : state) {
    for (int done = 0; done < kMixRate; done += 1024) AudioRender(out.data(), std::min(1024, kMixRate - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  GGS4CloseDevice();
}
BENCHMARK(BM_MixTitleMusic)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
