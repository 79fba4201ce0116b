/*
 * Loads a library's functions in two passes, lookup and then store, so that a missing symbol never
 * leaves the slots half filled.
 */
#include "platform/sys/runtime_library.h"

#include <dlfcn.h>

bool OpenRuntimeLibrary(const char* soname, const char* what, const std::vector<RuntimeSymbol>& symbols,
                        std::string& error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror may answer null; the soname then stands in.
    const char* reason = dlerror();
    error = std::string(what) + " cannot be opened: " + (reason ? reason : soname);
    return false;
  }
  std::vector<void*> found;
  for (const RuntimeSymbol& symbol : symbols) {
    void* address = dlsym(library, symbol.name);
    if (!address) {
      error = std::string(what) + " " + soname + " has no function " + symbol.name;
      dlclose(library);
      return false;
    }
    found.push_back(address);
  }
  // The library stays open, since these addresses point into it.
  for (std::size_t i = 0; i < symbols.size(); ++i) *symbols[i].slot = found[i];
  return true;
}
