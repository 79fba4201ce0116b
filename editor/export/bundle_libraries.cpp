/*
 * Works out the shared libraries a program needs and tells which of them belong to the desktop.
 * ListNeededLibraries runs the dynamic loader on the program, and ParseLoaderListing merges the
 * printed lines into one list. The sonames from RuntimeSonames are then looked for in the folders
 * of the libraries already found, and each one found is listed in the same way. The list is keyed
 * by soname, and IsBaseLibrary is a separate test that does not shorten it.
 */
#include "editor/export/bundle_libraries.h"

#include "platform/ipc/program_strings.h"
#include "platform/ipc/run_to_end.h"
#include "platform/fs/host_path.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The x86-64 ABI fixes the dynamic loader's path; an exported game is for x86-64 only.
constexpr const char* kDynamicLoader = "/lib64/ld-linux-x86-64.so.2";

// The soname alone decides, so the same library found under a second path counts as already
// listed.
bool Listed(const std::vector<NeededLibrary>& list, const std::string& soname) {
  return std::any_of(list.begin(), list.end(), [&](const NeededLibrary& l) { return l.soname == soname; });
}

}  // namespace

const BaseLibrary kBaseLibraries[] = {
    {"ld-linux-x86-64.so.", "the dynamic loader: part of the C library, always the system's own"},
    {"libc.so.", "the C library (glibc): a copy would not match the system's loader"},
    {"libm.so.", "glibc's mathematics library"},
    {"libdl.so.", "glibc's run-time loading"},
    {"libpthread.so.", "glibc's threads"},
    {"librt.so.", "glibc's real-time calls"},
    {"libresolv.so.", "glibc's name resolver"},
    {"CP932.so", "glibc's CP932 text converter, a module of the C library's own package that iconv opens"},
    {"libstdc++.so.", "the C++ runtime every desktop's C++ programs use"},
    {"libgcc_s.so.", "the compiler's runtime support, needed by libstdc++"},
    {"libX11.so.", "the X client library: every X or XWayland desktop"},
    {"libX11-xcb.so.", "X client library's bridge to xcb"},
    {"libxcb", "X protocol libraries beneath libX11"},
    {"libXau.so.", "X authorisation, beneath xcb"},
    {"libXdmcp.so.", "X display manager protocol, beneath xcb"},
    {"libXext.so.", "X extensions every X client loads"},
    {"libXrender.so.", "X rendering extension, part of every X desktop"},
    {"libXfixes.so.", "X fixes extension, part of every X desktop"},
    {"libXi.so.", "X input extension, part of every X desktop"},
    {"libXrandr.so.", "X screen configuration, part of every X desktop"},
    {"libXcursor.so.", "X cursors, part of every X desktop"},
    {"libXss.so.", "X screen saver extension, part of every X desktop"},
    {"libGL", "OpenGL: must be the machine's own driver"},
    {"libEGL.so.", "EGL: must be the machine's own driver"},
    {"libOpenGL.so.", "OpenGL: must be the machine's own driver"},
    {"libdrm.so.", "the kernel graphics interface: matches the machine's driver"},
    {"libgbm.so.", "graphics buffers: matches the machine's driver"},
    {"libwayland-", "Wayland client libraries: the desktop's own"},
    {"libdecor-", "Wayland window decorations: the desktop's own"},
    {"libasound.so.", "ALSA: the sound system of every Linux desktop"},
    {"libpulse", "the sound server's client: must match the running server"},
    {"libpipewire-", "the sound server's client: must match the running server"},
    {"libdbus-1.so.", "the desktop's message bus"},
    {"libsystemd.so.", "the system manager's client library"},
    {"libudev.so.", "device discovery, part of the system"},
    {"libfontconfig.so.", "font configuration: reads the desktop's own fonts"},
    {"libfreetype.so.", "the font renderer every desktop's text uses"},
    {"libharfbuzz.so.", "text shaping every desktop's toolkit uses"},
    {"libgraphite2.so.", "font shaping beneath harfbuzz"},
    {"libexpat.so.", "XML reader beneath fontconfig"},
    {"libz.so.", "zlib: compression every desktop uses"},
    {"libbz2.so.", "bzip2 compression, beneath freetype"},
    {"libbrotli", "brotli compression, beneath freetype"},
    {"libglib-2.0.so.", "GLib, beneath every GTK desktop"},
    {"libgobject-2.0.so.", "GLib's objects"},
    {"libgmodule-2.0.so.", "GLib's modules"},
    {"libgthread-2.0.so.", "GLib's threads"},
    {"libpcre2-8.so.", "regular expressions beneath GLib"},
    {"libffi.so.", "foreign calls beneath GLib"},
    {"libcap.so.", "POSIX capabilities, part of the system"},
    {"liblzma.so.", "xz compression, part of the system"},
    {"libzstd.so.", "zstd compression, part of the system"},
    {"liblz4.so.", "lz4 compression, part of the system"},
    {"libgcrypt.so.", "cryptography beneath systemd"},
    {"libgpg-error.so.", "error codes beneath libgcrypt"},
    {"libuuid.so.", "identifiers, part of the system"},
    {"libmount.so.", "mounting, part of the system, beneath GLib"},
    {"libblkid.so.", "block devices, part of the system"},
    {"libselinux.so.", "security labels, part of the system"},
};
const std::size_t kBaseLibraryCount = sizeof kBaseLibraries / sizeof kBaseLibraries[0];

bool IsBaseLibrary(const std::string& soname) {
  // A soname shorter than the prefix compares unequal, so it never matches by accident.
  for (const BaseLibrary& base : kBaseLibraries)
    if (soname.compare(0, std::char_traits<char>::length(base.prefix), base.prefix) == 0) return true;
  return false;
}

std::vector<std::string> RuntimeSonames(const std::string& program) {
  std::string text;
  std::vector<std::string> names;
  // An unreadable string and a blank one both give an empty list, which ListNeededLibraries treats
  // as an error.
  if (!ReadProgramString(FromHostPath(program), 900, text)) return names;
  std::istringstream words(text);
  for (std::string name; words >> name;) names.push_back(name);
  return names;
}

// Adds to `out` without clearing it, so several listings can be merged; on failure the entries
// added so far stay. For example, "libz.so.1 => /lib/libz.so.1 (0x7f00)" gives the soname
// libz.so.1 and the path /lib/libz.so.1.
bool ParseLoaderListing(const std::string& listing, std::vector<NeededLibrary>& out, std::string& error) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t arrow = line.find(" => ");
    if (arrow == std::string::npos) continue;  // the vDSO and the loader itself
    std::string soname = line.substr(0, arrow);
    // The loader indents its lines, and a leading tab left in the soname would defeat both Listed
    // and IsBaseLibrary.
    soname.erase(0, soname.find_first_not_of(" \t"));
    std::string path = line.substr(arrow + 4);
    if (path.compare(0, 9, "not found") == 0) {
      error = soname + " is not found on this machine";
      return false;
    }
    // Cuts at the last " (", where the address starts, so a path that itself contains " (" stays
    // whole.
    path = path.substr(0, path.rfind(" ("));
    // The first path found for a soname is kept; later listings do not replace it.
    if (!Listed(out, soname)) out.push_back({soname, path});
  }
  return true;
}

bool ListNeededLibraries(const std::string& program, std::vector<NeededLibrary>& out, std::string& error,
                         const std::vector<std::string>& environment) {
  // Runs the loader on one file and merges the result into `out`. The loader's listing already
  // includes indirect needs, so there is no recursion here.
  auto list = [&](const std::string& file) {
    const ProgramOutput run = RunToEnd(kDynamicLoader, {"--list", file}, environment);
    if (run.exitCode != 0) {
      error = "the loader cannot list the libraries of " + fs::path(file).filename().string() + ": " + run.err;
      return false;
    }
    return ParseLoaderListing(run.out, out, error);
  };
  // The program comes first because the paths it yields are the folders searched for the run-time
  // libraries below.
  if (!list(program)) return false;
  const std::vector<std::string> runtime = RuntimeSonames(program);
  if (runtime.empty()) {
    error = fs::path(program).filename().string() + " does not name the libraries it opens at run time";
    return false;
  }
  // A run-time library lies in a folder the loader searched for the linked ones.
  for (const std::string& soname : runtime) {
    // A run-time library may already be here, linked by the program or needed by an earlier
    // run-time library.
    if (Listed(out, soname)) continue;
    std::string found;
    for (const NeededLibrary& library : std::vector<NeededLibrary>(out)) {
      std::error_code ec;
      // With /usr/lib/libA.so.1 in the list and libB.so.2 wanted, the candidate is
      // /usr/lib/libB.so.2. The first folder in list order that holds the file wins.
      const fs::path candidate = fs::path(library.path).parent_path() / soname;
      if (fs::is_regular_file(candidate, ec)) {
        found = candidate.string();
        break;
      }
    }
    if (found.empty()) {
      error = soname + " is not found on this machine";
      return false;
    }
    // The library is entered by hand because the loader's listing of a file names its needs, not
    // the file itself. Its own needs follow, and their folders then also serve the remaining
    // run-time names.
    out.push_back({soname, found});
    if (!list(found)) return false;
  }
  return true;
}
