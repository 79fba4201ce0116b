#include "platform/gamewin/x_error_trap.h"

#include <dlfcn.h>

namespace {

int gErrors = 0;

int CountError(void*, void*) {
  ++gErrors;
  return 0;
}

}  // namespace

XErrorTrap::XErrorTrap() : m_nErrorsBefore(gErrors) {
  // The library SDL opened, never a second one: without it there is no X connection to guard.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  m_pSet = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
  dlclose(xlib);  // SDL still holds it
  if (m_pSet) m_pPrevious = m_pSet(CountError);
}

XErrorTrap::~XErrorTrap() {
  if (m_pSet) m_pSet(m_pPrevious);
}

int XErrorTrap::errors() const { return gErrors - m_nErrorsBefore; }
