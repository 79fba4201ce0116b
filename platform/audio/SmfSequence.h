#pragma once
// A merged one-track MIDI image played on a synthesizer voice from a position in milliseconds,
// once or looped, with a fade-in. The owner keeps the voice and this source together; all
// calls are made with the mixer lock held or take it.

#include "platform/audio/MidiVoice.h"

#include <functional>
#include <string>
#include <vector>

class SmfSequence : public MidiEventSource {
 public:
  // Reads the image's events; false (and nothing kept) when the image is not well formed.
  bool SetImage(const std::string& image);

  // Starts on `voice` at `startMs`: the controller and program events before that point are
  // sent without their notes.
  void Start(MidiVoice& voice, int startMs, int fadeInMs, bool loop);
  void Stop();  // silent; the position stays
  bool Playing() const { return m_playing; }
  int PositionMs() const;
  void SetMasterGain(float gain);
  // Called (outside the mixer lock) when a play that does not loop reaches its end.
  void SetEndNotice(std::function<void()> notice) { m_endNotice = std::move(notice); }

  int Step(MidiVoice& voice, int limit) override;

 private:
  struct Event {
    double frame = 0.0;  // time from the start, in mixer frames
    DWORD message = 0;   // a channel message, or 0 for system exclusive
    std::string sysex;
  };
  static bool ReadEvent(const BYTE*& p, const BYTE* end, int division, double& framesPerTick, Event& e,
                        bool& meta, bool& trackEnd);
  void Send(MidiVoice& voice, const Event& e, bool notes);
  void ApplyGain(MidiVoice& voice);

  std::vector<Event> m_events;
  double m_endFrame = 0.0;
  std::size_t m_next = 0;
  double m_now = 0.0;
  bool m_playing = false;
  bool m_loop = false;
  double m_fadeFrames = 0.0;
  double m_fadeDone = 0.0;
  float m_master = 1.0f;
  std::function<void()> m_endNotice;
};
