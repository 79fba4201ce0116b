#pragma once
// Which shared libraries an exported game carries: every library the Game program needs, found
// from the program itself (the system's dynamic loader lists what it links; the program's string
// resource 900 names what it opens at run time), minus a short list of base libraries that every
// Linux desktop has.

#include <string>
#include <vector>

struct NeededLibrary {
  std::string soname;  // "libSDL2-2.0.so.0"
  std::string path;    // where the loader found it (host path)
};

// A library every desktop has, by the start of its soname, and why it may be assumed.
struct BaseLibrary {
  const char* prefix;  // "libc.so." matches libc.so.6
  const char* reason;
};

// The base list.
extern const BaseLibrary kBaseLibraries[];
extern const std::size_t kBaseLibraryCount;

// Whether a soname is on the base list.
bool IsBaseLibrary(const std::string& soname);

// The sonames the Game program at `program` opens at run time; empty when it names none.
std::vector<std::string> RuntimeSonames(const std::string& program);

// Parses the dynamic loader's listing ("soname => path (address)" lines) into `out`, adding
// entries not there yet; false, with the soname in `error`, when one was not found.
bool ParseLoaderListing(const std::string& listing, std::vector<NeededLibrary>& out, std::string& error);

// Every library `program` needs, with those it needs in turn, and those its run-time sonames
// need; base libraries included (the caller leaves them out). `environment` is added to the
// loader's ("LD_LIBRARY_PATH=..."). False with the reason in `error`.
bool ListNeededLibraries(const std::string& program, std::vector<NeededLibrary>& out, std::string& error,
                         const std::vector<std::string>& environment = {});
