// MIDI stream output: buffers wait while the stream is paused, records play in sample time,
// the callback thread hears the records with the callback flag and the buffers that are done,
// and stop returns every queued buffer.

#include "platform/audio/MidiVoice.h"
#include "platform/audio/midi_stream.h"
#include "tests/support/audio_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void PutRecord(std::vector<char>& data, DWORD delta, DWORD word) {
  DWORD fields[3] = {delta, 0, word};
  const char* p = reinterpret_cast<const char*>(fields);
  data.insert(data.end(), p, p + sizeof fields);
}

// header.lpData points into data's own storage, so the bytes must not grow after construction, and
// a copied Buffer would still point at its source. A Buffer in a test body dies before TearDown
// runs, so the stream must have returned it by the end of the test.
struct Buffer {
  std::vector<char> data;
  MIDIHDR header;
  explicit Buffer(std::vector<char> records) : data(std::move(records)) {
    header.lpData = data.data();
    header.dwBufferLength = static_cast<DWORD>(data.size());
    header.dwBytesRecorded = static_cast<DWORD>(data.size());
  }
};

// Empties the queue and drops the open notice, so the counts in the tests cover buffer notices
// alone.
std::vector<MidiNotice> Drain(MidiNoticeQueue& queue) {
  std::vector<MidiNotice> out;
  MidiNotice notice;
  while (queue.Poll(notice))
    if (notice.message != MOM_OPEN) out.push_back(notice);
  return out;
}

class MidiStreamTest : public ::testing::Test {
 protected:
  AudioCapture capture;
  MidiNoticeQueue queue;
  HMIDISTRM stream = nullptr;
  void SetUp() override {
    UINT device = MIDI_MAPPER;
    ASSERT_EQ(midiStreamOpen(&stream, &device, 1, &queue, 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    MIDIPROPTIMEDIV division;
    division.dwTimeDiv = 96;
    ASSERT_EQ(midiStreamProperty(stream, reinterpret_cast<BYTE*>(&division), MIDIPROP_SET | MIDIPROP_TIMEDIV),
              MMSYSERR_NOERROR);
  }
  void TearDown() override {
    midiOutReset(stream);
    EXPECT_EQ(midiStreamClose(stream), MMSYSERR_NOERROR);
  }
  void Queue(Buffer& buffer) {
    ASSERT_EQ(midiOutPrepareHeader(stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiStreamOut(stream, &buffer.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
  }
};

// A note at once, its end a quarter (0.5 s = 22050 frames) later with the callback flag.
std::vector<char> OneNote() {
  std::vector<char> data;
  PutRecord(data, 0, 0x000013C0);
  PutRecord(data, 0, 0x00643C90);
  PutRecord(data, 96, MEVT_F_CALLBACK | 0x00003C80);
  return data;
}

}  // namespace

TEST_F(MidiStreamTest, BuffersWaitWhilePausedAndPlayInSampleTime) {
  Buffer buffer(OneNote());
  Queue(buffer);
  capture.Render(0.2);
  EXPECT_EQ(capture.Peak(0.0, 0.2), 0.0);
  EXPECT_TRUE(buffer.header.dwFlags & MHDR_INQUEUE);
  EXPECT_TRUE(Drain(queue).empty());

  ASSERT_EQ(midiStreamRestart(stream), MMSYSERR_NOERROR);
  // The end record lies at frame 22050 of play, 50 frames beyond this span, so no notice may have
  // come yet; the next 100 frames cross it.
  capture.Render(22000 / 44100.0);
  EXPECT_GT(capture.Rms(0.25, 0.6), 0.003);
  EXPECT_TRUE(Drain(queue).empty());
  capture.Render(100 / 44100.0);
  auto notices = Drain(queue);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].message, MM_MOM_POSITIONCB);
  EXPECT_EQ(notices[0].header, &buffer.header);
  // Two records of 12 bytes precede the one with the flag, so its offset is 24.
  EXPECT_EQ(buffer.header.dwOffset, 24u);
  EXPECT_EQ(notices[1].message, MOM_DONE);
  EXPECT_EQ(buffer.header.dwFlags & (MHDR_INQUEUE | MHDR_DONE), MHDR_DONE);
}

TEST_F(MidiStreamTest, TempoRecordsChangeTheTimeOfLaterDeltas) {
  std::vector<char> data;
  // A tempo event carries microseconds per quarter in its low 24 bits: 250000 puts the next record
  // at 0.25 s, frame 11025, between the 11000 and 11100 frames rendered below.
  PutRecord(data, 0, (DWORD(MEVT_TEMPO) << 24) | 250000);  // twice as fast
  PutRecord(data, 96, MEVT_F_CALLBACK | (DWORD(MEVT_NOP) << 24));
  Buffer buffer(std::move(data));
  Queue(buffer);
  midiStreamRestart(stream);
  capture.Render(11000 / 44100.0);
  EXPECT_TRUE(Drain(queue).empty());
  capture.Render(100 / 44100.0);
  EXPECT_EQ(Drain(queue).size(), 2u);
}

TEST_F(MidiStreamTest, PauseKeepsTheTimeAndStopReturnsQueuedBuffers) {
  Buffer first(OneNote());
  Buffer second(OneNote());
  Queue(first);
  Queue(second);
  midiStreamRestart(stream);
  capture.Render(0.3);
  ASSERT_EQ(midiStreamPause(stream), MMSYSERR_NOERROR);
  capture.Render(1.0);
  // The window opens 0.1 s after the pause, which leaves the note time to die away.
  EXPECT_LT(capture.Rms(0.4, 1.3), 0.001);
  EXPECT_TRUE(Drain(queue).empty());
  midiStreamRestart(stream);
  // 0.3 s and 0.19 s of play make 0.49 s, just short of the end at 0.5 s; the paused second does
  // not count.
  capture.Render(0.19);
  EXPECT_TRUE(Drain(queue).empty());
  capture.Render(0.02);
  EXPECT_EQ(Drain(queue).size(), 2u);  // the first buffer's end, 0.5 s of play after its start

  EXPECT_EQ(midiOutUnprepareHeader(stream, &second.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
  ASSERT_EQ(midiStreamStop(stream), MMSYSERR_NOERROR);
  auto notices = Drain(queue);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].message, MOM_DONE);
  EXPECT_EQ(notices[0].header, &second.header);
  EXPECT_EQ(second.header.dwFlags & MHDR_INQUEUE, 0u);
  EXPECT_EQ(midiOutUnprepareHeader(stream, &second.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
}

TEST_F(MidiStreamTest, RefusesUnpreparedBuffersAndASecondStream) {
  Buffer buffer(OneNote());
  EXPECT_EQ(midiStreamOut(stream, &buffer.header, sizeof(MIDIHDR)), MIDIERR_UNPREPARED);
  HMIDISTRM other = nullptr;
  UINT device = MIDI_MAPPER;
  EXPECT_EQ(midiStreamOpen(&other, &device, 1, &queue, 0, CALLBACK_THREAD), MMSYSERR_ALLOCATED);
  EXPECT_EQ(other, nullptr);
  // With the fixture's stream still open, a bad device id is reported ahead of the limit of one
  // stream.
  device = 5;
  EXPECT_EQ(midiStreamOpen(&other, &device, 1, &queue, 0, CALLBACK_THREAD), MMSYSERR_BADDEVICEID);
}

TEST(MidiStreamOpen, AMissingSoundFontFailsWithItsReason) {
  AudioCapture capture;
  MidiVoice::DropCache();
  SetMidiSoundFont("/nonexistent/none.sf2");
  HMIDISTRM stream = nullptr;
  UINT device = MIDI_MAPPER;
  EXPECT_EQ(midiStreamOpen(&stream, &device, 1, nullptr, 0, 0), MMSYSERR_NODRIVER);
  EXPECT_EQ(stream, nullptr);
  EXPECT_STREQ(MidiStreamOpenError(), "sound font not found: /nonexistent/none.sf2");
  EXPECT_EQ(midiStreamRestart(stream), MMSYSERR_INVALHANDLE);
  // The font path outlives this test, so it is put back; the checks above are EXPECTs, which let a
  // failing run still get here.
  SetMidiSoundFont(kTestSoundFont);
}
