#include "platform/audio/VoxPlayer.h"

#include "platform/audio/ogg_pages.h"
#include "platform/fs/file_io.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Larger files are not music a project plays; reading them whole is refused.
constexpr long kMaxFileBytes = 512L * 1024 * 1024;
// What the trial decode plays through before the stream is trusted: the headers and the
// first half minute or so, where a damaged header would make the decoder fail.
constexpr long kTrialFrames = 44100L * 30;
// How long a trial child may take before it counts as stalled.
constexpr int kTrialWaitMs = 20000;

bool ReadStream(std::FILE* stream, std::string& bytes) {
  if (std::fseek(stream, 0, SEEK_END) != 0) return false;
  long size = std::ftell(stream);
  if (size < 0 || size > kMaxFileBytes || std::fseek(stream, 0, SEEK_SET) != 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

// The audio output opens with the first play; without one the player still works and nothing
// pulls its sound.
IVoxPlayer* CreateVox() { return new VoxPlayer(); }

VoxPlayer::VoxPlayer() { AudioAddVoice(this); }

VoxPlayer::~VoxPlayer() {
  AudioRemoveVoice(this);
  CloseFile();
}

void VoxPlayer::Delete() { delete this; }

void VoxPlayer::CloseFile() {
  if (m_loaded) m_ov->ov_clear(&m_file);
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  m_readAt = 0;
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
  std::string failure;
  m_ov = VorbisFile(failure);
  if (!m_ov) return false;
  std::FILE* stream = FileOpenStream(fileName);  // a regular file only: a pipe would block
  if (!stream) return false;
  bool read = ReadStream(stream, m_bytes);
  std::fclose(stream);
  // The Ogg library trusts what a page says of its lengths and order: a damaged page could
  // crash it, so the decoder sees only the pages before the first damaged one.
  if (read) m_bytes.resize(CheckedOggLength(m_bytes, nullptr));
  m_readAt = 0;
  ov_callbacks callbacks{&VoxPlayer::ReadBytes, &VoxPlayer::SeekBytes, nullptr, &VoxPlayer::TellBytes};
  if (!read || m_bytes.empty() || !DecodesInAChild() ||
      m_ov->ov_open_callbacks(this, &m_file, nullptr, 0, callbacks) != 0) {
    m_bytes.clear();
    return false;
  }
  vorbis_info* info = m_ov->ov_info(&m_file, -1);
  if (!info || info->channels < 1 || info->rate <= 0) {
    m_ov->ov_clear(&m_file);
    m_bytes.clear();
    return false;
  }
  m_loaded = true;
  m_volume = 1.0f;  // a new file starts at full volume
  m_rate = static_cast<double>(info->rate);
  m_channels = info->channels;
  return true;
}

bool VoxPlayer::DecodesInAChild() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int result = TrialDecode();
    if (result >= 0) return result == 1;
  }
  return false;
}

int VoxPlayer::TrialDecode() {
  pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) {
    // The child's own copy of the bytes: whatever the decoder does with them ends here.
    m_readAt = 0;
    OggVorbis_File trial{};
    ov_callbacks callbacks{&VoxPlayer::ReadBytes, &VoxPlayer::SeekBytes, nullptr, &VoxPlayer::TellBytes};
    if (m_ov->ov_open_callbacks(this, &trial, nullptr, 0, callbacks) != 0) _exit(2);
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    while (frames < kTrialFrames) {
      long got = m_ov->ov_read_float(&trial, &pcm, 1024, &section);
      if (got <= 0) break;
      frames += got;
    }
    m_ov->ov_time_seek(&trial, m_ov->ov_time_total(&trial, -1) / 2);
    m_ov->ov_read_float(&trial, &pcm, 1024, &section);
    m_ov->ov_pcm_seek(&trial, 0);
    m_ov->ov_read_float(&trial, &pcm, 1024, &section);
    m_ov->ov_clear(&trial);
    _exit(0);
  }
  int status = 0;
  for (int waited = 0;; waited += 5) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
    if (ended < 0 && errno != EINTR) return 0;
    if (waited >= kTrialWaitMs) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

size_t VoxPlayer::ReadBytes(void* into, size_t size, size_t count, void* self) {
  auto* player = static_cast<VoxPlayer*>(self);
  if (size == 0) return 0;
  std::size_t left = player->m_bytes.size() - player->m_readAt;
  std::size_t items = std::min(count, left / size);
  std::memcpy(into, player->m_bytes.data() + player->m_readAt, items * size);
  player->m_readAt += items * size;
  return items;
}

int VoxPlayer::SeekBytes(void* self, ogg_int64_t offset, int whence) {
  auto* player = static_cast<VoxPlayer*>(self);
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(player->m_readAt)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(player->m_bytes.size())
                                          : -1;
  if (base < 0 || offset < -base || offset > static_cast<ogg_int64_t>(player->m_bytes.size()) - base) return -1;
  player->m_readAt = static_cast<std::size_t>(base + offset);
  return 0;
}

long VoxPlayer::TellBytes(void* self) { return static_cast<long>(static_cast<VoxPlayer*>(self)->m_readAt); }

void VoxPlayer::Play() {
  AudioEnsureOpen();  // not under the mixer lock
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
  m_ov->ov_time_seek(&m_file, std::max(seconds, 0.0));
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
    long got = m_ov->ov_read_float(&m_file, &pcm, 1024, &section);
    if (got > 0) {
      // The links of a chained file each have their own channels and rate.
      vorbis_info* info = m_ov->ov_info(&m_file, section);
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
    if (m_ov->ov_pcm_seek(&m_file, 0) != 0) return false;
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
