// Damaged copies of every kind of file the programs read: each record file of the sample
// project, System.ini, the key configuration, the random-name lists, WAV, MIDI, Ogg Vorbis,
// PNG and BMP.
// Steps: the files are made here (the sample's records through its generator, the rest from
// bytes); each is damaged in a fixed, seeded way (cut at many lengths, bytes flipped, 16- and
// 32-bit fields set to extremes) and loaded the way the programs load it.
// Ogg files are also damaged page by page with the page checksum made to fit again.
// Expected: no crash, no sanitizer report, no load running on (a watchdog aborts one that takes
// seconds), no load allocating more than a small multiple of what the intact file costs, and
// every cut record file refused. One test a kind of file, so that they run side by side.

#include "game/core/SystemIniSettings.h"
#include "game/input/KeyConfig.h"
#include "game/render/image_size.h"
#include "game/sound/wave_reader.h"
#include "platform/audio/PcmVoice.h"
#include "platform/audio/VoxPlayer.h"
#include "platform/audio/ogg_pages.h"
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
#include <cctype>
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

// Loads the file as the programs do; answers whether the load was taken as a success.
using Loader = std::function<bool(const std::string& programPath)>;

struct FileKind {
  std::string path;  // program path inside the test's project folder
  Loader load;
  bool refusesCuts = false;  // a cut copy must not load as a success
};

// A loader whose result the programs do not act on (defaults stand in for what is unread).
Loader Unchecked(void (*load)(const std::string&)) {
  return [load](const std::string& path) {
    load(path);
    return true;
  };
}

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
    return LoadVectorFile(list, path) != 0;
  };
}

template <class T>
Loader RecordLoader() {
  return [](const std::string& path) {
    T record;
    return record.LoadFile(path) != 0;
  };
}

// The classes are loaded as the project's, and the units that take their level caps and
// tables from them are loaded after: what a damaged class sizes is counted too.
bool LoadClassesThenUnits(const std::string& path) {
  VECTOR_CLASS<cClass> classes;
  if (!LoadVectorFile(classes, path)) return false;
  ClassList().swap(classes);
  RefreshProjectContext();
  VECTOR_CLASS<cFriend> units;
  LoadVectorFile(units, "data\\database\\Friend.dat");
  ClassList().swap(classes);
  RefreshProjectContext();
  return true;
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

// As the Game's music: open, play through the mixer for a while, seek back and play on.
void LoadOgg(const std::string& path) {
  IVoxPlayer* player = CreateVox();
  if (!player) return;
  if (player->Load(path.c_str())) {
    player->SetLoop(1);
    player->Play();
    std::int16_t out[2 * 1024];
    for (int i = 0; i < 48; ++i) AudioRender(out, 1024);
    player->Seek(0.3);
    for (int i = 0; i < 8; ++i) AudioRender(out, 1024);
  }
  player->Delete();
}

// The offsets of the pages as their headers give them (until one does not fit the bytes).
std::vector<std::size_t> OggPages(const std::string& bytes) {
  std::vector<std::size_t> pages;
  std::size_t at = 0;
  while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
    std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (at + 27 + segments > bytes.size()) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + 27 + i]);
    pages.push_back(at);
    at += 27 + segments + body;
  }
  return pages;
}

// Gives the page at `at` the checksum its bytes call for (when its lengths fit the bytes).
void Rechecksum(std::string& bytes, std::size_t at) {
  if (at + 27 > bytes.size()) return;
  std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
  if (at + 27 + segments > bytes.size()) return;
  std::size_t size = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[at + 27 + i]);
  if (at + size > bytes.size()) return;
  std::string page = bytes.substr(at, size);
  page.replace(22, 4, std::string(4, '\0'));
  unsigned sum = OggChecksum(reinterpret_cast<const unsigned char*>(page.data()), page.size());
  for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
}

// Ogg copies damaged page by page, each changed page given a fitting checksum again, so that
// the damage passes the Ogg library's own page check: header fields and segment lengths
// changed, body bytes flipped, pages dropped, repeated or swapped.
std::vector<Damaged> RechecksummedOggCopies(const std::string& intact, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::size_t> pages = OggPages(intact);
  std::vector<Damaged> out;
  if (pages.size() < 2) return out;
  auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
  auto pageEnd = [&](std::size_t index) { return index + 1 < pages.size() ? pages[index + 1] : intact.size(); };
  for (int i = 0; i < 60; ++i) {
    std::size_t index = below(pages.size());
    std::size_t at = pages[index], end = pageEnd(index);
    std::string bytes = intact;
    std::string what = "page " + std::to_string(index) + ": ";
    switch (i % 5) {
      case 0: {  // header fields: flags, granule position, serial, sequence, segment count
        static const std::size_t kFields[] = {5, 6, 9, 13, 14, 17, 18, 21, 26};
        std::size_t field = at + kFields[below(std::size(kFields))];
        bytes[field] = static_cast<char>(bytes[field] ^ static_cast<char>(1 + below(255)));
        what += "header byte " + std::to_string(field - at);
        Rechecksum(bytes, at);
        break;
      }
      case 1: {  // a segment length
        std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (segments == 0) continue;
        std::size_t lacing = at + 27 + below(segments);
        bytes[lacing] = static_cast<char>(below(256));
        what += "segment length at " + std::to_string(lacing - at);
        Rechecksum(bytes, at);
        break;
      }
      case 2: {  // body bytes
        for (int n = 1 + static_cast<int>(below(3)); n > 0; --n) {
          std::size_t byte = at + below(end - at);
          bytes[byte] = static_cast<char>(bytes[byte] ^ static_cast<char>(1 + below(255)));
        }
        what += "body bytes";
        Rechecksum(bytes, at);
        break;
      }
      case 3:  // dropped
        bytes.erase(at, end - at);
        what += "dropped";
        break;
      default: {  // repeated, or swapped with the next
        if (index + 1 < pages.size() && below(2) == 0) {
          std::string next = intact.substr(end, pageEnd(index + 1) - end);
          bytes.replace(at, pageEnd(index + 1) - at, next + intact.substr(at, end - at));
          what += "swapped with the next";
        } else {
          bytes.insert(end, intact.substr(at, end - at));
          what += "repeated";
        }
      }
    }
    out.push_back({what + " (checksum made to fit)", bytes});
  }
  return out;
}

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

// Every kind of file with its loader.
const std::vector<FileKind>& Kinds() {
  static const std::vector<FileKind> kinds = {
      {"data\\database\\Class.dat", LoadClassesThenUnits, true},
      {"data\\database\\Friend.dat", ListLoader<cFriend>(), true},
      {"data\\database\\Enemy.dat", ListLoader<cEnemy>(), true},
      {"data\\database\\Skill.dat", ListLoader<cSkillList>(), true},
      {"data\\database\\Land.dat", ListLoader<cLand>(), true},
      {"data\\database\\CompatiType.dat", ListLoader<cCompatiType>(), true},
      {"data\\database\\PartyVal.dat", ListLoader<cPtVal>(), true},
      {"data\\database\\CharaAnim.dat", ListLoader<cCharaAnimPat>(), true},
      {"data\\database\\EffectAnim.dat", ListLoader<cEffectAnimPat>(), true},
      {"data\\database\\Picture.dat", ListLoader<cEdPicture>(), true},
      {"data\\database\\Back.dat", ListLoader<cEdBack>(), true},
      {"data\\database\\Sound.dat", ListLoader<cEdSound>(), true},
      {"data\\database\\Bgm.dat", ListLoader<cEdBgm>(), true},
      {"data\\database\\Help.dat", ListLoader<cEdHelp>(), true},
      {"data\\database\\System.dat", RecordLoader<cSystem>(), true},
      {"data\\database\\WorldMap.dat", RecordLoader<cWorldMap>(), true},
      {"data\\database\\StartEvent.dat", RecordLoader<cEvent>(), true},
      {"data\\GValInfo.dat", ListLoader<cGValInfo>(), true},
      {"data\\MoveAITemplate.dat", ListLoader<cMoveAITemplate>(), true},
      {"data\\EventPlt.dat", ListLoader<cEvent>(), true},
      {"data\\plt\\default.plt", ListLoader<cEvent>(), true},
      {"data\\EventActionPlt.dat", ListLoader<cEventActPlt>(), true},
      {"data\\stg\\Default.stg2", RecordLoader<cStage>(), true},
      {"data\\stg\\Stage01.stg2", RecordLoader<cStage>(), true},
      {"data\\stg\\Stage02.stg2", RecordLoader<cStage>(), true},
      {"System.ini", Unchecked(LoadIni)},
      {"user_data\\KeyConfig.dat", Unchecked(LoadKeys)},
      {"data\\random_name\\RandomName000_a.txt", Unchecked(LoadNames)},
      {"data\\random_name\\RandomName001_b.txt", Unchecked(LoadNames)},
      {"wave\\mono.wav", Unchecked(LoadWave)},
      {"wave\\stereo.wav", Unchecked(LoadWave)},
      {"bgm\\zero.mid", Unchecked(LoadMidi)},
      {"bgm\\one.mid", Unchecked(LoadMidi)},
      {"bgm\\mono.ogg", Unchecked(LoadOgg)},
      {"bgm\\stereo.ogg", Unchecked(LoadOgg)},
      {"image\\palette.png", Unchecked(LoadImage)},
      {"image\\rgba.png", Unchecked(LoadImage)},
      {"image\\rgb.png", Unchecked(LoadImage)},
      {"image\\palette.bmp", Unchecked(LoadImage)},
      {"image\\rgb.bmp", Unchecked(LoadImage)},
      {"image\\argb.bmp", Unchecked(LoadImage)},
      {"image\\fields.bmp", Unchecked(LoadImage)},
  };
  return kinds;
}

// Writes the files that are not record files (the sample's generator writes those).
void WriteOtherFiles(TempFolder& folder) {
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
  WriteSineOgg(folder.path() + "/bgm/mono.ogg", 1.5, 440, 0.5, 1, 22050);
  WriteSineOgg(folder.path() + "/bgm/stereo.ogg", 1.5, 330, 0.5, 2, 44100);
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
}

std::string HostPath(const std::string& programPath) {
  std::string host = programPath;
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

// What one load allocated beyond what was live before it.
std::size_t LoadCost(const FileKind& kind, bool& accepted) {
  RefreshProjectContext();  // every load sees the sample's database, whatever the last one did
  std::size_t before = counting_allocator::LiveBytes();
  counting_allocator::ResetPeak();
  accepted = kind.load(kind.path);
  std::size_t peak = counting_allocator::PeakBytes();
  return peak > before ? peak - before : 0;
}

}  // namespace

class DamagedInput : public testing::TestWithParam<std::size_t> {};

TEST_P(DamagedInput, LoadsWithoutCrashHangOrExcessMemory) {
  const FileKind& kind = Kinds()[GetParam()];
  TempFolder folder;
  ReportCapture report;
  AudioCapture audio;
  std::string error;
  ASSERT_TRUE(WriteSampleData(error)) << error;
  WriteOtherFiles(folder);
  Watchdog watchdog;
  std::vector<std::string> failures;
  const unsigned seed = 20261214 + static_cast<unsigned>(GetParam());
  std::string host = HostPath(kind.path);
  std::string intact = folder.ReadBytes(host);
  ASSERT_FALSE(intact.empty()) << kind.path;
  watchdog.Start(kind.path + " intact");
  bool accepted = false;
  std::size_t intactCost = LoadCost(kind, accepted);
  EXPECT_TRUE(accepted) << kind.path << ": the intact file";
  watchdog.Stop();
  // A damaged file may cost what the intact one costs, a few times over, and no more.
  std::size_t limit = 8 * std::max(intact.size(), intactCost) + 64 * 1024;
  std::size_t worst = 0;
  std::vector<Damaged> copies = DamagedCopies(intact, seed);
  for (Damaged& damaged : RechecksummedOggCopies(intact, seed + 1)) copies.push_back(std::move(damaged));
  EXPECT_GE(copies.size(), 100u) << "damaged copies of " << kind.path;
  for (const Damaged& damaged : copies) {
    folder.WriteBytes(host, damaged.bytes);
    watchdog.Start(kind.path + ", " + damaged.what);
    bool accepted = false;
    std::size_t cost = LoadCost(kind, accepted);
    watchdog.Stop();
    if (kind.refusesCuts && accepted && damaged.what.rfind("cut at ", 0) == 0 && failures.size() < 30)
      failures.push_back(kind.path + ", " + damaged.what + ": a cut file loaded as a success");
    worst = std::max(worst, cost);
    if (cost > limit && failures.size() < 30)
      failures.push_back(kind.path + ", " + damaged.what + ": " + std::to_string(cost) + " bytes allocated for a " +
                         std::to_string(intact.size()) + "-byte file (intact: " + std::to_string(intactCost) + ")");
  }
  std::printf("%-40s %7zu bytes, %4zu damaged loads, intact load %9zu, worst damaged load %9zu\n", kind.path.c_str(),
              intact.size(), copies.size(), intactCost, worst);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// The case's name: the file's path, its separators and dots as underscores.
std::string KindName(const testing::TestParamInfo<std::size_t>& info) {
  std::string name = Kinds()[info.param].path;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedInput, testing::Range<std::size_t>(0, Kinds().size()), KindName);
