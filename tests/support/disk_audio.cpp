/*
 * Loads a raw sound file into memory and measures loudness and harmony over stretches of it, while
 * a separate watcher ties report lines to positions in such a file as it grows. The watcher's
 * thread polls until it is stopped; the stop joins that thread and then polls once more on the
 * caller's thread, so polls never overlap. The lock guards only the collected lines, which callers
 * receive as a copy.
 */
#include "tests/support/disk_audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Turns seconds into a frame index, cut down to a whole frame and held within 0 and `frames`, so
// callers can index with the result as an exclusive end.
std::size_t FrameAt(double seconds, std::size_t frames) {
  if (seconds <= 0) return 0;
  return std::min(frames, static_cast<std::size_t>(seconds * DiskAudio::kRate));
}

// At 44100 frames a second one window lasts about 0.37 s, with frequency steps of about 2.7 Hz.
constexpr int kWindow = 16384;

// The power of one frequency over a window, by the Goertzel recurrence.
double Power(const std::vector<double>& window, double frequency) {
  // The recurrence needs just this one cosine per frequency, which makes it cheaper than a full
  // transform when only a few dozen notes are wanted.
  const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / DiskAudio::kRate);
  double s1 = 0, s2 = 0;
  for (double x : window) {
    const double s0 = x + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The squared magnitude follows from the last two states alone, without working out a phase.
  return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

}  // namespace

DiskAudio::DiskAudio(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A frame cut off at the end of the file is dropped: 10 bytes give 2 whole frames, so 4 samples.
  // A file that cannot be read gives no samples.
  m_samples.resize(bytes.size() / kBytesPerFrame * 2);
  // Samples are stored low byte first: 0x34 0x12 becomes 0x1234. The unsigned casts stop a low
  // byte of 0x80 or more from spreading its sign into the high byte.
  for (std::size_t i = 0; i < m_samples.size(); ++i)
    m_samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                             (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
}

double DiskAudio::NonSilentShare(double from, double to, int floor) const {
  const std::size_t frames = m_samples.size() / 2;
  const std::size_t begin = FrameAt(from, frames), end = FrameAt(to, frames);
  if (end <= begin) return 0;
  std::size_t loud = 0;
  // A frame counts once, even when both channels exceed the floor.
  for (std::size_t f = begin; f < end; ++f)
    if (std::abs(m_samples[2 * f]) > floor || std::abs(m_samples[2 * f + 1]) > floor) ++loud;
  return static_cast<double>(loud) / static_cast<double>(end - begin);
}

double DiskAudio::Rms(double from, double to) const {
  const std::size_t frames = m_samples.size() / 2;
  const std::size_t begin = FrameAt(from, frames), end = FrameAt(to, frames);
  if (end <= begin) return 0;
  double sum = 0;
  for (std::size_t i = 2 * begin; i < 2 * end; ++i) sum += static_cast<double>(m_samples[i]) * m_samples[i];
  return std::sqrt(sum / static_cast<double>(2 * (end - begin))) / 32768.0;
}

std::vector<double> DiskAudio::PitchClasses(double from, double to) const {
  std::vector<double> classes(12);
  const std::size_t frames = m_samples.size() / 2;
  const std::size_t end = FrameAt(to, frames);
  std::vector<double> window(kWindow);
  // Only whole windows are measured: one second holds two of them, and the remaining 11332 frames
  // are ignored. A stretch shorter than one window leaves every class at zero.
  for (std::size_t start = FrameAt(from, frames); start + kWindow <= end; start += kWindow) {
    for (int i = 0; i < kWindow; ++i) {
      // The window fades both ends to zero, so that a note cut off at the edges leaks less into
      // its neighbours.
      const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (kWindow - 1));
      window[static_cast<std::size_t>(i)] = hann * (m_samples[2 * (start + i)] + m_samples[2 * (start + i) + 1]);
    }
    // Note 69 is 440 Hz and each 12 notes double the frequency, so notes 57 (220 Hz) and 69 both
    // add to class 9. The square root turns power into amplitude, which keeps one loud note from
    // dominating.
    for (int note = 48; note < 96; ++note)
      classes[static_cast<std::size_t>(note % 12)] +=
          std::sqrt(Power(window, 440.0 * std::pow(2.0, (note - 69) / 12.0)));
  }
  // Drums and noise add about the same to every class: only the difference from the mean counts.
  double mean = 0;
  for (double c : classes) mean += c / 12;
  double length = 0;
  for (double& c : classes) {
    c -= mean;
    length += c * c;
  }
  length = std::sqrt(length);
  // With no difference between the classes the profile stays all zeros instead of being divided by
  // zero, and its likeness to anything is then 0.
  if (length > 0)
    for (double& c : classes) c /= length;
  return classes;
}

// A plain dot product, which is a correlation only because the profiles already have zero mean and
// unit length.
double Likeness(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += a[i] * b[i];
  return sum;
}

double DiskAudioSecondsNow(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return 0;
  // The integer division leaves out a frame still being written: 176403 bytes count as 44100
  // frames, exactly 1 s.
  return static_cast<double>(info.st_size / DiskAudio::kBytesPerFrame) / DiskAudio::kRate;
}

ReportWatch::ReportWatch(std::function<std::vector<std::string>()> readLines, std::string audioPath)
    : m_readLines(std::move(readLines)), m_audioPath(std::move(audioPath)) {
  // Started in the constructor's body, when every member the thread uses is already initialized.
  // `readLines` is called on this thread, so whatever it captures must outlive the watch or its
  // stop.
  m_thread = std::thread([this] {
    while (!m_stop) {
      Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

ReportWatch::~ReportWatch() { Stop(); }

void ReportWatch::Poll() {
  // The sound's length is taken first: a line seen in this read was written before the read, so
  // its stamp is late by one poll at most and never early by more than the read itself.
  const double at = DiskAudioSecondsNow(m_audioPath);
  std::vector<std::string> lines = m_readLines();
  // Taken only after both reads, so that Lines() is not held up by file access.
  std::lock_guard<std::mutex> guard(m_lock);
  // The report is emptied at the start: a shorter read is the program's fresh report.
  if (lines.size() < m_lines.size()) m_lines.clear();
  // Lines are compared by count, not by text: with 3 held and 5 read, the last two are added, both
  // with the same stamp.
  for (std::size_t i = m_lines.size(); i < lines.size(); ++i) m_lines.push_back(Line{lines[i], at});
}

std::vector<ReportWatch::Line> ReportWatch::Lines() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_lines;
}

void ReportWatch::Stop() {
  // Only the first call does the work, so an explicit stop followed by the destructor is fine.
  if (m_stop.exchange(true)) return;
  if (m_thread.joinable()) m_thread.join();
  // Picks up lines written after the thread's last poll.
  Poll();
}
