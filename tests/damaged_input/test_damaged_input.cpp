// Damaged copies of every kind of file the programs read: each record file of the sample
// project, System.ini, the key configuration, the random-name lists, WAV, MIDI, PNG and BMP.
// Steps: the files are made here (the sample's records through its generator, the rest from
// bytes); each is damaged in a fixed, seeded way (cut at many lengths, bytes flipped, 16- and
// 32-bit fields set to extremes) and loaded the way the programs load it.
// Expected: no crash, no sanitizer report, no load running on (a watchdog aborts one that takes
// seconds), and no load allocating more than a small multiple of what the intact file costs.

#include "game/core/SystemIniSettings.h"
#include "game/input/KeyConfig.h"
#include "game/render/image_size.h"
#include "game/sound/wave_reader.h"
#include "platform/audio/PcmVoice.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/wav_file.h"
#include "platform/gfx/image_decode.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/rules/random_names.h"
#include "shared/sound/SmfFormat.h"
#include "tests/damaged_input/counting_allocator.h"
#include "tests/support/audio_capture.h"
#include "tests/support/image_files.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_project/sample_database.h"
#include "tools/sample_project/sample_project.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Loader = std::function<void(const std::string& programPath)>;

struct FileKind {
  std::string path;  // program path inside the test's project folder
  Loader load;
};

struct Damaged {
  std::string what;
  std::string bytes;
};

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string Be32(std::uint32_t v) {
  std::string s;
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string ToHex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(v));
  return text;
}

// Damaged variants of one file, the same on every run for the same seed.
std::vector<Damaged> DamagedCopies(const std::string& intact, unsigned seed) {
  std::mt19937 rng(seed);
  auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
  std::vector<Damaged> out;
  std::size_t size = intact.size();
  std::vector<std::size_t> cuts = {0, 1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 16, size / 4, size / 2, size * 3 / 4};
  if (size >= 1) cuts.push_back(size - 1);
  if (size >= 4) cuts.push_back(size - 4);
  for (int i = 0; i < 12; ++i) cuts.push_back(below(size));
  for (std::size_t cut : cuts)
    if (cut < size) out.push_back({"cut at " + std::to_string(cut), intact.substr(0, cut)});
  for (int i = 0; i < 24 && size > 0; ++i) {
    std::string bytes = intact;
    std::string what = "flipped";
    for (int n = 1 + static_cast<int>(below(4)); n > 0; --n) {
      std::size_t at = below(size);
      bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 + below(255)));
      what += " " + std::to_string(at);
    }
    out.push_back({what, bytes});
  }
  static const std::uint32_t kExtremes32[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x40000000u,
                                              0x00100000u, 0x0000FFFFu, 0u};
  static const std::uint16_t kExtremes16[] = {0xFFFFu, 0x8000u, 0x7FFFu, 0u};
  for (int i = 0; i < 48 && size >= 4; ++i) {
    std::string bytes = intact;
    bool wide = i % 4 != 3;
    std::size_t width = wide ? 4 : 2;
    std::size_t at = below(size - width + 1);
    if (i % 2 == 0) at &= ~static_cast<std::size_t>(width - 1);  // most fields are aligned
    std::uint32_t value = wide ? kExtremes32[below(7)] : kExtremes16[below(4)];
    bool bigEndian = below(4) == 0;  // MIDI and PNG fields are big-endian
    for (std::size_t b = 0; b < width; ++b) {
      std::size_t shift = 8 * (bigEndian ? width - 1 - b : b);
      bytes[at + b] = static_cast<char>((value >> shift) & 0xFF);
    }
    char what[64];
    std::snprintf(what, sizeof what, "%s%zu 0x%X at %zu", bigEndian ? "big-endian " : "", 8 * width,
                  static_cast<unsigned>(value), at);
    out.push_back({what, bytes});
  }
  // The counts and sizes near the start of a file (a list's count follows the version word),
  // each set to a huge value and to the largest a one-byte-per-entry check lets through.
  for (std::size_t at = 0; at + 4 <= std::min<std::size_t>(size, 128); at += 4) {
    std::uint32_t rest = static_cast<std::uint32_t>(size - at - 4);
    for (std::uint32_t value : {0x7FFFFFFFu, rest, rest / 4}) {
      std::string bytes = intact;
      bytes.replace(at, 4, Le32(value));
      out.push_back({"count 0x" + ToHex(value) + " at " + std::to_string(at), bytes});
    }
  }
  // A PNG's stated size, with the header's check sum made right so that the size is believed.
  if (size > 33 && intact.compare(1, 3, "PNG") == 0) {
    for (std::uint32_t side : {8192u, 8193u, 16384u, 0x7FFFFFFFu}) {
      for (int which = 0; which < 3; ++which) {
        std::string bytes = intact;
        if (which != 1) bytes.replace(16, 4, Be32(side));
        if (which != 0) bytes.replace(20, 4, Be32(side));
        bytes.replace(29, 4, Be32(static_cast<std::uint32_t>(
                                 crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17))));
        out.push_back({"stated size " + std::to_string(side) + " (" + std::to_string(which) + ")", bytes});
      }
    }
  }
  return out;
}

// Aborts with the case's name when one load runs for seconds: a hang fails the test at once.
class Watchdog {
 public:
  Watchdog() : m_thread([this] { Watch(); }) {}
  ~Watchdog() {
    m_stop = true;
    m_thread.join();
  }
  void Start(const std::string& what) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_what = what;
    m_started = std::chrono::steady_clock::now();
    m_running = true;
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
  }

 private:
  void Watch() {
    while (!m_stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_running && std::chrono::steady_clock::now() - m_started > std::chrono::seconds(10)) {
        std::fprintf(stderr, "a load ran for more than 10 s: %s\n", m_what.c_str());
        std::abort();
      }
    }
  }
  std::mutex m_mutex;
  std::string m_what;
  std::chrono::steady_clock::time_point m_started;
  bool m_running = false;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

template <class T>
Loader ListLoader() {
  return [](const std::string& path) {
    VECTOR_CLASS<T> list;
    LoadVectorFile(list, path);
  };
}

template <class T>
Loader RecordLoader() {
  return [](const std::string& path) {
    T record;
    record.LoadFile(path);
  };
}

// The classes are loaded as the project's, and the units that take their level caps and
// tables from them are loaded after: what a damaged class sizes is counted too.
void LoadClassesThenUnits(const std::string& path) {
  VECTOR_CLASS<cClass> classes;
  if (!LoadVectorFile(classes, path)) return;
  ClassList().swap(classes);
  RefreshProjectContext();
  VECTOR_CLASS<cFriend> units;
  LoadVectorFile(units, "data\\database\\Friend.dat");
  ClassList().swap(classes);
  RefreshProjectContext();
}

void LoadIni(const std::string& path) {
  std::vector<SystemIniKey> keys = SystemIniKeysFrom(CurrentSystem().m_Ini);
  SystemIniSettings settings;
  SetSystemIniDefaults(settings, keys);
  if (!LoadSystemIni(path, settings, keys)) SetSystemIniDefaults(settings, keys);
  DeriveDisplayTiming(settings);
}

void LoadKeys(const std::string& path) {
  KeyConfig config;
  SetDefaultKeyConfig(config);
  LoadKeyConfig(path, config);
}

void LoadNames(const std::string&) {
  VECTOR_CLASS<VECTOR_CLASS<std::string>> lists;
  LoadRandomNames(lists);
  std::string name;
  for (int k = 0; k < lists.count(); ++k) PickRandomNameFrom(lists, k, name);
}

// As the Game's sound effects: read, make a looped voice, mix a little of it.
void LoadWave(const std::string& path) {
  WaveData wave;
  if (ReadWave(path.c_str(), wave)) {
    auto voice = PcmVoice::Create(wave.format, wave.samples.data(), wave.samples.size());
    if (voice) {
      voice->Play(DSBPLAY_LOOPING);
      std::int16_t out[2 * 256];
      AudioRender(out, 256);
    }
  }
  WaveFormat format;
  std::vector<unsigned char> data;
  std::string error;
  ReadWavFile(path.c_str(), format, data, error);
}

void LoadMidi(const std::string& path) { SmfFormat smf(path.c_str()); }

void LoadImage(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (ReadWholeFile(path, bytes)) {
    DecodedImage image;
    DecodeImage(bytes.data(), bytes.size(), image, nullptr);
  }
  int width = 0, height = 0;
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
    ReadPngSize(width, height, path);
  else
    ReadBmpSize(width, height, path);
}

// A 16-bit bit-field bitmap (5-6-5) of 8 x 8 pixels with a 56-byte header holding the masks.
std::string BitfieldBmp() {
  std::string pixels;
  for (int i = 0; i < 64; ++i) pixels += std::string{static_cast<char>(i * 37), static_cast<char>(i * 11)};
  std::string info = Le32(56) + Le32(8) + Le32(8) + std::string("\x01\x00\x10\x00", 4) + Le32(3) +
                     Le32(static_cast<std::uint32_t>(pixels.size())) + Le32(2835) + Le32(2835) + Le32(0) +
                     Le32(0) + Le32(0xF800) + Le32(0x07E0) + Le32(0x001F) + Le32(0);
  std::uint32_t offset = 14 + static_cast<std::uint32_t>(info.size());
  return "BM" + Le32(offset + static_cast<std::uint32_t>(pixels.size())) + Le32(0) + Le32(offset) + info + pixels;
}

std::vector<std::uint32_t> Noise(int count, unsigned seed, bool opaque) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < count; ++i) pixels.push_back(opaque ? 0xFF000000u | (rng() & 0xFFFFFFu) : rng());
  return pixels;
}

std::string MidiTrack(int notes) {
  std::string events = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x05});
  for (int i = 0; i < notes; ++i)
    events += Bytes({0x00, 0x90, 0x3C + i % 12, 0x60, 0x60, 0x80, 0x3C + i % 12, 0x00});
  return events + Bytes({0x00, 0xFF, 0x2F, 0x00});
}

// Writes the files that are not record files, and answers every kind with its loader.
std::vector<FileKind> MakeFiles(TempFolder& folder) {
  std::vector<FileKind> kinds = {
      {"data\\database\\Class.dat", LoadClassesThenUnits},
      {"data\\database\\Friend.dat", ListLoader<cFriend>()},
      {"data\\database\\Enemy.dat", ListLoader<cEnemy>()},
      {"data\\database\\Skill.dat", ListLoader<cSkillList>()},
      {"data\\database\\Land.dat", ListLoader<cLand>()},
      {"data\\database\\CompatiType.dat", ListLoader<cCompatiType>()},
      {"data\\database\\PartyVal.dat", ListLoader<cPtVal>()},
      {"data\\database\\CharaAnim.dat", ListLoader<cCharaAnimPat>()},
      {"data\\database\\EffectAnim.dat", ListLoader<cEffectAnimPat>()},
      {"data\\database\\Picture.dat", ListLoader<cEdPicture>()},
      {"data\\database\\Back.dat", ListLoader<cEdBack>()},
      {"data\\database\\Sound.dat", ListLoader<cEdSound>()},
      {"data\\database\\Bgm.dat", ListLoader<cEdBgm>()},
      {"data\\database\\Help.dat", ListLoader<cEdHelp>()},
      {"data\\database\\System.dat", RecordLoader<cSystem>()},
      {"data\\database\\WorldMap.dat", RecordLoader<cWorldMap>()},
      {"data\\database\\StartEvent.dat", RecordLoader<cEvent>()},
      {"data\\GValInfo.dat", ListLoader<cGValInfo>()},
      {"data\\MoveAITemplate.dat", ListLoader<cMoveAITemplate>()},
      {"data\\EventPlt.dat", ListLoader<cEvent>()},
      {"data\\plt\\default.plt", ListLoader<cEvent>()},
      {"data\\EventActionPlt.dat", ListLoader<cEventActPlt>()},
      {"data\\stg\\Default.stg2", RecordLoader<cStage>()},
      {"data\\stg\\Stage01.stg2", RecordLoader<cStage>()},
      {"data\\stg\\Stage02.stg2", RecordLoader<cStage>()},
      {"System.ini", LoadIni},
      {"user_data\\KeyConfig.dat", LoadKeys},
      {"data\\random_name\\RandomName000_a.txt", LoadNames},
      {"data\\random_name\\RandomName001_b.txt", LoadNames},
      {"wave\\mono.wav", LoadWave},
      {"wave\\stereo.wav", LoadWave},
      {"bgm\\zero.mid", LoadMidi},
      {"bgm\\one.mid", LoadMidi},
      {"image\\palette.png", LoadImage},
      {"image\\rgba.png", LoadImage},
      {"image\\rgb.png", LoadImage},
      {"image\\palette.bmp", LoadImage},
      {"image\\rgb.bmp", LoadImage},
      {"image\\argb.bmp", LoadImage},
      {"image\\fields.bmp", LoadImage},
  };
  folder.WriteBytes("System.ini", SampleSystemIni());
  KeyConfig keys;
  SetDefaultKeyConfig(keys);
  std::string keyBytes(reinterpret_cast<const char*>(&keys), sizeof keys);
  folder.WriteBytes("user_data/KeyConfig.dat", keyBytes.substr(0, KeyConfig::kBytes));
  folder.WriteBytes("data/random_name/RandomName000_a.txt", "アレン\r\nベス\r\nカイ\r\nダナ\r\n");
  folder.WriteBytes("data/random_name/RandomName001_b.txt", "Eve\nFinn\nGus\n");
  std::vector<std::int16_t> samples;
  for (int i = 0; i < 600; ++i) samples.push_back(static_cast<std::int16_t>((i * 7919) % 60000 - 30000));
  std::filesystem::create_directories("wave");
  folder.WriteBytes("wave/mono.wav", WavFile(1, 11025, samples));
  folder.WriteBytes("wave/stereo.wav", WavFile(2, 44100, samples));
  std::filesystem::create_directories("bgm");
  folder.WriteBytes("bgm/zero.mid", SmfFile(0, 96, {MidiTrack(12)}));
  folder.WriteBytes("bgm/one.mid", SmfFile(1, 480, {MidiTrack(0), MidiTrack(8), MidiTrack(4)}));
  std::filesystem::create_directories("image");
  std::vector<std::uint32_t> few;
  for (int i = 0; i < 16 * 16; ++i) few.push_back(0xFF000000u | static_cast<std::uint32_t>((i * 0x10305) % 97) * 0x020202u);
  folder.WriteBytes("image/palette.png", MakePng(16, 16, 8, few));
  folder.WriteBytes("image/rgba.png", MakePng(16, 16, 32, Noise(256, 1, false)));
  folder.WriteBytes("image/rgb.png", MakePng(24, 8, 24, Noise(192, 2, true)));
  folder.WriteBytes("image/palette.bmp", MakeBmp(16, 16, 8, few));
  folder.WriteBytes("image/rgb.bmp", MakeBmp(12, 8, 24, Noise(96, 3, true)));
  folder.WriteBytes("image/argb.bmp", MakeBmp(8, 8, 32, Noise(64, 4, false), true));
  folder.WriteBytes("image/fields.bmp", BitfieldBmp());
  return kinds;
}

std::string HostPath(const std::string& programPath) {
  std::string host = programPath;
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

// What one load allocated beyond what was live before it.
std::size_t LoadCost(const FileKind& kind) {
  RefreshProjectContext();  // every load sees the sample's database, whatever the last one did
  std::size_t before = counting_allocator::LiveBytes();
  counting_allocator::ResetPeak();
  kind.load(kind.path);
  std::size_t peak = counting_allocator::PeakBytes();
  return peak > before ? peak - before : 0;
}

}  // namespace

TEST(DamagedInput, EveryKindLoadsWithoutCrashHangOrExcessMemory) {
  TempFolder folder;
  ReportCapture report;
  AudioCapture audio;
  std::string error;
  ASSERT_TRUE(WriteSampleData(error)) << error;
  std::vector<FileKind> kinds = MakeFiles(folder);
  Watchdog watchdog;
  std::vector<std::string> failures;
  int loads = 0;
  unsigned seed = 20261214;
  for (const FileKind& kind : kinds) {
    std::string host = HostPath(kind.path);
    std::string intact = folder.ReadBytes(host);
    ASSERT_FALSE(intact.empty()) << kind.path;
    watchdog.Start(kind.path + " intact");
    std::size_t intactCost = LoadCost(kind);
    watchdog.Stop();
    // A damaged file may cost what the intact one costs, a few times over, and no more.
    std::size_t limit = 8 * std::max(intact.size(), intactCost) + 64 * 1024;
    std::size_t worst = 0;
    for (const Damaged& damaged : DamagedCopies(intact, seed++)) {
      folder.WriteBytes(host, damaged.bytes);
      watchdog.Start(kind.path + ", " + damaged.what);
      std::size_t cost = LoadCost(kind);
      watchdog.Stop();
      ++loads;
      worst = std::max(worst, cost);
      if (cost > limit && failures.size() < 30)
        failures.push_back(kind.path + ", " + damaged.what + ": " + std::to_string(cost) + " bytes allocated for a " +
                           std::to_string(intact.size()) + "-byte file (intact: " + std::to_string(intactCost) + ")");
    }
    folder.WriteBytes(host, intact);
    std::printf("%-40s %7zu bytes, intact load %9zu, worst damaged load %9zu\n", kind.path.c_str(), intact.size(),
                intactCost, worst);
  }
  std::printf("%d damaged loads\n", loads);
  EXPECT_GE(loads, 2000);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}
