/*
 * Synthesises the sound effects from one table of recipes and wraps them as WAV files. Each recipe
 * is a chain of tone or noise segments, which Render turns into 8-bit samples through Oscillator
 * and a fading envelope. The three public lists are index ranges of the same table, so the order
 * of its rows decides which list and slot a sound lands in. Nothing random enters: the noise
 * generator restarts from the same state for every sound.
 */
#include "tools/sample_project/sample_sounds.h"

#include "tools/sample_project/sample_files.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kRate = 22050;

enum Wave { kSquare, kSine, kNoise, kTriangle };

// One segment of a sound: a tone gliding from one frequency to another, fading out.
struct Segment {
  // The frequency moves linearly from the first value to the second over the segment; equal values
  // hold a steady tone.
  double from, to;  // Hz
  int ms;
  Wave wave;
  double volume;    // 0..1
};

// The path in `sound` is also the key by which MakeSoundWav finds the segments.
struct Recipe {
  SampleSound sound;
  std::vector<Segment> segments;
};

// Rows 0 to 17 are the system sounds, 18 to 21 the database sounds and the rest the Editor's.
// Inserting or removing a row shifts those after it, so the bounds passed to Slice must be changed
// too. A segment with volume 0, as in the error sound, is a pause.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {{"wave\\Cursor.wav", "カーソル"}, {{1200, 1200, 30, kSquare, 0.25}}},
      {{"wave\\Decide.wav", "決定"}, {{880, 880, 50, kSquare, 0.3}, {1320, 1320, 90, kSquare, 0.3}}},
      {{"wave\\Cancel.wav", "キャンセル"}, {{660, 440, 110, kSquare, 0.3}}},
      {{"wave\\Error.wav", "エラー"}, {{180, 170, 90, kSquare, 0.35}, {0, 0, 30, kSine, 0}, {180, 170, 90, kSquare, 0.35}}},
      {{"wave\\Menu.wav", "メニュー"}, {{523, 784, 120, kTriangle, 0.5}}},
      {{"wave\\Switch.wav", "切替"}, {{700, 1000, 60, kSquare, 0.25}}},
      {{"wave\\SkillSwap.wav", "入替"}, {{600, 600, 50, kTriangle, 0.5}, {900, 900, 70, kTriangle, 0.5}}},
      {{"wave\\Equip.wav", "装備"}, {{2000, 1500, 40, kNoise, 0.3}, {1568, 1568, 120, kSine, 0.5}}},
      {{"wave\\Trade.wav", "売買"}, {{1760, 1760, 60, kSine, 0.5}, {2349, 2349, 160, kSine, 0.5}}},
      {{"wave\\Hire.wav", "雇う"}, {{523, 523, 80, kTriangle, 0.5}, {659, 659, 80, kTriangle, 0.5}, {784, 784, 160, kTriangle, 0.5}}},
      {{"wave\\Revive.wav", "復活"}, {{400, 1600, 400, kSine, 0.5}}},
      {{"wave\\Release.wav", "放出"}, {{900, 300, 250, kTriangle, 0.5}}},
      {{"wave\\Save.wav", "セーブ"}, {{784, 784, 90, kSine, 0.5}, {1047, 1047, 200, kSine, 0.5}}},
      {{"wave\\Message.wav", "メッセージ"}, {{1000, 1000, 25, kTriangle, 0.4}}},
      {{"wave\\Damage.wav", "ダメージ"}, {{3000, 500, 150, kNoise, 0.6}}},
      {{"wave\\Critical.wav", "必殺"}, {{4000, 800, 90, kNoise, 0.7}, {220, 110, 180, kSquare, 0.4}}},
      {{"wave\\Heal.wav", "回復"}, {{660, 1320, 300, kSine, 0.5}}},
      {{"wave\\StageClear.wav", "クリア"}, {{523, 523, 120, kSquare, 0.3}, {659, 659, 120, kSquare, 0.3}, {784, 784, 120, kSquare, 0.3}, {1047, 1047, 400, kSquare, 0.3}}},
      {{"wave\\Hit.wav", "打撃"}, {{2500, 600, 120, kNoise, 0.6}}},
      {{"wave\\Slash.wav", "斬撃"}, {{6000, 2000, 160, kNoise, 0.5}}},
      {{"wave\\Magic.wav", "魔法"}, {{300, 900, 350, kTriangle, 0.5}}},
      {{"wave\\Arrow.wav", "矢"}, {{5000, 5000, 60, kNoise, 0.3}, {1500, 900, 80, kTriangle, 0.4}}},
      {{"wave\\決定.wav", "決定"}, {{988, 988, 60, kSine, 0.5}}},
      {{"wave\\キャンセル.wav", "キャンセル"}, {{740, 494, 80, kSine, 0.5}}},
      {{"wave\\エラー.wav", "エラー"}, {{200, 200, 120, kSquare, 0.3}}},
      {{"wave\\コピー.wav", "コピー"}, {{1319, 1319, 50, kSine, 0.5}}},
      {{"wave\\free.wav", "free"}, {{880, 880, 40, kTriangle, 0.4}}},
  };
  return recipes;
}

// Takes the half-open range from `from` up to but not including `to`; `to` must not exceed the
// number of recipes.
std::vector<SampleSound> Slice(std::size_t from, std::size_t to) {
  std::vector<SampleSound> out;
  for (std::size_t i = from; i < to; ++i) out.push_back(Recipes()[i].sound);
  return out;
}

// `phase` counts whole cycles, and the result lies in -1..1. The triangle rises from -1 at 0 to 1
// at 0.5 and falls back.
double Oscillator(Wave wave, double phase, std::uint32_t& noise) {
  double frac = phase - std::floor(phase);
  switch (wave) {
    case kSquare: return frac < 0.5 ? 1.0 : -1.0;
    case kTriangle: return frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac;
    case kNoise:
      // The unsigned multiplication wraps by definition. Fifteen bits, 0..32767, are scaled to
      // -1..1: from state 1 the first draw is 16838, giving about 0.028.
      noise = noise * 1103515245u + 12345u;
      return static_cast<double>((noise >> 16) & 0x7FFF) / 16383.5 - 1.0;
    default: return std::sin(phase * 6.283185307179586);
  }
}

std::string Render(const std::vector<Segment>& segments) {
  std::string samples;
  std::uint32_t noise = 1;
  // Phase and noise state carry over between segments, so a new segment continues the wave where
  // the last one stopped.
  double phase = 0;
  for (const Segment& s : segments) {
    // Integer division drops the fraction: 30 ms gives 661 samples.
    int n = s.ms * kRate / 1000;
    for (int i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / n;
      double freq = s.from + (s.to - s.from) * t;
      // Adding up small steps keeps the wave continuous while the frequency glides.
      phase += freq / kRate;
      // The first 40 samples ramp up from zero to soften the click of a sudden start; meanwhile
      // the level falls linearly towards a fifth at the end.
      double env = std::min(1.0, i / 40.0) * (1.0 - t * 0.8);
      double v = Oscillator(s.wave, phase, noise) * s.volume * env;
      // Eight-bit WAV samples are unsigned with silence at 128. A volume of 0.25 therefore stays
      // within 98..158, and full volume within 8..248.
      samples.push_back(static_cast<char>(128 + static_cast<int>(std::lround(v * 120))));
    }
  }
  return samples;
}

}  // namespace

const std::vector<SampleSound>& SystemSounds() {
  static const std::vector<SampleSound> list = Slice(0, 18);
  return list;
}

const std::vector<SampleSound>& DatabaseSounds() {
  static const std::vector<SampleSound> list = Slice(18, 22);
  return list;
}

const std::vector<SampleSound>& EditorSounds() {
  static const std::vector<SampleSound> list = Slice(22, Recipes().size());
  return list;
}

// A path that matches no recipe gives a WAV header with no samples.
std::string MakeSoundWav(const std::string& path) {
  std::string samples;
  for (const Recipe& r : Recipes())
    if (path == r.sound.path) samples = Render(r.segments);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow, then the samples.
  // Decide.wav has 1102 + 1984 = 3086 samples, so 3122 is stored.
  PutLittle(out, static_cast<unsigned>(36 + samples.size()), 4);
  out += "WAVEfmt ";
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);      // PCM
  PutLittle(out, 1, 2);      // mono
  PutLittle(out, kRate, 4);
  PutLittle(out, kRate, 4);  // bytes per second
  PutLittle(out, 1, 2);      // block align
  PutLittle(out, 8, 2);      // bits
  out += "data";
  PutLittle(out, static_cast<unsigned>(samples.size()), 4);
  return out + samples;
}

// `&=` does not short-circuit, so the remaining sounds are still written after one fails.
bool WriteSampleSounds(const std::string& root) {
  bool ok = true;
  for (const Recipe& r : Recipes())
    ok &= WriteHostFile(HostPathIn(root, r.sound.path), MakeSoundWav(r.sound.path));
  return ok;
}
