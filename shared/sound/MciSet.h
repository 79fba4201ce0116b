#pragma once
// A set of media-control devices for the Editor's sound previews and interface sounds: one slot
// per file, one slot current at a time. A slot keeps the caller's device-type and file-name
// texts (not copies), so those texts must outlive it.

#include "platform/audio/mci.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <string>

struct MciSet {
  BYTE bEnabled = 0;
  VECTOR_CLASS<MCI_OPEN_PARMSA, CloseStyle::PostClose> Slots;
  int nCurrent = -1;
  int nSlots = 0;
};

void MciSetInit(MciSet& set);
// `files` ends with a null entry.
bool MciOpenAll(MciSet& set, const char* deviceType, const char* const* files);
void MciCloseAll(MciSet& set);
void MciUnInit(MciSet& set);
void MciStop(MciSet& set, int pause);
bool ChangeSound(MciSet& set, int slot, const char* deviceType, const char* fileName);
void MciPlay(HWND window, MciSet& set, int slot, int notify, int resume, DWORD position);
// `fileName` may be rewritten ("MID" becomes "mid") and must outlive the slot.
int MciPlayFile(HWND window, MciSet& set, int slot, std::string& fileName, DWORD position);
