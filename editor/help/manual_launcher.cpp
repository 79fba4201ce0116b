#include "editor/help/manual_launcher.h"

#include "platform/ipc/run_to_end.h"
#include "platform/sys/program_files.h"
#include "platform/text/cp932.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

ManualOpener gOpener;

// The host path of xdg-open from PATH; empty when there is none.
std::string FindXdgOpen() {
  const char* path = std::getenv("PATH");
  // An unset or empty PATH falls back to these three folders; the first folder with an executable
  // xdg-open wins.
  std::stringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder[0] != '/') continue;  // a relative PATH entry would depend on the folder we are in
    std::string candidate = folder + "/xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

bool OpenWithXdgOpen(const std::string& url) {
  std::string program = FindXdgOpen();
  if (program.empty()) return false;
  // The thread outlives this call, so it holds its own copies of both strings. The true below
  // means that it was started, not that a browser came up.
  std::thread([program, url] {
    // Collects the child; what it printed is of no use to anyone here.
    RunToEnd(program, {url}, {}, 64u << 10);
  }).detach();
  return true;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

std::string PercentEncoded(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up still index kHex with 0 to 15: 0xE3 gives 14 and 3,
  // "%E3".
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string ManualFolder() {
  std::string data = InstalledDataFolder();
  if (data.empty()) return std::string();
  // <prefix>/share/dravenfold beside <prefix>/share/doc/dravenfold/manual.
  return (fs::path(data).parent_path() / "doc" / "dravenfold" / "manual").lexically_normal().string();
}

std::string ManualLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first one with a value decides: LC_ALL=de_DE gives
    // "en" even with LANG=ja_JP.
    if (!value || !*value) continue;
    std::string locale = value;
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "ja";
    return locale.rfind("ja", 0) == 0 ? "ja" : "en";
  }
  return "ja";
}

std::string ManualUrl(const std::string& folder, const std::string& language, const HelpPage& page) {
  std::string url = "file://" + PercentEncoded(folder + "/" + language + "/" + page.file);
  // Joined after the encoding, which would turn '#' into "%23".
  if (page.anchor && *page.anchor) url += std::string("#") + page.anchor;
  return url;
}

bool OpenManualPage(HWND owner, const HelpPage& page) {
  const std::string folder = ManualFolder();
  const std::string language = ManualLanguage();
  std::error_code error;
  const fs::path file = fs::path(folder) / language / page.file;
  // An empty folder would leave a relative path such as ja/stage.html, looked up from the current
  // folder. With `error` passed, a failed lookup reads as a missing file instead of throwing.
  if (folder.empty() || !fs::is_regular_file(file, error)) {
    WriteReport("manual page missing: %s", file.string().c_str());
    MesBoxHwnd(owner, ("マニュアルが見つかりません。\n" + Utf8ToCp932(file.string())).c_str(), "ヘルプ",
               MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string url = ManualUrl(folder, language, page);
  bool opened = gOpener ? gOpener(url) : OpenWithXdgOpen(url);
  if (!opened) {
    WriteReport("manual not opened: %s", url.c_str());
    MesBoxHwnd(owner, ("ブラウザでマニュアルを開けませんでした (xdg-open)。\n" + Utf8ToCp932(file.string())).c_str(),
               "ヘルプ", MB_OK | MB_ICONWARNING);
  }
  return opened;
}

ManualOpener SetManualOpener(ManualOpener opener) {
  ManualOpener previous = std::move(gOpener);
  gOpener = std::move(opener);
  return previous;
}
