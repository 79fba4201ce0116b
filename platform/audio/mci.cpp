/*
 * Plays wave and MIDI files through the MCI command interface, keeping each opened file as a
 * device under a numeric id. Opening builds the whole device before registering it, so a failed
 * open leaves no id behind. The other commands look the id up and act under the mixer lock, which
 * also guards the device table. A wave device drives a PCM voice, while a sequencer device pairs a
 * synthesizer with the sequence feeding it. End notices carry just the window and the id, and
 * reach the program through a replaceable hook.
 */
#include "platform/audio/mci.h"

#include "platform/audio/PcmVoice.h"
#include "platform/audio/SmfSequence.h"
#include "platform/audio/smf_loader.h"
#include "platform/audio/midi_stream.h"
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct MciDevice {
  bool sequencer = false;
  std::unique_ptr<PcmVoice> wave;
  std::unique_ptr<MidiVoice> synth;
  std::unique_ptr<SmfSequence> sequence;
  // Used by sequencer devices only: where a play without MCI_FROM begins. A wave device leaves its
  // position to its voice.
  int pausedMs = 0;
  ~MciDevice() {
    // The synthesizer is detached while the sequence still exists, so it cannot pull from a
    // destroyed source as it is released.
    if (synth) synth->SetSource(nullptr);
    MidiVoice::Release(std::move(synth));
  }
};

std::map<MCIDEVICEID, std::unique_ptr<MciDevice>>& Devices() {
  static auto* devices = new std::map<MCIDEVICEID, std::unique_ptr<MciDevice>>;
  return *devices;
}

MCIDEVICEID gNextId = 1;
std::mutex gHookLock;
std::function<void(HWND, WPARAM, LPARAM)> gNotifyHook;

void Notify(HWND window, MCIDEVICEID id) {
  std::function<void(HWND, WPARAM, LPARAM)> hook;
  {
    std::lock_guard<std::mutex> guard(gHookLock);
    // Calling a copy keeps the hook lock free, so a hook may itself install another hook.
    hook = gNotifyHook;
  }
  if (hook) hook(window, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
}

MCIERROR OpenWave(MciDevice& device, const char* file) {
  WaveFormat format;
  std::vector<unsigned char> data;
  std::string error;
  if (!ReadWavFile(file, format, data, error)) return MCIERR_FILE_NOT_FOUND;
  device.wave = PcmVoice::Create(format, data.data(), data.size());
  return device.wave ? 0 : MCIERR_INVALID_FILE;
}

MCIERROR OpenSequencer(MciDevice& device, const char* file) {
  std::string image, error;
  if (!LoadSmfImage(file, image)) return MCIERR_INVALID_FILE;
  device.sequence = std::make_unique<SmfSequence>();
  if (!device.sequence->SetImage(image)) return MCIERR_INVALID_FILE;
  device.synth = MidiVoice::Acquire(error);
  if (!device.synth) return MCIERR_INVALID_DEVICE_NAME;
  device.synth->SetSource(device.sequence.get());
  device.sequencer = true;
  return 0;
}

// Reading the file and loading a sound font happen outside the mixer lock.
MCIERROR Open(DWORD flags, MCI_OPEN_PARMSA* params) {
  if (!params || !(flags & MCI_OPEN_TYPE) || !(flags & MCI_OPEN_ELEMENT) || !params->lpstrDeviceType ||
      !params->lpstrElementName)
    return MCIERR_MISSING_PARAMETER;
  auto device = std::make_unique<MciDevice>();
  MCIERROR result;
  if (std::strcmp(params->lpstrDeviceType, "waveaudio") == 0)
    result = OpenWave(*device, params->lpstrElementName);
  else if (std::strcmp(params->lpstrDeviceType, "sequencer") == 0)
    result = OpenSequencer(*device, params->lpstrElementName);
  else
    result = MCIERR_INVALID_DEVICE_NAME;
  if (result) return result;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // Ids count up from 1, so a closed device's id is not handed to the next one opened.
  params->wDeviceID = gNextId++;
  Devices()[params->wDeviceID] = std::move(device);
  return 0;
}

MCIERROR Play(MCIDEVICEID id, MciDevice& device, DWORD flags, const MCI_PLAY_PARMS* params) {
  HWND window = params ? params->hwndCallback : nullptr;
  std::function<void()> notice;
  // The notice captures the id, not the device, so it stays valid if the device is closed before
  // it runs.
  if ((flags & MCI_NOTIFY) && window) notice = [window, id] { Notify(window, id); };
  // -1 means no start was given, which keeps it apart from an explicit start at 0.
  int from = (flags & MCI_FROM) && params ? static_cast<int>(params->dwFrom) : -1;
  if (device.sequencer) {
    device.sequence->SetEndNotice(notice);
    device.sequence->Start(*device.synth, from >= 0 ? from : device.pausedMs, 0, false);
  } else {
    device.wave->SetEndNotice(notice);
    if (from >= 0) {
      const WaveFormat& f = device.wave->Format();
      double frames = static_cast<double>(from) * f.nSamplesPerSec / 1000.0;
      // The time is cut to whole frames before it becomes bytes, so playback cannot start in the
      // middle of a frame. At 22050 Hz with 4-byte frames, 1500 ms is 33075 frames, or byte
      // 132300.
      device.wave->SetCurrentPosition(static_cast<DWORD>(frames) * f.nBlockAlign);
    }
    device.wave->Play(0);
  }
  return 0;
}

// Pause and stop both end here and keep the position, so a later play without MCI_FROM resumes a
// sequence where it was halted.
void Halt(MciDevice& device) {
  if (device.sequencer) {
    device.pausedMs = device.sequence->PositionMs();
    device.sequence->Stop();
    device.synth->Silence();
  } else {
    device.wave->Stop();
  }
}

}  // namespace

void SetMciNotifyHook(std::function<void(HWND, WPARAM, LPARAM)> hook) {
  std::lock_guard<std::mutex> guard(gHookLock);
  gNotifyHook = std::move(hook);
}

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD flags, void* params) {
  if (message == MCI_OPEN) return Open(flags, static_cast<MCI_OPEN_PARMSA*>(params));
  // The output opens with the first play, not with the files: a program that plays nothing keeps
  // no audio thread running.
  if (message == MCI_PLAY && !AudioEnsureOpen()) return MCIERR_INVALID_DEVICE_NAME;
  std::unique_ptr<MciDevice> closed;  // released after the lock: its synthesizer drains
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  auto found = Devices().find(id);
  if (found == Devices().end()) return MCIERR_INVALID_DEVICE_ID;
  MciDevice& device = *found->second;
  switch (message) {
    case MCI_PLAY: return Play(id, device, flags, static_cast<MCI_PLAY_PARMS*>(params));
    case MCI_PAUSE:
    case MCI_STOP: Halt(device); return 0;
    // Goes back to the start whatever `params` holds, and leaves the device halted.
    case MCI_SEEK:
      Halt(device);
      device.pausedMs = 0;
      if (!device.sequencer) device.wave->SetCurrentPosition(0);
      return 0;
    case MCI_CLOSE:
      Halt(device);
      // Ownership moves out before the entry is erased; otherwise erasing would destroy the device
      // under the lock. `closed` is declared before the guard, so it is destroyed after the guard.
      closed = std::move(found->second);
      if (closed->synth) closed->synth->SetSource(nullptr);
      Devices().erase(found);
      return 0;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

BOOL mciGetErrorStringA(DWORD code, char* text, UINT size) {
  if (!text || size == 0) return FALSE;
  const char* message;
  switch (code) {
    case MMSYSERR_NOERROR: message = "No error."; break;
    case MMSYSERR_BADDEVICEID: message = "The device identifier is out of range."; break;
    case MMSYSERR_ALLOCATED: message = "The device is already in use."; break;
    case MMSYSERR_INVALHANDLE: message = "The handle is not valid."; break;
    case MMSYSERR_NODRIVER: message = "No MIDI output is available (audio device or sound font missing)."; break;
    case MMSYSERR_INVALPARAM: message = "A parameter is not valid."; break;
    case MIDIERR_UNPREPARED: message = "The buffer has not been prepared."; break;
    case MIDIERR_STILLPLAYING: message = "The buffer is still queued."; break;
    case MCIERR_INVALID_DEVICE_ID: message = "The device identifier is not open."; break;
    case MCIERR_FILE_NOT_FOUND: message = "The file cannot be read."; break;
    case MCIERR_INVALID_FILE: message = "The file is not a supported sound file."; break;
    case MCIERR_INVALID_DEVICE_NAME: message = "The device type is not available."; break;
    default: message = "Unknown error."; break;
  }
  // A text too long for the buffer is cut and still terminated: with size 4, "No error." becomes
  // "No ". An unknown code also gets a text and TRUE.
  std::snprintf(text, size, "%s", message);
  return TRUE;
}
