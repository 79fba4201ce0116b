#include "platform/audio/VoxPlayer.h"

#include "platform/fs/file_io.h"

#include <algorithm>

// Without an audio device the player still works; nothing pulls its sound.
IVoxPlayer* CreateVox() {
  AudioEnsureOpen();
  return new VoxPlayer();
}

VoxPlayer::VoxPlayer() { AudioAddVoice(this); }

VoxPlayer::~VoxPlayer() {
  AudioRemoveVoice(this);
  CloseFile();
}

void VoxPlayer::Delete() { delete this; }

void VoxPlayer::CloseFile() {
  if (m_loaded) ov_clear(&m_file);
  m_loaded = false;
  m_playing = false;
  m_ended = false;
  m_bufferFrames = 0;
  m_position = 0.0;
}

bool VoxPlayer::Load(const char* fileName) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  CloseFile();
  if (!fileName || !*fileName) return false;
  std::FILE* stream = FileOpenStream(fileName);  // a regular file only: a pipe would block
  if (!stream) return false;
  if (ov_open_callbacks(stream, &m_file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    std::fclose(stream);
    return false;
  }
  vorbis_info* info = ov_info(&m_file, -1);
  if (!info || info->channels < 1 || info->rate <= 0) {
    ov_clear(&m_file);
    return false;
  }
  m_loaded = true;
  m_volume = 1.0f;  // a new file starts at full volume
  m_rate = static_cast<double>(info->rate);
  m_channels = info->channels;
  return true;
}

void VoxPlayer::Play() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!m_loaded) return;
  if (m_ended) Seek(0.0);
  m_playing = true;
}

void VoxPlayer::Stop() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_playing = false;
}

void VoxPlayer::Release() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  CloseFile();
}

void VoxPlayer::SetLoop(int count) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_loops = std::max(count, 0);
}

void VoxPlayer::SetVolume(float volume) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoxPlayer::Seek(double seconds) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!m_loaded) return;
  ov_time_seek(&m_file, std::max(seconds, 0.0));
  m_ended = false;
  m_bufferFrames = 0;
  m_position = 0.0;
}

bool VoxPlayer::IsPlaying() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return m_playing;
}

bool VoxPlayer::Decode() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    float** pcm = nullptr;
    int section = 0;
    long got = ov_read_float(&m_file, &pcm, 1024, &section);
    if (got > 0) {
      // The links of a chained file each have their own channels and rate.
      vorbis_info* info = ov_info(&m_file, section);
      if (!info || info->channels < 1 || info->rate <= 0) return false;
      m_channels = info->channels;
      m_rate = static_cast<double>(info->rate);
      m_buffer.resize(static_cast<std::size_t>(got) * 2);
      int right = m_channels > 1 ? 1 : 0;
      for (long i = 0; i < got; ++i) {
        m_buffer[2 * i] = pcm[0][i];
        m_buffer[2 * i + 1] = pcm[right][i];
      }
      m_bufferFrames = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && got != OV_HOLE) return false;  // a damaged stream ends here
    if (got == OV_HOLE) continue;
    if (m_loops <= 0) return false;
    if (m_loops != kVoxLoopForever) --m_loops;
    if (ov_pcm_seek(&m_file, 0) != 0) return false;
  }
  return false;
}

void VoxPlayer::Mix(float* out, int frames) {
  if (!m_playing || !m_loaded) return;
  double step = m_rate / kMixRate;
  for (int i = 0; i < frames; ++i) {
    while (m_position >= static_cast<double>(m_bufferFrames)) {
      m_position -= static_cast<double>(m_bufferFrames);
      if (!Decode()) {
        m_playing = false;
        m_ended = true;
        m_bufferFrames = 0;
        m_position = 0.0;
        return;
      }
      step = m_rate / kMixRate;  // a new link may have another rate
    }
    std::size_t frame = static_cast<std::size_t>(m_position);
    out[2 * i] += m_buffer[2 * frame] * m_volume;
    out[2 * i + 1] += m_buffer[2 * frame + 1] * m_volume;
    m_position += step;
  }
}
