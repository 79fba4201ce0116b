#pragma once
// Keeps X protocol errors from Xlib's default handler for a scope. SDL sets up GL with requests
// the X server may refuse (a GL driver that cannot be loaded leaves GLX asking the server for a
// context it will not make), and the default handler answers any error by ending the process.
// Inside the trap an error is counted instead. Only where SDL has loaded Xlib already (the X11
// video driver): elsewhere the trap does nothing. The UI thread only.

class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // The X errors seen since the trap was set.
  int errors() const;

 private:
  using Handler = int (*)(void*, void*);
  using SetHandler = Handler (*)(Handler);
  SetHandler m_pSet = nullptr;
  Handler m_pPrevious = nullptr;
  int m_nErrorsBefore = 0;
};
