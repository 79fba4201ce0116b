#pragma once
// What a program played through SDL's disk audio driver (SDL_AUDIODRIVER=disk with
// SDL_DISKAUDIOFILE): the raw samples of its mixer (16-bit stereo, 44100 frames a second), read
// back and measured over stretches, and a watch over the program's report that notes, for each
// line as it appears, how much sound had been written by then.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DiskAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kBytesPerFrame = 4;

  explicit DiskAudio(const std::string& path);
  double Seconds() const { return static_cast<double>(m_samples.size() / 2) / kRate; }
  // The share of frames in [from, to) seconds with a sample whose magnitude is above `floor`.
  double NonSilentShare(double from, double to, int floor = 0) const;
  // Root mean square of both channels over [from, to), full scale 1.0.
  double Rms(double from, double to) const;
  // The strength of each pitch class (C, C#, ... B; notes from C3 to B6) over [from, to), summed
  // over Hann-windowed stretches of 16384 frames, less its mean, scaled to a unit vector.
  std::vector<double> PitchClasses(double from, double to) const;

 private:
  std::vector<std::int16_t> m_samples;  // interleaved stereo
};

// The correlation of two pitch-class profiles: 1 for the same harmony, 0 or below for unrelated.
double Likeness(const std::vector<double>& a, const std::vector<double>& b);
// Seconds of sound in the disk audio file now (0 when it is not there yet).
double DiskAudioSecondsNow(const std::string& path);

// Polls a report (through `readLines`, every 10 ms) while a program runs, and stamps every new
// line with the seconds of sound the disk audio file held when the line was first seen.
class ReportWatch {
 public:
  struct Line {
    std::string text;
    double at;  // seconds into the sound
  };
  ReportWatch(std::function<std::vector<std::string>()> readLines, std::string audioPath);
  ~ReportWatch();
  ReportWatch(const ReportWatch&) = delete;
  ReportWatch& operator=(const ReportWatch&) = delete;
  // The lines seen so far (a last poll first once stopped).
  std::vector<Line> Lines();
  void Stop();

 private:
  void Poll();
  std::function<std::vector<std::string>()> m_readLines;
  std::string m_audioPath;
  std::mutex m_lock;
  std::vector<Line> m_lines;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
