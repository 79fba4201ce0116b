/*
 * Plays MIDI through function pointers looked up in a library that is loaded at run time. The
 * module and its pointers sit in one process-wide record, gLib, guarded by gLock, while each
 * binding object keeps only the current and the saved music. An entry that is not found stays null
 * and does not fail the load, so each call tests its pointer first. Init loads the library and
 * opens the device; Stop saves what is playing, and Resume uses that to go on from the same place.
 */
#include "shared/sound/GGS4_BINDING.h"

#include "platform/audio/builtin_modules.h"
#include "shared/boxes/message_box.h"
#include "shared/sound/SmfFormat.h"
#include "shared/util/path_util.h"

#include <mutex>

namespace {

// Used as the result when an entry is null; being nonzero, it takes the same failure path as an
// error from the library.
constexpr int kMissingEntry = 15;

using OpenDeviceFn = int (*)(int, int);
using VoidFn = void (*)();
using PlayFn = void (*)(int, int, int, int, int);
using IntFn = void (*)(int);
using StatusFn = void (*)(int*, int);
using AddListFn = int (*)(const char*, int, int);

struct Library {
  HMODULE module = nullptr;
  bool tried = false;
  bool object = false;  // the library object the calls go through
  OpenDeviceFn openDevice = nullptr;
  VoidFn closeDevice = nullptr;
  PlayFn play = nullptr;
  IntFn stop = nullptr;
  VoidFn pause = nullptr;
  IntFn setMasterVolume = nullptr;
  StatusFn getPlayerStatus = nullptr;
  AddListFn addListFromFileA = nullptr;
};

// Never destroyed: the music manager is a static object whose destructor still unloads.
std::recursive_mutex& gLock = *new std::recursive_mutex;
Library& gLib = *new Library;

template <class F>
void Find(F& function, const char* name) {
  function = reinterpret_cast<F>(GetProcAddress(gLib.module, name));
}

// The entries that are looked up and never called.
const char* const kUnusedEntries[] = {
    "GGS4AddDlsW", "GGS4AddDlsA", "GGS4Restart", "GGS4SetMasterTempo", "GGS4SetMasterPitch",
    "GGS4AddListFromFileW", "GGS4AddListFromMemory", "GGS4DeleteListItem", "GGS4ClearList",
    "GGS4EnumList", "GGS4GetSmfInformation"};

// Marks the library as used, which is the condition for UnloadGuruGuruSMF4 to close the device.
Library& Use() {
  gLib.object = true;
  return gLib;
}

}  // namespace

int LoadGuruGuruSMF4() {
  std::lock_guard<std::recursive_mutex> guard(gLock);
  if (gLib.tried) return gLib.module ? 0 : 1;
  // Set before the attempt, so a failed load is not tried again until UnloadGuruGuruSMF4 resets
  // the record.
  gLib.tried = true;
  std::string folder = GetProgramFolder();
  if (folder.empty() || folder.size() > 255) return 1;
  std::string path = folder + "GuruGuruSMF4.dll";
  // The file name adds 16 characters, so a folder text of up to 243 passes (243 + 16 = 259). The
  // name is appended directly, so the folder must already end with its separator.
  if (path.size() > 259) return 1;
  gLib.module = LoadLibraryA(path.c_str());
  if (!gLib.module) return 1;
  Find(gLib.openDevice, "GGS4OpenDevice");
  Find(gLib.closeDevice, "GGS4CloseDevice");
  Find(gLib.play, "GGS4Play");
  Find(gLib.stop, "GGS4Stop");
  Find(gLib.pause, "GGS4Pause");
  Find(gLib.setMasterVolume, "GGS4SetMasterVolume");
  Find(gLib.getPlayerStatus, "GGS4GetPlayerStatus");
  Find(gLib.addListFromFileA, "GGS4AddListFromFileA");
  for (const char* name : kUnusedEntries) GetProcAddress(gLib.module, name);
  return 0;
}

void UnloadGuruGuruSMF4() {
  std::lock_guard<std::recursive_mutex> guard(gLock);
  // The device is closed before the module is freed, because the closing code lives in that
  // module. Resetting the record afterwards drops the pointers into it.
  if (gLib.object && gLib.closeDevice) gLib.closeDevice();
  if (gLib.module) FreeLibrary(gLib.module);
  gLib = Library();
}

int GGS4_BINDING::Init() {
  // Done before the load, so the converting file loader is installed even when the library is
  // missing.
  UseSmfFormatForBuiltinPlayers();
  if (LoadGuruGuruSMF4() != 0) {
    ECMSP("dllがないテスト");
    return 0;
  }
  std::lock_guard<std::recursive_mutex> guard(gLock);
  Library& lib = Use();
  int result = lib.openDevice ? lib.openDevice(-1, 0) : kMissingEntry;
  if (result != 0) return 0;
  m_nCurrentId = 0;
  m_nSavedId = 0;
  m_nSavedPosition = 0;
  m_nSavedVolume = 0;
  return 1;
}

void GGS4_BINDING::Stop(int pause) {
  std::lock_guard<std::recursive_mutex> guard(gLock);
  Library& lib = Use();
  // Zeroed, so that without the status entry nothing counts as playing and the earlier saved
  // values stay.
  int status[5] = {0, 0, 0, 0, 0};
  if (lib.getPlayerStatus) lib.getPlayerStatus(status, sizeof status);
  // Position and volume are read before the pause or stop below, while the music is still running.
  if (status[0] == 1) {
    m_nSavedId = m_nCurrentId;
    m_nSavedPosition = status[2];
    m_nSavedVolume = m_nMasterVolume;
  }
  if (pause) {
    if (lib.pause) lib.pause();
  } else if (lib.stop) {
    lib.stop(0);
  }
}

int GGS4_BINDING::Play(int id, const char* fileName, int loop, int volume) {
  // Comes before the file is checked, so the music playing now is paused and saved even when the
  // new file is then refused. Stop takes the lock itself.
  Stop(1);
  std::string extension;
  if (!fileName || !GetExtension(extension, fileName) || extension != "mid") return 0;
  std::lock_guard<std::recursive_mutex> guard(gLock);
  Library& lib = Use();
  int added = lib.addListFromFileA ? lib.addListFromFileA(fileName, 0, id) : kMissingEntry;
  if (added != 0) return 0;
  // Maps percent to the range -127 to 0: 0 gives -127, and 50 gives 63.5, cut to 63, so -64.
  m_nMasterVolume = static_cast<int>(1.27 * volume) - 127;
  if (lib.setMasterVolume) lib.setMasterVolume(m_nMasterVolume);
  if (lib.play) lib.play(loop ? 1 : 0, id, 0, 0, 0);
  m_nCurrentId = id;
  return 1;
}

void GGS4_BINDING::Resume(int id, int startMode, int loop) {
  std::lock_guard<std::recursive_mutex> guard(gLock);
  Library& lib = Use();
  if (startMode != 0 && id == m_nSavedId) {
    // The master volume is shared by all ids, and another file may have changed it since, so the
    // saved one is put back before playing.
    m_nMasterVolume = m_nSavedVolume;
    if (lib.setMasterVolume) lib.setMasterVolume(m_nMasterVolume);
    if (lib.play) lib.play(loop ? 1 : 0, id, m_nSavedPosition, 1000, 0);
  } else if (lib.play) {
    lib.play(loop ? 1 : 0, id, 0, 0, 0);
  }
  m_nCurrentId = id;
}
