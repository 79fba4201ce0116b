/*
 * Opens, plays and stops sounds through Windows MCI commands, with one open-parameter record per
 * slot. A device id of 0 marks a slot as closed, and nCurrent is the slot last started, or -1.
 * MciSetInit must come first, because the other calls do nothing while bEnabled is 0. MciPlayFile
 * chooses the device from the extension, has ChangeSound reopen the slot with the file, and then
 * starts it with MciPlay.
 */
#include "shared/sound/MciSet.h"

#include "shared/boxes/message_box.h"
#include "shared/util/path_util.h"

#include <cstring>

namespace {

MCIERROR OpenSlot(MCI_OPEN_PARMSA& slot) {
  MCIERROR result = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &slot);
  if (result != 0) slot.wDeviceID = 0;
  return result;
}

MCIERROR CloseSlot(MCI_OPEN_PARMSA& slot) {
  MCI_GENERIC_PARMS params;
  MCIERROR result = mciSendCommandA(slot.wDeviceID, MCI_CLOSE, 0, &params);
  // Clears the whole record whatever the result, so the device type and file name must be set
  // again before the slot is reopened.
  slot = MCI_OPEN_PARMSA();
  return result;
}

}  // namespace

void MciSetInit(MciSet& set) {
  set.bEnabled = 1;
  set.nCurrent = -1;
}

bool MciOpenAll(MciSet& set, const char* deviceType, const char* const* files) {
  if (!set.bEnabled) return true;
  // Old devices are closed first; overwriting their records would lose the ids needed to close
  // them.
  MciCloseAll(set);
  int count = 0;
  while (files && files[count]) ++count;
  set.Slots.assign(static_cast<std::size_t>(count), MCI_OPEN_PARMSA());
  for (int i = 0; i < count; ++i) {
    MCI_OPEN_PARMSA& slot = set.Slots[static_cast<std::size_t>(i)];
    slot.lpstrDeviceType = deviceType;
    slot.lpstrElementName = files[i];
    // A file that fails to open leaves an empty slot, so slot numbers still match the positions in
    // the file list.
    if (OpenSlot(slot) != 0) slot = MCI_OPEN_PARMSA();
  }
  set.nSlots = count;
  set.nCurrent = -1;
  return true;
}

void MciCloseAll(MciSet& set) {
  if (!set.bEnabled) return;
  for (MCI_OPEN_PARMSA& slot : set.Slots)
    if (slot.wDeviceID) CloseSlot(slot);
  set.Slots.ReleaseAll();
  set.nSlots = 0;
  set.nCurrent = -1;
}

void MciUnInit(MciSet& set) {
  if (!set.bEnabled) return;
  MciCloseAll(set);
  set.bEnabled = 0;
}

void MciStop(MciSet& set, int pause) {
  if (!set.bEnabled) return;
  if (set.nCurrent >= 0) {
    MCIDEVICEID device = set.Slots.at(set.nCurrent).wDeviceID;
    MCI_GENERIC_PARMS params;
    if (pause) {
      mciSendCommandA(device, MCI_PAUSE, 0, &params);
    } else {
      MCIERROR result = mciSendCommandA(device, MCI_STOP, 0, &params);
      if (result == 0) ECSP("Stop成功！ mr = %8x stop =%d", static_cast<unsigned>(result), set.nCurrent);
      else ECSP("Stop失敗！ mr = %8x stop =%d", static_cast<unsigned>(result), set.nCurrent);
      MCI_SEEK_PARMS seek;
      // MCI_STOP does not rewind, so the device is sent back to the start; a later play without
      // MCI_FROM then begins there. A paused device keeps its position instead.
      mciSendCommandA(device, MCI_SEEK, MCI_SEEK_TO_START, &seek);
    }
  }
  // Also cleared after a pause, so the caller must remember which slot to resume. It also keeps
  // MciPlay from stopping and rewinding the paused slot before it resumes.
  set.nCurrent = -1;
}

// The sequencer can be open only once, so opening one closes every device of the set.
bool ChangeSound(MciSet& set, int slot, const char* deviceType, const char* fileName) {
  if (!set.bEnabled) return true;
  // Stops the current sound while its id is still valid and resets nCurrent, which might otherwise
  // name a slot closed below.
  MciStop(set, 0);
  MCI_OPEN_PARMSA& target = set.Slots.at(slot);
  if (deviceType && std::strcmp(deviceType, "sequencer") == 0) {
    for (MCI_OPEN_PARMSA& other : set.Slots)
      if (other.wDeviceID) CloseSlot(other);
  } else if (target.wDeviceID) {
    if (CloseSlot(target) != 0) ECSP("MCI_CLOSE失敗！ %d", slot);
  }
  target = MCI_OPEN_PARMSA();
  target.lpstrDeviceType = deviceType;
  target.lpstrElementName = fileName;
  if (OpenSlot(target) != 0) {
    ECSP("ChangeSound失敗！ %s", fileName ? fileName : "");
    return false;
  }
  return true;
}

void MciPlay(HWND window, MciSet& set, int slot, int notify, int resume, DWORD position) {
  if (!set.bEnabled) return;
  if (set.nCurrent >= 0) MciStop(set, 0);
  MCI_PLAY_PARMS params;
  DWORD flags = 0;
  if (notify) {
    flags |= MCI_NOTIFY;
    params.hwndCallback = window;
  }
  // Without MCI_FROM the device goes on from where it stands, so position is ignored on a resume.
  if (!resume) {
    flags |= MCI_FROM;
    params.dwFrom = position;
  }
  mciSendCommandA(set.Slots.at(slot).wDeviceID, MCI_PLAY, flags, &params);
  set.nCurrent = slot;
}

int MciPlayFile(HWND window, MciSet& set, int slot, std::string& fileName, DWORD position) {
  if (!set.bEnabled) return 1;
  std::string extension;
  GetExtension(extension, fileName);
  const char* device;
  int notify;
  if (extension == "mid" || extension == "MID") {
    ChangeExtension(fileName, fileName, "mid");
    device = "sequencer";
    notify = 1;
  } else if (extension == "wav" || extension == "WAV") {
    device = "waveaudio";
    notify = 0;
  } else {
    // Refused before ChangeSound, so the current sound plays on. Mixed case such as "Mid" ends
    // here too.
    return 0;
  }
  if (!ChangeSound(set, slot, device, fileName.c_str())) return 0;
  MciPlay(window, set, slot, notify, 0, position);
  return 1;
}
