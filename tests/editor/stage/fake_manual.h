#pragma once
// An installed-looking manual for the help tests: a data folder and the manual's pages beside
// it under `root`/prefix/share, the locale set to Japanese, and an opener that records the URLs
// in place of the browser. Everything is put back when the object goes.

#include "platform/core/win_types.h"

#include <string>
#include <utility>
#include <vector>

class FakeManual {
 public:
  // `pages`: file names made in ja/ (an empty HTML page each).
  FakeManual(const std::string& root, const std::vector<std::string>& pages);
  ~FakeManual();
  FakeManual(const FakeManual&) = delete;
  FakeManual& operator=(const FakeManual&) = delete;

  // The file:// URL of a page of the Japanese version ("stage.html#test-play").
  std::string Url(const std::string& pageAndAnchor) const;

  std::string folder;  // the manual's folder (host path)
  std::vector<std::string> opened;

 private:
  std::vector<std::pair<std::string, std::string>> m_savedLocale;
};

// Expects the window's menu bar to end with ヘルプ holding マニュアル and バージョン情報.
void ExpectHelpMenuLast(HWND window);
