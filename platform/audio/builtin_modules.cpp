/*
 * Answers the Windows library calls from a fixed table, without opening any library file. A load
 * splits the path, matches the file name against the table, and then applies the hidden list and,
 * for some modules, the folder rule. The handle returned is the address of the table row, and an
 * entry lookup searches that row. The hidden list has its own lock and is consulted only when
 * loading, so a handle obtained earlier goes on working.
 */
#include "platform/audio/builtin_modules.h"

#include "platform/audio/VoxPlayer.h"
#include "platform/audio/ggs4_library.h"
#include "platform/fs/host_path.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

struct BuiltinModule {
  const char* name;
  bool programFolderOnly;
  std::vector<std::pair<const char*, FARPROC>> entries;
};

namespace {

// The signature is lost here; a caller must cast the pointer back to the function's real type
// before calling it.
template <class F>
FARPROC Entry(F* function) {
  return reinterpret_cast<FARPROC>(function);
}

// Built on first use and never freed or changed, because handles and the hidden list point into
// its elements.
const std::vector<BuiltinModule>& Modules() {
  static const std::vector<BuiltinModule>* modules = new std::vector<BuiltinModule>{
      {"Vox.dll", false, {{"CreateVox", Entry(&CreateVox)}}},
      {"GuruGuruSMF4.dll", true,
       {{"GGS4OpenDevice", Entry(&GGS4OpenDevice)},
        {"GGS4CloseDevice", Entry(&GGS4CloseDevice)},
        {"GGS4Play", Entry(&GGS4Play)},
        {"GGS4Stop", Entry(&GGS4Stop)},
        {"GGS4Pause", Entry(&GGS4Pause)},
        {"GGS4SetMasterVolume", Entry(&GGS4SetMasterVolume)},
        {"GGS4GetPlayerStatus", Entry(&GGS4GetPlayerStatus)},
        {"GGS4AddListFromFileA", Entry(&GGS4AddListFromFileA)}}},
  };
  return *modules;
}

// Splits a program path at its last separator ('\' outside double-byte characters, or '/').
void SplitPath(const std::string& path, std::string& folder, std::string& file) {
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A double-byte character may have '\' (0x5C) as its second byte, so that byte is skipped. In
    // the bytes 'a' '\' 0x83 0x5C 'b' the cut stays at index 1, giving folder "a\" and a
    // three-byte file name.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') cut = i;
  }
  folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  file = cut == std::string::npos ? path : path.substr(cut + 1);
}

std::mutex gHiddenLock;
std::vector<const BuiltinModule*> gHidden;

bool IsHidden(const BuiltinModule& module) {
  std::lock_guard<std::mutex> guard(gHiddenLock);
  return std::find(gHidden.begin(), gHidden.end(), &module) != gHidden.end();
}

}  // namespace

std::string GetProgramFolder() {
  std::vector<char> buffer(4096);
  // readlink does not terminate the text, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::string();
  std::string host(buffer.data(), static_cast<std::size_t>(n));
  std::string program = FromHostPath(host);
  std::string folder, file;
  SplitPath(program, folder, file);
  return folder;
}

void HideBuiltinModule(const char* name, bool hidden) {
  std::lock_guard<std::mutex> guard(gHiddenLock);
  for (const BuiltinModule& module : Modules()) {
    if (strcasecmp(module.name, name) != 0) continue;
    // Removing first keeps at most one entry per module, so hiding twice is undone by one call.
    gHidden.erase(std::remove(gHidden.begin(), gHidden.end(), &module), gHidden.end());
    if (hidden) gHidden.push_back(&module);
  }
}

HMODULE LoadLibraryA(const char* name) {
  if (!name) return nullptr;
  std::string folder, file;
  SplitPath(name, folder, file);
  for (const BuiltinModule& module : Modules()) {
    if (strcasecmp(module.name, file.c_str()) != 0) continue;
    if (IsHidden(module)) return nullptr;
    if (module.programFolderOnly && strcasecmp(folder.c_str(), GetProgramFolder().c_str()) != 0)
      return nullptr;
    return &module;
  }
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* entry) {
  if (!module || !entry) return nullptr;
  for (const auto& item : module->entries)
    if (std::strcmp(item.first, entry) == 0) return item.second;
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) { return module ? TRUE : FALSE; }
