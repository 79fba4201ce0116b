#pragma once
// The Ogg Vorbis player object that the built-in "Vox.dll" module creates: one decoded stream
// played through the mixer, with a loop count and a linear volume. The object deletes itself
// through Delete(). Every call is safe from any thread.

#include "platform/audio/audio_mixer.h"
#include "platform/audio/vorbisfile_library.h"

#include <string>
#include <vector>

class IVoxPlayer {
 public:
  // Opens a file (program path); true when it is an Ogg Vorbis stream (false too when the
  // decoder's library cannot be opened). Only its pages up to
  // the first damaged one are decoded; a file whose trial decode fails is refused. Playing
  // starts at 0, at full volume.
  virtual bool Load(const char* fileName) = 0;
  // Plays from where the stream stands (from the start again once it has ended).
  virtual void Play() = 0;
  // Stops, keeping the position.
  virtual void Stop() = 0;
  // Drops the loaded file.
  virtual void Release() = 0;
  // How many more times the stream starts over at its end; 2147483647 repeats for ever.
  virtual void SetLoop(int count) = 0;
  virtual void SetVolume(float volume) = 0;  // 0.0 .. 1.0
  virtual void Delete() = 0;
  virtual void Seek(double seconds) = 0;
  virtual bool IsPlaying() = 0;

 protected:
  virtual ~IVoxPlayer() = default;
};

constexpr int kVoxLoopForever = 2147483647;

// The module's entry: a new player, or null when none can be made.
IVoxPlayer* CreateVox();

class VoxPlayer : public IVoxPlayer, public MixerVoice {
 public:
  VoxPlayer();
  bool Load(const char* fileName) override;
  void Play() override;
  void Stop() override;
  void Release() override;
  void SetLoop(int count) override;
  void SetVolume(float volume) override;
  void Delete() override;
  void Seek(double seconds) override;
  bool IsPlaying() override;

  void Mix(float* out, int frames) override;

 private:
  ~VoxPlayer() override;
  bool Decode();  // refills the buffer; false at the end of the stream
  void CloseFile();
  // The Vorbis decoder can crash on damaged headers that pass every page check (a division
  // by zero, say): a forked child decodes the start of the stream and seeks in it first, and
  // the file is refused when the child does not end normally. A child that stalls is ended and
  // the trial made once more: a lock another thread held at the fork stays held in the child,
  // which says nothing of the file.
  bool DecodesInAChild();
  // One trial: 1 the child ended normally, 0 it did not, -1 it stalled and was ended.
  int TrialDecode();
  // The decoder's reads come from the checked pages in memory.
  static size_t ReadBytes(void* into, size_t size, size_t count, void* self);
  static int SeekBytes(void* self, ogg_int64_t offset, int whence);
  static long TellBytes(void* self);

  std::string m_bytes;  // the file's checked pages
  std::size_t m_readAt = 0;
  const VorbisFileFunctions* m_ov = nullptr;  // the decoder, once a file has been loaded
  OggVorbis_File m_file{};
  bool m_loaded = false;
  bool m_playing = false;
  bool m_ended = false;
  int m_loops = 0;
  float m_volume = 1.0f;
  double m_rate = kMixRate;
  int m_channels = 2;
  std::vector<float> m_buffer;  // decoded stereo frames
  std::size_t m_bufferFrames = 0;
  double m_position = 0.0;  // within the buffer, in source frames
};
