#pragma once
// A shared library opened at run time, for a library that most runs of a program never use:
// opened by the fixed soname the build names (never a path from outside input), its functions
// looked up by name.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct RuntimeSymbol {
  const char* name;
  void** slot;  // where the function's address goes
};

// Opens `soname` and looks up every symbol. True with every slot filled; false, with `error`
// naming `what` (a "synthesizer library") and what failed, the library closed and no slot
// touched.
bool OpenRuntimeLibrary(const char* soname, const char* what, const std::vector<RuntimeSymbol>& symbols,
                        std::string& error);

// A library's function table, filled by `load` on the first Get (any thread) and kept for the
// program's life; a failure is kept as well, and `load` is never tried again.
template <class Functions>
class RuntimeLibraryOnce {
 public:
  explicit RuntimeLibraryOnce(std::function<bool(Functions&, std::string& error)> load) : m_Load(std::move(load)) {}

  // The table; null when the load failed, with `error` saying why.
  const Functions* Get(std::string& error) {
    std::call_once(m_Once, [this] { m_bLoaded = m_Load(m_Functions, m_strFailure); });
    if (m_bLoaded) return &m_Functions;
    error = m_strFailure;
    return nullptr;
  }

 private:
  std::function<bool(Functions&, std::string&)> m_Load;
  std::once_flag m_Once;
  Functions m_Functions;
  bool m_bLoaded = false;
  std::string m_strFailure;
};
